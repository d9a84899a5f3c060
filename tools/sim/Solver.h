#pragma once
// Chooses tap orders on the level's model. The greedy player takes the move the ordering rule likes best;
// the search tries tap orders depth first in that order, remembers the states it has proved lost, and stops
// at the first order that wins (or, out of budget, keeps the order that boarded the most passengers).

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "tools/sim/Model.h"

namespace sim {

enum class SolverKind { Greedy, Search };

// A tap order. kRescue marks the moment the order expects near defeat and takes the extra slot.
struct Plan {
    static constexpr int kRescue = -1;
    std::vector<int> steps;
    bool wins = false;
    bool complete = false;  // the search ran to its end: an order that does not win proves none does
    int head = 0;           // passengers boarded at the end of the order
    int rescues = 0;
};

class Solver {
public:
    struct Options {
        SolverKind kind = SolverKind::Search;
        std::uint64_t budget = 200000;  // search nodes per Solve
        int maxRescues = 0;             // extra slots an order may take near defeat
    };

    Solver(const Model& model, Options options) : model_(model), options_(options) {}

    Plan Solve(const State& state);
    // The candidates of a state in the order the solver tries them.
    std::vector<int> Ordered(const State& state) const;

    std::uint64_t nodes() const { return nodes_; }  // in the last Solve

private:
    int Order(const State& state, std::array<int, kMaxCars>& out) const;
    bool Dfs(const State& state, int rescueLimit);
    void Consider(const State& state);
    Plan Greedy(const State& state) const;

    const Model& model_;
    Options options_;
    std::unordered_set<std::uint64_t> lost_;
    std::vector<int> path_;
    Plan best_;
    std::uint64_t nodes_ = 0;
    bool aborted_ = false;
};

}  // namespace sim
