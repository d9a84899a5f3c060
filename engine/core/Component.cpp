/*
 * Implements the part of Component that needs the full GameObject, World and Registry types. State
 * changes and routines are passed on to the world, which is reached through the owner. The owner
 * is set on attaching, so transform() and world() must not be called from a component's
 * constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

Component::~Component() { MarkDead(); }

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While the owner is loading only the flag changes and the world is not told.
    if (owner_ && !owner_->isLoading()) owner_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

const std::string& Component::typeName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return type_ ? type_->name : empty;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not the component's own enabled flag: a disabled component on an active
    // object may still start routines.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::Warning("a routine cannot start on the inactive object \"" + (owner_ ? owner_->name() : std::string()) + "\"");
        return {};
    }
    return world().routines().Start(std::move(routine), lifeline(), this, owner_->name());
}

void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAllOwnedBy(this); }

}  // namespace engine
