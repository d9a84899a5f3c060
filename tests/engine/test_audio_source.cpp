// Audio sources as the engine records them: a muted source keeps playing (silent, in place), and
// unmuting it does not start it again.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(AudioSource, MutingAPlayingSourceNeitherStopsNorRestartsIt) {
    World world;
    auto& source = world.CreateObject("Music").AddComponent<AudioSource>();
    source.clip = world.assets().FindClip("music");
    ASSERT_NE(source.clip, nullptr);
    source.loop = true;
    source.Play();
    ASSERT_EQ(world.audio().Count("music"), 1u);

    source.mute = true;
    world.Step(10);
    EXPECT_TRUE(source.isPlaying());
    source.mute = false;
    world.Step(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(world.audio().Count("music"), 1u) << "unmuting is not a new start";

    // Muted from the start (a scene whose player turned music off) it starts as usual, silently.
    auto& muted = world.CreateObject("Music2").AddComponent<AudioSource>();
    muted.clip = source.clip;
    muted.mute = true;
    muted.Play();
    EXPECT_TRUE(muted.isPlaying());
    muted.Stop();
    EXPECT_FALSE(muted.isPlaying());
}

}  // namespace
