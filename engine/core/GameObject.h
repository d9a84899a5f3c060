#pragma once
// A scene object: name, active flag, transform and components. Objects are owned by the World; hold
// them through Ref<GameObject> (or RefTo(obj)) whenever a pointer must outlive the current call.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// The registered type of T, or null (GetComponent compares it before trying a cast).
const TypeInfo* RegisteredTypeOf(const std::type_info& type);
template <class T>
const TypeInfo* RegisteredType() {
    static const TypeInfo* info = RegisteredTypeOf(typeid(T));
    return info;
}

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Kept across scene loads.
    bool isPersistent() const;
    bool isPendingDestroy() const { return pendingDestroy_; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = As<T>(*c)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = As<T>(*c)) out.push_back(t);
        return out;
    }

    // This object and its descendants, depth first, a parent before its children, children in sibling
    // order. Inactive objects are skipped (with their subtrees) unless includeInactive is set.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FirstInChildren<T>(*this, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    // Adds a component at run time: it is created (and, on an active object, enabled) at once and starts
    // before its first update.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        Activate(ref);
        return ref;
    }

    // Used by the scene loader while it builds objects that are not yet part of the scene.
    Component& AttachForLoad(std::unique_ptr<Component> component, const TypeInfo* type) {
        return Attach(std::move(component), type);
    }
    void SetActiveSelfForLoad(bool active) { activeSelf_ = active; }
    bool isLoading() const { return loading_; }

private:
    friend class World;
    friend class Transform;

    template <class T>
    static void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !go.activeInHierarchy_) return;
        for (const auto& c : go.components_)
            if (T* t = As<T>(*c)) out.push_back(t);
        for (Transform* child : go.transform_.children())
            CollectInChildren<T>(child->gameObject(), includeInactive, out);
    }

    template <class T>
    static T* FirstInChildren(const GameObject& go, bool includeInactive) {
        if (!includeInactive && !go.activeInHierarchy_) return nullptr;
        for (const auto& c : go.components_)
            if (T* t = As<T>(*c)) return t;
        for (Transform* child : go.transform_.children())
            if (T* t = FirstInChildren<T>(child->gameObject(), includeInactive)) return t;
        return nullptr;
    }

    // The component as a T, or null when it is not one (or is destroyed). Most lookups ask for the very
    // type a component has: a pointer comparison, no cast; a registered final type needs nothing more.
    template <class T>
    static T* As(Component& c) {
        if (c.destroyed_) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            const TypeInfo* exact = RegisteredType<T>();
            if (exact && c.type_ == exact) return static_cast<T*>(&c);
            if constexpr (std::is_final_v<T>)
                if (exact) return nullptr;
        }
        return dynamic_cast<T*>(&c);
    }

    // The type is looked up when the caller does not know it.
    Component& Attach(std::unique_ptr<Component> component, const TypeInfo* type = nullptr);
    void Activate(Component& component);
    void RefreshActiveInHierarchy();

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool loading_ = false;
    int layer_ = 0;
    size_t slot_ = 0;  // index in the world's object list
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

}  // namespace engine
