/*
 * Turns an accepted Lottie document into a texture that changes as time passes. Create checks,
 * loads and draws frame 0; after that Update and DrawFrame only choose a position and a frame
 * index and leave the drawing to Render, which writes into the shared texture's pixels. The
 * position is kept as a fraction of frames, so steps shorter than one frame add up instead of
 * being lost.
 */
#include "engine/anim/VectorAnimation.h"

#include <rlottie.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/LottieDocumentCheck.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::unique_ptr<VectorAnimation> VectorAnimation::Create(std::string_view json, std::string_view resourcesPath,
                                                         std::uint32_t width, std::uint32_t height, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return std::unique_ptr<VectorAnimation>();
    };
    if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide)
        return fail("the texture size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1 to " +
                    std::to_string(kMaxTextureSide));
    std::string reason;
    if (!CheckLottieDocument(json, &reason)) return fail("the document was refused: " + reason);
    // No model cache: documents are small, and a cache keyed by text would keep every emoji alive.
    auto animation = rlottie::Animation::loadFromData(std::string(json), std::string(), std::string(resourcesPath), false);
    if (!animation) return fail("the vector-animation player could not load the document");
    const size_t total = animation->totalFrame();
    const double rate = animation->frameRate();
    // The player's own figures are tested too because later code rests on them: Update takes the
    // position modulo the total and DrawFrame subtracts 1 from it, so zero must not pass. The
    // negated range also refuses a NaN rate.
    if (total == 0 || total > 600 || !(rate >= 1.0 && rate <= 120.0))
        return fail("the vector-animation player read " + std::to_string(total) + " frames at " + std::to_string(rate) +
                    " a second");

    std::unique_ptr<VectorAnimation> view(new VectorAnimation());
    view->animation_ = std::move(animation);
    view->totalFrames_ = total;
    view->frameRate_ = rate;
    view->texture_ = std::make_shared<TextureData>();
    view->texture_->format = PixelFormat::PremultipliedArgb32;
    view->texture_->Resize(static_cast<int>(width), static_cast<int>(height));
    // The first frame costs the most (the player builds its drawing tree): pay it at load, not at play.
    view->Render();
    return view;
}

// Defined here because the header only declares rlottie::Animation, and unique_ptr needs the full
// type to delete it.
VectorAnimation::~VectorAnimation() = default;

bool VectorAnimation::Update(float seconds, float speed) {
    if (!playing_) return false;
    const double step = static_cast<double>(seconds) * static_cast<double>(speed) * frameRate_;
    if (!std::isfinite(step)) return false;
    const double total = static_cast<double>(totalFrames_);
    position_ += step;
    bool wrapped = false;
    if (position_ >= total || position_ < 0.0) {
        // With 60 frames, 58 + 5 = 63 becomes 3; backwards, 2 - 5 = -3 stays -3 under fmod and
        // then becomes 57.
        position_ = std::fmod(position_, total);
        if (position_ < 0.0) position_ += total;
        wrapped = true;
    }
    // A tiny negative position plus the total can round to the total itself, so the index is
    // capped at the last frame.
    frame_ = static_cast<std::uint32_t>(std::min(std::floor(position_), total - 1.0));
    Render();
    return wrapped;
}

void VectorAnimation::DrawFrame(std::uint32_t frame) {
    frame_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(frame, totalFrames_ - 1));
    position_ = static_cast<double>(frame_);
    Render();
}

void VectorAnimation::Render() {
    // rendered_ starts at UINT32_MAX, which no frame index reaches, so the first call draws.
    if (frame_ == rendered_) return;
    TextureData& t = *texture_;
    // The player clears the surface itself and writes whole 32-bit words; the buffer is the vector's own
    // allocation, aligned for them.
    rlottie::Surface surface(reinterpret_cast<std::uint32_t*>(t.pixels.data()), static_cast<size_t>(t.width),
                             static_cast<size_t>(t.height), static_cast<size_t>(t.width) * 4u);
    animation_->renderSync(frame_, surface);
    rendered_ = frame_;
    ++renders_;
    t.MarkChanged();
}

}  // namespace engine
