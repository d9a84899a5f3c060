#pragma once
// The win window: opens with a spin, offers the reward or twice the reward (the double after a watched
// rewarded advert, or for free after the first level), then opens the coins window, flies the coins into
// the wallet and moves on to the next level, through an interstitial when the after-level rule asks.
//
// The reward is read once when the window opens, and that is what it pays. The window takes one choice
// per opening; an advert that was not watched leaves both buttons usable.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedAdRequest.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace Project::Vosk::Scripts {

class QueueCollectionAnimation;

class WinPanel : public engine::Component {
public:
    static constexpr float TimeToAppearWindow = 0.5f;
    static constexpr float MaxAlfaForBack = 0.9f;
    static constexpr float TimeToAnimUpDown = 3.0f;
    static constexpr float CloseDelay = 0.2f;

    static inline engine::Ref<WinPanel> Instance;

    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);
    void OpenWindow();

    // --- Read API -------------------------------------------------------------------------------
    // From the opening until a claim closes it.
    bool IsOpen() const { return _popUpsActions && _popUpsActions->IsOpen(); }
    int OpenCount() const { return _openCount; }
    // The single reward shown, read when the window opened.
    int ShownReward() const { return _reward; }
    int CoinsGained() const { return _coinsGained; }
    bool IsDoubleWithoutAd() const { return _x2WithoutAd; }
    // The coins have landed and the move to the next level has begun.
    bool IsMovingOn() const { return _movingOn; }
    PopUpsActions* Actions() const { return _popUpsActions.get(); }

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<WinPanel>& t);

private:
    void OnClaimPressed();
    void OnClaimX2Pressed();
    void OnRewarded(bool rewarded, int amount);
    void CloseAndClaim(int amount);
    void OnClaimClicked(int moneyGained);
    void NextLevelTransfer();
    void StartBob();

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _contentWindow;
    engine::Ref<engine::GameObject> _coinsWindow;
    engine::Ref<engine::Button> _btnNext;
    engine::Ref<engine::Button> _btnNextx2;
    engine::Ref<engine::Image> _btnNextx2Image;
    const engine::Sprite* _claimx2WithoutAd = nullptr;
    engine::Ref<engine::Text> _claimText;
    engine::Ref<engine::Text> _claimx2Text;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::GameObject> _movableObjects;
    float _pointsToMoveUpDown = 0.0f;
    engine::Ref<QueueCollectionAnimation> _collectionAnimation;
    engine::Ref<engine::Transform> _spinsCountCollectionTarget;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
    std::unique_ptr<PopUpsActions> _popUpsActions;
    std::unique_ptr<PopUpsActions> _coinPopUpsActions;
    // The double's advert; while it is out, neither button takes a choice.
    Pelm::Scripts::Ads::RewardedAdRequest _rewardedRequest;
    engine::Subscription _collectionComplete;
    engine::Sequence _opening;
    engine::Sequence _bob;
    int _coinsGained = 0;
    int _reward = 0;
    int _openCount = 0;
    bool _x2WithoutAd = false;
    bool _movingOn = false;
};

}  // namespace Project::Vosk::Scripts
