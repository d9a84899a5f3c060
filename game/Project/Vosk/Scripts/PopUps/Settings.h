#pragma once
// The settings window: the music, sounds and vibration switches, and the skip of the level. It is also
// what applies the player's stored preferences to the scene's sound and vibration services whenever a
// level scene is created (the scene's sound and vibration services come before it in the scene).

#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpWindow.h"

namespace engine {
struct Sprite;
}

namespace Project::Vosk::Scripts {

class Pause;

class Settings : public PopUpWindow {
public:
    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);

    bool IsBackSoundOn() const { return _isBackSoundOn; }
    bool IsSoundsOn() const { return _isSoundsOn; }
    bool IsVibrationOn() const { return _isVibrationOn; }

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder<Settings>& t);

private:
    // Each stores its preference, hands it to its service and shows it on its switch.
    void ApplyBackSound();
    void ApplySounds();
    void ApplyVibration();
    void StoreAndShow(const engine::Ref<engine::Button>& button, const char* key, bool on);

    // A switch: report, click sound (with the sounds setting before the flip), punch, then flip and apply.
    void OnSwitchClicked(const engine::Ref<engine::Button>& button, void (Pause::*report)(), bool Settings::*flag,
                         void (Settings::*apply)());
    void OnSkipClicked();

    engine::Ref<engine::Button> _open;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _backSound;
    engine::Ref<engine::Button> _sounds;
    engine::Ref<engine::Button> _vibration;
    engine::Ref<engine::Button> _skipButton;
    const engine::Sprite* _buttonActive = nullptr;
    const engine::Sprite* _buttonInactive = nullptr;
    bool _isBackSoundOn = true;
    bool _isSoundsOn = true;
    bool _isVibrationOn = true;
    // A skip acts once per scene: a second tap must not raise the level counter again.
    bool _skipped = false;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
};

}  // namespace Project::Vosk::Scripts
