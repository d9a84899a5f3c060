/*
 * Fills five tuning records in two passes. Awake parses the in-app documents, and Initialize later
 * replaces a record only when its remote text is present, parses and passes Usable, so a refused
 * document leaves the earlier record in place. The static readers reach the records through
 * Instance, and LevelValue also waits for IsRemoteApplied. Awake has to run before Initialize,
 * which dereferences the interstitial record.
 */
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"

#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/RemoteConfig.h"

namespace Project::Vosk::Scripts {
namespace {

// Values a record may not take even when its text parses, so that such a document counts as a failed
// parse: a speed base below 1 would make every move instant or backwards; a coin amount below zero
// would make a price pay the player, a reward take coins, or the first balance a debt.
template <class T>
bool Usable(const T&, std::string&) {
    return true;
}
bool Usable(const SpeedConfig& s, std::string& why) {
    if (s.StickmansSpeedBase >= 1 && s.BusesSpeedBase >= 1) return true;
    why = "speed bases must be at least 1";
    return false;
}
bool Usable(const CurrencyConfig& c, std::string& why) {
    std::string negative;
    // Collects each negative name before failing, so one log line reports them together:
    // SortPowerUpCost -5 and ParkingSlotCost -1 give "SortPowerUpCost, ParkingSlotCost".
    for (const auto& [name, value] : {std::pair<const char*, int>{"BalanceAtStart", c.BalanceAtStart},
                                      {"WinRewardAmount", c.WinRewardAmount},
                                      {"SortPowerUpCost", c.SortPowerUpCost},
                                      {"ShufflePowerUpCost", c.ShufflePowerUpCost},
                                      {"ParkingSlotCost", c.ParkingSlotCost}})
        if (value < 0) negative += (negative.empty() ? "" : ", ") + std::string(name);
    if (negative.empty()) return true;
    why = "coin amounts may not be below zero (" + negative + ")";
    return false;
}

template <class T>
std::shared_ptr<const T> ParseInApp(const char* text) {
    T record{};
    std::string error;
    if (!engine::ReadRecord(text, record, &error)) engine::Log::Error(std::string("in-app tuning document: ") + error);
    // Never null, even after a failed read: the error is logged and the record is handed over as
    // the attempt left it.
    return std::make_shared<const T>(std::move(record));
}

}  // namespace

void AllRemoteConfigs::Describe(engine::TypeBuilder<AllRemoteConfigs>& t) {
    t.Field("_remoteConfig", &AllRemoteConfigs::_remoteConfig).Construct(&AllRemoteConfigs::Construct);
}

void AllRemoteConfigs::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = adsService; }

void AllRemoteConfigs::Awake() {
    Instance = engine::RefTo(this);
    // The flag is static and outlives a component, so a new holder clears it and LevelValue
    // returns its callers' fallbacks until Initialize has run.
    IsRemoteApplied = false;
    FillFromInApp();
}

void AllRemoteConfigs::FillFromInApp() {
    InterConfigValues = ParseInApp<InterConfig>(InAppConfigs::Inter);
    LevelConfigValues = ParseInApp<LevelsConfig>(InAppConfigs::Levels);
    PowerUpsConfigValues = ParseInApp<PowerUpsConfig>(InAppConfigs::PowerUps);
    SpeedConfigValues = ParseInApp<SpeedConfig>(InAppConfigs::Speed);
    CurrencyConfigValues = ParseInApp<CurrencyConfig>(InAppConfigs::Currency);
}

int AllRemoteConfigs::InterstitialDelaySeconds(double minutes) {
    double seconds = minutes * 60.0;
    // NaN fails both range comparisons and would reach the cast, where its conversion to int is
    // undefined. 0.5 minutes gives 30, 0.99 gives 59 (59.4 cut), and -1 gives 0.
    if (std::isnan(seconds) || seconds <= 0.0) return 0;
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(seconds);  // toward zero
}

int AllRemoteConfigs::LevelValue(const std::vector<int> LevelsConfig::*list, int level, int fallback, const char* what) {
    if (!IsRemoteApplied) return fallback;
    int value = fallback;
    auto* configs = Instance.get();
    if (const LevelsConfig* levels = configs ? configs->LevelConfigValues.get() : nullptr) {
        const std::vector<int>& values = levels->*list;
        // Levels count from 1 and the list from 0: with three entries, level 3 reads index 2,
        // while levels 0 and 4 keep the fallback.
        if (level >= 1 && level <= static_cast<int>(values.size())) value = values[static_cast<size_t>(level - 1)];
    }
    engine::Log::Info("Level " + std::to_string(level) + " " + what + " is " + std::to_string(value));
    return value;
}

template <class T>
void AllRemoteConfigs::FillValues(const char* key, std::shared_ptr<const T>& record) {
    std::string text = _remoteConfig ? _remoteConfig->GetValue(key) : std::string();
    T fresh{};
    std::string error;
    if (text.empty()) error = "no value";
    else if (engine::ReadRecord(text, fresh, &error) && Usable(fresh, error)) {
        record = std::make_shared<const T>(std::move(fresh));
        return;
    }
    engine::Log::Error(std::string("Remote config \"") + key + "\" not applied: " + error);
}

void AllRemoteConfigs::Initialize() {
    Instance = engine::RefTo(this);
    FillValues(InterConfigKey, InterConfigValues);
    // Runs whether or not the remote record was accepted; after a refusal the service gets the
    // delay of the record that was kept.
    if (auto ads = _adsService.get()) ads->SetInterstitialDelay(InterstitialDelaySeconds(InterConfigValues->DelayBetweenInters));
    FillValues(LevelConfigKey, LevelConfigValues);
    FillValues(PowerUpsConfigKey, PowerUpsConfigValues);
    FillValues(SpeedConfigKey, SpeedConfigValues);
    FillValues(CurrencyConfigKey, CurrencyConfigValues);
    // Set even when some documents were refused; LevelValue then reads whichever level lists are
    // in place.
    IsRemoteApplied = true;
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::AllRemoteConfigs, AllRemoteConfigs);
