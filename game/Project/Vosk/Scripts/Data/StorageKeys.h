#pragma once
// The keys of the player's saved values. Every value is an integer; a flag is 0 or 1.

namespace Project::Vosk::Scripts {

struct StorageKeys {
    static constexpr const char* LevelProgress = "LVLPRGRS";  // default 1
    static constexpr const char* GiftClaimed = "claim";        // default 0
    static constexpr const char* IsFirstLaunch = "IsFirstLaunch";  // default 1
    static constexpr const char* TotalCoins = "TotalCoins";        // default BalanceAtStart
    static constexpr const char* SortPowerUpAmount = "SortPowerUpAmount";
    static constexpr const char* ShufflePowerUpAmount = "ShufflePowerUpAmount";
    static constexpr const char* IsSortPowerGained = "IsSortPowerGained";
    static constexpr const char* IsShufflePowerGained = "IsShufflePowerGained";
    static constexpr const char* IsVibrationActive = "IsVibrationActive";  // default 1
    static constexpr const char* IsBackSoundActive = "IsBackSoundActive";  // default 1
    static constexpr const char* IsSoundsActive = "IsSoundsActive";        // default 1
};

}  // namespace Project::Vosk::Scripts
