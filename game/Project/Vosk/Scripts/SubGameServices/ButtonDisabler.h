#pragma once
// Gives rewarded-advert buttons their available or unavailable look, and, half a second after its object
// is shown, has the advertising service broadcast the current availability, so that every rewarded button
// of the scene takes its right look even when the availability has not changed since it last listened.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace Project::Vosk::Scripts {

class ButtonDisabler : public engine::Component {
public:
    static constexpr float SecondsToWait = 0.5f;

    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);

    // Enables the button and shows the available picture, or disables it (it then ignores taps) and shows
    // the unavailable one.
    void ChangeAdSprite(engine::Button& rewardedButton, engine::Image& rewardedImage, bool isActive);
    // The same, skipped when the button or the picture is gone.
    void ChangeAdSprite(const engine::Ref<engine::Button>& rewardedButton, const engine::Ref<engine::Image>& rewardedImage,
                        bool isActive);
    // Gives the button its look on every availability change `ads` broadcasts, for as long as the
    // subscription is held.
    engine::Subscription Follow(Pelm::Scripts::Ads::IAdsService& ads, engine::Ref<engine::Button> rewardedButton,
                                engine::Ref<engine::Image> rewardedImage);

    const engine::Sprite* ActiveRewarded() const { return _activeRewarded; }
    const engine::Sprite* NonActiveRewarded() const { return _nonActiveRewarded; }

    void OnEnable() override;
    static void Describe(engine::TypeBuilder<ButtonDisabler>& t);

private:
    engine::Routine RefreshAfterShown();

    const engine::Sprite* _activeRewarded = nullptr;
    const engine::Sprite* _nonActiveRewarded = nullptr;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
};

}  // namespace Project::Vosk::Scripts
