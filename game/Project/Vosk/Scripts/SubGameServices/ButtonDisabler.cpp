/*
 * Keeps rewarded-advert buttons in step with the availability the advertising service reports.
 * Follow ties a button and its picture to the service's change event, and each broadcast ends in
 * ChangeAdSprite. Showing the object starts a routine that, after a delay, makes the service
 * broadcast again, which reaches those who subscribed in the meantime.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/ButtonDisabler.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Project::Vosk::Scripts {

void ButtonDisabler::Describe(engine::TypeBuilder<ButtonDisabler>& t) {
    t.Field("_activeRewarded", &ButtonDisabler::_activeRewarded)
        .Field("_nonActiveRewarded", &ButtonDisabler::_nonActiveRewarded)
        .Construct(&ButtonDisabler::Construct);
}

void ButtonDisabler::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

void ButtonDisabler::ChangeAdSprite(engine::Button& rewardedButton, engine::Image& rewardedImage, bool isActive) {
    rewardedButton.SetEnabled(isActive);
    rewardedImage.sprite = isActive ? _activeRewarded : _nonActiveRewarded;
}

void ButtonDisabler::ChangeAdSprite(const engine::Ref<engine::Button>& rewardedButton,
                                    const engine::Ref<engine::Image>& rewardedImage, bool isActive) {
    auto* button = rewardedButton.get();
    auto* image = rewardedImage.get();
    // Both must still exist: a button is not switched while its picture is gone, so the two never
    // disagree.
    if (button && image) ChangeAdSprite(*button, *image, isActive);
}

engine::Subscription ButtonDisabler::Follow(Pelm::Scripts::Ads::IAdsService& ads, engine::Ref<engine::Button> rewardedButton,
                                            engine::Ref<engine::Image> rewardedImage) {
    // The callback holds references, not raw pointers, and looks them up on each broadcast, so it
    // does nothing once this component, the button or the picture is gone.
    return engine::Subscription(ads.RewardedAvailabilityChanged(),
                                [self = engine::RefTo(this), button = std::move(rewardedButton),
                                 image = std::move(rewardedImage)](bool isActive) {
                                    if (auto* disabler = self.get()) disabler->ChangeAdSprite(button, image, isActive);
                                });
}

// Runs on every enable, so hiding and showing the object again asks for a fresh broadcast.
void ButtonDisabler::OnEnable() { StartRoutine(RefreshAfterShown()); }

engine::Routine ButtonDisabler::RefreshAfterShown() {
    co_await engine::WaitForSeconds{SecondsToWait};
    // The service is looked up only after the wait, as it may have gone in the meantime.
    if (auto* ads = _adsService.get()) ads->OnRewardedAvailabilityChanged(ads->IsRewardedAvailable());
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::ButtonDisabler, ButtonDisabler);
