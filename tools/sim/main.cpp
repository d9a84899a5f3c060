// vosk-sim: plays level scenes headless with a solver and prints how they end.
//
//   vosk-sim --level 3 --seed 7                  one run
//   vosk-sim --level 1-16 --seed 1 --runs 100    win rates, one table row per level
//   vosk-sim --soak 1000 --seed 1                random levels, random players: every run must end

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/Assets.h"
#include "tools/sim/Simulator.h"

namespace {

// Turns command-line flags into run options, plays levels with them through sim::PlayLevel and
// prints how they ended. Parse comes first: it checks the flags, counts the levels in the assets
// and, on bad input, yields no arguments, which ends the program with status 2. Control then goes
// one of three ways: print the level count, hand over to Soak, or play a range of levels with
// consecutive seeds. Both ways of playing copy the parsed options for each run and feed the report
// to a Tally, whose stuck and invariant counts decide the exit status; a lost level is an ordinary
// result.
const char* kHelp =
    "usage: vosk-sim [options]\n"
    "  --level N|A-B        level to play, or a range (default 1)\n"
    "  --seed S             seed of the first run; run k uses S + k (default 1)\n"
    "  --runs K             runs per level (default 1)\n"
    "  --frame-seconds F    the deterministic clock's frame (default 1/150)\n"
    "  --solver greedy|search   the player's way of choosing taps (default search)\n"
    "  --budget N           search nodes per decision (default 200000)\n"
    "  --rescue             near defeat, take the locked slot the offer shows instead of closing it\n"
    "  --noise P            chance per decision of a random tap instead of the solver's (default 0)\n"
    "  --random             a random tapper instead of the solver\n"
    "  --designer-tuning    the levels' own values instead of the in-app tuning lists\n"
    "  --power-ups LIST     power-ups the solver uses in this order, comma-separated sort and shuffle: a stored\n"
    "                       use, else one bought with coins when the wallet covers it, else by an advert\n"
    "  --stored-level N     the stored level counter before the level starts (default 1: both power-ups locked)\n"
    "  --coins N            the wallet before the level starts\n"
    "  --assets DIR         read scenes and templates from DIR instead of the game's assets\n"
    "  --max-seconds T      a run that has not ended after T simulated seconds is stuck (default 900)\n"
    "  --soak K             K runs of random levels and seeds with random and noisy players\n"
    "  --taps               print every tap of each run\n"
    "  --quiet              only the summary\n"
    "  --levels             print how many levels there are, and stop\n"
    "  --help               this text\n"
    "Exit status: 0, 1 when a run got stuck or broke an invariant, 2 for a bad flag.\n";

// `run` is a template copied for each run. The plain mode replaces its level and seed; a soak also
// replaces player, solver, noise, rescue and budget, so the flags for those, like --level and
// --runs, do nothing there.
struct Args {
    int firstLevel = 1, lastLevel = 1;
    int levels = 0;  // how many the game has; 0 when its build list cannot be read
    std::uint64_t seed = 1;
    int runs = 1;
    int soak = 0;
    bool countLevels = false;
    bool taps = false;
    bool quiet = false;
    sim::RunOptions run;
};

// Accepts the text only when from_chars consumed all of it: "12x" stops at the x, so p differs
// from end and the result is false, though `out` already holds 12. Empty text, leading spaces, a
// plus sign and numbers too large for T are refused too, as is a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// stod throws when there is no number or it does not fit a double; the catch turns both into
// false. Trailing characters fail the length test. "nan" and "inf" do parse, so range checks are
// left to the callers.
bool ParseFloat(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// The Assets object lives only for the count; runs get the root as a string in their options. The
// call below needs its sim:: prefix, since the bare name means this function.
int LevelCount(const std::string& assetRoot) {
    engine::Assets assets(assetRoot.empty() ? engine::DefaultAssetRoot() : std::filesystem::path(assetRoot));
    return sim::LevelCount(assets);
}

// Reads the flags from left to right and stops at the first one it rejects. A repeated flag with a
// value replaces the earlier value. The level range is compared with the assets only after the
// loop, so --assets may come before or after --level.
std::optional<Args> Parse(int argc, char** argv, std::string& error) {
    Args a;
    std::string levelText;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument whatever it looks like: "--seed --quiet" reads "--quiet" as the
        // seed and is then refused as a bad value. Advancing i here keeps the loop from treating
        // the value as a flag; `flag` still refers to the flag itself, because it is bound to the
        // element and not to the index.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        auto bad = [&] {
            error = "bad value for " + flag + ": " + v;
            return std::nullopt;
        };
        // Ends the process from inside the loop, so flags after --help are not checked, while a
        // bad one before it is still reported.
        if (flag == "--help") {
            std::fputs(kHelp, stdout);
            std::exit(0);
        } else if (flag == "--level") {
            if (!value(v)) return std::nullopt;
            levelText = v;
            // Splits at the first dash: "3-7" gives 3 and 7. "-5" and "5-" leave one side empty,
            // which ParseNumber refuses, and "7-3" fails the order check below.
            const size_t dash = v.find('-');
            if (dash == std::string::npos) {
                if (!ParseNumber(v, a.firstLevel)) return bad();
                a.lastLevel = a.firstLevel;
            } else if (!ParseNumber(v.substr(0, dash), a.firstLevel) || !ParseNumber(v.substr(dash + 1), a.lastLevel)) {
                return bad();
            }
            if (a.firstLevel < 1 || a.firstLevel > a.lastLevel) return bad();
        } else if (flag == "--seed") {
            // When the value is missing, v is still empty and value() has already written its
            // message; returning nullopt directly keeps bad() from overwriting it. The other
            // numeric flags follow the same pattern.
            if (!value(v) || !ParseNumber(v, a.seed)) return v.empty() ? std::nullopt : bad();
        } else if (flag == "--runs") {
            if (!value(v) || !ParseNumber(v, a.runs) || a.runs < 1) return v.empty() ? std::nullopt : bad();
        } else if (flag == "--soak") {
            if (!value(v) || !ParseNumber(v, a.soak) || a.soak < 1) return v.empty() ? std::nullopt : bad();
        } else if (flag == "--frame-seconds") {
            double f = 0;
            // The range test is negated as a whole so that NaN fails it: NaN compares false with
            // both bounds, whereas `f <= 0.0 || f > 0.1` would let it through. --noise and
            // --max-seconds are written this way for the same reason.
            if (!value(v) || !ParseFloat(v, f) || !(f > 0.0 && f <= 0.1)) return v.empty() ? std::nullopt : bad();
            a.run.frameSeconds = static_cast<float>(f);
        } else if (flag == "--solver") {
            if (!value(v)) return std::nullopt;
            if (v == "greedy") a.run.solver = sim::SolverKind::Greedy;
            else if (v == "search") a.run.solver = sim::SolverKind::Search;
            else return bad();
        } else if (flag == "--budget") {
            if (!value(v) || !ParseNumber(v, a.run.budget) || a.run.budget < 1) return v.empty() ? std::nullopt : bad();
        } else if (flag == "--noise") {
            if (!value(v) || !ParseFloat(v, a.run.noise) || !(a.run.noise >= 0.0 && a.run.noise <= 1.0))
                return v.empty() ? std::nullopt : bad();
        } else if (flag == "--max-seconds") {
            if (!value(v) || !ParseFloat(v, a.run.maxSimSeconds) || !(a.run.maxSimSeconds > 0.0))
                return v.empty() ? std::nullopt : bad();
        } else if (flag == "--rescue") {
            a.run.rescue = true;
        } else if (flag == "--random") {
            a.run.player = sim::PlayerKind::Random;
        } else if (flag == "--power-ups") {
            if (!value(v)) return std::nullopt;
            a.run.powerUps.clear();
            // For "sort,shuffle" (12 characters) the names start at 0 and 5; the last search finds
            // no comma, min turns npos into 12, and start becomes 13, which ends the loop. The
            // `<=` gives "sort," a second, empty name, which is refused. A name may be repeated to
            // ask for several uses.
            for (size_t start = 0; start <= v.size();) {
                const size_t comma = std::min(v.find(',', start), v.size());
                const std::string name = v.substr(start, comma - start);
                if (name == "sort") a.run.powerUps.push_back(sim::PowerUpUse::Sort);
                else if (name == "shuffle") a.run.powerUps.push_back(sim::PowerUpUse::Shuffle);
                else return bad();
                start = comma + 1;
            }
        } else if (flag == "--stored-level") {
            // 0 is refused because RunOptions uses it to mean that the stored counter stays at its
            // default.
            if (!value(v) || !ParseNumber(v, a.run.storedLevel) || a.run.storedLevel < 1) return v.empty() ? std::nullopt : bad();
        } else if (flag == "--coins") {
            // 0 is a real wallet here; only negative values are refused, as they mean "leave the
            // default" in RunOptions.
            if (!value(v) || !ParseNumber(v, a.run.startCoins) || a.run.startCoins < 0) return v.empty() ? std::nullopt : bad();
        } else if (flag == "--designer-tuning") {
            a.run.inAppTuning = false;
        } else if (flag == "--assets") {
            if (!value(a.run.assetRoot)) return std::nullopt;
        } else if (flag == "--taps") {
            a.taps = true;
        } else if (flag == "--quiet") {
            a.quiet = true;
        } else if (flag == "--levels") {
            a.countLevels = true;
        } else {
            error = "unknown flag " + flag + " (see --help)";
            return std::nullopt;
        }
    }
    // Checked once --assets is known; a build list that cannot be read is the session's to report.
    const int levels = LevelCount(a.run.assetRoot);
    // Checking the upper end is enough, since firstLevel is at most lastLevel. Without --level the
    // range is 1 to 1 and cannot fail here, so levelText is filled whenever the message is built.
    if (levels >= 1 && a.lastLevel > levels) {
        error = "bad value for --level: " + levelText;
        return std::nullopt;
    }
    a.levels = std::max(0, levels);
    return a;
}

