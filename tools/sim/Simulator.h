#pragma once
// The headless simulator: boots the game's real project context on the deterministic clock, opens one
// level scene directly, and plays it with taps injected through the camera, exactly as a player's taps
// arrive. The player is the solver (greedy or search over tap orders on the level's model), the solver
// with noise, or a random tapper (the soak).
//
//   sim::RunOptions o; o.level = 3; o.seed = 7;
//   sim::RunReport r = sim::PlayLevel(o);   // r.outcome, r.taps, r.simSeconds ...

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "tools/sim/Model.h"
#include "tools/sim/PowerUpPlayer.h"
#include "tools/sim/Solver.h"

namespace engine {
class Assets;
class Container;
class GameObject;
class World;
}  // namespace engine

namespace Project::Vosk::Scripts {
class Garage;
class Vehicle;
}

namespace sim {

enum class Outcome { Win, Defeat, Stuck };
const char* ToString(Outcome outcome);

enum class PlayerKind { Solver, Random };

struct RunOptions {
    int level = 1;
    std::uint64_t seed = 1;
    float frameSeconds = 1.0f / 150.0f;
    PlayerKind player = PlayerKind::Solver;
    SolverKind solver = SolverKind::Search;
    std::uint64_t budget = 200000;  // search nodes per decision
    // Near defeat, take the locked slot the offer shows instead of closing it, by watching its rewarded
    // advert (the run is a developer build, whose advert stand-in rewards at once); a win that needed it
    // is counted as rescued.
    bool rescue = false;
    // The chance, per decision, that the solver taps a random standing vehicle instead, sometimes without
    // waiting for the level to settle.
    double noise = 0.0;
    // The in-app tuning: the per-level lists of the in-app documents apply (as once remote values are
    // active). Off: every level takes its designer-set values.
    bool inAppTuning = true;
    // A level that has not ended by then is stuck.
    double maxSimSeconds = 900.0;
    // Where the scenes and templates are read from; empty: the game's own asset folder.
    std::string assetRoot;
    // Game seconds played on after the end, so the end's delayed calls (sounds, windows) run too.
    double afterEndSeconds = 1.5;
    // Power-ups the solver's player uses, in this order (see PowerUpPlayer.h); the run is then a
    // developer build, whose advert stand-in rewards at once.
    std::vector<PowerUpUse> powerUps;
    // Saved values written before the level scene starts: the stored level counter (0 leaves it at
    // its default, 1, which locks both power-ups) and the wallet (negative: left at its default).
    int storedLevel = 0;
    int startCoins = -1;
};

struct TapEvent {
    double time = 0.0;
    std::string target;
    bool operator==(const TapEvent&) const = default;
};

struct RunReport {
    Outcome outcome = Outcome::Stuck;
    int taps = 0;         // taps injected on vehicles
    int lurches = 0;      // taps that ran into a blocker
    int rescues = 0;      // extra slots taken near defeat
    int replans = 0;      // times the live level differed from the model's prediction
    bool provedWinnable = false;  // the first search found a winning order
    bool provedLost = false;      // the first search went through every order and none wins
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    std::uint64_t frames = 0;
    std::uint64_t searchNodes = 0;
    std::vector<TapEvent> tapLog;
    double frameTotalSeconds = 0.0;  // wall time of the world's frames, set-up and the player's thinking left out
    double frameMeanSeconds = 0.0;
    double frameMaxSeconds = 0.0;
    std::uint64_t framesOver50us = 0;
    std::string note;  // why a run is stuck, or what broke an invariant
    std::string levelAtEnd;  // the live level when a run got stuck
    bool invariantsHeld = true;
    int powerUpsUsed = 0;     // power-ups applied, stored uses and bought ones
    int powerUpsBought = 0;   // of those, bought in the panel
    int powerUpsGivenUp = 0;  // asked for and not to be had
    // The saved values as the run left them: the wallet and the stored free uses.
    int coinsAtEnd = 0;
    int sortUsesAtEnd = 0;
    int shuffleUsesAtEnd = 0;
};

// One booted world with a level scene open; the simulator, the tests and the benchmark drive it.
class LevelSession {
public:
    // `saved`: values written into the store before the level scene starts.
    LevelSession(int level, std::uint64_t seed, float frameSeconds, bool inAppTuning, const std::string& assetRoot = "",
                 const std::string& settingsJson = "{}", const std::vector<std::pair<std::string, int>>& saved = {});
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    engine::World& world() { return *world_; }
    int level() const { return level_; }

    // Every vehicle of the level (garage queues included), in lot order; the model's car i is vehicle(i).
    int vehicleCount() const { return static_cast<int>(vehicles_.size()); }
    Project::Vosk::Scripts::Vehicle* vehicle(int i) const;
    bool Ended() const;  // won or lost
    bool Won() const;
    // Nothing moves that a tap decision depends on: no vehicle under way, no boarding, no release, no
    // pending outcome check.
    bool Settled() const;

    // The level as the model sees it now, taken once the level has settled at the start.
    const Puzzle& puzzle() const { return puzzle_; }
    void BuildPuzzle();
    // The live state in the model's terms; false when the queue no longer matches the model's (a
    // recolouring), and the puzzle must be built again.
    bool Snapshot(State& out, int rescues) const;

    // The live level in a few lines: vehicles, slots, queue and outcome flags (for stuck runs).
    std::string Describe() const;

    // Taps through the main camera, as a player does; false when the object is not in front of it.
    bool Tap(engine::GameObject& object);
    // Taps the centre of an interface element on the screen; false when it is not shown.
    bool TapInterface(engine::GameObject& element);
    // One frame; its wall time is counted.
    void Step();
    void RunFor(double seconds);
    std::uint64_t steps() const { return steps_; }
    double stepSeconds() const { return stepSeconds_; }
    double maxStepSeconds() const { return maxStepSeconds_; }
    std::uint64_t stepsOver50us() const { return slowSteps_; }

private:
    std::unique_ptr<engine::Container> container_;
    std::unique_ptr<engine::World> world_;
    std::string error_;
    int level_ = 0;
    bool wasRemoteApplied_ = false;
    int previousLevelNum_ = 0;
    bool restoreTuning_ = false;
    std::vector<engine::Ref<Project::Vosk::Scripts::Vehicle>> vehicles_;
    std::vector<engine::Ref<Project::Vosk::Scripts::Garage>> garages_;
    int CarIndex(const Project::Vosk::Scripts::Vehicle* v) const;

    Puzzle puzzle_;
    std::vector<int> garageQueueLengths_;
    std::uint64_t steps_ = 0;
    double stepSeconds_ = 0.0;
    double maxStepSeconds_ = 0.0;
    std::uint64_t slowSteps_ = 0;
};

RunReport PlayLevel(const RunOptions& options);

// The levels are the level scenes (scenes/levelNN.json) that follow the loading scene in the build list;
// a developer scene after them is not one.
int LevelCount(engine::Assets& assets);

// The extra-slot offer, answered as a player would: its take-the-slot button (coins when the wallet has
// enough, else the advert) or its close button. True when the slot is being taken.
bool OfferIsOpen();
bool AnswerOffer(bool takeSlot);

}  // namespace sim
