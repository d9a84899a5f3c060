#include "game/Project/Pelm/Scripts/Analytics/SingleEvents.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void SingleEvents::Describe(engine::TypeBuilder<SingleEvents>& t) {
    t.Construct(&SingleEvents::Construct)
        .Method("SendSettings", &SingleEvents::SendSettings)
        .Method("SendPause", &SingleEvents::SendPause)
        .Method("SendNextButton", &SingleEvents::SendNextButton)
        .Method("SendTryAgain", &SingleEvents::SendTryAgain);
}

void SingleEvents::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void SingleEvents::SendSettings() {
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent(ToString(EventButtons::Settings));
}

void SingleEvents::SendPause() {
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent(ToString(EventButtons::Pause));
}

void SingleEvents::SendNextButton() {
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent(ToString(EventButtons::NextLevelButton));
}

void SingleEvents::SendTryAgain() {
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent(ToString(EventButtons::TryAgain));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::SingleEvents, SingleEvents);
