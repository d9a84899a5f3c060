// Sound output follows what the engine records; without a device the game runs silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frontend/AudioOutput.h"

namespace {

engine::AudioSource& MakeSource(engine::World& world, const char* name, const char* clip, bool loop) {
    auto& go = world.CreateObject(name);
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = world.assets().FindClip(clip);
    source.loop = loop;
    return source;
}

TEST(Audio, FollowsPlayingSourcesAndDrainsOneShots) {
    // The dummy driver plays in real time without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::World world;
    frontend::AudioOutput out;
    std::string why;
    ASSERT_TRUE(out.Open(&why)) << why;
    // Every clip of the game decodes ahead of play, the music's compressed samples too.
    const std::filesystem::path folder = world.assets().root() / "audio";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.path().extension() == ".wav";
    EXPECT_GE(files, 13);
    engine::LogCapture log;
    EXPECT_EQ(out.Preload(folder), files);
    EXPECT_FALSE(log.Contains("not played"));

    auto& music = MakeSource(world, "Music", "music", true);
    auto& sfx = MakeSource(world, "Sfx", "tap", false);
    ASSERT_NE(music.clip, nullptr);
    music.Play();
    sfx.PlayOneShot(world.assets().FindClip("tap"));
    world.Step();
    out.Update(world);
    EXPECT_EQ(out.FollowedClips(), std::vector<std::string>{"music"});
    EXPECT_TRUE(world.audio().DrainOneShots().empty()) << "the one-shot was handed over";

    music.mute = true;  // muted keeps its place, silently
    out.Update(world);
    EXPECT_EQ(out.FollowedClips().size(), 1u);

    music.Stop();
    out.Update(world);
    EXPECT_TRUE(out.FollowedClips().empty());

    music.Play();
    out.Update(world);
    EXPECT_EQ(out.FollowedClips().size(), 1u);
    world.Destroy(music.gameObject());
    world.Step();
    out.Update(world);
    EXPECT_TRUE(out.FollowedClips().empty()) << "a destroyed source falls silent";

    // A one-shot of a muted source and one of an unknown clip play nothing and break nothing.
    sfx.mute = true;
    sfx.PlayOneShot(world.assets().FindClip("hit"));
    out.Update(world);
    out.Close();
    EXPECT_FALSE(out.isOpen());
}

TEST(Audio, WithoutADeviceTheGameRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::World world;
    frontend::AudioOutput out;
    std::string why;
    EXPECT_FALSE(out.Open(&why));
    EXPECT_FALSE(why.empty());
    auto& music = MakeSource(world, "Music", "music", true);
    music.Play();
    music.PlayOneShot(world.assets().FindClip("tap"));
    out.Update(world);
    EXPECT_TRUE(out.FollowedClips().empty());
    EXPECT_TRUE(world.audio().DrainOneShots().empty()) << "drained all the same, so nothing piles up";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
