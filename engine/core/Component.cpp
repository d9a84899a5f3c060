/*
 * Connects a component to its owner and world. Changes of the enabled flag go to the World,
 * routines to its scheduler, and delayed calls become tweens kept in a list of the component's
 * own. Routines and delayed calls are both started with the component's lifeline.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"

namespace engine {

Component::Component() = default;
Component::~Component() { MarkDead(); }

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While the owner is loading only the flag changes; the world is not told.
    if (owner_ && !owner_->isLoading()) owner_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

const std::string& Component::typeName() const {
    // Static, so the returned reference stays valid for a component without a type.
    static const std::string empty;
    return type_ ? type_->name : empty;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not checked: a disabled component on an active object can start
    // routines.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::Warning("a routine cannot start on the inactive object \"" + (owner_ ? owner_->name() : std::string()) + "\"");
        return {};
    }
    // `this` is the owner that StopAllRoutines() later asks for.
    return world().routines().Start(std::move(routine), lifeline(), this, owner_->name());
}

void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAllOwnedBy(this); }

}  // namespace engine

namespace engine {

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    if (!call || destroyed_) return;
    if (!invokes_) invokes_ = std::make_unique<std::vector<Tween>>();
    // Finished calls are dropped here, so repeated invokes do not pile up in the list.
    std::erase_if(*invokes_, [](const Tween& t) { return !t.IsActive(); });
    invokes_->push_back(DelayedCall(lifeline(), delaySeconds, std::move(call), /*ignoreTimeScale=*/false));
}

void Component::CancelInvoke() {
    if (!invokes_) return;
    for (Tween& t : *invokes_) t.Kill();
    invokes_->clear();
}

bool Component::IsInvoking() const {
    if (!invokes_) return false;
    for (const Tween& t : *invokes_)
        if (t.IsActive()) return true;
    return false;
}

}  // namespace engine
