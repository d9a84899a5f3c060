#pragma once
// A picture sequence played as a flip-book: `frameCount` frames shown in turn over a cycle of
// `duration` seconds, each for duration / frameCount. Players count a timer down from the cycle's length;
// this says which frame that timer stands for.

namespace engine {

class FlipBook {
public:
    FlipBook() = default;
    FlipBook(int frameCount, float duration);

    // With no frames, or a cycle of no length (or a negative one), there is nothing to play.
    bool playable() const { return frameCount_ > 0 && duration_ > 0.0f; }
    int frameCount() const { return frameCount_; }
    float duration() const { return duration_; }
    float timePerFrame() const { return timePerFrame_; }

    // The frame for `timeLeft` seconds left of the cycle: (duration - timeLeft) / timePerFrame truncated,
    // held within the frames there are (0 when nothing plays).
    int FrameAt(float timeLeft) const;

private:
    int frameCount_ = 0;
    float duration_ = 0.0f;
    float timePerFrame_ = 0.0f;
};

}  // namespace engine
