// The check in front of the vector-animation player: any bytes are accepted or refused with a reason,
// and what it accepts rlottie loads and draws without harm (a hang shows as a time-out).
#include <rlottie.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/LottieDocumentCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    if (!engine::CheckLottieDocument(text, &reason)) {
        if (reason.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    auto animation = rlottie::Animation::loadFromData(text, std::string(), std::string(), false);
    if (!animation) return 0;
    std::vector<uint32_t> pixels(32 * 32);
    for (size_t frame : {size_t{0}, animation->totalFrame() / 2})
        animation->renderSync(frame, rlottie::Surface(pixels.data(), 32, 32, 32 * 4));
    return 0;
}
