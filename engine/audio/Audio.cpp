/*
 * Keeps the record of sounds: a source turns its calls into AudioPlay entries, and
 * AudioSystem::Record journals them, adds them to the history and queues the one-shots until
 * DrainOneShots takes them. A source's own clip is not queued; it shows through isPlaying().
 */
#include "engine/audio/Audio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {
void DescribeAudioSource(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume);
}
}  // namespace

ENGINE_REGISTER_COMPONENT_WITH(AudioSource, AudioSource, DescribeAudioSource);

void AudioSource::Play() {
    if (!clip) return;
    // Set even on an inactive source, where nothing is recorded and isPlaying() stays false.
    playing_ = true;
    if (isActiveAndEnabled())
        world().audio().Record(AudioPlay{clip->name, gameObject().name(), world().time().time,
                                         world().time().unscaledTime, false});
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(const AudioClip* oneShot) {
    if (!oneShot || !isActiveAndEnabled()) return;
    world().audio().Record(
        AudioPlay{oneShot->name, gameObject().name(), world().time().time, world().time().unscaledTime, true});
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// Without this, a source enabled again would count as playing even with playOnAwake off.
void AudioSource::OnDisable() { playing_ = false; }

void AudioSystem::Record(const AudioPlay& play) {
    JournalEntry("sound").Set("clip", play.clip).Set("oneShot", play.oneShot).Set("source", play.source).Write();
    plays_.push_back(play);
    if (play.oneShot) pending_.push_back(play);
    // Long runs (the simulator, the soak) must not grow without bound.
    if (plays_.size() > 100000) plays_.erase(plays_.begin(), plays_.begin() + 50000);
    // Bounds the queue when nobody drains it: the 257th entry drops the oldest 128 and leaves 129.
    if (pending_.size() > 256) pending_.erase(pending_.begin(), pending_.begin() + 128);
}

// Sees only plays still in the history, so trimming and Clear() lower the result.
size_t AudioSystem::Count(const std::string& clip) const {
    size_t n = 0;
    for (const auto& p : plays_)
        if (p.clip == clip) ++n;
    return n;
}

std::vector<AudioPlay> AudioSystem::DrainOneShots() {
    std::vector<AudioPlay> out;
    out.swap(pending_);
    return out;
}

}  // namespace engine

