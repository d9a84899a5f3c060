/*
 * Decides at the start whether the gift window opens, then carries one tap through to the unlocked
 * button. The tap goes from OnGetClicked to StartAnimation and on to AnimateIcon, whose sequence
 * ends in GetPowerUp; when there is nothing to fly, StartAnimation calls GetPowerUp directly. The
 * choice between Sort and Shuffle is made once, in InitializeVariables, and the later steps read
 * it from _isSortPowerUp. The gained flag is written at the very end, so a flight cut short leaves
 * the gift still to be given.
 */
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/UnlockPowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpsManager.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void UnlockPowerUp::Describe(engine::TypeBuilder<UnlockPowerUp>& t) {
    t.Field("_contentWindow", &UnlockPowerUp::_contentWindow)
        .Field("_background", &UnlockPowerUp::_background)
        .Field("_title", &UnlockPowerUp::_title)
        .Field("_playerSortTitle", &UnlockPowerUp::_playerSortTitle)
        .Field("_carShuffleTitle", &UnlockPowerUp::_carShuffleTitle)
        .Field("_info", &UnlockPowerUp::_info)
        .Field("_icon", &UnlockPowerUp::_icon)
        .Field("_playerSortSprite", &UnlockPowerUp::_playerSortSprite)
        .Field("_carShuffleSprite", &UnlockPowerUp::_carShuffleSprite)
        .Field("_get", &UnlockPowerUp::_get)
        .Field("_iconRect", &UnlockPowerUp::_iconRect)
        .Field("_sortButtonRect", &UnlockPowerUp::_sortButtonRect)
        .Field("_shuffleButtonRect", &UnlockPowerUp::_shuffleButtonRect)
        .Field("_newParentForIcon", &UnlockPowerUp::_newParentForIcon)
        .Field("_inputBlock", &UnlockPowerUp::_inputBlock)
        .Field("_powerUpsManager", &UnlockPowerUp::_powerUpsManager);
}

void UnlockPowerUp::Start() {
    // Has to run first: it creates _popUpsActions, used a few lines below, and sets _shouldOpen,
    // which decides whether the window is filled and opened.
    InitializeVariables();
    if (auto* content = _contentWindow.get()) content->SetActive(true);
    SubscribeListeners();
    _popUpsActions->DisableAtStart();
    if (auto* block = _inputBlock.get()) block->SetActive(false);
    if (!_shouldOpen) return;
    SetPowerUpPanel(_isSortPowerUp);
    _popUpsActions->OpenWindow();
}

void UnlockPowerUp::InitializeVariables() {
    _shouldOpen = false;
    // The level must equal the gain level, not just reach it. With a Sort gain level of 5 and the
    // flag still 0, level 5 offers Sort, while level 6 does not. A missing flag reads as 0, which
    // means not gained.
    const int level = LevelService::GetCurrentLevelNumber();
    auto gainLevel = [](int PowerUpsConfig::*field) { return AllRemoteConfigs::Read(&AllRemoteConfigs::PowerUpsConfigValues, field); };
    // Sort first: when both are gained on one level, only Sort is offered there.
    if (level == gainLevel(&PowerUpsConfig::SortLevelGain) && engine::Prefs::GetInt(StorageKeys::IsSortPowerGained, 0) == 0) {
        _isSortPowerUp = true;
        _shouldOpen = true;
    } else if (level == gainLevel(&PowerUpsConfig::ShuffleLevelGain) &&
               engine::Prefs::GetInt(StorageKeys::IsShufflePowerGained, 0) == 0) {
        _isSortPowerUp = false;
        _shouldOpen = true;
    }
    _popUpsActions = std::make_unique<PopUpsActions>(_background, _contentWindow);
}

void UnlockPowerUp::SubscribeListeners() {
    if (auto* b = _get.get()) b->AddListener([this] { OnGetClicked(); });
}

void UnlockPowerUp::SetPowerUpPanel(bool isSort) {
    if (auto* title = _title.get()) title->sprite = isSort ? _playerSortTitle : _carShuffleTitle;
    if (auto* info = _info.get()) info->text = isSort ? SortMessage : ShuffleMessage;
    if (auto* icon = _icon.get()) icon->sprite = isSort ? _playerSortSprite : _carShuffleSprite;
}

