#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"

#include "engine/core/Journal.h"
#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/GameScripts/EventService.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"

namespace Project::Vosk::Scripts {

void PowerUpEffects::SortPlayersPowerUp() {
    ++_sortCount;
    engine::JournalEntry("call").Set("service", "PowerUpEffects").Set("method", "SortPlayersPowerUp").Write();
    auto service = StickmanService::Instance.get();
    if (!service || !service->IsColorMatched()) EventService::OnNewVehicleArrived.Invoke();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::PowerUpEffects, PowerUpEffects);
