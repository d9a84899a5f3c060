#pragma once
// The puzzle of one level reduced to what decides it, for the solver to try tap orders on: which vehicles
// stand in the lot and what blocks each, the garages' queues, the parked vehicles with their free seats, the
// number of usable slots and the passengers' colours still to board.
//
// A step is one accepted tap played to the end: the vehicle leaves the lot, parks, the boarding chain runs
// and full vehicles leave. That is what the level does when the player waits for it to settle between
// taps, which is how the simulator plays.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

constexpr int kMaxCars = 64;  // one bit per vehicle

// What stays fixed for the whole level.
struct Puzzle {
    struct Car {
        int color = 0;
        int seats = 0;
        int garage = -1;           // the garage whose door it stands at or whose queue it waits in
        std::vector<int> blockers;  // vehicles whose presence in the lot stops its straight drive
        std::string name;
    };
    std::vector<Car> cars;
    // Each garage's hidden vehicles, released one at a time in this order.
    std::vector<std::vector<int>> garageQueues;
    // Colours of the passengers, head first (the queue as it was when the model was taken).
    std::vector<int> queue;
};

struct Parked {
    std::int8_t car = 0;
    std::int8_t color = 0;
    std::int8_t left = 0;  // free seats
    bool operator==(const Parked&) const = default;
};

constexpr int kMaxGarages = 8;
constexpr int kMaxParked = 16;

// Plain values, copied at every step of the search.
struct State {
    std::uint64_t present = 0;  // standing in the lot (garage door vehicles included)
    std::array<std::uint8_t, kMaxGarages> garageNext{};  // per garage: the next queue entry to be released
    // `parkedCount` of them, by colour and, within a colour, in order of arrival: boarding takes the first
    // vehicle of the head's colour, so only that order matters, and orders that differ otherwise are one state.
    std::array<Parked, kMaxParked> parked{};
    int parkedCount = 0;
    int slots = 0;    // active slots
    int locked = 0;   // locked slots still on offer
    int head = 0;     // index of the head passenger in Puzzle::queue
    int rescues = 0;  // extra slots taken near defeat

    bool operator==(const State& o) const;
    std::uint64_t Hash() const;
    void Park(Parked p);
    void Unpark(int index);
};

enum class StepResult { Playing, Won, NearDefeat };

constexpr int kColors = 8;

class Model {
public:
    explicit Model(Puzzle puzzle);

    const Puzzle& puzzle() const { return puzzle_; }
    int carCount() const { return static_cast<int>(puzzle_.cars.size()); }

    bool IsPresent(const State& s, int car) const { return (s.present >> car) & 1u; }
    bool IsBlocked(const State& s, int car) const { return (s.present & blockerMask_[static_cast<size_t>(car)]) != 0; }
    // The vehicles a tap would send out now, one bit each: present, unblocked, with a free slot to go to.
    std::uint64_t CandidateMask(const State& s) const;
    std::vector<int> Candidates(const State& s) const;
    bool HasFreeSlot(const State& s) const { return s.parkedCount < s.slots; }

    // Plays an accepted tap to the end; the vehicle must be one of Candidates(s).
    StepResult Tap(State& s, int car) const;
    // Near defeat with a locked slot left: take it (the offer's reward) and board again.
    StepResult Rescue(State& s) const;
    // Runs the boarding chain from the current head; used after a tap and after a rescue.
    void Board(State& s) const;
    StepResult Judge(const State& s) const;
    bool IsWon(const State& s) const { return s.head >= static_cast<int>(puzzle_.queue.size()); }

    // Per colour: how many passengers stand between the head and the first one of that colour whom no
    // parked seat of the colour already waits for; the queue's length when there is none.
    std::array<int, kColors> NeedDistances(const State& s) const;
    // Present vehicles that this one blocks (its leaving can free them).
    int BlocksCount(const State& s, int car) const;

private:
    Puzzle puzzle_;
    std::vector<std::uint64_t> blockerMask_;  // per car: the cars that stop it
    std::vector<std::uint64_t> blocksMask_;   // per car: the cars it stops
    std::vector<std::uint64_t> garageMask_;   // per garage: its cars
};

}  // namespace sim