// The open test stands before TakeChoice, so a tap that comes while the window does not count as
// open leaves the choice untaken for a later one.
void UnlockPowerUp::OnGetClicked() {
    // The window's one choice: a second tap starts no second flight.
    if (!_popUpsActions->IsOpen() || !_popUpsActions->TakeChoice()) return;
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->ButtonScalerAfterClick(_get, [this] { StartAnimation(_isSortPowerUp); });
}

void UnlockPowerUp::StartAnimation(bool isSort) {
    auto* icon = _iconRect.get();
    auto* target = (isSort ? _sortButtonRect : _shuffleButtonRect).get();
    if (!icon || !target) {
        // Nothing to fly: the power-up is still the player's.
        engine::Log::Warning("UnlockPowerUp: the icon or its button is missing; the power-up is given without its flight");
        // The window is closed here by hand, since the sequence that normally closes it is never
        // built on this path. The input blocker is not raised either, so there is nothing to lower
        // afterwards.
        _popUpsActions->CloseWindow();
        GetPowerUp();
        return;
    }
    AnimateIcon(*icon, *target, _inputBlock);
}

void UnlockPowerUp::AnimateIcon(engine::RectTransform& iconToAnimate, engine::RectTransform& buttonAsEndPoint,
                                const engine::Ref<engine::GameObject>& inputBlock) {
    // Layout is applied before the position and size are read, so that both describe the button
    // where it is laid out. They are then fixed for the whole flight: a button that moves later is
    // not followed.
    buttonAsEndPoint.ApplyLayoutFromCanvas();
    const engine::Vec3 endPoint = buttonAsEndPoint.transform().position();
    const engine::Vec2 endSize = buttonAsEndPoint.rect().size();
    // Out of the content, which shrinks to nothing as the window closes.
    if (auto* parent = _newParentForIcon.get()) iconToAnimate.transform().SetParent(&parent->transform(), true);
    // Raised before the sequence starts and lowered in its completion callback, so taps are held
    // off through the wobble, the wait and the rush.
    if (auto* block = inputBlock.get()) block->SetActive(true);

    engine::Transform& icon = iconToAnimate.transform();
    _flight = engine::NewSequence(lifeline());
    // Placed at time 0, so the window closes while the icon is already wobbling instead of
    // delaying the flight.
    _flight.InsertCallback(0.0f, [this] { _popUpsActions->CloseWindow(); });
    // Each angle is a target, not a step added to the last one: the icon turns to 10, -10, 5 and
    // finally 0 degrees, so it is upright before it flies. The turns take 0.1 + 0.1 + 0.08 + 0.06
    // = 0.34 s.
    for (int i = 0; i < 4; ++i)
        _flight.Append(engine::tween::Rotate(icon, engine::Vec3(0.0f, 0.0f, WobbleAngles[i]), WobbleSeconds[i])
                           .SetEase(engine::Ease::InOutSine));
    // The wait lasts from 0.34 s to 0.54 s. The move is appended after it and the resize is joined
    // to the move, so both run from 0.54 s to 0.84 s and the icon reaches the button's place and
    // size at the same moment.
    _flight.AppendInterval(WaitSeconds)
        .Append(engine::tween::Move(icon, endPoint, FlightSeconds).SetEase(engine::Ease::InBack))
        .Join(engine::tween::Size(iconToAnimate, endSize, FlightSeconds).SetEase(engine::Ease::InBack))
        .OnComplete([this, flown = engine::RefTo(&iconToAnimate), inputBlock] {
            // The callback runs long after AnimateIcon has returned, so it holds the icon through
            // a Ref and checks it. The blocker is lowered last, when the power-up has already been
            // given.
            if (auto* rect = flown.get()) rect->gameObject().SetActive(false);
            GetPowerUp();
            if (auto* block = inputBlock.get()) block->SetActive(false);
        });
}

void UnlockPowerUp::GetPowerUp() {
    // Stored before the manager is told, so button code that reads the gained flags finds this one
    // set. It is also stored when the manager is absent, which keeps the gift from being offered
    // again.
    engine::Prefs::SetInt(_isSortPowerUp ? StorageKeys::IsSortPowerGained : StorageKeys::IsShufflePowerGained, 1);
    auto* manager = _powerUpsManager.get();
    if (!manager) return;
    if (_isSortPowerUp) manager->UnlockSortPowerUp();
    else manager->UnlockShufflePowerUp();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::UnlockPowerUp, UnlockPowerUp);
