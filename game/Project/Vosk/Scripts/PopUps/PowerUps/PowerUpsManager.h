#pragma once
// The level screen's two power-ups, Sort and Shuffle: keeps the free uses the player has stored and
// decides what a tap on a power-up button does. A tap spends a stored use and applies the effect at once;
// with none left the button opens the panel (PowerUpUIManager), which sells one application for coins or
// a rewarded advert without ever adding to the stored uses. Sort with no vehicle parked only shows its
// notice.
//
// The stored counts are read when the screen starts and only ever go down by one, on a spent use.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"

namespace engine {
class Image;
}

namespace Project::Vosk::Scripts {

class ButtonDisabler;
class PowerUpEffects;
class PowerUpUIManager;

class PowerUpsManager : public engine::Component {
public:
    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);

    // A Sort tap: true when it was handled (the nothing-to-sort notice, or a spent use), false when no
    // stored use is left.
    bool UseSortIfCan();
    // A Shuffle tap: spends a stored use when one is left (also with an empty lot).
    bool UseShuffleIfCan();

    // The unlock window's end: the button becomes usable with the uses stored.
    void UnlockSortPowerUp();
    void UnlockShufflePowerUp();

    // The advert availability, given to the panel's advert button.
    void ChangeAdSprite(bool isActive);

    int SortPowersAmount() const { return _sortPowersAmount; }
    int ShufflePowersAmount() const { return _shufflePowersAmount; }

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<PowerUpsManager>& t);

private:
    void InitializeVariables();
    void SubscribeEvents();
    // One stored use spent and its effect applied; false when none is left.
    bool SpendUse(bool isSort);

    engine::Ref<PowerUpUIManager> _uiManager;
    engine::Ref<PowerUpEffects> _effects;
    engine::Ref<ButtonDisabler> _buttonDisabler;
    engine::Ref<engine::Image> _rewardedImage;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
    int _sortPowersAmount = 0;
    int _shufflePowersAmount = 0;
    engine::Subscription _availability;
};

}  // namespace Project::Vosk::Scripts
