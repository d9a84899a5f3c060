#pragma once
// How every modal window moves: its dimmed background fades in while its content grows from nothing,
// both shrink and fade away on close, and a pressed button punches before its action runs. One per
// window, created by the window when it starts and owned by it.
//
// It also keeps the window's state, so that a double tap cannot unbalance the scene's input blocker: an
// open (or opening) window ignores another open, a closed (or closing) one ignores another close, and
// the blocker is held at most once per window. An open asked for while the window is closing runs once
// the close has ended. Each opening accepts one choice (TakeChoice), so a second tap on a button whose
// choice is already under way can be ignored.

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Project::Pelm::Scripts::Ads {
class IAdsService;
}

namespace Project::Vosk::Scripts {

class SceneObjectsBlock;

class PopUpsActions : public engine::LifelineOwner {
public:
    static constexpr float TimeToAppearWindow = 0.15f;
    static constexpr float MaxAlfaForBack = 0.8f;
    static constexpr float TimeToScale = 0.15f;
    static constexpr float SizeToScaleTo = 1.15f;
    static constexpr float TimeForDelayedCall = 0.1f;

    enum class State { Hidden, Opening, Open, Closing };

    // The size a punched button grows to.
    static constexpr engine::Vec3 VectorToScale{SizeToScaleTo, SizeToScaleTo, 1.0f};

    // The background's own Image is the one that fades.
    PopUpsActions(engine::Ref<engine::GameObject> background, engine::Ref<engine::GameObject> contentWindow);
    PopUpsActions(engine::Ref<engine::GameObject> background, engine::Ref<engine::GameObject> contentWindow,
                  engine::Ref<engine::Image> backImage);
    PopUpsActions(const PopUpsActions&) = delete;
    PopUpsActions& operator=(const PopUpsActions&) = delete;

    // The hidden look at once: content scaled to nothing, background transparent, both objects off.
    void DisableAtStart();
    // Raises the blocker and animates the window open.
    void OpenWindow();
    // Animates the window closed and releases the blocker; `action` (may be empty) runs 0.1 s of real
    // time after the close has ended.
    void CloseWindow(std::function<void()> action = nullptr);
    // Punches the button and runs `action` (may be empty) at the punch's peak.
    void ButtonScalerAfterClick(engine::Button& clickedButton, std::function<void()> action);
    // The same; a button that is gone keeps the timing without the punch.
    void ButtonScalerAfterClick(const engine::Ref<engine::Button>& clickedButton, std::function<void()> action);

    // A choice that leaves the level (retry, restart): an interstitial when the service shows one (null:
    // none), then, at once or once it has closed or failed, the punch of the button, the close, and
    // `followUp` after it.
    void PunchAndCloseAfterInterstitial(Pelm::Scripts::Ads::IAdsService* ads, const engine::Ref<engine::Button>& button,
                                        std::function<void()> followUp);

    // For a window with an opening animation of its own: raises the blocker and counts the window as
    // opening; false, with nothing changed, unless the window was hidden. EndOwnOpening marks it open.
    bool BeginOwnOpening();
    void EndOwnOpening();

    State state() const { return _state; }
    bool IsOpen() const { return _state == State::Opening || _state == State::Open; }
    bool IsHidden() const { return _state == State::Hidden; }
    const engine::Ref<engine::Image>& BackImage() const { return _backImage; }

    // One choice per opening: true for the first taker after an opening, false afterwards until the
    // window opens again or the choice is given back.
    bool TakeChoice();
    void ReleaseChoice() { _choiceTaken = false; }
    bool IsChoiceTaken() const { return _choiceTaken; }

private:
    void DelayedAction(float delay, std::function<void()> action);
    void Block(bool on);
    void EndClose(std::function<void()> action);

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _contentWindow;
    engine::Ref<engine::Image> _backImage;
    engine::Ref<SceneObjectsBlock> _heldBlocker;
    engine::Sequence _animation;
    State _state = State::Hidden;
    bool _holdsBlock = false;
    bool _reopen = false;
    bool _choiceTaken = false;
};

}  // namespace Project::Vosk::Scripts
