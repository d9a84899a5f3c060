#pragma once
// Inactive copies of a template, ready to hand out; handed-out copies are not tracked.

#include <vector>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Optimization/IObjectPool.h"

namespace engine {
class Template;
class Transform;
}

namespace Project::Pelm::Scripts::Optimization {

class ObjectPool : public engine::Component, public IObjectPool {
public:
    void InitializePool() override;
    engine::GameObject& GetFromPool() override;
    void ReturnToPool(engine::GameObject& obj) override;
    void ClearPool() override;
    void ResizePool(int newSize) override;

    size_t PooledCount() const { return _pool.size(); }

    void Awake() override;
    static void Describe(engine::TypeBuilder<ObjectPool>& t);

private:
    engine::GameObject& CreateCopy();
    void AddInactiveCopy();
    engine::GameObject* Pop();

    const engine::Template* _template = nullptr;
    int _initialSize = 10;
    engine::Ref<engine::Transform> _spawnParent;
    std::vector<engine::Ref<engine::GameObject>> _pool;  // last returned on top
};

}  // namespace Project::Pelm::Scripts::Optimization
