/*
 * Pays a fixed reward from a single button, with no window of its own. Enabling the component adds
 * the click listener and disabling it removes that listener, with _listener holding the token in
 * between. A click asks for a rewarded advert, and the coins are added in the advert's answer.
 */
#include "game/Project/Vosk/Scripts/PopUps/FreeCoinsAdButton.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void FreeCoinsAdButton::Describe(engine::TypeBuilder<FreeCoinsAdButton>& t) {
    t.Field("freeCoinsForAd", &FreeCoinsAdButton::freeCoinsForAd).Construct(&FreeCoinsAdButton::Construct);
}

void FreeCoinsAdButton::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) {
    _adsService = std::move(adsService);
}

void FreeCoinsAdButton::SubscribeFreeCoinsForAd() {
    // Dropping the old listener first keeps a repeated call from adding a second one, which would
    // ask for two adverts per click.
    UnsubscribeFreeCoinsForAd();
    if (auto* button = freeCoinsForAd.get()) _listener = button->AddListener([this] { OnClicked(); });
}

void FreeCoinsAdButton::UnsubscribeFreeCoinsForAd() {
    if (auto* button = freeCoinsForAd.get(); button && _listener) button->RemoveListener(_listener);
    // Zero means that no listener is held.
    _listener = 0;
}

void FreeCoinsAdButton::SetButton(engine::Ref<engine::Button> button) {
    // The token belongs to the old button, so it must be removed before freeCoinsForAd is
    // replaced. A disabled component gets its listener later, from OnEnable.
    UnsubscribeFreeCoinsForAd();
    freeCoinsForAd = std::move(button);
    if (isActiveAndEnabled()) SubscribeFreeCoinsForAd();
}

size_t FreeCoinsAdButton::ListenerCount() const {
    auto* button = freeCoinsForAd.get();
    return button ? button->listenerCount() : 0;
}

void FreeCoinsAdButton::OnClicked() {
    // Only a watched advert pays: a false answer (none was ready) pays nothing.
    if (auto* ads = _adsService.get())
        ads->ShowRewarded(lifeline(), [](bool rewarded) {
            if (!rewarded) return;
            if (auto* events = AdAnalytics::Instance.get()) events->SendRewardedWatched();
            if (auto* wallet = SingletonScript<CoinsService>::Instance()) wallet->AddCoins(RewardCoins);
            engine::Log::Info("Gave reward - 50 coins");
        });
    // The click sounds whether or not there is a service to ask.
    PlaySoundButtonPressed();
}

void FreeCoinsAdButton::PlaySoundButtonPressed() { SoundService::PlayShared(&SoundService::ButtonSound); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeCoinsAdButton, FreeCoinsAdButton);
