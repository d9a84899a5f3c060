#pragma once
// A script of taps, keys and drags played at given game times (--input).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class World;
}

namespace app {

struct ScriptedInput {
    enum class Kind { Tap, TapObject, Key, Drag };
    double at = 0.0;
    Kind kind = Kind::Tap;
    float x = 0.0f, y = 0.0f;  // screen pixels, origin top left as on screen
    float toX = 0.0f, toY = 0.0f, seconds = 0.0f;  // a drag's end point and length
    std::string name;          // object name
    engine::Key key = engine::Key::Unknown;
    int line = 0;  // in the script, for messages
};

class InputScript {
public:
    // One line per input; a bad line gives nullopt and a message naming the file and the line.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source, std::string* error);

    // Injects every input due by the world's game time. A tap on an object that is not there is a
    // one-line message on stderr, and the script goes on.
    void Play(engine::World& world);

private:
    // Moves a drag that has begun on to where it is at `now`, and releases it at its end.
    static bool Advance(const ScriptedInput& drag, engine::World& world, double now);

    std::string source_;
    std::vector<ScriptedInput> inputs_;
    size_t next_ = 0;
    std::vector<ScriptedInput> drags_;  // begun, not yet released
};

}  // namespace app
