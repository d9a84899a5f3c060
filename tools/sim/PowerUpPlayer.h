#pragma once
// The power-ups as the simulator's player uses them: taps on the level screen's buttons and on the
// panel's, at their places on the screen, as a player's taps arrive. Kept apart, as the offer is, so
// that the interface can change without the rest of the simulator.
//
// The player uses its power-ups in the order given, one at each settled moment while a vehicle is parked
// (Sort with nothing parked would only show its notice): a stored use when one is left, else one bought
// in the panel, with coins when the wallet covers the price shown, else by its rewarded advert. A
// power-up that cannot be had (a locked button, an advert that does not come) is given up.

#include <string>
#include <utility>
#include <vector>

namespace sim {

class LevelSession;
struct RunReport;

enum class PowerUpUse { Sort, Shuffle };
const char* ToString(PowerUpUse use);

class PowerUpPlayer {
public:
    explicit PowerUpPlayer(std::vector<PowerUpUse> plan) : plan_(std::move(plan)) {}

    // The next use, begun at a settled moment; false when none is left to begin or none can begin now.
    bool Begin(LevelSession& session, RunReport& report);
    // One frame of a use under way; false once it has ended (applied or given up).
    bool Continue(LevelSession& session, RunReport& report);
    bool Busy() const { return step_ != Step::Idle; }
    // Set when a use has applied since it was last taken: the lot or the queue changed colours.
    bool TakeApplied() { return std::exchange(applied_, false); }

    // The unlock window of a gain level, answered by its only button; true while it is up.
    static bool AnswerUnlockWindow(LevelSession& session, RunReport& report);

private:
    enum class Step { Idle, ButtonTapped, Paying, Closing };

    int Applied() const;  // the effects' own count of the power-up under way
    void End(RunReport& report, bool applied);

    std::vector<PowerUpUse> plan_;
    size_t next_ = 0;
    Step step_ = Step::Idle;
    int appliedBefore_ = 0;
    bool bought_ = false;
    bool applied_ = false;
    double since_ = 0.0;  // game time the current step began
};

}  // namespace sim
