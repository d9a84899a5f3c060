/*
 * Runs each countdown as a routine on the caller's component, with one shared wait object between
 * ticks.
 */
#include "game/Project/Pelm/Scripts/Ads/CountdownTimer.h"

namespace Project::Pelm::Scripts::Ads {

void CountdownTimer::StartCountdown(engine::Component& caller, int seconds, std::function<void(int)> callback,
                                    std::function<void()> finished) {
    // The routine keeps a pointer to this object's wait, so the timer must outlive its running
    // countdowns.
    caller.StartRoutine(Countdown(&_waitOneSecondRealtime, seconds, std::move(callback), std::move(finished)));
}

engine::Routine CountdownTimer::Countdown(const engine::WaitForSecondsRealtime* wait, int seconds,
                                          std::function<void(int)> callback, std::function<void()> finished) {
    int n = seconds;
    while (n > 0) {
        co_await *wait;
        // Lowered before the report: 3 seconds give callback(2), callback(1), callback(0), then
        // finished.
        --n;
        if (callback) callback(n);
    }
    if (finished) finished();
}

}  // namespace Project::Pelm::Scripts::Ads
