#pragma once
// Marks every new touch on the playing field with a pooled particle (root namespace, as the game
// names it).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
}

namespace Project::Pelm::Scripts::Optimization {
class ObjectPool;
}

class TouchManagerUI : public engine::Component {
public:
    void Update() override;
    static void Describe(engine::TypeBuilder<TouchManagerUI>& t);

private:
    void ClickEffect(engine::Vec2 screenPosition);
    void ReturnParticleToPool(engine::GameObject& obj);

    float _particleDistance = 2.0f;
    engine::Ref<engine::Camera> _camera;
    int layerMask = ~0;
    engine::Ref<Project::Pelm::Scripts::Optimization::ObjectPool> pool;
};
