#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeSlotWindow.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void FreeSlotWindow::Describe(engine::TypeBuilder<FreeSlotWindow>& t) {
    t.Construct(&FreeSlotWindow::Construct)
        .Method("SendOpen", &FreeSlotWindow::SendOpen)
        .Method("SendClose", &FreeSlotWindow::SendClose)
        .Method("SendReward", &FreeSlotWindow::SendReward);
}

void FreeSlotWindow::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void FreeSlotWindow::Awake() { Instance = engine::RefTo(this); }

void FreeSlotWindow::SendOpen() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FreeSlot), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Click));
}

void FreeSlotWindow::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FreeSlot), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

void FreeSlotWindow::SendReward() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FreeSlot), ToString(EventParametersButtons::ButtonName), "Reward");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeSlotWindow, FreeSlotWindow);
