#include "game/Project/Pelm/Scripts/Analytics/SkillsAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void SkillsAnalytics::Describe(engine::TypeBuilder<SkillsAnalytics>& t) {
    t.Construct(&SkillsAnalytics::Construct)
        .Method("SendAutoMatch", &SkillsAnalytics::SendAutoMatch)
        .Method("SendNewHole", &SkillsAnalytics::SendNewHole)
        .Method("SendShuffle", &SkillsAnalytics::SendShuffle);
}

void SkillsAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void SkillsAnalytics::SendAutoMatch() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Skills), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::AutoMatch));
}

void SkillsAnalytics::SendNewHole() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Skills), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::NewHole));
}

void SkillsAnalytics::SendShuffle() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Skills), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Shuffle));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::SkillsAnalytics, SkillsAnalytics);
