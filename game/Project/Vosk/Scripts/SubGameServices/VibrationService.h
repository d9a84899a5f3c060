#pragma once
// The scene's haptics front (root namespace, as the game names it).

#include "engine/core/Component.h"

class VibrationService : public engine::Component {
public:
    static inline engine::Ref<VibrationService> Instance;

    bool IsVibrationOn() const { return _isVibrationOn; }
    void SetIsVibrationOn(bool on) { _isVibrationOn = on; }

    void VibrationClickOnCar();
    void VibrationStickmanSit();
    void VibrationButton();
    // Calls one of the three above on the scene's service; nothing when the scene has none.
    static void Shared(void (VibrationService::*vibration)()) {
        if (auto* service = Instance.get()) (service->*vibration)();
    }

    void Awake() override;
    static void Describe(engine::TypeBuilder<VibrationService>& t);

private:
    void Vibrate(int milliseconds);

    int _carVibrationDuration = 60;
    int _stickmanSitVibrationDuration = 30;
    int _buttonsVibrationDuration = 30;
    bool _isVibrationOn = true;
};
