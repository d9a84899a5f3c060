// The simulator's player spending power-ups on a real level scene through the screen's buttons: stored
// uses first, then one bought with coins and, once the wallet falls short, one bought by an advert; the
// saved values end where those payments put them. A locked power-up is given up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/sim/Simulator.h"

namespace sim_test {
namespace {

size_t TapsOn(const sim::RunReport& r, const std::string& target) {
    return static_cast<size_t>(std::count_if(r.tapLog.begin(), r.tapLog.end(), [&](const sim::TapEvent& t) { return t.target == target; }));
}

TEST(SimPowerUps, StoredUsesThenOneBoughtWithCoinsThenOneByAdvert) {
    for (int level : {1, 5, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        sim::RunOptions o;
        o.level = level;
        o.seed = 4;
        o.storedLevel = 6;  // both power-ups usable
        o.startCoins = 150;
        o.powerUps = {sim::PowerUpUse::Sort, sim::PowerUpUse::Shuffle, sim::PowerUpUse::Sort, sim::PowerUpUse::Shuffle};
        const sim::RunReport r = sim::PlayLevel(o);
        EXPECT_NE(r.outcome, sim::Outcome::Stuck) << r.note << "\n" << r.levelAtEnd;
        EXPECT_TRUE(r.invariantsHeld) << r.note;
        EXPECT_EQ(r.powerUpsUsed, 4);
        EXPECT_EQ(r.powerUpsBought, 2);
        EXPECT_EQ(r.powerUpsGivenUp, 0);
        EXPECT_EQ(TapsOn(r, "PowerUpCoins"), 1u);  // Sort's 100 coins
        EXPECT_EQ(TapsOn(r, "PowerUpAd"), 1u);     // 50 left: Shuffle's 90 by advert
        EXPECT_EQ(r.coinsAtEnd, 50);
        EXPECT_EQ(r.sortUsesAtEnd, 0);
        EXPECT_EQ(r.shuffleUsesAtEnd, 0);
    }
}

TEST(SimPowerUps, ALockedPowerUpIsGivenUpAndAGainLevelsWindowIsAnswered) {
    sim::RunOptions o;
    o.level = 2;
    o.powerUps = {sim::PowerUpUse::Sort};
    sim::RunReport r = sim::PlayLevel(o);  // stored level 1: locked
    EXPECT_NE(r.outcome, sim::Outcome::Stuck) << r.note;
    EXPECT_EQ(r.powerUpsUsed, 0);
    EXPECT_EQ(r.powerUpsGivenUp, 1);
    EXPECT_EQ(r.sortUsesAtEnd, 1);

    o.level = 3;
    o.storedLevel = 3;  // Sort's gain level: its window gives it, then it is used
    o.powerUps = {sim::PowerUpUse::Sort, sim::PowerUpUse::Shuffle};
    r = sim::PlayLevel(o);
    EXPECT_NE(r.outcome, sim::Outcome::Stuck) << r.note;
    EXPECT_EQ(TapsOn(r, "UnlockGet"), 1u);
    EXPECT_EQ(r.powerUpsUsed, 1);
    EXPECT_EQ(r.powerUpsGivenUp, 1);  // Shuffle is still locked there
    EXPECT_EQ(r.sortUsesAtEnd, 0);
    EXPECT_EQ(r.shuffleUsesAtEnd, 1);
}

}  // namespace
}  // namespace sim_test