// Optional parts appear only when they have something to say, so a plain run stays on one line.
// Level and seed come first because they are what a repeat of the run needs, along with the same
// flags.
void PrintRun(const sim::RunOptions& o, const sim::RunReport& r, bool taps) {
    std::printf("level %d seed %llu: %s%s, %d taps (%d lurches), %.2f s simulated, %.3f s wall", o.level,
                static_cast<unsigned long long>(o.seed), sim::ToString(r.outcome), r.rescues ? " (rescued)" : "",
                r.taps, r.lurches, r.simSeconds, r.wallSeconds);
    if (r.rescues) std::printf(", %d extra slots", r.rescues);
    if (r.replans) std::printf(", %d replans", r.replans);
    if (r.searchNodes) std::printf(", %llu search nodes", static_cast<unsigned long long>(r.searchNodes));
    if (!o.powerUps.empty())
        std::printf(", %d power-ups used (%d bought, %d given up), %d coins, %d Sort and %d Shuffle stored", r.powerUpsUsed,
                    r.powerUpsBought, r.powerUpsGivenUp, r.coinsAtEnd, r.sortUsesAtEnd, r.shuffleUsesAtEnd);
    if (!r.note.empty()) std::printf(" [%s]", r.note.c_str());
    std::printf("\n");
    if (!r.levelAtEnd.empty()) std::printf("%s", r.levelAtEnd.c_str());
    if (taps)
        for (const sim::TapEvent& t : r.tapLog) std::printf("  %8.3f  %s\n", t.time, t.target.c_str());
}

