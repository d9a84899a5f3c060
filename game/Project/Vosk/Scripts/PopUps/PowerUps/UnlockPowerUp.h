#pragma once
// The one-time gift of a power-up: on the level screen of its gain level, while it has not been gained,
// a window presents it. Its only button closes the window and flies the power-up's icon onto its locked
// button (a wobble about the screen axis, a wait, then a back-in rush onto the button, 0.84 s in all,
// with the screen's input blocked by a blocker of its own); then the gained flag is stored and the
// button becomes usable with its stored uses. Left before the button is pressed, the level stores
// nothing and the window opens again next time. One flight per window: a second tap starts none.

#include <memory>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpUIManager.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

namespace Project::Vosk::Scripts {

class PowerUpsManager;

class UnlockPowerUp : public engine::Component {
public:
    // The panel's own explanations.
    static constexpr const char* SortMessage = PowerUpUIManager::SortMessage;
    static constexpr const char* ShuffleMessage = PowerUpUIManager::ShuffleMessage;

    // The flight's steps: turns about the screen axis (degrees, seconds), the wait, the rush.
    static constexpr float WobbleAngles[4] = {10.0f, -10.0f, 5.0f, 0.0f};
    static constexpr float WobbleSeconds[4] = {0.1f, 0.1f, 0.08f, 0.06f};
    static constexpr float WaitSeconds = 0.2f;
    static constexpr float FlightSeconds = 0.3f;

    // --- Read API -------------------------------------------------------------------------------
    bool ShouldOpen() const { return _shouldOpen; }
    bool IsSortPowerUp() const { return _isSortPowerUp; }
    bool IsFlying() const { return _flight.IsActive(); }
    PopUpsActions* Actions() const { return _popUpsActions.get(); }

    void Start() override;
    static void Describe(engine::TypeBuilder<UnlockPowerUp>& t);

private:
    void InitializeVariables();
    void SubscribeListeners();
    void SetPowerUpPanel(bool isSort);
    void OnGetClicked();
    void StartAnimation(bool isSort);
    void AnimateIcon(engine::RectTransform& iconToAnimate, engine::RectTransform& buttonAsEndPoint,
                     const engine::Ref<engine::GameObject>& inputBlock);
    void GetPowerUp();

    engine::Ref<engine::GameObject> _contentWindow;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::Image> _title;
    const engine::Sprite* _playerSortTitle = nullptr;
    const engine::Sprite* _carShuffleTitle = nullptr;
    engine::Ref<engine::Text> _info;
    engine::Ref<engine::Image> _icon;
    const engine::Sprite* _playerSortSprite = nullptr;
    const engine::Sprite* _carShuffleSprite = nullptr;
    engine::Ref<engine::Button> _get;
    engine::Ref<engine::RectTransform> _iconRect;
    engine::Ref<engine::RectTransform> _sortButtonRect;
    engine::Ref<engine::RectTransform> _shuffleButtonRect;
    engine::Ref<engine::RectTransform> _newParentForIcon;
    engine::Ref<engine::GameObject> _inputBlock;
    engine::Ref<PowerUpsManager> _powerUpsManager;

    bool _isSortPowerUp = false;
    bool _shouldOpen = false;
    std::unique_ptr<PopUpsActions> _popUpsActions;
    engine::Sequence _flight;
};

}  // namespace Project::Vosk::Scripts
