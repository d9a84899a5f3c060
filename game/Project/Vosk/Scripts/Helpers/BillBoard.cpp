/*
 * Turns its object 90 degrees about x once, in Start; with no Update, a rotation set later is not
 * corrected.
 */
#include "game/Project/Vosk/Scripts/Helpers/BillBoard.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void BillBoard::Describe(engine::TypeBuilder<BillBoard>&) {}

void BillBoard::Start() { transform().SetEulerAngles(engine::Vec3(90.0f, 0.0f, 0.0f)); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::BillBoard, BillBoard);
