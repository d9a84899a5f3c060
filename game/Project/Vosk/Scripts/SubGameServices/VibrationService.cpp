/*
 * Sends three kinds of vibration through one gate, Vibrate, which drops the request when the
 * setting is off. Awake publishes the instance and loads the setting, while the durations come
 * from described fields checked by a validator.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"

void VibrationService::Describe(engine::TypeBuilder<VibrationService>& t) {
    t.Field("_carVibrationDuration", &VibrationService::_carVibrationDuration)
        .Field("_stickmanSitVibrationDuration", &VibrationService::_stickmanSitVibrationDuration)
        .Field("_buttonsVibrationDuration", &VibrationService::_buttonsVibrationDuration)
        .Validate([](VibrationService& v, std::string& why) {
            // Both ends are allowed: 0 and 100 pass, -1 and 101 fail. One bad duration rejects the
            // component's values as a whole.
            for (int d : {v._carVibrationDuration, v._stickmanSitVibrationDuration, v._buttonsVibrationDuration})
                if (d < 0 || d > 100) {
                    why = "vibration durations are 0 to 100 milliseconds";
                    return false;
                }
            return true;
        });
}

void VibrationService::Awake() {
    Instance = engine::RefTo(this);
    // The fallback of 1 leaves vibration on for a player with no stored choice. SetIsVibrationOn
    // changes only the member and does not write this key.
    _isVibrationOn = engine::Prefs::GetInt(Project::Vosk::Scripts::StorageKeys::IsVibrationActive, 1) != 0;
}

void VibrationService::Vibrate(int milliseconds) {
    if (_isVibrationOn) world().haptics().Vibrate(milliseconds);
}

void VibrationService::VibrationClickOnCar() { Vibrate(_carVibrationDuration); }
void VibrationService::VibrationStickmanSit() { Vibrate(_stickmanSitVibrationDuration); }
void VibrationService::VibrationButton() { Vibrate(_buttonsVibrationDuration); }

ENGINE_REGISTER_COMPONENT(VibrationService);
