// The vector-animation player: frame 0 at load, a render only when the frame index changes, time that
// follows the speed factor and wraps at the end, and a texture in the player's own pixel format.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"

#include "engine/anim/VectorAnimation.h"
#include "engine/ui/Graphic.h"

using engine::VectorAnimation;

namespace {

// 30 frames at 30 a second: a yellow disc that grows from 20 to 100 units on a 128 canvas.
const char* const kGrowingDisc = R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":128,"h":128,"layers":[
  {"ty":4,"ind":1,"ip":0,"op":30,"st":0,
   "ks":{"o":{"a":0,"k":100},"p":{"a":0,"k":[64,64]},"s":{"a":0,"k":[100,100]}},
   "shapes":[{"ty":"el","p":{"a":0,"k":[0,0]},"s":{"a":1,"k":[
       {"t":0,"s":[20,20],"o":{"x":[0.4],"y":[0]},"i":{"x":[0.6],"y":[1]}},{"t":29,"s":[100,100]}]}},
     {"ty":"fl","c":{"a":0,"k":[1,0.8,0,1]},"o":{"a":0,"k":50}}]}]})";

std::uint32_t Pixel(const engine::TextureData& t, int x, int y) {
    std::uint32_t word = 0;
    std::memcpy(&word, &t.pixels[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4u], 4);
    return word;
}

std::unique_ptr<VectorAnimation> Make(std::uint32_t w = 64, std::uint32_t h = 64) {
    std::string error;
    auto a = VectorAnimation::Create(kGrowingDisc, "", w, h, &error);
    EXPECT_NE(a, nullptr) << error;
    return a;
}

}  // namespace

TEST(VectorAnimation, LoadsWithItsFirstFrameDrawnInPremultipliedWords) {
    auto a = Make(64, 32);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->totalFrames(), 30u);
    EXPECT_DOUBLE_EQ(a->frameRate(), 30.0);
    EXPECT_EQ(a->renderCount(), 1u) << "frame 0 is drawn at load";
    const engine::TextureData& t = *a->texture();
    EXPECT_EQ(t.format, engine::PixelFormat::PremultipliedArgb32);
    EXPECT_EQ(t.width, 64);
    EXPECT_EQ(t.height, 32);
    // Kept to its aspect, the disc sits in the middle: half-opaque yellow, colour times alpha.
    const std::uint32_t centre = Pixel(t, 32, 16);
    const unsigned alpha = centre >> 24, red = (centre >> 16) & 255u, green = (centre >> 8) & 255u, blue = centre & 255u;
    EXPECT_NEAR(alpha, 128, 2);
    EXPECT_NEAR(red, 128, 2);
    EXPECT_NEAR(green, 102, 2);
    EXPECT_EQ(blue, 0u);
    EXPECT_EQ(Pixel(t, 0, 0), 0u) << "outside the disc is clear";
    EXPECT_FALSE(a->isPlaying());
}

TEST(VectorAnimation, RendersOnlyWhenTheFrameIndexChanges) {
    auto a = Make();
    ASSERT_NE(a, nullptr);
    const std::uint64_t version = a->texture()->version;
    EXPECT_FALSE(a->Update(1.0f, 1.0f)) << "a stopped animation does not move";
    EXPECT_EQ(a->currentFrame(), 0u);

    a->Play();
    // Five game frames of 1/150 s move one animation frame (at 30 a second): one render.
    for (int i = 0; i < 5; ++i) a->Update(1.0f / 150.0f, 1.0f);
    EXPECT_EQ(a->currentFrame(), 1u);
    EXPECT_EQ(a->renderCount(), 2u);
    EXPECT_EQ(a->texture()->version, version + 1);
    // The speed factor scales the animation's own time.
    a->Update(0.1f, 2.0f);
    EXPECT_EQ(a->currentFrame(), 7u);
    EXPECT_EQ(a->renderCount(), 3u);
    // Showing the frame already shown costs nothing; other frames are clamped to the last.
    a->DrawFrame(7);
    EXPECT_EQ(a->renderCount(), 3u);
    a->DrawFrame(1000);
    EXPECT_EQ(a->currentFrame(), 29u);
    EXPECT_EQ(a->renderCount(), 4u);
    a->Stop();
    a->DrawFrame(0);
    EXPECT_EQ(a->currentFrame(), 0u);
    EXPECT_FALSE(a->Update(1.0f, 1.0f));
}

TEST(VectorAnimation, APlayingAnimationWrapsAndSaysSo) {
    auto a = Make();
    ASSERT_NE(a, nullptr);
    a->Play();
    EXPECT_FALSE(a->Update(28.5f / 30.0f, 1.0f));
    EXPECT_EQ(a->currentFrame(), 28u);
    // Past the end in one step: round to the start, and the caller learns of it.
    EXPECT_TRUE(a->Update(3.0f / 30.0f, 1.0f));
    EXPECT_EQ(a->currentFrame(), 1u);
    // Backwards past the start.
    EXPECT_TRUE(a->Update(3.0f / 30.0f, -1.0f));
    EXPECT_EQ(a->currentFrame(), 28u);
    // A step of many loops, or a speed that is not a number, is not a hang or a crash.
    EXPECT_TRUE(a->Update(1000.0f, 1.0f));
    EXPECT_LT(a->currentFrame(), 30u);
    const std::uint32_t before = a->currentFrame();
    EXPECT_FALSE(a->Update(0.1f, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(a->currentFrame(), before);
}

TEST(VectorAnimation, TextureSizesOutsideTheLimitsAreRefused) {
    for (auto [w, h] : {std::pair{0u, 64u}, std::pair{64u, 0u}, std::pair{4096u, 64u}}) {
        std::string error;
        EXPECT_EQ(VectorAnimation::Create(kGrowingDisc, "", w, h, &error), nullptr);
        EXPECT_NE(error.find("texture size"), std::string::npos) << error;
    }
    EXPECT_NE(VectorAnimation::Create(kGrowingDisc, "", 1, 1), nullptr);
}

// The game's emojis draw a face on every frame: a property whose last keyframe carries an easing makes
// rlottie draw its layer transparent from the middle frames on.
TEST(VectorAnimation, EveryEmojiOfTheGameShowsItsFaceOnEveryFrame) {
    for (const char* name : {"EmojiHappy", "EmojiLove", "EmojiLaugh", "EmojiAngry", "EmojiSad", "EmojiImpatient"}) {
        std::ifstream in(engine::DefaultAssetRoot() / "text" / (std::string(name) + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto a = VectorAnimation::Create(text.str(), "", 128, 128, &error);
        ASSERT_NE(a, nullptr) << name << ": " << error;
        EXPECT_NEAR(static_cast<double>(a->totalFrames()) / a->frameRate(), 1.2, 0.01) << name;
        for (std::uint32_t frame = 0; frame < a->totalFrames(); ++frame) {
            a->DrawFrame(frame);
            int opaque = 0;
            for (int y = 0; y < 128; y += 4)
                for (int x = 0; x < 128; x += 4) opaque += (Pixel(*a->texture(), x, y) >> 24) == 255u;
            EXPECT_GT(opaque, 200) << name << " frame " << frame;  // of 1024 samples: a quarter to a half
        }
    }
}
