/*
 * Reads a script of timed taps, keys and drags and plays it into the world's input as game time
 * passes. Load hands the file's text to Parse, which checks the lines and sorts the entries by
 * time, so that Play can walk them with one index, next_, that only moves forward. Taps and keys
 * are sent once, when due, while a drag stays in drags_ across calls to Play until Advance
 * releases it.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Parse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {
namespace {

constexpr double kDefaultDragSeconds = 0.3;

// Script points are on screen (origin top left); the engine's are from the bottom.
engine::Vec2 ScreenPoint(const engine::World& world, float x, float y) {
    // On a screen 1280 pixels high, a script y of 100 becomes 1180.
    return {x, static_cast<float>(world.screenHeight()) - y};
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot open the input script";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string(), error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source, std::string* error) {
    InputScript script;
    script.source_ = source;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut off before the line is split, so an object name cannot contain '#'. A
        // line left empty is skipped but still counted, which keeps the numbers in messages true
        // to the file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) -> std::optional<InputScript> {
            if (error) *error = source + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptedInput input;
        double at = 0, x = 0, y = 0;
        if (!ParseDouble(w[0], at) || at < 0) return bad("a line starts with the time in seconds");
        input.at = at;
        input.line = number;
        // Looked up ahead of the branches so that a name giving Key::Unknown falls through to the
        // final error.
        const engine::Key key = w.size() == 3 && w[1] == "key" ? engine::Input::KeyFromName(w[2]) : engine::Key::Unknown;
        if (w.size() == 4 && w[1] == "tap" && ParseDouble(w[2], x) && ParseDouble(w[3], y)) {
            input.kind = ScriptedInput::Kind::Tap;
            input.x = static_cast<float>(x);
            input.y = static_cast<float>(y);
        } else if (w.size() >= 3 && w[1] == "tap-object") {
            input.kind = ScriptedInput::Kind::TapObject;
            // Object names may hold spaces.
            std::string name = w[2];
            // Words are rejoined with single spaces, so a run of spaces inside a name is not kept:
            // "2 tap-object Play Button" looks for "Play Button".
            for (size_t i = 3; i < w.size(); ++i) name += " " + w[i];
            input.name = name;
        } else if (w.size() >= 2 && w[1] == "drag") {
            // <seconds> drag <x> <y> <to-x> <to-y> [<length in seconds>]
            double coords[4] = {0, 0, 0, 0}, length = kDefaultDragSeconds;
            bool ok = w.size() == 6 || w.size() == 7;
            for (size_t i = 0; ok && i < 4; ++i) ok = ParseDouble(w[2 + i], coords[i]);
            if (ok && w.size() == 7) ok = ParseDouble(w[6], length) && length >= 0;
            if (!ok) return bad("expected \"<seconds> drag <x> <y> <to-x> <to-y> [<seconds long>]\"");
            input.kind = ScriptedInput::Kind::Drag;
            input.x = static_cast<float>(coords[0]);
            input.y = static_cast<float>(coords[1]);
            input.toX = static_cast<float>(coords[2]);
            input.toY = static_cast<float>(coords[3]);
            input.seconds = static_cast<float>(length);
        } else if (key != engine::Key::Unknown) {
            input.kind = ScriptedInput::Kind::Key;
            input.key = key;
        } else {
            return bad("expected \"<seconds> tap <x> <y>\", \"<seconds> tap-object <name>\", \"<seconds> key <K>\" or "
                       "\"<seconds> drag <x> <y> <to-x> <to-y> [<seconds long>]\"");
        }
        script.inputs_.push_back(std::move(input));
    }
    // Script lines may come in any time order, but Play stops at the first entry not yet due, so
    // they must be sorted. Entries with equal times keep the order they were written in.
    std::stable_sort(script.inputs_.begin(), script.inputs_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.at < b.at; });
    return script;
}

bool InputScript::Advance(const ScriptedInput& drag, engine::World& world, double now) {
    // The share of the drag done, from 0 to 1: with a start at 2.0 and a length of 0.3, it is
    // about 0.33 at 2.1 and 1 from 2.3 on. A zero length counts as finished, which also avoids a
    // division by zero.
    const double f = drag.seconds > 0.0f ? std::clamp((now - drag.at) / drag.seconds, 0.0, 1.0) : 1.0;
    const engine::Vec2 from = ScreenPoint(world, drag.x, drag.y), to = ScreenPoint(world, drag.toX, drag.toY);
    const engine::Vec2 at = from + (to - from) * static_cast<float>(f);
    if (f < 1.0) {
        world.input().DragTo(at);
        return false;
    }
    world.input().EndDrag(at);
    return true;
}

void InputScript::Play(engine::World& world) {
    const double now = world.time().time;
    // Drags already under way move before new inputs are sent, so one begun in this call is not
    // advanced twice.
    std::erase_if(drags_, [&](const ScriptedInput& drag) { return Advance(drag, world, now); });
    // The small margin lets an input fire on its frame when the summed frame times land just below
    // its time.
    while (next_ < inputs_.size() && inputs_[next_].at <= world.time().time + 1e-9) {
        const ScriptedInput& in = inputs_[next_++];
        switch (in.kind) {
            case ScriptedInput::Kind::Tap:
                world.input().Tap({in.x, static_cast<float>(world.screenHeight()) - in.y});
                break;
            case ScriptedInput::Kind::TapObject:
                if (engine::GameObject* go = world.Find(in.name)) {
                    world.input().TapObject(*go);
                } else {
                    const std::string message = source_ + ":" + std::to_string(in.line) + ": no active object named \"" + in.name + "\"";
                    engine::Log::Warning("input script " + message);
                    std::fprintf(stderr, "vosk: %s\n", message.c_str());
                }
                break;
            case ScriptedInput::Kind::Key: world.input().PressKey(in.key); break;
            case ScriptedInput::Kind::Drag:
                world.input().BeginDrag(ScreenPoint(world, in.x, in.y));
                // A drag of zero length, or one whose end has already passed, is released in the
                // same call that begins it and is not stored.
                if (!Advance(in, world, now)) drags_.push_back(in);
                break;
        }
    }
}

}  // namespace app