// `wins` leaves out rescued wins, so all wins are wins + rescued. `winnable` and `lost` count what
// the first search proved, not how runs ended; endings are in the other counters. A run can count
// as won and broken at once.
struct Tally {
    int runs = 0, wins = 0, rescued = 0, defeats = 0, stuck = 0, broken = 0, winnable = 0, lost = 0;
    double taps = 0, sim = 0, wall = 0, longest = 0;
    void Add(const sim::RunReport& r) {
        ++runs;
        longest = std::max(longest, r.simSeconds);
        if (r.outcome == sim::Outcome::Win) (r.rescues ? rescued : wins)++;
        if (r.outcome == sim::Outcome::Defeat) ++defeats;
        if (r.outcome == sim::Outcome::Stuck) ++stuck;
        if (!r.invariantsHeld) ++broken;
        winnable += r.provedWinnable;
        lost += r.provedLost;
        taps += r.taps;
        sim += r.simSeconds;
        wall += r.wallSeconds;
    }
    bool failed() const { return stuck > 0 || broken > 0; }
};

// One generator seeded with --seed makes every choice, so the same seed repeats the same series
// with the same standard library. The order of the draws (level, seed, player, rescue) is part of
// that: adding or moving one changes the runs that follow.
int Soak(const Args& a) {
    std::mt19937_64 pick(a.seed);
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < a.soak; ++k) {
        sim::RunOptions o = a.run;
        // The max keeps the range valid when the level count is 0; level 1 is then tried.
        o.level = std::uniform_int_distribution<int>(1, std::max(1, a.levels))(pick);
        o.seed = pick();
        // 0 is the random tapper, 1 the search with a 0.3 chance of a random tap, 2 the greedy
        // solver without noise.
        const int player = std::uniform_int_distribution<int>(0, 2)(pick);
        o.player = player == 0 ? sim::PlayerKind::Random : sim::PlayerKind::Solver;
        o.noise = player == 1 ? 0.3 : 0.0;
        o.solver = player == 2 ? sim::SolverKind::Greedy : sim::SolverKind::Search;
        o.rescue = std::uniform_int_distribution<int>(0, 1)(pick) == 1;
        o.budget = 20000;
        const sim::RunReport r = sim::PlayLevel(o);
        tally.Add(r);
        // A defeat is not a failure. Failed runs are printed with their taps even under --quiet;
        // others only with --taps.
        const bool bad = r.outcome == sim::Outcome::Stuck || !r.invariantsHeld;
        if (bad || (!a.quiet && a.taps)) {
            std::printf("%s", bad ? "FAILED " : "");
            std::printf("run %d (%s%s): ", k + 1, o.player == sim::PlayerKind::Random ? "random" : "solver",
                        o.noise > 0 ? " with noise" : "");
            PrintRun(o, r, a.taps || bad);
        }
        // The flush makes progress visible during a long soak when stdout is a pipe or file and
        // would otherwise be buffered.
        if (!a.quiet && (k + 1) % 100 == 0) {
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("soak: %d runs, %.0f s wall\n", k + 1, wall);
            std::fflush(stdout);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %d levels, %d won (%d rescued), %d lost, %d stuck, %d broke an invariant; %.0f s simulated (the longest "
                "level %.0f s), %.1f s wall\n",
                tally.runs, tally.wins + tally.rescued, tally.rescued, tally.defeats, tally.stuck, tally.broken, tally.sim,
                tally.longest, wall);
    return tally.failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto args = Parse(argc, argv, error);
    if (!args) {
        std::fprintf(stderr, "vosk-sim: %s\n", error.c_str());
        return 2;
    }
    // Tested before the soak, so --levels wins when both are given; it prints 0 when the build
    // list cannot be read.
    if (args->countLevels) {
        std::printf("%d\n", args->levels);
        return 0;
    }
    if (args->soak > 0) return Soak(*args);

    bool failed = false;
    std::vector<std::pair<int, Tally>> rows;
    for (int level = args->firstLevel; level <= args->lastLevel; ++level) {
        Tally tally;
        for (int k = 0; k < args->runs; ++k) {
            sim::RunOptions o = args->run;
            o.level = level;
            // Each level uses the same seeds: --seed 7 --runs 3 plays 7, 8 and 9. Run k of a batch
            // can be repeated alone by passing its printed seed.
            o.seed = args->seed + static_cast<std::uint64_t>(k);
            const sim::RunReport r = sim::PlayLevel(o);
            // No frame and no tap means the level never got going, so the note goes to stderr and
            // the whole batch stops with status 2, without a table. A soak counts such a run as
            // stuck instead and ends with status 1.
            if (r.outcome == sim::Outcome::Stuck && r.taps == 0 && r.frames == 0) {
                std::fprintf(stderr, "vosk-sim: %s\n", r.note.c_str());
                return 2;
            }
            tally.Add(r);
            if (!args->quiet || r.outcome == sim::Outcome::Stuck || !r.invariantsHeld) PrintRun(o, r, args->taps);
        }
        failed = failed || tally.failed();
        rows.emplace_back(level, tally);
    }
    // A single run has already been described by its own line, so the table is left out. Under
    // --quiet a single run that ends normally therefore prints nothing.
    if (args->runs > 1 || rows.size() > 1) {
        std::printf("| level | runs | won | won rescued | lost | stuck | proved winnable | proved lost | taps | sim s | wall s | sim s / wall s |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
        // Taps and simulated seconds are means per run, wall time is the level's total, and the
        // last column divides total by total. The percentage leaves out rescued wins: 40 wins and
        // 10 rescued in 100 runs show as 40 % and 10. Parse demands at least one run, so t.runs is
        // not zero.
        for (auto& [level, t] : rows)
            std::printf("| %d | %d | %d (%.0f %%) | %d | %d | %d | %d | %d | %.1f | %.1f | %.2f | %.0f |\n", level, t.runs, t.wins,
                        100.0 * t.wins / t.runs, t.rescued, t.defeats, t.stuck, t.winnable, t.lost, t.taps / t.runs,
                        t.sim / t.runs, t.wall, t.wall > 0 ? t.sim / t.wall : 0.0);
    }
    return failed ? 1 : 0;
}
