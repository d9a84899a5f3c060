#pragma once
// The power-up buttons of the level screen with their counter badges, and the power-up panel that sells
// one application of Sort or Shuffle for coins or a rewarded advert, with its two notices. Driven by
// PowerUpsManager, which starts it.
//
// A locked button (before its gain level, until the unlock window has given it) shows its disabled
// picture, no badge, and ignores taps. Each opening of the panel binds its coins and advert buttons to
// the power-up and price shown, accepts one choice (a payment or the close button) and unbinds them as
// it closes. A panel asked for while it is opening, open or closing changes nothing, and a tap on either
// power-up button while an earlier tap's punch is on its way to the panel is ignored. While the advert asked for is
// out the advert button asks for no other; an advert that ends without a reward lets the player try
// again, and an answer that arrives once the opening's choice is made pays nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedAdRequest.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUp.h"
#include "game/Project/Vosk/Scripts/PopUps/ShortNotice.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace Project::Vosk::Scripts {

class PowerUpEffects;
class PowerUpReporter;
class PowerUpsManager;

class PowerUpUIManager : public engine::Component {
public:
    using PowerUpAction = std::function<void()>;

    static constexpr const char* SortMessage =
        "<color=#031F71>Sort the <b>PASSENGERS</b> according to Vehicle Colors</color>";
    static constexpr const char* ShuffleMessage =
        "<color=#031F71>Rearrange the <b>COLOR</b> of the <b>VEHICLES</b> in the parking lot</color>";
    static constexpr const char* NotEnoughMoneyMessage = "<color=#ffffff>Not Enough Coins!</color>";
    static constexpr const char* NothingToSortMessage = "<color=#ffffff>There is no car to sort</color>";
    static constexpr float NotEnoughMoneyDuration = 1.5f;
    static constexpr float NothingToSortDuration = 1.5f;

    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);

    // The start steps, called by PowerUpsManager.
    void InitializeUI(int sortAmount, int shuffleAmount);
    void SubscribeListeners();

    // Locks each button, or shows its badge, by the stored level, the gain levels and the gained flags.
    void SetButtonCounters(int sortPowersAmount, int shufflePowersAmount);
    // The badge: the count above 0, else "+".
    void UpdatePowerAmountUI(int amount, bool isSort);
    void UnlockPowerUp(bool isSort, int powersAmount);

    void ShowPowerUpPanel(PowerUp powerUp);
    void SetPowerUpPanel(const std::string& titleText, const std::string& infoText, const engine::Sprite* iconSprite);
    void SetupPowerUpButtons(int cost, PowerUpAction powerUpAction);
    void UsePowerUpWithCoins(int cost, PowerUpAction powerUpAction);
    void ClosePanel(std::function<void()> action = nullptr);
    void ResetButtonListeners();

    void PlayNoMoneyPopup(const std::string& message);
    void PlayNoSortPopup(const std::string& message);

    // --- Read API -------------------------------------------------------------------------------
    const engine::Ref<engine::Button>& UseWithAdsButton() const { return _useWithAdsButton; }
    PopUpsActions* PanelActions() const { return _popUpsActions.get(); }
    bool IsShuffle() const { return _isShuffle; }
    bool IsInfoPlaying() const { return _noMoneyNotice.IsPlaying(); }
    bool IsNoSortPlaying() const { return _noSortNotice.IsPlaying(); }
    // The price on the coins button, written when the panel last opened.
    int ShownCost() const { return _shownCost; }

    static void Describe(engine::TypeBuilder<PowerUpUIManager>& t);

private:
    void SetButton(bool isSort, bool usable);
    void OnSortClicked();
    void OnShuffleClicked();
    // The tap on a power-up button with no stored use left: punches it on the way to the panel.
    void AskForPanel(engine::Button* button, PowerUp powerUp);
    void OnCloseClicked();
    void OnCoinsClicked(int cost, const PowerUpAction& powerUpAction);
    void OnAdsClicked(const PowerUpAction& powerUpAction);
    void OnRewarded(bool rewarded, const PowerUpAction& powerUpAction);
    // The panel is open (or opening) and no choice has been made in this opening.
    bool AwaitsChoice() const;
    // The panel's event, from the reporter of the power-up it shows.
    void SendPanelEvent(void (PowerUpReporter::*send)());

    engine::Ref<engine::Button> _sortButton;
    engine::Ref<engine::Button> _shuffleButton;
    engine::Ref<engine::Image> _sortButtonImage;
    engine::Ref<engine::Image> _shuffleButtonImage;
    const engine::Sprite* _sortNormalSprite = nullptr;
    const engine::Sprite* _shuffleNormalSprite = nullptr;
    const engine::Sprite* _sortDisabledSprite = nullptr;
    const engine::Sprite* _shuffleDisabledSprite = nullptr;
    engine::Ref<engine::Image> _sortBackCounter;
    engine::Ref<engine::Image> _shuffleBackCounter;
    engine::Ref<engine::Text> _sortCounter;
    engine::Ref<engine::Text> _shuffleCounter;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _info;
    engine::Ref<engine::Image> _icon;
    const engine::Sprite* _playerSortSprite = nullptr;
    const engine::Sprite* _carShuffleSprite = nullptr;
    engine::Ref<engine::Button> _useWithCoinsButton;
    engine::Ref<engine::Text> _useWithCoinsButtonText;
    engine::Ref<engine::Button> _useWithAdsButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::GameObject> _notEnoughCoinsPopup;
    engine::Ref<engine::Text> _notEnoughCoinsText;
    engine::Ref<engine::GameObject> _noSortPopup;
    engine::Ref<engine::Text> _noSortText;
    engine::Ref<PowerUpsManager> _powerUpsManager;
    engine::Ref<PowerUpEffects> _effects;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;

    std::unique_ptr<PopUpsActions> _popUpsActions;
    ShortNotice _noMoneyNotice;
    ShortNotice _noSortNotice;
    Pelm::Scripts::Ads::RewardedAdRequest _rewardedRequest;
    bool _isShuffle = false;
    bool _panelAsked = false;  // a power-up button's punch is on its way to opening the panel
    int _shownCost = 0;
};

}  // namespace Project::Vosk::Scripts
