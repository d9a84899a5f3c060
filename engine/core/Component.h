#pragma once
// A behaviour on a scene object. Life cycle, in order: created (after the container has injected its
// services), enabled, started before its first update, updated every frame, late-updated, disabled,
// destroyed. Destroy is deferred to the end of the frame. Routines started by a component stop when its
// object is deactivated or the component is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class Tween;
struct TypeInfo;
// Components describe their designer fields with a TypeBuilder (engine/scene/Registry.h).
template <class T>
class TypeBuilder;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // The registered type name ("Vehicle"), or empty for unregistered helpers.
    const std::string& typeName() const;
    const TypeInfo* typeInfo() const { return type_; }

    // Life cycle. Override what you need.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override these is skipped from then on (the base marks it), so thousands
    // of plain components cost the frame almost nothing.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A tap landed on this object's collider.
    virtual void OnTap() {}
    // This object's collider began to touch another one (at least one of them a trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}

    // Used by the scene loader: the designer's enabled flag, before any life-cycle step.
    void SetEnabledForLoad(bool enabled) { enabled_ = enabled; }

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A call of this component's own, `delaySeconds` of game time from now, made in the tween phase of
    // the frame the time is up. Unlike a routine it goes on while the component is disabled or its
    // object inactive; it is dropped, without running, when the component is destroyed or CancelInvoke
    // runs.
    void Invoke(std::function<void()> call, float delaySeconds);
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        T* self = static_cast<T*>(this);
        Invoke([self, method] { (self->*method)(); }, delaySeconds);
    }
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    Component();  // out of line: the invoke list's type is only known there

private:
    friend class GameObject;
    friend class World;
    friend class SceneLoader;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::unique_ptr<std::vector<Tween>> invokes_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // enabled and active: OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

}  // namespace engine
