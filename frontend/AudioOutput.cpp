#include "frontend/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace frontend {
namespace {

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Whether `channel` still plays `chunk`: channels are reused once a sound ends.
bool Sounding(int channel, Mix_Chunk* chunk) { return channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk; }

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own complaints to stderr when there is no sound card, before SDL reports the failure
// we already turn into silence. SDL loads the same library, so a handler set here holds for it; the
// library stays loaded for the handler's sake.
void QuietAlsa() {
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!lib) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
        return true;
    }();
    (void)done;
}

}  // namespace

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open(std::string* why) {
    if (open_) return true;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (why) *why = std::string("no audio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

void AudioOutput::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        open_ = false;
    }
    chunks_.clear();
    followed_.clear();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

Mix_Chunk* AudioOutput::Chunk(const engine::AudioClip& clip) { return Chunk(clip.file, clip.name); }

Mix_Chunk* AudioOutput::Chunk(const std::filesystem::path& file, const std::string& name) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) engine::Log::Warning("sound \"" + name + "\" not played: " + Mix_GetError());
    chunks_.emplace(file, chunk);
    return chunk;
}

int AudioOutput::Preload(const std::filesystem::path& folder) {
    if (!open_) return 0;
    int loaded = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".wav") continue;
        if (Chunk(entry.path(), entry.path().stem().string())) ++loaded;
    }
    return loaded;
}

void AudioOutput::Update(engine::World& world) {
    std::vector<engine::AudioPlay> shots = world.audio().DrainOneShots();
    if (!open_) return;
    const std::vector<engine::AudioSource*> sources = world.FindObjectsOfType<engine::AudioSource>();

    for (const engine::AudioPlay& play : shots) {
        const engine::AudioClip* clip = world.assets().FindClip(play.clip);
        if (!clip) continue;
        // A one-shot plays at its source's volume and not at all while the source is muted. The record
        // names the source's object; the first unmuted source of that name sets the volume.
        bool named = false, audible = false;
        float volume = 1.0f;
        for (const engine::AudioSource* s : sources) {
            if (s->gameObject().name() != play.source) continue;
            named = true;
            if (!s->mute) {
                audible = true;
                volume = s->volume;
                break;
            }
        }
        if (named && !audible) continue;
        Mix_Chunk* chunk = Chunk(*clip);
        if (!chunk) continue;
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }

    // Sources that stopped, were destroyed or changed their clip fall silent.
    for (auto it = followed_.begin(); it != followed_.end();) {
        engine::AudioSource* s = it->source.get();
        if (s && s->isPlaying() && s->clip == it->clip) {
            ++it;
            continue;
        }
        if (Mix_Chunk* chunk = Chunk(*it->clip); Sounding(it->channel, chunk)) Mix_HaltChannel(it->channel);
        it = followed_.erase(it);
    }
    // Sources that started play, looping when they loop; a clip that plays once is not started again
    // until its source stops and plays anew.
    for (engine::AudioSource* s : sources) {
        if (!s->isPlaying() || !s->clip) continue;
        auto known = std::find_if(followed_.begin(), followed_.end(), [s](const Followed& f) { return f.source.get() == s; });
        if (known != followed_.end()) continue;
        Followed f;
        f.source = engine::RefTo(s);
        f.clip = s->clip;
        f.loop = s->loop;
        if (Mix_Chunk* chunk = Chunk(*s->clip)) f.channel = Mix_PlayChannel(-1, chunk, s->loop ? -1 : 0);
        followed_.push_back(f);
    }
    for (Followed& f : followed_) {
        const engine::AudioSource* s = f.source.get();
        Mix_Chunk* chunk = Chunk(*f.clip);
        if (!s || !chunk) continue;
        // A loop that found every channel taken tries again.
        if (f.loop && !Sounding(f.channel, chunk)) f.channel = Mix_PlayChannel(-1, chunk, -1);
        if (Sounding(f.channel, chunk)) Mix_Volume(f.channel, s->mute ? 0 : MixVolume(s->volume));
    }
}

std::vector<std::string> AudioOutput::FollowedClips() const {
    std::vector<std::string> out;
    for (const Followed& f : followed_)
        if (f.source) out.push_back(f.clip->name);
    return out;
}

}  // namespace frontend
