/*
 * Publishes the component as the shared instance in Awake and then plays effects or mutes music
 * through its two sources. Effects pass the sounds flag on their way to the source, while the
 * music's mute is set without looking at either flag.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void SoundService::Describe(engine::TypeBuilder<SoundService>& t) {
    t.Field("_audioSource", &SoundService::_audioSource)
        .Field("_tapSound", &SoundService::_tapSound)
        .Field("_buttonSound", &SoundService::_buttonSound)
        .Field("_hitSound", &SoundService::_hitSound)
        .Field("_sort", &SoundService::_sort)
        .Field("_full", &SoundService::_full)
        .Field("_win", &SoundService::_win)
        .Field("_fail", &SoundService::_fail)
        .Field("_noCoinPOP", &SoundService::_noCoinPOP)
        .Field("_moving", &SoundService::_moving)
        .Field("_getWithCoins", &SoundService::_getWithCoins)
        .Field("_getWithAd", &SoundService::_getWithAd)
        .Field("_backgroundMusic", &SoundService::_backgroundMusic);
}

// PlayShared does nothing until this has run, because it goes through Instance.
void SoundService::Awake() { Instance = engine::RefTo(this); }

void SoundService::PlayOneShot(const engine::AudioClip* clip) {
    // The flag starts false and is not a described field, so effects stay silent until
    // SetIsSoundsOn(true).
    if (!clip || !_isSoundsOn) return;
    if (auto* source = _audioSource.get()) source->PlayOneShot(clip);
}

void SoundService::MuteBackground(bool shouldMute) {
    if (auto* music = _backgroundMusic.get()) music->mute = shouldMute;
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::SoundService, SoundService);
