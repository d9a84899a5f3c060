#pragma once
// Lays a label in the 3D scene flat, face up, when it starts.

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class BillBoard : public engine::Component {
public:
    void Start() override;
    static void Describe(engine::TypeBuilder<BillBoard>& t);
};

}  // namespace Project::Vosk::Scripts
