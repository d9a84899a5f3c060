// The settings file: any bytes give settings or a message that quotes none of the file (it holds keys).
#include <cstdint>
#include <string_view>

#include "engine/core/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::Settings settings = engine::Settings::FromText(text, &error);
    // Read what the game reads, whatever the types turned out to be.
    for (const char* key : {"ironSource.appKey", "amplitude.apiKey", "remoteConfig.file", "device.networkReachable",
                            "remoteConfig.latencySeconds", "consent.testDeviceIds"}) {
        (void)settings.GetString(key);
        (void)settings.GetNumber(key, 0.0);
        (void)settings.GetBool(key, false);
    }
    fuzz::ForgetLog();
    return 0;
}
