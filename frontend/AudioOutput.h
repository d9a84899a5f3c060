#pragma once
// Sound for the window: SDL2_mixer plays the one-shots the engine recorded this frame and follows the
// sources that play (looping music above all): started when they start, stopped when they stop, at their
// volume, silent while muted. Without an audio device the game runs silent.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace frontend {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False (with the reason) when there is no device: Update then only drains what was played.
    bool Open(std::string* why = nullptr);
    void Close();
    bool isOpen() const { return open_; }

    // Decodes every clip of the folder (the assets' audio/) ahead of its first play: a long clip takes
    // a frame's worth of time or more to decode and convert. Returns how many loaded.
    int Preload(const std::filesystem::path& folder);

    void Update(engine::World& world);

    // What is sounding now, for tests: clip names of the followed sources.
    std::vector<std::string> FollowedClips() const;

private:
    struct Followed {
        engine::Ref<engine::AudioSource> source;
        const engine::AudioClip* clip = nullptr;
        int channel = -1;
        bool loop = false;
    };
    Mix_Chunk* Chunk(const engine::AudioClip& clip);
    Mix_Chunk* Chunk(const std::filesystem::path& file, const std::string& name);

    bool open_ = false;
    bool subsystem_ = false;
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    std::vector<Followed> followed_;
};

}  // namespace frontend
