/*
 * Moves one window through Hidden, Opening, Open and Closing, with a single sequence held in
 * _animation for whichever move is running. OpenWindow raises the input block and CloseWindow ends
 * in EndClose, which hides the objects, schedules the follow-up, lowers the block and starts an
 * opening asked for meanwhile. Every sequence and delayed call is tied to this object's lifeline.
 * The window's objects are held by references that are checked at each use, so a missing one only
 * drops its part of the animation.
 */
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SceneObjectsBlock.h"

namespace Project::Vosk::Scripts {

namespace {

engine::Ref<engine::Image> ImageOf(const engine::Ref<engine::GameObject>& object) {
    auto* go = object.get();
    return go ? engine::RefTo(go->GetComponent<engine::Image>()) : nullptr;
}

}  // namespace

// The background is copied here, not moved: ImageOf reads it in the same argument list, and the
// order in which arguments are evaluated is not fixed.
PopUpsActions::PopUpsActions(engine::Ref<engine::GameObject> background, engine::Ref<engine::GameObject> contentWindow)
    : PopUpsActions(background, std::move(contentWindow), ImageOf(background)) {}

PopUpsActions::PopUpsActions(engine::Ref<engine::GameObject> background, engine::Ref<engine::GameObject> contentWindow,
                             engine::Ref<engine::Image> backImage)
    : _background(std::move(background)), _contentWindow(std::move(contentWindow)), _backImage(std::move(backImage)) {}

void PopUpsActions::Block(bool on) {
    // A repeated request stops here, so each ToggleBlock(true) is matched by one
    // ToggleBlock(false).
    if (on == _holdsBlock) return;
    _holdsBlock = on;
    if (on) {
        // The blocker that was raised is remembered, so the release goes to that same object even
        // if Instance has changed since.
        _heldBlocker = SceneObjectsBlock::Instance;
        if (auto* blocker = _heldBlocker.get()) blocker->ToggleBlock(true);
    } else if (auto* blocker = std::exchange(_heldBlocker, {}).get()) {
        blocker->ToggleBlock(false);
    }
}

bool PopUpsActions::TakeChoice() {
    if (_choiceTaken) return false;
    _choiceTaken = true;
    return true;
}

void PopUpsActions::DisableAtStart() {
    _animation.Kill();
    if (_state == State::Closing) {
        // The close ends here, without its follow-up.
        _state = State::Hidden;
        Block(false);
    }
    if (auto* content = _contentWindow.get()) content->transform().SetLocalScale(engine::Vec3(0.0f));
    if (auto* image = _backImage.get()) image->color.a = 0.0f;
    if (auto* background = _background.get()) background->SetActive(false);
    if (auto* content = _contentWindow.get()) content->SetActive(false);
}

void PopUpsActions::OpenWindow() {
    if (IsOpen()) return;
    if (_state == State::Closing) {
        // The closing animation is left to finish; EndClose reads this flag and opens the window
        // then.
        _reopen = true;
        return;
    }
    _choiceTaken = false;
    Block(true);
    auto* content = _contentWindow.get();
    if (content) content->SetActive(true);
    if (auto* background = _background.get()) background->SetActive(true);
    _state = State::Opening;
    _animation = engine::NewSequence(lifeline());
    if (content) _animation.Append(engine::tween::Scale(content->transform(), engine::Vec3(1.0f), TimeToAppearWindow));
    if (auto* image = _backImage.get()) _animation.Join(engine::tween::Fade(*image, MaxAlfaForBack, TimeToAppearWindow));
    // IsOpen is already true while Opening, so a close may cut in before this runs.
    _animation.OnComplete([this] { _state = State::Open; });
}

// The caller shows and animates its own objects. Unlike OpenWindow, a request made while closing
// is refused, not remembered.
bool PopUpsActions::BeginOwnOpening() {
    if (_state != State::Hidden) return false;
    _choiceTaken = false;
    Block(true);
    _state = State::Opening;
    return true;
}

void PopUpsActions::EndOwnOpening() {
    // If a close began during the window's own opening, the state is Closing by now and must stay
    // so.
    if (_state == State::Opening) _state = State::Open;
}

void PopUpsActions::CloseWindow(std::function<void()> action) {
    // The latest request wins: close, open, close during one closing animation leaves the window
    // hidden.
    _reopen = false;
    if (!IsOpen()) return;
    // An opening still under way must stop, or its completion would set Open over Closing.
    _animation.Kill();
    _state = State::Closing;
    _animation = engine::NewSequence(lifeline());
    if (auto* content = _contentWindow.get())
        _animation.Append(engine::tween::Scale(content->transform(), engine::Vec3(0.0f), TimeToAppearWindow));
    if (auto* image = _backImage.get()) _animation.Join(engine::tween::Fade(*image, 0.0f, TimeToAppearWindow));
    _animation.OnComplete([this, action = std::move(action)]() mutable {
        EndClose(std::move(action));
    });
}

void PopUpsActions::EndClose(std::function<void()> action) {
    if (auto* background = _background.get()) background->SetActive(false);
    if (auto* content = _contentWindow.get()) content->SetActive(false);
    if (action) DelayedAction(TimeForDelayedCall, std::move(action));
    // Hidden has to be set before OpenWindow below, which in the Closing state would only set
    // _reopen again.
    _state = State::Hidden;
    Block(false);
    if (std::exchange(_reopen, false)) OpenWindow();
}

void PopUpsActions::ButtonScalerAfterClick(engine::Button& clickedButton, std::function<void()> action) {
    engine::Transform& t = clickedButton.transform();
    auto punch = engine::NewSequence(lifeline());
    punch.Append(engine::tween::Scale(t, VectorToScale, TimeToScale));
    if (action) punch.AppendCallback(std::move(action));
    punch.Append(engine::tween::Scale(t, engine::Vec3(1.0f), TimeToScale));
}

void PopUpsActions::ButtonScalerAfterClick(const engine::Ref<engine::Button>& clickedButton, std::function<void()> action) {
    if (auto* button = clickedButton.get()) {
        ButtonScalerAfterClick(*button, std::move(action));
        return;
    }
    auto punch = engine::NewSequence(lifeline());
    punch.AppendInterval(TimeToScale);
    if (action) punch.AppendCallback(std::move(action));
    punch.AppendInterval(TimeToScale);
}

void PopUpsActions::PunchAndCloseAfterInterstitial(Pelm::Scripts::Ads::IAdsService* ads,
                                                   const engine::Ref<engine::Button>& button, std::function<void()> followUp) {
    // The button is kept as a reference and looked up only when the punch starts, as it may be
    // gone once the interstitial has ended.
    auto close = [this, button, followUp = std::move(followUp)] {
        ButtonScalerAfterClick(button, [this, followUp] { CloseWindow(followUp); });
    };
    if (ads) ads->TryShowInterstitial(lifeline(), close);
    else close();
}

void PopUpsActions::DelayedAction(float delay, std::function<void()> action) {
    engine::DelayedCall(lifeline(), delay, std::move(action));
}

}  // namespace Project::Vosk::Scripts
