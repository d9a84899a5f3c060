#pragma once
// The saved values of the running world, for game code that has no handle of its own.

#include <string_view>

#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

struct Prefs {
    static int GetInt(std::string_view key, int defaultValue = 0) { return World::Current()->store().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { World::Current()->store().SetInt(key, value); }
    static bool HasKey(std::string_view key) { return World::Current()->store().HasKey(key); }
};

}  // namespace engine
