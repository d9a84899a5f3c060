#pragma once
// The holder of the five tuning records. Readers take a record at the moment of use:
//   AllRemoteConfigs::Instance->SpeedConfigValues->BusesSpeedBase
// A record is replaced as a whole, so a reader that keeps an earlier one keeps its values.

#include <memory>
#include <string>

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

    static void Describe(engine::TypeBuilder<AllRemoteConfigs>& t);

private:
    template <class T>
    void FillValues(const char* key, std::shared_ptr<const T>& record);
    void FillFromInApp();

    engine::Ref<Pelm::Scripts::Analytics::Services::RemoteConfig> _remoteConfig;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
};

}  // namespace Project::Vosk::Scripts
