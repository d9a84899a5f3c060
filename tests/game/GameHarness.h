#pragma once
// A fresh run of the game for a test: a world on the deterministic clock with an in-memory store, the
// run's container with the real composition root, and the loading scene loaded.
//
//   GameHarness game;                       // boots into the loading scene
//   game.OpenLevel(3);                      // loads level scene 3 directly (the counter is not changed)
//   game.world.RunFor(0.5);                 // steps frames
//   game.Tap("Bus 2");                      // taps the named object's collider through the camera

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"

struct GameHarnessOptions {
    std::string settingsJson = "{}";
    float frameSeconds = 1.0f / 150.0f;
    int screenWidth = 720, screenHeight = 1280;
    bool boot = true;  // run the project context and load the loading scene
    std::filesystem::path assetRoot;  // empty: the game's own assets
};

class GameHarness {
public:
    explicit GameHarness(GameHarnessOptions options = {}) : container(std::make_unique<engine::Container>()) {
        engine::Journal::Clear();
        engine::WorldOptions wo;
        wo.frameSeconds = options.frameSeconds;
        wo.assetRoot = options.assetRoot;
        wo.screenWidth = options.screenWidth;
        wo.screenHeight = options.screenHeight;
        world_ = std::make_unique<engine::World>(wo);
        std::string error;
        world_->SetSettings(engine::Settings::FromText(options.settingsJson, &error));
        EXPECT_TRUE(error.empty()) << error;
        if (options.boot) {
            EXPECT_TRUE(engine::ProjectContext::Start(*world_, *container, "ProjectContext", 0, &error)) << error;
        }
    }
    ~GameHarness() {
        world_.reset();
        container.reset();
    }

    engine::World& world() { return *world_; }
    engine::KeyValueStore& store() { return world_->store(); }

    // Loads a build index at once, as the loading screen would at the end of its bar.
    void OpenLevel(int buildIndex) {
        std::string error;
        ASSERT_TRUE(world_->LoadSceneNow(buildIndex, &error)) << error;
    }

    engine::GameObject* Find(const std::string& name) { return world_->Find(name); }

    template <class T>
    T* FindComponent() {
        return world_->FindObjectOfType<T>();
    }

    // Taps an active object by name through the main camera; fails the test when it is missing.
    void Tap(const std::string& name) {
        engine::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << "no active object named " << name;
        ASSERT_TRUE(world_->input().TapObject(*go)) << name << " is not in front of the camera";
    }

    std::unique_ptr<engine::Container> container;
    engine::LogCapture log;

private:
    std::unique_ptr<engine::World> world_;
};
