/*
 * Sends events that consist of a name alone: a method turns its EventButtons value into text and
 * hands it to the inherited SendSingle.
 */
#include "game/Project/Pelm/Scripts/Analytics/SingleEvents.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void SingleEvents::Describe(engine::TypeBuilder<SingleEvents>& t) {
    // A new sender needs an entry here too, or it cannot be found by name.
    t.Base<AnalyticsReporter>()
        .Method("SendSettings", &SingleEvents::SendSettings)
        .Method("SendPause", &SingleEvents::SendPause)
        .Method("SendNextButton", &SingleEvents::SendNextButton)
        .Method("SendTryAgain", &SingleEvents::SendTryAgain);
}

void SingleEvents::SendSettings() { SendSingle(ToString(EventButtons::Settings)); }

void SingleEvents::SendPause() { SendSingle(ToString(EventButtons::Pause)); }

// The event's name comes from the enumerator NextLevelButton, not from the name of this method.
void SingleEvents::SendNextButton() { SendSingle(ToString(EventButtons::NextLevelButton)); }

void SingleEvents::SendTryAgain() { SendSingle(ToString(EventButtons::TryAgain)); }

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::SingleEvents, SingleEvents);
