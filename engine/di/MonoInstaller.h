#pragma once
// The run's composition: a template (the project context) whose installer components register the
// application-wide services, once per run, before the first scene is created.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/Template.h"

namespace engine {

class MonoInstaller : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

// Copies a template, keeps the copy for the run (its components are injected with what is bound so far)
// and binds the copy's component implementing I. Throws ContainerError when there is none.
template <class I>
Ref<I> InstantiateAndBind(World& world, Container& container, const Template* original) {
    if (!original) throw ContainerError("no template set for " + TypeName<I>());
    GameObject& copy = world.Instantiate(*original);
    world.DontDestroyOnLoad(copy);
    I* implementation = copy.GetComponentInChildren<I>(true);
    if (!implementation) throw ContainerError("template \"" + original->name() + "\" has no " + TypeName<I>());
    auto* component = dynamic_cast<Component*>(implementation);
    Ref<I> ref(implementation, component ? component->lifeline() : copy.lifeline());
    container.BindInstance<I>(ref);
    return ref;
}

struct ProjectContext {
    // Creates the project context from `templateName`, runs its installers into `container`, loads
    // `firstScene` and then runs the start-up hooks; the container's tick becomes a per-frame hook.
    // False with a message when the template or the scene is bad.
    static bool Start(World& world, Container& container, const std::string& templateName, int firstScene,
                      std::string* error);
};

}  // namespace engine
