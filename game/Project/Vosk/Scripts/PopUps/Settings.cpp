/*
 * Keeps the music, sound and vibration switches in step with the stored preferences, the services
 * and the button pictures, and lets the player skip the level. Awake reads the three flags and
 * applies them; later each switch tap goes through OnSwitchClicked, which flips one flag and runs
 * the matching Apply method. Those methods work from the member flags, so a flag must be set
 * before its Apply is called. Skipping is separate: it records progress first and loads the next
 * level last, after an interstitial when one is due.
 */
#include "game/Project/Vosk/Scripts/PopUps/Settings.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Pause.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

namespace Project::Vosk::Scripts {
namespace {

// Any stored value but 0 reads as on.
bool ReadPreference(const char* key) { return engine::Prefs::GetInt(key, 1) != 0; }

}  // namespace

void Settings::Describe(engine::TypeBuilder<Settings>& t) {
    t.Base<PopUpWindow>()
        .Field("_open", &Settings::_open)
        .Field("_close", &Settings::_close)
        .Field("_backSound", &Settings::_backSound)
        .Field("_sounds", &Settings::_sounds)
        .Field("_vibration", &Settings::_vibration)
        .Field("_skipButton", &Settings::_skipButton)
        .Field("_buttonActive", &Settings::_buttonActive)
        .Field("_buttonInactive", &Settings::_buttonInactive)
        .Construct(&Settings::Construct);
}

void Settings::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

// As the scene's objects are created, not at the start step a frame later: the music, already playing
// by then, would sound for that frame (and what the mixer buffered) although the player switched it off.
void Settings::Awake() {
    // A key never stored reads as 1, so all three switches are on for a new player.
    _isBackSoundOn = ReadPreference(StorageKeys::IsBackSoundActive);
    _isSoundsOn = ReadPreference(StorageKeys::IsSoundsActive);
    _isVibrationOn = ReadPreference(StorageKeys::IsVibrationActive);
    // Applying also stores, so after the first Awake each key exists, holding exactly 0 or 1; a
    // stored 5, for example, reads as on and is rewritten as 1.
    ApplyBackSound();
    ApplySounds();
    ApplyVibration();
}

void Settings::Start() {
    CreateActions();
    if (auto* b = _open.get()) b->AddListener([this] { OpenFrom(_open, [] { Report(&Pause::SendOpen); }); });
    if (auto* b = _close.get()) b->AddListener([this] { CloseFrom(_close, [] { Report(&Pause::SendClose); }); });
    if (auto* b = _backSound.get())
        b->AddListener([this] { OnSwitchClicked(_backSound, &Pause::SendBackSound, &Settings::_isBackSoundOn, &Settings::ApplyBackSound); });
    if (auto* b = _sounds.get())
        b->AddListener([this] { OnSwitchClicked(_sounds, &Pause::SendSounds, &Settings::_isSoundsOn, &Settings::ApplySounds); });
    if (auto* b = _vibration.get())
        b->AddListener([this] { OnSwitchClicked(_vibration, &Pause::SendVibration, &Settings::_isVibrationOn, &Settings::ApplyVibration); });
    if (auto* b = _skipButton.get()) b->AddListener([this] { OnSkipClicked(); });
    HideAtStart();
}

void Settings::StoreAndShow(const engine::Ref<engine::Button>& button, const char* key, bool on) {
    engine::Prefs::SetInt(key, on ? 1 : 0);
    auto* b = button.get();
    // A missing button or image loses only the picture; the preference has been stored by then.
    if (auto* image = b ? b->GetComponent<engine::Image>() : nullptr) image->sprite = on ? _buttonActive : _buttonInactive;
}

void Settings::ApplyBackSound() {
    if (auto* sound = SoundService::Instance.get()) {
        sound->SetIsBackSoundOn(_isBackSoundOn);
        // The two calls take opposite senses: the first is told that music is on, the second that
        // it is muted, hence the negation.
        sound->MuteBackground(!_isBackSoundOn);
    }
    StoreAndShow(_backSound, StorageKeys::IsBackSoundActive, _isBackSoundOn);
}

void Settings::ApplySounds() {
    if (auto* sound = SoundService::Instance.get()) sound->SetIsSoundsOn(_isSoundsOn);
    StoreAndShow(_sounds, StorageKeys::IsSoundsActive, _isSoundsOn);
}

void Settings::ApplyVibration() {
    if (auto* vibration = VibrationService::Instance.get()) vibration->SetIsVibrationOn(_isVibrationOn);
    StoreAndShow(_vibration, StorageKeys::IsVibrationActive, _isVibrationOn);
}

// One handler serves the three switches: the pointers to members name the report to send, the flag
// to flip and the method that applies it. A new switch needs its own set of the three, and the
// flag and method must belong together.
void Settings::OnSwitchClicked(const engine::Ref<engine::Button>& button, void (Pause::*report)(), bool Settings::*flag,
                               void (Settings::*apply)()) {
    if (!IsOpen()) return;
    Report(report);
    // Requested before the flip, so the click is played under the setting still in force, even on
    // the tap that turns sounds off.
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->ButtonScalerAfterClick(button, [this, flag, apply] {
        // The flag is read when the callback runs, not at the tap, so if two taps both reach this
        // point it goes from on to off and back to on.
        this->*flag = !(this->*flag);
        (this->*apply)();
    });
}

void Settings::OnSkipClicked() {
    // The window stays open after a skip, so IsOpen alone would let a second tap through and count
    // the level's progress twice. _skipped is not cleared in this class: one skip per instance.
    if (!IsOpen() || _skipped) return;
    _skipped = true;
    LevelService::LeavingLevel.Invoke();
    Report(&Pause::SendSkip);
    // Comes before the level number is read for the interstitial test below; moving it after the
    // test could change which level is tested.
    LevelService::LevelProgressed();
    SoundService::PlayShared(&SoundService::ButtonSound);
    // The window stays open while the scene fades out.
    auto moveOn = [this] { _popUpsActions->ButtonScalerAfterClick(_skipButton, [] { LevelService::NextLevel(); }); };
    // Without an ads service, or when no interstitial is due, moveOn runs at once; otherwise it is
    // handed to the ads service as the continuation. The same step thus leads to the next level on
    // either path.
    auto* ads = _adsService.get();
    if (ads && LevelService::ShouldShowInter->ShouldShowAfterComplete(LevelService::GetCurrentLevelNumber()))
        ads->TryShowInterstitial(lifeline(), moveOn);
    else
        moveOn();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Settings, Settings);
