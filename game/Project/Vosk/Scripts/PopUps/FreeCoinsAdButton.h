#pragma once
// The free-coins button of the menu panel: 50 coins for a watched rewarded advert. It holds exactly one
// click listener while it is enabled and none while it is disabled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"

namespace engine {
class Button;
}

namespace Project::Vosk::Scripts {

class FreeCoinsAdButton : public engine::Component {
public:
    static constexpr int RewardCoins = 50;

    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);
    void SubscribeFreeCoinsForAd();
    void UnsubscribeFreeCoinsForAd();
    void PlaySoundButtonPressed();
    // The button, for a panel built by code rather than loaded from a scene.
    void SetButton(engine::Ref<engine::Button> button);
    size_t ListenerCount() const;

    void OnEnable() override { SubscribeFreeCoinsForAd(); }
    void OnDisable() override { UnsubscribeFreeCoinsForAd(); }
    static void Describe(engine::TypeBuilder<FreeCoinsAdButton>& t);

private:
    void OnClicked();

    engine::Ref<engine::Button> freeCoinsForAd;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
    engine::EventToken _listener = 0;
};

}  // namespace Project::Vosk::Scripts
