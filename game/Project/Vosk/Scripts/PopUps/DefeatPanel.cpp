#include "game/Project/Vosk/Scripts/PopUps/DefeatPanel.h"

#include "engine/core/Journal.h"
#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void DefeatPanel::Awake() { Instance = engine::RefTo(this); }

void DefeatPanel::OpenWindow() {
    _isOpen = true;
    ++_openCount;
    engine::JournalEntry("call").Set("service", "DefeatPanel").Set("method", "OpenWindow").Write();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::DefeatPanel, DefeatPanel);
