// The --input script: any text gives a script or a message naming the line, and a script plays into a
// world without a scene.
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = app::InputScript::Parse(text, "input.txt", &error);
    if (!script && error.empty()) __builtin_trap();
    if (script) {
        static engine::World world{engine::WorldOptions{}};
        for (int i = 0; i < 3; ++i) {
            script->Play(world);
            world.Step();
        }
    }
    fuzz::ForgetLog();
    return 0;
}
