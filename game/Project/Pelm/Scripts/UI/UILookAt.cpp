/*
 * Turns its object to the main camera's orientation and leaves its position alone; without a
 * camera the last rotation stays.
 */
#include "game/Project/Pelm/Scripts/UI/UILookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::UI {

void UILookAt::Describe(engine::TypeBuilder<UILookAt>&) {}

void UILookAt::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    // A label at (2, 0, 5) with a camera forward of (0, 0, 1) aims at (2, 0, 6), wherever the
    // camera stands.
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace Project::Pelm::Scripts::UI

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::UI::UILookAt, UILookAt);
