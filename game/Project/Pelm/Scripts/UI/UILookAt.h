#pragma once
// Keeps a label in the 3D scene facing the player: every frame, after all updates, it takes the main
// camera's orientation.

#include "engine/core/Component.h"

namespace Project::Pelm::Scripts::UI {

class UILookAt : public engine::Component {
public:
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder<UILookAt>& t);
};

}  // namespace Project::Pelm::Scripts::UI
