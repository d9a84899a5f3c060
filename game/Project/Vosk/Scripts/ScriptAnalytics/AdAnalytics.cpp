#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

using namespace Project::Vosk::Scripts;

void AdAnalytics::Describe(engine::TypeBuilder<AdAnalytics>& t) {
    t.Construct(&AdAnalytics::Construct)
        .Method("SendAdWatched", &AdAnalytics::SendAdWatched)
        .Method("SendInterWatched", &AdAnalytics::SendInterWatched)
        .Method("SendRewardedWatched", &AdAnalytics::SendRewardedWatched);
}

void AdAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void AdAnalytics::Awake() { Instance = engine::RefTo(this); }

void AdAnalytics::SendAdWatched() {
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent("Ad");
}

void AdAnalytics::SendInterWatched() {
    SendAdWatched();
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent("Interstitial");
}

void AdAnalytics::SendRewardedWatched() {
    SendAdWatched();
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent("Rewarded");
}

ENGINE_REGISTER_COMPONENT(AdAnalytics);
