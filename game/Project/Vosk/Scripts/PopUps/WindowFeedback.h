#pragma once
// The click sounds and the button vibration every window plays, each skipped when its service is missing.

#include "engine/audio/Audio.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

namespace Project::Vosk::Scripts::WindowFeedback {

inline void Play(const engine::AudioClip* (SoundService::*clip)() const) {
    if (auto* sound = SoundService::Instance.get()) sound->PlayOneShot((sound->*clip)());
}

inline void VibrateButton() {
    if (auto* vibration = VibrationService::Instance.get()) vibration->VibrationButton();
}

}  // namespace Project::Vosk::Scripts::WindowFeedback
