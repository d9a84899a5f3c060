/*
 * Keeps a stack of inactive copies of one template and lends them out. Awake fills the stack,
 * GetFromPool takes from it or creates a copy when it is empty, and ReturnToPool puts an object
 * back. Pop is the single way out of the stack, so clearing and shrinking skip destroyed entries
 * just as lending does.
 */
#include "game/Project/Pelm/Scripts/Optimization/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"

namespace Project::Pelm::Scripts::Optimization {

void ObjectPool::Describe(engine::TypeBuilder<ObjectPool>& t) {
    t.Field("_template", &ObjectPool::_template)
        .Field("_initialSize", &ObjectPool::_initialSize)
        .Field("_spawnParent", &ObjectPool::_spawnParent)
        .Validate([](ObjectPool& p, std::string& why) {
            // A size of 0 is accepted: the pool then starts empty and creates its copies on
            // demand.
            if (p._initialSize < 0) {
                why = "_initialSize cannot be negative";
                return false;
            }
            if (!p._template) {
                why = "_template is not set";
                return false;
            }
            return true;
        });
}

void ObjectPool::Awake() { InitializePool(); }

engine::GameObject& ObjectPool::CreateCopy() {
    // The copy is created under _spawnParent if there is one, otherwise under the pool, and ends
    // up as a child of the pool in both cases.
    engine::Transform* parent = _spawnParent ? _spawnParent.get() : &transform();
    engine::GameObject& copy = world().Instantiate(*_template, parent);
    copy.transform().SetParent(&transform());
    return copy;
}

void ObjectPool::AddInactiveCopy() {
    if (!_template) return;
    engine::GameObject& copy = CreateCopy();
    copy.SetActive(false);
    _pool.push_back(engine::RefTo(copy));
}

engine::GameObject* ObjectPool::Pop() {
    while (!_pool.empty()) {
        engine::Ref<engine::GameObject> top = _pool.back();
        _pool.pop_back();
        if (top) return top.get();  // a copy destroyed behind the pool's back is skipped
    }
    return nullptr;
}

// Adds to whatever is already pooled: with _initialSize at 10, a second call on an untouched pool
// leaves 20 copies.
void ObjectPool::InitializePool() {
    for (int i = 0; i < _initialSize; ++i) AddInactiveCopy();
}

engine::GameObject& ObjectPool::GetFromPool() {
    if (engine::GameObject* obj = Pop()) {
        obj->SetActive(true);
        return *obj;
    }
    // An empty pool grows instead of failing. The new copy joins the stack only when it is
    // returned.
    engine::GameObject& copy = CreateCopy();
    copy.SetActive(true);
    return copy;
}

// Return each object once per loan, since a second entry would let two callers receive the same
// object.
void ObjectPool::ReturnToPool(engine::GameObject& obj) {
    obj.SetActive(false);
    obj.transform().SetParent(&transform());
    _pool.push_back(engine::RefTo(obj));
}

// Destroys only the copies waiting in the pool; those on loan stay alive and can still be
// returned.
void ObjectPool::ClearPool() {
    while (engine::GameObject* obj = Pop()) world().Destroy(*obj);
}

void ObjectPool::ResizePool(int newSize) {
    int size = static_cast<int>(_pool.size());
    // At most one of the two loops runs. From 10 to 12 the first adds copies for i = 10 and 11;
    // from 10 to 7 the second pops for i = 7, 8 and 9. Copies on loan do not count towards the
    // size.
    for (int i = size; i < newSize; ++i) AddInactiveCopy();
    for (int i = newSize; i < size; ++i)
        if (engine::GameObject* obj = Pop()) world().Destroy(*obj);
}

}  // namespace Project::Pelm::Scripts::Optimization

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Optimization::ObjectPool, ObjectPool);
