/*
 * Turns a level state into a tap order, by following the ordering rule once or by a depth-first
 * search. Both get their moves from Order, which tries each candidate tap on a copy of the state
 * and sorts the results. The recursive calls share the current path, the best order so far, the
 * node count and the states proved lost. Each search starts these afresh except the lost states,
 * which later decisions on the same solver reuse.
 */
#include "tools/sim/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>

namespace sim {
namespace {

struct Candidate {
    int car;
    StepResult result;
    int gain;    // passengers the tap boards at once
    int need;    // how soon its colour is wanted
    int blocks;  // vehicles it stands in front of
};

int Rank(StepResult r) {
    switch (r) {
        case StepResult::Won: return 0;
        case StepResult::Playing: return 1;
        case StepResult::NearDefeat: return 2;
    }
    return 3;
}

}  // namespace

// Fills the first n entries of out with car indices, best move first, and returns n; the entries
// after them are unset.
int Solver::Order(const State& s, std::array<int, kMaxCars>& out) const {
    std::array<Candidate, kMaxCars> list;
    int n = 0;
    const std::array<int, kColors> need = model_.NeedDistances(s);
    // Each set bit is a car index, and rest &= rest - 1 clears the lowest: a mask of 20 gives car
    // 2, then 16 gives car 4, then 0 ends the loop.
    for (std::uint64_t rest = model_.CandidateMask(s); rest; rest &= rest - 1) {
        const int car = std::countr_zero(rest);
        State child = s;
        const StepResult r = model_.Tap(child, car);
        const int color = model_.puzzle().cars[static_cast<size_t>(car)].color & (kColors - 1);
        list[static_cast<size_t>(n++)] = {car, r, child.head - s.head, need[static_cast<size_t>(color)], model_.BlocksCount(s, car)};
    }
    // Winning and boarding moves first; then the colour the queue asks for soonest; then the vehicle that
    // frees the most others.
    std::stable_sort(list.begin(), list.begin() + n, [](const Candidate& a, const Candidate& b) {
        // Gain and blocks are negated so that larger values sort first. Full ties keep ascending
        // car order, so the result is repeatable.
        return std::make_tuple(Rank(a.result), -a.gain, a.need, -a.blocks) <
               std::make_tuple(Rank(b.result), -b.gain, b.need, -b.blocks);
    });
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = list[static_cast<size_t>(i)].car;
    return n;
}

std::vector<int> Solver::Ordered(const State& s) const {
    std::array<int, kMaxCars> order;
    const int n = Order(s, order);
    return std::vector<int>(order.begin(), order.begin() + n);
}

// With 12 boarded in 5 steps on record, 12 in 4 replaces it and 12 in 5 does not. A rescue mark
// counts as a step.
void Solver::Consider(const State& s) {
    if (s.head > best_.head || (s.head == best_.head && path_.size() < best_.steps.size())) {
        best_.steps = path_;
        best_.head = s.head;
        best_.rescues = s.rescues;
    }
}

// On true the winning order is in best_; on false path_ is back at its length on entry, even after
// an abort.
bool Solver::Dfs(const State& s, int rescueLimit) {
    if (++nodes_ > options_.budget) {
        aborted_ = true;
        return false;
    }
    // The limit is part of the key because a state lost without an extra slot may still be won
    // with one.
    const std::uint64_t key = s.Hash() ^ (static_cast<std::uint64_t>(rescueLimit) * 0x9e3779b97f4a7c15ull);
    if (lost_.count(key)) return false;
    std::array<int, kMaxCars> order;
    const int n = Order(s, order);
    for (int i = 0; i < n; ++i) {
        const int car = order[static_cast<size_t>(i)];
        State child = s;
        StepResult r = model_.Tap(child, car);
        path_.push_back(car);
        size_t pushed = 1;
        if (r == StepResult::NearDefeat && child.rescues < rescueLimit && child.locked > 0) {
            path_.push_back(Plan::kRescue);
            ++pushed;
            r = model_.Rescue(child);
        }
        Consider(child);
        if (r == StepResult::Won) {
            best_.steps = path_;
            best_.head = child.head;
            best_.rescues = child.rescues;
            best_.wins = true;
            return true;
        }
        if (r == StepResult::Playing && Dfs(child, rescueLimit)) return true;
        path_.resize(path_.size() - pushed);
        // Must come before the insert below: a subtree cut short by the budget proves nothing
        // about this state.
        if (aborted_) return false;
    }
    lost_.insert(key);
    return false;
}

Plan Solver::Greedy(const State& start) const {
    Plan plan;
    State s = start;
    for (;;) {
        std::vector<int> order = Ordered(s);
        if (order.empty()) break;
        StepResult r = model_.Tap(s, order.front());
        plan.steps.push_back(order.front());
        if (r == StepResult::NearDefeat && s.rescues < options_.maxRescues && s.locked > 0) {
            plan.steps.push_back(Plan::kRescue);
            r = model_.Rescue(s);
        }
        if (r != StepResult::Playing) break;
    }
    plan.wins = model_.IsWon(s);
    plan.complete = true;
    plan.head = s.head;
    plan.rescues = s.rescues;
    return plan;
}

Plan Solver::Solve(const State& s) {
    nodes_ = 0;
    if (options_.kind == SolverKind::Greedy) return Greedy(s);
    aborted_ = false;
    best_ = Plan{};
    best_.head = s.head;
    best_.rescues = s.rescues;
    bool won = false;
    // Fewest extra slots first: an order that needs none is preferred to one that needs one.
    for (int extra = 0; extra <= options_.maxRescues && !won && !aborted_; ++extra) {
        path_.clear();
        won = Dfs(s, s.rescues + extra);
        // No pass allows more extra slots than are locked: with maxRescues 3 and one locked slot,
        // only the passes for 0 and 1 can run.
        if (extra >= s.locked) break;
    }
    // best_ starts at s.head with no steps, so an order that boards nobody is never recorded and
    // steps can still be empty here.
    if (!won && best_.steps.empty()) {
        // Every order loses at once: the player still has to tap something.
        std::vector<int> order = Ordered(s);
        if (!order.empty()) best_.steps.push_back(order.front());
    }
    Plan plan = best_;
    plan.wins = won;
    plan.complete = won || !aborted_;
    return plan;
}

}  // namespace sim
