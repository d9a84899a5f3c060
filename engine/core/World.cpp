/*
 * Runs one game world: its objects, scenes, services and clocks, advanced one frame at a time.
 * Step, RunFor, RunUntil and Frame all end in RunFrame, which runs the phases in a fixed order. A
 * component passes through ActivateComponent into startQueue_, and RunStartPhase moves it from
 * there to the update lists. Removal has two stages: DestroyNow runs the life-cycle steps and Bury
 * parks the memory in graveyard_, then Compact purges the lists and frees it at the end of the
 * frame. The raw pointers held in those lists rely on that order.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Guard.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Set by the constructor and again by each RunFrame, so with several worlds alive it follows the
// one created or stepped last.
World* gCurrent = nullptr;
// Worlds alive, oldest first: when the current one goes, the newest remaining becomes current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// Ids start at 1, so 0 can stand for no world.
std::uint64_t NextWorldId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

World* World::Current() { return gCurrent; }

// routines_ is built from time_, which the class declares earlier, so the clock exists by then;
// swapping the two members would break this.
World::World(WorldOptions options) : options_(std::move(options)), id_(NextWorldId()), routines_(time_) {
    if (options_.assetRoot.empty()) options_.assetRoot = DefaultAssetRoot();
    // Registered before the services are built, so code in their constructors already gets this
    // world from Current().
    LiveWorlds().push_back(this);
    gCurrent = this;
    assets_ = std::make_unique<Assets>(options_.assetRoot);
    tweens_ = std::make_unique<TweenManager>(*this);
    physics_ = std::make_unique<Physics>(*this);
    ui_ = std::make_unique<UiSystem>(*this);
    input_ = std::make_unique<Input>(*this);
    audio_ = std::make_unique<AudioSystem>();
    haptics_ = std::make_unique<Haptics>();
}

World::~World() {
    // Everything still in the world goes, kept objects included, with their disable and destroy steps.
    for (GameObject* root : Roots()) DestroyNow(*root);
    // The map shares ownership with platformOrder_. Clearing it first leaves the vector with the
    // world's last references, so each pop_back lets go of one service, newest first.
    platform_.clear();
    while (!platformOrder_.empty()) platformOrder_.pop_back();
    // Destroyed objects still sit in graveyard_ here, so routines and tweens are stopped before
    // the memory they may refer to is freed.
    routines_.StopAll();
    tweens_->KillAll();
    objects_.clear();
    graveyard_.clear();
    std::erase(LiveWorlds(), this);
    if (gCurrent == this) gCurrent = LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

// --- Frames ---------------------------------------------------------------------------------------

void World::Step() { RunFrame(options_.frameSeconds); }

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

// The loop body runs before the test, so zero or negative seconds still give one frame. The 1e-9
// absorbs rounding in the summed clock: 0.02 s in frames of 1/150 s at time scale 1 takes three
// frames, even if their sum falls a hair short. With a time scale of 0 game time stands still, so
// the loop ends instead of spinning forever.
void World::RunFor(double seconds) {
    const double end = time_.time + seconds - 1e-9;
    do {
        Step();
    } while (time_.time < end && time_.timeScale > 0.0f);
}

// The limit is measured on the unscaled clock, so a paused world still times out. The condition is
// tested before the first step and again after the last one: if it already holds no frame runs,
// and if it comes true in the final frame that still counts.
bool World::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double endReal = time_.unscaledTime + maxSeconds;
    while (!condition()) {
        if (time_.unscaledTime >= endReal) return false;
        Step();
    }
    return true;
}

void World::Frame(float realSeconds) {
    // A long stall is cut to kMaxFrameSeconds and a negative duration to 0, so one call cannot
    // make the clocks leap or run backwards.
    float dt = std::clamp(realSeconds, 0.0f, Time::kMaxFrameSeconds);
    RunFrame(dt);
}

void World::RunFrame(float delta) {
    // Code run by the phases may call Current(), so the world being stepped has to be the current
    // one.
    gCurrent = this;
    time_.frameCount++;
    time_.unscaledDeltaTime = delta;
    // A negative scale counts as 0. With a delta of 0.02 and a scale of 0.5, game time moves 0.01
    // while unscaled time moves 0.02.
    time_.deltaTime = delta * std::max(0.0f, time_.timeScale);
    time_.unscaledTime += delta;
    time_.time += time_.deltaTime;
    Journal::SetClock(time_.time, time_.frameCount);

    mainThread_.Drain();
    input_->Process();
    RunStartPhase();
    RunUpdatePhase(false);
    // By index: a hook may add or remove hooks while it runs.
    for (size_t i = 0; i < frameHooks_.size(); ++i) {
        // Copied because adding or removing a hook from inside it can move or destroy the stored
        // function while it is running.
        std::function<void()> hook = frameHooks_[i].second;
        Guard("frame hook", hook);
    }
    routines_.RunRoutinePhase();
    tweens_->Update();
    physics_->DetectContacts();
    RunUpdatePhase(true);
    routines_.RunEndOfFramePhase();
    ProcessDestroys();
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before the load, so that a LoadScene call from the new scene's first steps or
        // from sceneLoaded is accepted and runs at the end of the next frame.
        pendingScene_ = -1;
        std::string error;
        if (!DoLoadScene(index, &error)) {
            Log::Error("scene " + std::to_string(index) + " was not loaded: " + error);
            sceneLoadFailed.Invoke(index, error);
        }
    }
    // Comes after the load, so the old scene's objects are freed in this same frame. From here on,
    // pointers to destroyed objects dangle.
    Compact();
    Journal::Flush();
}

void World::RunStartPhase() {
    // Components join the update lists when they start, so hidden ones that never start cost nothing.
    // Components enabled while this runs start in the same phase.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        c->startQueued_ = false;
        // A component disabled before its turn is dropped here. Its startQueued_ flag is already
        // cleared, so the next enable queues it again.
        if (c->destroyed_ || c->started_ || !c->onEnableCalled_) continue;
        c->started_ = true;
        Guard([c] { return "Start of " + c->typeName(); }, [c] { c->Start(); });
        // Start can destroy its own component at once, for example through LoadSceneNow. The
        // memory stays until Compact, so the flag can still be read.
        if (c->destroyed_) continue;
        if (c->hasUpdate_) updaters_.push_back(c);
        if (c->hasLateUpdate_) lateUpdaters_.push_back(c);
    }
    startQueue_.clear();
}

// Disabled components keep their place in the list and are skipped, so enabling them again does
// not change the update order.
void World::RunUpdatePhase(bool late) {
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    const size_t count = list.size();  // components added meanwhile have not started
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->destroyed_ || !c->started_ || !c->onEnableCalled_) continue;
        if (late) {
            if (c->hasLateUpdate_) Guard("LateUpdate", [c] { c->LateUpdate(); });
            // The flag can go off during the call. Erasing the entry here would shift the list
            // under the loop, so it is left for Compact.
            if (!c->hasLateUpdate_) needsCompact_ = true;
        } else {
            if (c->hasUpdate_) Guard("Update", [c] { c->Update(); });
            if (!c->hasUpdate_) needsCompact_ = true;
        }
    }
}

EventToken World::AddFrameHook(std::function<void()> hook) {
    // Tokens count up from 1 and are not reused, so a stale or zero token removes nothing.
    frameHooks_.emplace_back(++lastHook_, std::move(hook));
    return lastHook_;
}

void World::RemoveFrameHook(EventToken token) {
    std::erase_if(frameHooks_, [token](const auto& h) { return h.first == token; });
}

void World::SetScreenSize(int width, int height) {
    options_.screenWidth = std::max(1, width);
    options_.screenHeight = std::max(1, height);
}

// --- Objects --------------------------------------------------------------------------------------

GameObject& World::CreateObjectForLoad(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *go;
    ref.loading_ = true;
    // slot_ is the object's index in objects_. It lets Bury find the owning pointer without a
    // search, and Compact renews it whenever objects move.
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(go));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject& go = CreateObjectForLoad(std::move(name), parent);
    go.loading_ = false;
    // An object created active under an inactive parent starts out inactive in the hierarchy.
    go.activeInHierarchy_ = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    return go;
}

void World::DiscardLoaded(GameObject& object) {
    // Objects that have joined the scene are left alone; they have to go through Destroy.
    if (!object.loading_) return;
    // A copy, since each child detaches itself from this list as it goes.
    auto children = object.transform_.children();
    for (Transform* c : children) DiscardLoaded(c->gameObject());
    // Marked without OnDisable or OnDestroy, because ActivateComponent does not run Awake or
    // OnEnable while loading_ is set.
    for (auto& c : object.components_) c->destroyed_ = true;
    object.transform_.DetachFromParent();
    Bury(object);
}

// Clears loading_, which makes the subtree visible to Roots() and lets ActivateComponent act on
// it. With an active root, a child switched off and a grandchild switched on, the flags become
// true, false, false.
void World::SetHierarchyFlags(GameObject& go, bool parentActive) {
    go.loading_ = false;
    go.activeInHierarchy_ = parentActive && go.activeSelf_;
    for (Transform* c : go.transform_.children()) SetHierarchyFlags(c->gameObject(), go.activeInHierarchy_);
}

void World::RunActivation(GameObject& go) {
    if (!go.activeInHierarchy_ || !go.IsAlive()) return;
    // Snapshots: life-cycle steps may add components or change the tree.
    std::vector<Component*> comps;
    for (auto& c : go.components_) comps.push_back(c.get());
    // Tested again for each component, since the Awake or OnEnable of one can deactivate the whole
    // object.
    for (Component* c : comps)
        if (go.activeInHierarchy_) ActivateComponent(*c);
    auto children = go.transform_.children();
    for (Transform* c : children) RunActivation(c->gameObject());
}

void World::ActivateTree(GameObject& root) { ActivateTrees({&root}); }

void World::ActivateTrees(const std::vector<GameObject*>& roots) {
    // Work out the hierarchy flags first, then run the steps parent first, in sibling order.
    for (GameObject* root : roots) {
        if (!root->IsAlive()) continue;
        Transform* parent = root->transform_.parent();
        SetHierarchyFlags(*root, !parent || parent->gameObject().activeInHierarchy_);
    }
    // Checked once more, because the steps of an earlier root can destroy a later one.
    for (GameObject* root : roots)
        if (root->IsAlive()) RunActivation(*root);
}

GameObject& World::Instantiate(const Template& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const Template& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

GameObject& World::InstantiateImpl(const Template& original, Transform* parent, const Vec3* position,
                                   const Quat* rotation) {
    std::string error;
    GameObject* go = SceneLoader::BuildTemplate(*this, original, parent, error);
    if (!go) throw LoadError(error);
    // Both pointers come together or not at all, so testing position covers rotation. Placement
    // and injection precede activation, so Awake already sees the final transform and the injected
    // values.
    if (position) go->transform().SetPositionAndRotation(*position, *rotation);
    SceneLoader::Inject(*this, {go});
    ActivateTree(*go);
    return *go;
}

void World::Bury(GameObject& object) {
    object.MarkDead();
    // Moving the pointer out leaves an empty slot that Compact closes later. Burying the same
    // object twice finds the slot empty and does nothing.
    if (object.slot_ < objects_.size() && objects_[object.slot_].get() == &object)
        graveyard_.push_back(std::move(objects_[object.slot_]));
    needsCompact_ = true;
}

void World::ActivateComponent(Component& c) {
    GameObject& go = *c.owner_;
    if (c.destroyed_ || go.loading_ || !go.activeInHierarchy_) return;
    // Awake runs once in a component's life, even if the component itself is disabled; OnEnable
    // waits until it is enabled too.
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard([&] { return "Awake of " + c.typeName() + " on \"" + go.name() + "\""; }, [&c] { c.Awake(); });
    }
    // All conditions are tested again because Awake may have disabled the component, deactivated
    // the object or destroyed either.
    if (c.enabled_ && !c.onEnableCalled_ && !c.destroyed_ && go.activeInHierarchy_) {
        // Set before the call, so that a nested activation from inside OnEnable does not run it
        // twice.
        c.onEnableCalled_ = true;
        Guard([&c] { return "OnEnable of " + c.typeName(); }, [&c] { c.OnEnable(); });
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    }
}

void World::CallDisable(Component& c) {
    // Keeps the calls paired: OnDisable runs only after an OnEnable that has not been answered
    // yet.
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    Guard([&c] { return "OnDisable of " + c.typeName(); }, [&c] { c.OnDisable(); });
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (nowActive) {
            ActivateComponent(*c);
        } else {
            CallDisable(*c);
            // Deactivating the object stops the routines of its components; disabling a single
            // component goes through OnComponentEnabledChanged and leaves them running.
            routines_.StopAllOwnedBy(c);
        }
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    if (c.enabled_) ActivateComponent(c);
    else CallDisable(c);
}

void World::Destroy(GameObject& object) {
    // pendingDestroy_ keeps the object from being queued twice. Until ProcessDestroys it stays
    // alive and goes on taking part in the frame.
    if (object.pendingDestroy_ || !object.IsAlive()) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    // A component may be queued twice; ProcessDestroys skips it the second time by its destroyed_
    // flag.
    componentDestroyQueue_.push_back(&component);
}

// The mark goes on the root because a scene load tests roots only, so keeping one child keeps its
// whole tree.
void World::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    CallDisable(c);
    // A component that was never awoken gets no OnDestroy.
    if (c.awoken_) Guard([&c] { return "OnDestroy of " + c.typeName(); }, [&c] { c.OnDestroy(); });
    // Comes after the life-cycle calls, so routines started from OnDisable or OnDestroy are
    // stopped as well.
    routines_.StopAllOwnedBy(&c);
    c.destroyed_ = true;
    c.MarkDead();
    needsCompact_ = true;
}

void World::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    auto children = object.transform_.children();
    // Children go first, so the components of the parent still exist while those below run their
    // destroy steps.
    for (Transform* child : children) DestroyNow(child->gameObject());
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    for (Component* c : comps) DestroyComponentNow(*c);
    object.transform_.DetachFromParent();
    // A destroy step may have attached children after the snapshot; they are cut loose so they do
    // not point at a dead parent.
    for (Transform* child : object.transform_.children()) child->parent_ = nullptr;
    object.transform_.children_.clear();
    Bury(object);
}

void World::ProcessDestroys() {
    // Destroy steps may destroy more; keep going until nothing is queued.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // The batch is moved out, so components queued by these steps go into a fresh list and are
        // handled in the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) {
            if (c->destroyed_) continue;
            // Only the component goes; its memory stays with the object until the object goes.
            DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // If a parent and its child are both queued, the parent takes the child along and the
        // child's own entry then does nothing. Its memory is still in graveyard_, so the pointer
        // can be read.
        for (GameObject* go : objects) DestroyNow(*go);
    }
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // The lists must be purged before graveyard_ is cleared, since these tests read the
    // components.
    std::erase_if(updaters_, [](const Component* c) { return c->destroyed_ || !c->hasUpdate_; });
    std::erase_if(lateUpdaters_, [](const Component* c) { return c->destroyed_ || !c->hasLateUpdate_; });
    std::erase_if(startQueue_, [](const Component* c) { return c->destroyed_; });
    // Closes the gaps in place and keeps creation order: object, gap, object becomes two objects,
    // the second with slot_ 1.
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        if (w != r) objects_[w] = std::move(objects_[r]);
        objects_[w]->slot_ = w;
        ++w;
    }
    objects_.resize(w);
    // Nothing points at them any more.
    graveyard_.clear();
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> persistent, scene;
    for (const auto& go : objects_) {
        if (!go || go->loading_ || !go->IsAlive() || go->transform_.parent()) continue;
        (go->persistent_ ? persistent : scene).push_back(go.get());
    }
    persistent.insert(persistent.end(), scene.begin(), scene.end());
    return persistent;
}

void World::VisitTree(GameObject& go, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    // An inactive object hides everything below it, so the whole branch can be skipped.
    if (!includeInactive && !go.activeInHierarchy_) return;
    fn(go);
    const std::vector<Transform*>& children = go.transform_.children();
    for (size_t i = 0; i < children.size(); ++i) VisitTree(children[i]->gameObject(), fn, includeInactive);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    // The roots as Roots() lists them, kept ones first, without building the list.
    const size_t count = objects_.size();
    for (bool kept : {true, false}) {
        for (size_t i = 0; i < count; ++i) {
            GameObject* go = objects_[i].get();
            if (!go || go->loading_ || !go->IsAlive() || go->transform_.parent() || go->persistent_ != kept) continue;
            VisitTree(*go, fn, includeInactive);
        }
    }
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            // The walk cannot be cut short, so the first match is kept and later ones are ignored.
            if (!found && go.name() == name) found = &go;
        },
        false);
    return found;
}

// --- Scenes ---------------------------------------------------------------------------------------

void World::LoadScene(int buildIndex) {
    // The first request wins. A negative value means no request, so a negative index leaves
    // nothing pending.
    if (pendingScene_ >= 0) {
        Log::Warning("scene " + std::to_string(buildIndex) + " requested while scene " + std::to_string(pendingScene_) +
                     " is about to load: dropped");
        return;
    }
    pendingScene_ = buildIndex;
}

// Does not touch a pending request, which still loads at the end of its frame. Failure is told by
// the return value alone; sceneLoadFailed is not raised.
bool World::LoadSceneNow(int buildIndex, std::string* error) { return DoLoadScene(buildIndex, error); }

int World::sceneCount() const { return assets_->SceneCount(); }

bool World::DoLoadScene(int index, std::string* error) {
    std::string message;
    auto path = assets_->ScenePath(index, &message);
    if (!path) {
        if (error) *error = message;
        return false;
    }
    // Build first, so that a bad file leaves the current scene as it is.
    std::vector<GameObject*> roots;
    if (!SceneLoader::BuildScene(*this, assets_->root() / *path, roots, message)) {
        if (error) *error = message;
        return false;
    }
    // Roots() leaves out objects still marked loading_, which keeps a new scene built that way out
    // of this sweep.
    for (GameObject* old : Roots())
        if (!old->persistent_) DestroyNow(*old);
    // Whatever the old objects queued while going away is finished before the new scene's first
    // step runs.
    ProcessDestroys();
    activeScene_ = index;
    // Counts loads, not scenes: reloading the same index changes it too.
    ++sceneGeneration_;
    SceneLoader::Inject(*this, roots);
    ActivateTrees(roots);
    sceneLoaded.Invoke(index);
    return true;
}

// --- Services -------------------------------------------------------------------------------------

Assets& World::assets() { return *assets_; }
TweenManager& World::tweens() { return *tweens_; }
Physics& World::physics() { return *physics_; }
UiSystem& World::ui() { return *ui_; }
Input& World::input() { return *input_; }
AudioSystem& World::audio() { return *audio_; }
Haptics& World::haptics() { return *haptics_; }

KeyValueStore& World::store() {
    // Made on first use, so code can save values before a real store is set.
    if (!store_) store_ = KeyValueStore::OpenInMemory();
    return *store_;
}

// The previous store is destroyed here, so references taken earlier from store() become invalid.
void World::SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

}  // namespace engine
