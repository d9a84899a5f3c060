/*
 * Keeps the clips and two audio sources in one component, and hands out the clips and the effects
 * source through getters. PlayShared is the static way in: it finds the current instance, lets the
 * given getter choose a clip and passes that to PlayOneShot, which checks the clip and the sounds
 * flag. Instance is filled in Awake, so a call made earlier plays nothing.
 */
#pragma once
// The scene's sound player: one-shot effects on one source, and the background music.

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class SoundService : public engine::Component {
public:
    static inline engine::Ref<SoundService> Instance;

    engine::AudioSource* AudioSource() const { return _audioSource.get(); }
    const engine::AudioClip* TapSound() const { return _tapSound; }
    const engine::AudioClip* ButtonSound() const { return _buttonSound; }
    const engine::AudioClip* HitSound() const { return _hitSound; }
    const engine::AudioClip* Sort() const { return _sort; }
    const engine::AudioClip* Full() const { return _full; }
    const engine::AudioClip* Win() const { return _win; }
    const engine::AudioClip* Fail() const { return _fail; }
    const engine::AudioClip* NoCoinPop() const { return _noCoinPOP; }
    const engine::AudioClip* Moving() const { return _moving; }
    const engine::AudioClip* GetWithCoins() const { return _getWithCoins; }
    const engine::AudioClip* GetWithAd() const { return _getWithAd; }

    bool IsSoundsOn() const { return _isSoundsOn; }
    void SetIsSoundsOn(bool on) { _isSoundsOn = on; }
    bool IsBackSoundOn() const { return _isBackSoundOn; }
    void SetIsBackSoundOn(bool on) { _isBackSoundOn = on; }

    // Plays the clip once when it is set and sounds are on.
    void PlayOneShot(const engine::AudioClip* clip);
    // The same on the scene's player; nothing when the scene has none.
    static void PlayShared(const engine::AudioClip* (SoundService::*clip)() const) {
        // The member pointer picks the clip: PlayShared(&SoundService::Win) reads _win from the
        // current instance. The getter runs only after the instance check, so callers need no
        // check of their own.
        if (auto* sound = Instance.get()) sound->PlayOneShot((sound->*clip)());
    }
    // Silences the music without stopping it.
    void MuteBackground(bool shouldMute);

    void Awake() override;
    static void Describe(engine::TypeBuilder<SoundService>& t);

private:
    engine::Ref<engine::AudioSource> _audioSource;
    const engine::AudioClip* _tapSound = nullptr;
    const engine::AudioClip* _buttonSound = nullptr;
    const engine::AudioClip* _hitSound = nullptr;
    const engine::AudioClip* _sort = nullptr;
    const engine::AudioClip* _full = nullptr;
    const engine::AudioClip* _win = nullptr;
    const engine::AudioClip* _fail = nullptr;
    const engine::AudioClip* _noCoinPOP = nullptr;
    const engine::AudioClip* _moving = nullptr;
    const engine::AudioClip* _getWithCoins = nullptr;
    const engine::AudioClip* _getWithAd = nullptr;
    // Held apart from _audioSource, so muting it leaves effects audible as long as the scene
    // assigns two different sources.
    engine::Ref<engine::AudioSource> _backgroundMusic;
    bool _isSoundsOn = false;
    // Only stored and reported by this class; the music itself changes through MuteBackground.
    bool _isBackSoundOn = false;
};

}  // namespace Project::Vosk::Scripts
