#pragma once
// The holder of the five tuning records. Readers take a record at the moment of use:
//   AllRemoteConfigs::Instance->SpeedConfigValues->BusesSpeedBase
// A record is replaced as a whole, so a reader that keeps an earlier one keeps its values.
// Gameplay reads one value through the null-safe statics below, e.g.
//   AllRemoteConfigs::Currency(&CurrencyConfig::WinRewardAmount)

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/TuningRecords.h"

namespace Project::Pelm::Scripts::Analytics::Services {
class RemoteConfig;
}

namespace Project::Vosk::Scripts {

class AllRemoteConfigs : public engine::Component {
public:
    static inline engine::Ref<AllRemoteConfigs> Instance;
    // False until a completed remote chain has run Initialize; then true for the rest of the run.
    static inline bool IsRemoteApplied = false;

    static constexpr const char* InterConfigKey = "interstitial_settings";
    static constexpr const char* LevelConfigKey = "levels_settings";
    static constexpr const char* PowerUpsConfigKey = "powerUps_settings";
    static constexpr const char* SpeedConfigKey = "speed_settings";
    static constexpr const char* CurrencyConfigKey = "currency_settings";

    std::shared_ptr<const InterConfig> InterConfigValues;
    std::shared_ptr<const LevelsConfig> LevelConfigValues;
    std::shared_ptr<const PowerUpsConfig> PowerUpsConfigValues;
    std::shared_ptr<const SpeedConfig> SpeedConfigValues;
    std::shared_ptr<const CurrencyConfig> CurrencyConfigValues;

    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);
    // Fills the records from the remote service's active values (the remote chains' completions).
    void Initialize();

    void Awake() override;

    // DelayBetweenInters (minutes) as whole seconds of cooldown, clamped to what an int holds.
    static int InterstitialDelaySeconds(double minutes);

    // One value of a record, or the field type's zero when there is no holder or no record yet.
    template <class R, class F>
    static F Read(std::shared_ptr<const R> AllRemoteConfigs::*record, F R::*field) {
        auto* configs = Instance.get();
        const R* values = configs ? (configs->*record).get() : nullptr;
        return values ? values->*field : F{};
    }
    static int Currency(int CurrencyConfig::*field) { return Read(&AllRemoteConfigs::CurrencyConfigValues, field); }
    static int Speed(int SpeedConfig::*field) { return Read(&AllRemoteConfigs::SpeedConfigValues, field); }
    // Level `level`'s entry of a per-level list, logged as "Level <level> <what> is <value>". Until a remote
    // chain has applied, the fallback, unlogged: the scene's own value stands. A level past the list's end
    // takes the fallback too.
    static int LevelValue(const std::vector<int> LevelsConfig::*list, int level, int fallback, const char* what);

    static void Describe(engine::TypeBuilder<AllRemoteConfigs>& t);

private:
    template <class T>
    void FillValues(const char* key, std::shared_ptr<const T>& record);
    void FillFromInApp();

    engine::Ref<Pelm::Scripts::Analytics::Services::RemoteConfig> _remoteConfig;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
};

}  // namespace Project::Vosk::Scripts
