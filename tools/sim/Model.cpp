/*
 * Plays a puzzle of cars, garages and a colour queue as plain state changes: the Model keeps the
 * fixed puzzle and bit masks built from it, while everything that changes lives in the State
 * passed in. A tap takes a car off the field, may bring out the next one from its garage, parks
 * it, boards the queue and then judges the result. CandidateMask tells which cars may be tapped,
 * and Tap itself does not check this. Equality and Hash let states be compared and stored.
 */
#include "tools/sim/Model.h"

#include <algorithm>
#include <bit>

namespace sim {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Cars are bits of one 64-bit word, so an index must lie in 0 to 63.
std::uint64_t Bit(int car) { return std::uint64_t{1} << car; }

}  // namespace

bool State::operator==(const State& o) const {
    if (present != o.present || garageNext != o.garageNext || parkedCount != o.parkedCount || slots != o.slots ||
        locked != o.locked || head != o.head || rescues != o.rescues)
        return false;
    // Entries past parkedCount are leftovers from Unpark and must not count.
    return std::equal(parked.begin(), parked.begin() + parkedCount, o.parked.begin());
}

// Keeps the list sorted by colour, equal colours in order of arrival: adding 2 to colours 1, 2, 3
// gives 1, 2, 2, 3 with the new one third. The caller ensures there is room.
void State::Park(Parked p) {
    int at = parkedCount;
    while (at > 0 && parked[static_cast<size_t>(at - 1)].color > p.color) {
        parked[static_cast<size_t>(at)] = parked[static_cast<size_t>(at - 1)];
        --at;
    }
    parked[static_cast<size_t>(at)] = p;
    ++parkedCount;
}

void State::Unpark(int index) {
    for (int i = index; i + 1 < parkedCount; ++i) parked[static_cast<size_t>(i)] = parked[static_cast<size_t>(i + 1)];
    --parkedCount;
}

std::uint64_t State::Hash() const {
    std::uint64_t h = Mix(0, present);
    for (auto g : garageNext) h = Mix(h, g);
    for (int i = 0; i < parkedCount; ++i) {
        const Parked& p = parked[static_cast<size_t>(i)];
        // The casts to unsigned bytes stop a negative value from spreading its sign over the
        // higher bits.
        h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint8_t>(p.car)) << 8 | static_cast<std::uint8_t>(p.left));
    }
    h = Mix(h, static_cast<std::uint64_t>(slots) << 32 | static_cast<std::uint32_t>(head));
    return Mix(h, static_cast<std::uint64_t>(locked) << 16 | static_cast<std::uint64_t>(rescues));
}

Model::Model(Puzzle puzzle) : puzzle_(std::move(puzzle)) {
    const size_t n = puzzle_.cars.size();
    blockerMask_.assign(n, 0);
    blocksMask_.assign(n, 0);
    garageMask_.assign(puzzle_.garageQueues.size(), 0);
    for (size_t c = 0; c < n; ++c) {
        for (int b : puzzle_.cars[c].blockers) {
            // Both directions are stored: if car 2 has blockers 0 and 1, its blockerMask_ is 3,
            // and blocksMask_ of 0 and of 1 gains bit 2.
            blockerMask_[c] |= Bit(b);
            blocksMask_[static_cast<size_t>(b)] |= Bit(static_cast<int>(c));
        }
        const int g = puzzle_.cars[c].garage;
        if (g >= 0 && g < static_cast<int>(garageMask_.size())) garageMask_[static_cast<size_t>(g)] |= Bit(static_cast<int>(c));
    }
}

std::uint64_t Model::CandidateMask(const State& s) const {
    if (!HasFreeSlot(s)) return 0;
    std::uint64_t out = 0;
    // Each pass clears the lowest set bit, so cars come in ascending order.
    for (std::uint64_t rest = s.present; rest; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        if (!(s.present & blockerMask_[static_cast<size_t>(c)])) out |= Bit(c);
    }
    return out;
}

std::vector<int> Model::Candidates(const State& s) const {
    std::vector<int> out;
    for (std::uint64_t rest = CandidateMask(s); rest; rest &= rest - 1) out.push_back(std::countr_zero(rest));
    return out;
}

// Boards strictly from the head and stops at the first colour without a seat, even if later ones
// would fit. Of several matches the earliest parked fills first.
void Model::Board(State& s) const {
    const int total = static_cast<int>(puzzle_.queue.size());
    while (s.head < total) {
        const int color = puzzle_.queue[static_cast<size_t>(s.head)];
        int match = -1;
        for (int i = 0; i < s.parkedCount; ++i) {
            const Parked& p = s.parked[static_cast<size_t>(i)];
            if (p.left > 0 && p.color == color) {
                match = i;
                break;
            }
        }
        if (match < 0) break;
        ++s.head;
        if (--s.parked[static_cast<size_t>(match)].left == 0) s.Unpark(match);  // full: it leaves, its slot is free
    }
}

StepResult Model::Judge(const State& s) const {
    if (IsWon(s)) return StepResult::Won;
    // The chain has stopped: with every slot holding a vehicle, none of them is of the head's colour.
    if (s.parkedCount >= s.slots) return StepResult::NearDefeat;
    return StepResult::Playing;
}

StepResult Model::Tap(State& s, int car) const {
    const Puzzle::Car& c = puzzle_.cars[static_cast<size_t>(car)];
    // Cleared before the garage check, or the tapped car would itself count as standing at the
    // door.
    s.present &= ~Bit(car);
    if (c.garage >= 0) {
        // The garage releases its next vehicle once nobody of its own stands at the door.
        const bool doorTaken = (s.present & garageMask_[static_cast<size_t>(c.garage)]) != 0;
        auto& next = s.garageNext[static_cast<size_t>(c.garage)];
        const auto& queue = puzzle_.garageQueues[static_cast<size_t>(c.garage)];
        if (!doorTaken && next < queue.size()) s.present |= Bit(queue[next++]);
    }
    s.Park(Parked{static_cast<std::int8_t>(car), static_cast<std::int8_t>(c.color), static_cast<std::int8_t>(c.seats)});
    Board(s);
    return Judge(s);
}

StepResult Model::Rescue(State& s) const {
    if (s.locked <= 0) return Judge(s);
    --s.locked;
    ++s.slots;
    ++s.rescues;
    Board(s);
    return Judge(s);
}

// Counts only direct blocking, and only cars now on the field.
int Model::BlocksCount(const State& s, int car) const {
    return std::popcount(s.present & blocksMask_[static_cast<size_t>(car)]);
}

// For each colour, the distance from the head to the first passenger the parked seats cannot take.
// With two red seats left and red, red, blue, red waiting, blue gets 2 and red 3; a colour with no
// such passenger keeps the full queue length.
std::array<int, kColors> Model::NeedDistances(const State& s) const {
    std::array<int, kColors> waiting{}, need;
    const int total = static_cast<int>(puzzle_.queue.size());
    need.fill(total);
    for (int i = 0; i < s.parkedCount; ++i) {
        const Parked& p = s.parked[static_cast<size_t>(i)];
        waiting[static_cast<size_t>(puzzle_.cars[static_cast<size_t>(p.car)].color & (kColors - 1))] += p.left;
    }
    int open = kColors;
    for (int i = s.head; i < total && open > 0; ++i) {
        const size_t color = static_cast<size_t>(puzzle_.queue[static_cast<size_t>(i)] & (kColors - 1));
        if (need[color] != total) continue;
        if (waiting[color] > 0) {
            --waiting[color];
            continue;
        }
        need[color] = i - s.head;
        --open;
    }
    return need;
}

}  // namespace sim
