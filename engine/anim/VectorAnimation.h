#pragma once
// The platform's vector-animation player: one Lottie animation (rlottie underneath) rendered into a
// texture that a RawImage shows.
//
//   auto anim = VectorAnimation::Create(text, "", 128, 128, &error);   // null, with the reason, if refused
//   raw.texture = anim->texture();                                     // frame 0 is already in it
//   anim->Play();
//   anim->Update(time.deltaTime, 1.0f);   // every frame: moves on, renders when the frame index changed
//
// A document reaches rlottie only after CheckLottieDocument has accepted it. Rendering runs on the
// calling thread, which must have a full-size stack (the main thread's): rlottie's drawing recurses.
// A playing animation loops by itself; whoever wants it to end watches currentFrame() and Update's answer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rlottie {
class Animation;
}

namespace engine {

struct TextureData;

class VectorAnimation {
public:
    // Texture sides from 1 to this.
    static constexpr std::uint32_t kMaxTextureSide = 2048;

    static std::unique_ptr<VectorAnimation> Create(std::string_view json, std::string_view resourcesPath, std::uint32_t width,
                                                   std::uint32_t height, std::string* error = nullptr);
    ~VectorAnimation();
    VectorAnimation(const VectorAnimation&) = delete;
    VectorAnimation& operator=(const VectorAnimation&) = delete;

    // Premultiplied ARGB words (PixelFormat::PremultipliedArgb32) of the requested size.
    const std::shared_ptr<TextureData>& texture() const { return texture_; }

    void Play() { playing_ = true; }
    // Stops where it is; DrawFrame(0) shows the start again.
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    // Moves a playing animation on by seconds * speed of its own time and renders the new frame if the
    // frame index changed. Returns true when it passed an end and started over (a step that jumps past
    // the last frame, or a negative speed past the first).
    bool Update(float seconds, float speed);
    // Shows the given frame (clamped to the animation's frames) and moves the play position there.
    void DrawFrame(std::uint32_t frame);

    std::uint32_t currentFrame() const { return frame_; }
    std::uint64_t totalFrames() const { return totalFrames_; }
    double frameRate() const { return frameRate_; }
    // How many frames have been rendered: each costs real time, so nothing renders twice.
    std::uint64_t renderCount() const { return renders_; }

private:
    VectorAnimation() = default;
    void Render();

    std::unique_ptr<rlottie::Animation> animation_;
    std::shared_ptr<TextureData> texture_;
    std::uint64_t totalFrames_ = 1;
    double frameRate_ = 30.0;
    double position_ = 0.0;  // in frames, from 0 to totalFrames_
    std::uint32_t frame_ = 0;
    std::uint32_t rendered_ = UINT32_MAX;
    std::uint64_t renders_ = 0;
    bool playing_ = false;
};

}  // namespace engine
