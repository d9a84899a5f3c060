#pragma once
// Counts whole seconds of real time (unaffected by the game's time scale) as a routine of a component.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Project::Pelm::Scripts::Ads {

class CountdownTimer {
public:
    CountdownTimer() : _waitOneSecondRealtime{1.0f} {}

    // Ticks report seconds − 1, …, 0, then `finished` runs; with 0 seconds or fewer `finished` runs
    // before this returns. The countdown lives as long as `caller`. Both callbacks may be empty.
    void StartCountdown(engine::Component& caller, int seconds, std::function<void(int)> callback,
                        std::function<void()> finished);

private:
    static engine::Routine Countdown(const engine::WaitForSecondsRealtime* wait, int seconds,
                                     std::function<void(int)> callback, std::function<void()> finished);

    // One wait for every tick of every countdown.
    engine::WaitForSecondsRealtime _waitOneSecondRealtime;
};

}  // namespace Project::Pelm::Scripts::Ads
