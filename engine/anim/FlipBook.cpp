/*
 * Turns a frame count and cycle length into a time per frame, and a countdown timer into a frame
 * index.
 */
#include "engine/anim/FlipBook.h"

#include <cmath>

namespace engine {

FlipBook::FlipBook(int frameCount, float duration)
    : frameCount_(frameCount < 0 ? 0 : frameCount), duration_(duration) {
    if (playable()) timePerFrame_ = duration_ / static_cast<float>(frameCount_);
}

int FlipBook::FrameAt(float timeLeft) const {
    if (!playable()) return 0;
    const float played = (duration_ - timeLeft) / timePerFrame_;
    if (!(played > 0.0f)) return 0;  // NaN too
    const float last = static_cast<float>(frameCount_ - 1);
    // Comparing before the cast keeps a huge quotient from overflowing int.
    return played >= last ? frameCount_ - 1 : static_cast<int>(std::trunc(played));
}

}  // namespace engine
