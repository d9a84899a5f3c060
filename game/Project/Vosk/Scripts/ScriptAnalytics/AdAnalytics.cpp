/*
 * Sends a general "Ad" event before the specific one, so a single rewarded advert gives two
 * events, "Ad" and then "Rewarded". Awake publishes the component through Instance, which WinPanel
 * uses to report a watched advert.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"

#include "engine/scene/Registry.h"

void AdAnalytics::Describe(engine::TypeBuilder<AdAnalytics>& t) {
    t.Base<Project::Pelm::Scripts::Analytics::AnalyticsReporter>()
        .Method("SendAdWatched", &AdAnalytics::SendAdWatched)
        .Method("SendInterWatched", &AdAnalytics::SendInterWatched)
        .Method("SendRewardedWatched", &AdAnalytics::SendRewardedWatched);
}

void AdAnalytics::Awake() { Instance = engine::RefTo(this); }

void AdAnalytics::SendAdWatched() { SendSingle("Ad"); }

void AdAnalytics::SendInterWatched() {
    SendAdWatched();
    SendSingle("Interstitial");
}

void AdAnalytics::SendRewardedWatched() {
    SendAdWatched();
    SendSingle("Rewarded");
}

ENGINE_REGISTER_COMPONENT(AdAnalytics);
