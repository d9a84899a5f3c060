#pragma once
// The engine instance: objects and scenes, the clocks, and the frame.
//
// Frame order (one place, on purpose; the game's timings depend on it):
//   1. main-thread queue        6. routines
//   2. input (taps, keys)       7. tweens and delayed calls
//   3. start                    8. contacts between colliders
//   4. update                   9. late update
//   5. per-frame hooks         10. end-of-frame routines
//                              11. deferred destroys, then a requested scene load
//                              12. the journal's lines of the frame go to its file
// after which the front end draws.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace engine {

class Assets;
class AudioSystem;
class Container;
class Haptics;
class Input;
class KeyValueStore;
class Physics;
class Template;
class TweenManager;
class UiSystem;

struct WorldOptions {
    std::filesystem::path assetRoot;  // empty: the compiled-in asset folder
    float frameSeconds = 1.0f / 150.0f;  // the deterministic clock's frame
    int screenWidth = 720;
    int screenHeight = 1280;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that game code without a handle of its own talks to (the last one created and alive).
    static World* Current();
    // Unique for every world of the process (addresses can repeat, ids do not).
    std::uint64_t id() const { return id_; }

    // --- Frames -----------------------------------------------------------------------------------
    // One frame on the deterministic clock.
    void Step();
    void Step(int frames);
    // Steps until `seconds` of game time have passed (at least one frame).
    void RunFor(double seconds);
    // Steps until `condition` holds or `maxSeconds` of game time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    // One frame with the given real duration (the desktop front end's wall clock), capped.
    void Frame(float realSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    float frameSeconds() const { return options_.frameSeconds; }
    void SetFrameSeconds(float s) { options_.frameSeconds = s; }

    // --- Objects ----------------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of a template, created (and, if active, enabled) at once. With a parent the template's own
    // transform is taken relative to it.
    GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Root objects in creation order (the kept ones first).
    std::vector<GameObject*> Roots() const;
    // Every live object, parents before children. fn must not change the tree (nothing is copied).
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
    GameObject* Find(std::string_view name) const;  // active objects only, first match

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(
            [&](GameObject& go) {
                for (auto* c : go.GetComponents<T>()) out.push_back(c);
            },
            includeInactive);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(
            [&](GameObject& go) {
                if (!found) found = go.GetComponent<T>();
            },
            includeInactive);
        return found;
    }

    // --- Scenes -----------------------------------------------------------------------------------
    // Requests a load at the end of this frame. A second request in the same frame is dropped.
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests). Returns false, with a message, when the scene is bad.
    bool LoadSceneNow(int buildIndex, std::string* error = nullptr);
    int activeSceneIndex() const { return activeScene_; }
    int sceneCount() const;
    bool isLoadPending() const { return pendingScene_ >= 0; }
    // Raised after a scene's objects have been created and enabled.
    Event<int> sceneLoaded;
    // Raised when a load requested with LoadScene fails, with its message (which names the file); the
    // current scene stays as it was.
    Event<int, std::string> sceneLoadFailed;

    // --- Services of the platform layer ----------------------------------------------------------
    Assets& assets();
    MainThreadQueue& mainThread() { return mainThread_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens();
    Physics& physics();
    UiSystem& ui();
    Input& input();
    AudioSystem& audio();
    Haptics& haptics();

    // The run's injection container (owned elsewhere, usually by the program or the test).
    Container* container() const { return container_; }
    void SetContainer(Container* container) { container_ = container; }

    // The player's saved values; an in-memory store until the program opens the real one.
    KeyValueStore& store();
    void SetStore(std::unique_ptr<KeyValueStore> store);

    // The program's settings (keys, identifiers, developer flags, stand-in behaviour); empty by default.
    const Settings& settings() const { return settings_; }
    void SetSettings(Settings settings) { settings_ = std::move(settings); }

    // Where saved data lives; empty means nothing is written to disk (tests).
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    void SetDataDirectory(std::filesystem::path dir) { dataDirectory_ = std::move(dir); }

    // One instance per world of a platform service (the SDK stand-ins), made on first use with T(World&)
    // and destroyed with the world, after its objects. Safe to call from any thread.
    template <class T>
    T& platform() {
        std::lock_guard lock(platformMutex_);
        auto it = platform_.find(typeid(T));
        if (it == platform_.end()) {
            auto holder = std::make_shared<T>(*this);
            it = platform_.emplace(typeid(T), std::static_pointer_cast<void>(holder)).first;
            platformOrder_.push_back(it->second);
        }
        return *static_cast<T*>(it->second.get());
    }

    // Per-frame hooks (the container's tick), run after update.
    EventToken AddFrameHook(std::function<void()> hook);
    void RemoveFrameHook(EventToken token);

    int screenWidth() const { return options_.screenWidth; }
    int screenHeight() const { return options_.screenHeight; }
    void SetScreenSize(int width, int height);

    // --- Used by the loader and components --------------------------------------------------------
    // An object that is not part of the scene until the loader enables it (no life-cycle step runs).
    GameObject& CreateObjectForLoad(std::string name, Transform* parent);
    // Removes an object built by a load that failed, with its subtree, at once.
    void DiscardLoaded(GameObject& object);
    void ActivateTree(GameObject& root);  // runs creation and enable steps of a new, active subtree
    // The same for a scene's roots: every one of them is part of the scene before the first creation
    // step runs, so that a component can find the whole scene from its creation step.
    void ActivateTrees(const std::vector<GameObject*>& roots);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnComponentEnabledChanged(Component& component);
    // Creation and enable steps of a component added to an active object.
    void ActivateComponent(Component& component);
    std::uint64_t sceneGeneration() const { return sceneGeneration_; }

private:
    void RunFrame(float delta);
    void RunStartPhase();
    void RunUpdatePhase(bool late);
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Bury(GameObject& object);
    void CallDisable(Component& c);
    void Compact();
    bool DoLoadScene(int index, std::string* error);
    static void VisitTree(GameObject& go, const std::function<void(GameObject&)>& fn, bool includeInactive);
    static void SetHierarchyFlags(GameObject& go, bool parentActive);
    void RunActivation(GameObject& go);
    GameObject& InstantiateImpl(const Template& original, Transform* parent, const Vec3* position, const Quat* rotation);

    WorldOptions options_;
    std::uint64_t id_;
    Time time_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Start order. Destroyed entries stay (their memory too, in graveyard_) until Compact() at the end
    // of the frame purges the lists and only then frees them, so a destroy never searches a list.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::pair<EventToken, std::function<void()>>> frameHooks_;
    EventToken lastHook_ = 0;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::uint64_t sceneGeneration_ = 0;
    bool needsCompact_ = false;
    Container* container_ = nullptr;

    std::unique_ptr<Assets> assets_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<KeyValueStore> store_;
    Settings settings_;
    std::filesystem::path dataDirectory_;
    std::mutex platformMutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> platform_;
    std::vector<std::shared_ptr<void>> platformOrder_;  // destroyed newest first
};

}  // namespace engine
