/*
 * Keeps each object's effective active state in step with its ancestors and attaches components.
 * SetActive changes the object's own flag, then RefreshActiveInHierarchy carries the result down
 * the tree and tells the world about real changes. Objects being loaded update silently.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

// RegisteredType caches this answer per type, null included, so a type must be registered before
// its first lookup.
const TypeInfo* RegisteredTypeOf(const std::type_info& type) { return Registry::Global().Find(std::type_index(type)); }

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this) { SetName(std::move(name)); }

GameObject::~GameObject() { MarkDead(); }

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool GameObject::isPersistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    // Under an inactive parent, SetActive(true) leaves this false and reports nothing; the change
    // comes when the parent is activated.
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        // Stored before the world is told, so handlers already see the new state.
        activeInHierarchy_ = now;
        if (!loading_) world_->OnActiveChanged(*this, now);
    }
    // Children follow (a snapshot: handlers may reparent).
    auto children = transform_.children();
    for (Transform* c : children) c->gameObject().RefreshActiveInHierarchy();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.owner_ = this;
    // typeid on the reference gives the object's actual class, not Component, so the lookup works
    // without the caller naming the type.
    c.type_ = type ? type : Registry::Global().Find(typeid(c));
    components_.push_back(std::move(component));
    return c;
}

void GameObject::Activate(Component& component) {
    if (loading_) return;
    world_->ActivateComponent(component);
}

}  // namespace engine
