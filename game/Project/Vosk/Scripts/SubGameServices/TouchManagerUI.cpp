/*
 * Turns the first frame of a touch into a particle on whatever surface lies under the finger.
 * Update detects the touch, ClickEffect casts a ray from the camera and places a pooled object at
 * the hit, and a stop handler later sends that object back through ReturnParticleToPool.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/TouchManagerUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Optimization/ObjectPool.h"
#include "game/Project/Pelm/Scripts/Optimization/PooledParticle.h"

using Project::Pelm::Scripts::Optimization::PooledParticle;

void TouchManagerUI::Describe(engine::TypeBuilder<TouchManagerUI>& t) {
    t.Field("_particleDistance", &TouchManagerUI::_particleDistance)
        .Field("_camera", &TouchManagerUI::_camera)
        .Field("layerMask", &TouchManagerUI::layerMask)
        .Field("pool", &TouchManagerUI::pool);
}

void TouchManagerUI::Update() {
    if (!pool) return;
    const engine::Input& input = world().input();
    // Only the first touch counts, and only in its Began phase, so holding or dragging spawns
    // nothing more.
    if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began) ClickEffect(input.GetTouch(0).position);
}

void TouchManagerUI::ClickEffect(engine::Vec2 screenPosition) {
    engine::Camera* camera = _camera.get();
    if (!camera) return;
    engine::RaycastHit hit;
    // The ray reaches 100 units and sees only layers in layerMask; the check comes before
    // GetFromPool, so a miss takes nothing out.
    if (!world().physics().Raycast(camera->ScreenPointToRay(screenPosition), hit, 100.0f, layerMask)) return;
    engine::GameObject& particle = pool->GetFromPool();
    // Lifts the particle off the surface along its normal: with distance 2, a hit on flat ground
    // at height 0 puts it at height 2.
    particle.transform().SetPosition(hit.point + hit.normal * _particleDistance);
    if (auto* pooled = particle.GetComponent<PooledParticle>()) {
        // One handler per hand-out: the token lets the handler remove exactly itself.
        auto token = std::make_shared<engine::EventToken>(0);
        auto self = engine::RefTo(this);
        *token = pooled->OnParticleStopped.Subscribe([self, token, pooledRef = engine::RefTo(pooled)](engine::GameObject& obj) {
            // Unsubscribing first keeps this handler from firing again on the object's next use.
            if (auto p = pooledRef.get()) p->OnParticleStopped.Unsubscribe(*token);
            if (self) self->ReturnParticleToPool(obj);
        });
    }
}

void TouchManagerUI::ReturnParticleToPool(engine::GameObject& obj) {
    if (auto p = pool.get()) p->ReturnToPool(obj);
}

ENGINE_REGISTER_COMPONENT(TouchManagerUI);
