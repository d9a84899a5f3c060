/*
 * Reports the skill buttons as one shared event, with the pressed skill as the second text given
 * to the inherited SendButton.
 */
#include "game/Project/Pelm/Scripts/Analytics/SkillsAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

// The methods take no arguments, so they can be registered by name alone.
void SkillsAnalytics::Describe(engine::TypeBuilder<SkillsAnalytics>& t) {
    t.Base<AnalyticsReporter>()
        .Method("SendAutoMatch", &SkillsAnalytics::SendAutoMatch)
        .Method("SendNewHole", &SkillsAnalytics::SendNewHole)
        .Method("SendShuffle", &SkillsAnalytics::SendShuffle);
}

void SkillsAnalytics::SendAutoMatch() {
    // The first text is the same for all three skills; only the second tells them apart, so a new
    // skill needs its own EventParametersButtons value.
    SendButton(ToString(EventButtons::Skills), ToString(EventParametersButtons::AutoMatch));
}

void SkillsAnalytics::SendNewHole() {
    SendButton(ToString(EventButtons::Skills), ToString(EventParametersButtons::NewHole));
}

void SkillsAnalytics::SendShuffle() {
    SendButton(ToString(EventButtons::Skills), ToString(EventParametersButtons::Shuffle));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::SkillsAnalytics, SkillsAnalytics);
