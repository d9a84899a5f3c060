#pragma once
// The two clocks. Game time is scaled by the time scale; real time never is. Both advance once per frame.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0.0;          // game seconds since the world started
    double unscaledTime = 0.0;  // real seconds since the world started
    float deltaTime = 0.0f;     // game seconds of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;  // what the game asks for; the front end paces by it

    // The longest frame the clocks will take at once (a stall or a debugger stop).
    static constexpr float kMaxFrameSeconds = 0.1f;
    // Waits and tween ends count as reached within this much, so that 45 frames of 1/150 s make 0.3 s.
    static constexpr double kEpsilon = 1e-6;
};

}  // namespace engine
