// The game's clips as a player hears them, decoded the way the game decodes them (SDL): each one-shot
// tells its event apart by its rhythm, and the music is a long loop without a seam.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../game/GameHarness.h"
#include "engine/audio/Audio.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace {

using Project::Vosk::Scripts::SoundService;

struct Clip {
    std::vector<float> samples;  // mono
    int rate = 0;
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

Clip Decode(const std::filesystem::path& file) {
    Clip clip;
    SDL_AudioSpec spec;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &bytes, &length)) {
        ADD_FAILURE() << file << ": " << SDL_GetError();
        return clip;
    }
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq);
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy_n(bytes, length, buffer.data());
    SDL_FreeWAV(bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    const auto* f = reinterpret_cast<const float*>(buffer.data());
    clip.samples.assign(f, f + (cvt.needed ? cvt.len_cvt : cvt.len) / static_cast<int>(sizeof(float)));
    clip.rate = spec.freq;
    return clip;
}

// A clip's rhythm: its notes (a rise of its loudness after a dip) and how long it sounds.
struct Rhythm {
    int notes = 0;
    double seconds = 0.0;
};
Rhythm RhythmOf(const Clip& clip) {
    const size_t window = static_cast<size_t>(clip.rate / 200);  // 5 ms
    std::vector<float> loudness;
    for (size_t at = 0; at + window <= clip.samples.size(); at += window) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i) sum += clip.samples[i] * clip.samples[i];
        loudness.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    Rhythm r;
    float peak = 0.0f;
    for (float v : loudness) peak = std::max(peak, v);
    if (peak <= 0.0f) return r;
    bool quiet = true;
    size_t first = loudness.size(), last = 0;
    for (size_t i = 0; i < loudness.size(); ++i) {
        const float v = loudness[i] / peak;
        if (quiet && v > 0.5f) {
            ++r.notes;
            quiet = false;
        } else if (v < 0.25f) {
            quiet = true;
        }
        if (v > 0.05f) {
            first = std::min(first, i);
            last = i;
        }
    }
    r.seconds = first <= last ? static_cast<double>(last - first + 1) * static_cast<double>(window) / clip.rate : 0.0;
    return r;
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        game.OpenLevel(1);
        ASSERT_TRUE(SoundService::Instance) << "the level has no sound player";
    }
    GameHarness game;
};

// Two clips with as many notes and about the same length sound alike in play: the advert's and the
// coins' were both two rising beeps of 0.14 s, and the tap's and the button's one short beep each.
TEST_F(Sounds, EachOneShotHasARhythmOfItsOwn) {
    const std::map<std::string, const engine::AudioClip* (SoundService::*)() const> events = {
        {"tap", &SoundService::TapSound},   {"button", &SoundService::ButtonSound},   {"hit", &SoundService::HitSound},
        {"sort", &SoundService::Sort},      {"full", &SoundService::Full},            {"win", &SoundService::Win},
        {"fail", &SoundService::Fail},      {"no coins", &SoundService::NoCoinPop},   {"moving", &SoundService::Moving},
        {"paid with coins", &SoundService::GetWithCoins}, {"paid by an advert", &SoundService::GetWithAd},
    };
    std::map<std::string, Rhythm> rhythms;
    for (const auto& [event, clip] : events) {
        const engine::AudioClip* c = (SoundService::Instance.get()->*clip)();
        ASSERT_NE(c, nullptr) << event;
        const Rhythm r = RhythmOf(Decode(c->file));
        EXPECT_GT(r.notes, 0) << event << " is silent";
        EXPECT_LT(r.seconds, 1.5) << event << ": a one-shot that outstays its event";
        rhythms[event] = r;
    }
    for (auto a = rhythms.begin(); a != rhythms.end(); ++a)
        for (auto b = std::next(a); b != rhythms.end(); ++b) {
            const double longer = std::max(a->second.seconds, b->second.seconds), shorter = std::min(a->second.seconds, b->second.seconds);
            EXPECT_FALSE(a->second.notes == b->second.notes && longer < 1.25 * shorter)
                << a->first << " and " << b->first << " sound alike: " << a->second.notes << " notes in " << a->second.seconds << " s and "
                << b->second.notes << " in " << b->second.seconds << " s";
        }
}

// The music plays on a loop all level long: half a minute or more of it, no click where it starts again,
// and no shorter stretch of it repeating.
TEST_F(Sounds, TheMusicIsALongLoopWithoutASeam) {
    const engine::GameObject* music = game.Find("BackgroundMusic");
    ASSERT_NE(music, nullptr);
    const auto* source = music->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source && source->clip && source->loop);
    const Clip clip = Decode(source->clip->file);
    ASSERT_GE(clip.seconds(), 30.0);
    const std::vector<float>& x = clip.samples;
    const size_t n = x.size();

    // The step from the last sample to the first is one the music makes anyway.
    float steepest = 0.0f;
    for (size_t i = 1; i < n; ++i) steepest = std::max(steepest, std::abs(x[i] - x[i - 1]));
    EXPECT_LE(std::abs(x.front() - x.back()), 0.5f * steepest) << "a click where the loop starts again";

    // Shifted by any whole number of quarter seconds up to half its length, the loop differs from itself.
    double energy = 0.0;
    for (float v : x) energy += static_cast<double>(v) * v;
    for (size_t shift = static_cast<size_t>(clip.rate) / 4; shift <= n / 2; shift += static_cast<size_t>(clip.rate) / 4) {
        double diff = 0.0;
        for (size_t i = 0; i < n; i += 4) {
            const double d = static_cast<double>(x[i]) - x[(i + shift) % n];
            diff += d * d;
        }
        EXPECT_GT(4.0 * diff / energy, 0.3) << "the music repeats itself every " << static_cast<double>(shift) / clip.rate << " s";
    }
}

}  // namespace
