#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeCoinsWindow.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void FreeCoinsWindow::Describe(engine::TypeBuilder<FreeCoinsWindow>& t) {
    t.Construct(&FreeCoinsWindow::Construct)
        .Method("SendOpen", &FreeCoinsWindow::SendOpen)
        .Method("SendClose", &FreeCoinsWindow::SendClose)
        .Method("SendBuy", &FreeCoinsWindow::SendBuy);
}

void FreeCoinsWindow::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void FreeCoinsWindow::Awake() { Instance = engine::RefTo(this); }

void FreeCoinsWindow::SendOpen() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FreeCoins), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Click));
}

void FreeCoinsWindow::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FreeCoins), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

void FreeCoinsWindow::SendBuy() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FreeCoins), ToString(EventParametersButtons::ButtonName), "Buy");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeCoinsWindow, FreeCoinsWindow);
