#pragma once
// A scratch asset folder that shares the real game's assets, for tests that load a changed copy of a real
// scene (a tutorial hand without points, a pointer without frames) as build index 0 of a plain world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"

namespace helpers_test {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline json* FindById(json& node, const std::string& id) {
    if (node.is_object()) {
        if (node.contains("id") && node["id"] == id) return &node;
        for (auto& [key, value] : node.items())
            if (json* found = FindById(value, id)) return found;
    } else if (node.is_array()) {
        for (auto& item : node)
            if (json* found = FindById(item, id)) return found;
    }
    return nullptr;
}

// The first component of `type` on the object with `id`.
inline json& ComponentOf(json& scene, const std::string& id, const std::string& type) {
    json* object = FindById(scene, id);
    EXPECT_NE(object, nullptr) << "no object " << id;
    for (auto& c : (*object)["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << id << " has no " << type;
    static json none;
    return none;
}

class ScratchAssets {
public:
    ScratchAssets() {
        const fs::path assets = engine::DefaultAssetRoot();
        root_ = fs::temp_directory_path() / ("vosk_helpers_" + std::to_string(::getpid()) + "_" + std::to_string(++count_));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const char* shared : {"materials.json", "sprites.json", "sprites", "audio", "data", "templates", "text"})
            fs::create_symlink(assets / shared, root_ / shared);
    }
    ~ScratchAssets() { fs::remove_all(root_); }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    // A copy of a real scene file, changed by `change`, as the only scene of the build list.
    void UseScene(const std::string& realScene, const std::function<void(json&)>& change) {
        std::ifstream in(engine::DefaultAssetRoot() / realScene);
        json scene = json::parse(in);
        if (change) change(scene);
        std::ofstream(root_ / "scenes" / "scene.json") << scene.dump(1);
        std::ofstream(root_ / "scenes" / "build.json") << json{{"scenes", {"scenes/scene.json"}}}.dump();
    }

    // A plain world (no container) that has loaded the scene and taken its start step.
    std::unique_ptr<engine::World> Load() {
        engine::WorldOptions options;
        options.assetRoot = root_;
        auto world = std::make_unique<engine::World>(options);
        std::string error;
        EXPECT_TRUE(world->LoadSceneNow(0, &error)) << error;
        world->Step();
        return world;
    }

    const fs::path& root() const { return root_; }

private:
    static inline int count_ = 0;
    fs::path root_;
};

// The build index of a scene of the real build list, or -1.
inline int BuildIndexOf(engine::World& world, const std::string& scene) {
    for (int i = 0; i < world.sceneCount(); ++i)
        if (world.assets().ScenePath(i) == scene) return i;
    return -1;
}

}  // namespace helpers_test
