#include "game/Project/Vosk/Scripts/PopUps/WinPanel.h"

#include "engine/core/Journal.h"
#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void WinPanel::Awake() { Instance = engine::RefTo(this); }

void WinPanel::OpenWindow() {
    _isOpen = true;
    ++_openCount;
    engine::JournalEntry("call").Set("service", "WinPanel").Set("method", "OpenWindow").Write();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::WinPanel, WinPanel);
