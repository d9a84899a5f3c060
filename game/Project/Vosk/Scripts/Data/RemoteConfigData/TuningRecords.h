/*
 * Defines plain value structs, each with a schema that ties JSON names to members, and a built-in
 * JSON document for each struct. AllRemoteConfigs parses the built-in text first and later
 * replaces whole records from remote text of the same shape. A new tuning value therefore needs a
 * member, a matching Field line and an entry in the in-app document, all spelled alike.
 */
#pragma once
// The five tuning records, filled by member name from their JSON documents.

#include <vector>

#include "engine/data/JsonRecord.h"

namespace Project::Vosk::Scripts {

struct InterConfig {
    bool ArePartialInters = false;
    bool AreThereIntersAfterLevels = false;
    std::vector<int> LevelsToShowInter;
    // Fractions are allowed: InterstitialDelaySeconds turns 1.25 into 75 seconds and drops any
    // part of a second left over.
    double DelayBetweenInters = 0;  // minutes

    static void Describe(engine::RecordSchema<InterConfig>& s) {
        s.Field("ArePartialInters", &InterConfig::ArePartialInters);
        s.Field("AreThereIntersAfterLevels", &InterConfig::AreThereIntersAfterLevels);
        s.Field("LevelsToShowInter", &InterConfig::LevelsToShowInter);
        s.Field("DelayBetweenInters", &InterConfig::DelayBetweenInters);
    }
};

// Both lists are positional, with level 1 at index 0. AllRemoteConfigs::LevelValue does the shift
// and the bounds check, so removing an entry moves the values of the levels after it.
struct LevelsConfig {
    std::vector<int> RewardsBeforeLevelEnds;
    std::vector<int> LevelDifficulties;

    static void Describe(engine::RecordSchema<LevelsConfig>& s) {
        s.Field("RewardsBeforeLevelEnds", &LevelsConfig::RewardsBeforeLevelEnds);
        s.Field("LevelDifficulties", &LevelsConfig::LevelDifficulties);
    }
};

// Any document that parses is accepted here, since the range check in AllRemoteConfigs covers
// SpeedConfig alone.
struct PowerUpsConfig {
    int SortLevelGain = 0;
    int ShuffleLevelGain = 0;
    int SortPowersAtStart = 0;
    int ShufflePowersAtStart = 0;
    int MinStarsForRateUs = 0;
    int LevelNumForShowRateUs = 0;

    static void Describe(engine::RecordSchema<PowerUpsConfig>& s) {
        s.Field("SortLevelGain", &PowerUpsConfig::SortLevelGain);
        s.Field("ShuffleLevelGain", &PowerUpsConfig::ShuffleLevelGain);
        s.Field("SortPowersAtStart", &PowerUpsConfig::SortPowersAtStart);
        s.Field("ShufflePowersAtStart", &PowerUpsConfig::ShufflePowersAtStart);
        s.Field("MinStarsForRateUs", &PowerUpsConfig::MinStarsForRateUs);
        s.Field("LevelNumForShowRateUs", &PowerUpsConfig::LevelNumForShowRateUs);
    }
};

// The zero defaults lie below the minimum of 1 required of a remote document, so one that leaves
// either base unset is refused and the earlier record stays.
struct SpeedConfig {
    int StickmansSpeedBase = 0;
    int BusesSpeedBase = 0;

    static void Describe(engine::RecordSchema<SpeedConfig>& s) {
        s.Field("StickmansSpeedBase", &SpeedConfig::StickmansSpeedBase);
        s.Field("BusesSpeedBase", &SpeedConfig::BusesSpeedBase);
    }
};

// Read through AllRemoteConfigs::Currency, which yields 0 for a field when there is no holder or
// record, the same as the defaults here.
struct CurrencyConfig {
    int BalanceAtStart = 0;
    int WinRewardAmount = 0;
    int SortPowerUpCost = 0;
    int ShufflePowerUpCost = 0;
    int ParkingSlotCost = 0;

    static void Describe(engine::RecordSchema<CurrencyConfig>& s) {
        s.Field("BalanceAtStart", &CurrencyConfig::BalanceAtStart);
        s.Field("WinRewardAmount", &CurrencyConfig::WinRewardAmount);
        s.Field("SortPowerUpCost", &CurrencyConfig::SortPowerUpCost);
        s.Field("ShufflePowerUpCost", &CurrencyConfig::ShufflePowerUpCost);
        s.Field("ParkingSlotCost", &CurrencyConfig::ParkingSlotCost);
    }
};

// The in-app documents: the remote service's defaults and the records' values until a remote chain
// has completed.
namespace InAppConfigs {
// Malformed text here is not caught at build time; it shows up as a logged error when
// AllRemoteConfigs wakes. The delay of 0 means no cooldown.
inline constexpr const char* Inter =
    R"({"ArePartialInters":false,"AreThereIntersAfterLevels":false,"LevelsToShowInter":[1,2,5],"DelayBetweenInters":0})";
// The difficulty list has 15 entries: level 3 maps to 3 and level 15 to 1, while level 16 takes
// the caller's fallback. LevelValue consults these numbers only once Initialize has run and the
// remote level document was refused.
inline constexpr const char* Levels =
    R"({"RewardsBeforeLevelEnds":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],"LevelDifficulties":[1,5,3,5,5,3,5,3,4,4,2,4,5,5,1]})";
inline constexpr const char* PowerUps =
    R"({"SortLevelGain":3,"ShuffleLevelGain":4,"SortPowersAtStart":1,"ShufflePowersAtStart":1,"MinStarsForRateUs":4,"LevelNumForShowRateUs":4})";
// In-app text skips the minimum check applied to remote text, so edits must keep both bases at 1
// or more by hand.
inline constexpr const char* Speed = R"({"StickmansSpeedBase":3,"BusesSpeedBase":3})";
// WinRewardAmount is the figure GameService passes to the interface on a win, so 20 applies until
// a remote document replaces it.
inline constexpr const char* Currency =
    R"({"BalanceAtStart":0,"WinRewardAmount":20,"SortPowerUpCost":100,"ShufflePowerUpCost":90,"ParkingSlotCost":160})";
}  // namespace InAppConfigs

}  // namespace Project::Vosk::Scripts
