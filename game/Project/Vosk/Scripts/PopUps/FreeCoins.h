/*
 * Declares a pop-up component that gets its scene references through Describe and its advertising
 * service through Construct. Start turns these into window actions and listeners, and the private
 * click handlers share the window actions and the advert request.
 */
#pragma once
// The free-coins window of the level screen: pays the designer-set amount after a watched rewarded advert.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedAdRequest.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Project::Vosk::Scripts {

class ButtonDisabler;
class GameConstantsHolder;

class FreeCoins : public engine::Component {
public:
    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);
    // The look the advertising service's availability gives the advert button.
    void ChangeAdSprite(bool isActive);

    // Null until Start has run. The component keeps ownership, so the pointer must not be deleted
    // or kept beyond the component's life.
    PopUpsActions* Actions() const { return _popUpsActions.get(); }
    // The null test makes this callable before Start, when it answers false.
    bool IsOpen() const { return _popUpsActions && _popUpsActions->IsOpen(); }

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<FreeCoins>& t);

private:
    void InitializeVariables();
    void SubscribeListeners();
    void OnOpenClicked();
    void OnCloseClicked();
    void OnGetWithAdClicked();
    void OnRewarded(bool rewarded);

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _contentWindow;
    engine::Ref<engine::Button> _open;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _getWithAd;
    engine::Ref<engine::Image> _rewardedImage;
    engine::Ref<ButtonDisabler> _buttonDisabler;
    // A plain pointer that this class never deletes; while it is null the reward is 0.
    GameConstantsHolder* gameConstantsHolder = nullptr;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
    std::unique_ptr<PopUpsActions> _popUpsActions;
    Pelm::Scripts::Ads::RewardedAdRequest _rewardedRequest;
    // Comes from ButtonDisabler::Follow and is reset in OnDestroy, so the button is no longer
    // followed once the component goes.
    engine::Subscription _availability;
};

}  // namespace Project::Vosk::Scripts
