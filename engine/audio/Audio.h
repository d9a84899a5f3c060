#pragma once
// Audio clips, sources and what was played. The engine only records (and journals every play: the
// clip, whether it was a one-shot or the source's own clip, and the source's object): the desktop front
// end plays the one-shots it drains and follows the looping sources; tests read the record.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    std::filesystem::path file;
};

struct AudioPlay {
    std::string clip;
    std::string source;  // the playing object's name
    double gameTime = 0.0;
    double realTime = 0.0;
    bool oneShot = true;
};

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip* oneShot);
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
};

class AudioSystem {
public:
    void Record(const AudioPlay& play);
    const std::vector<AudioPlay>& plays() const { return plays_; }
    size_t Count(const std::string& clip) const;
    void Clear() { plays_.clear(); }
    // One-shots not yet handed to the front end.
    std::vector<AudioPlay> DrainOneShots();

private:
    std::vector<AudioPlay> plays_;
    std::vector<AudioPlay> pending_;
};

}  // namespace engine
