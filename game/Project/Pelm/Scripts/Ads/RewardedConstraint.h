#pragma once
// A rewarded-advert gate: something in the scene that opens after one or several watched rewarded
// adverts. The gate's button calls WatchAd; the scene wires what happens when an advert is or is not
// available, when the gate is passed (also, optionally, at creation when it was passed in an earlier
// run) and when a request brings no reward. With neededViews above 1 a RewardedViewsConstraint on the
// same object counts the views.
//
// Saved values: the passed flag under PassedFlagKey(id). A gate without a UniqueId on its object, with
// an empty one, or with one that another gate of the scene shares is refused: it logs an error naming
// its object and neither reads nor writes saved values (it still works for the run).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneEvent.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"

namespace Project::Pelm::Scripts::Analytics {
class VideoAdAnalytics;
}
namespace Project::Pelm::Scripts::Utils {
class UniqueId;
}

namespace Project::Pelm::Scripts::Ads {

class RewardedViewsConstraint;

class RewardedConstraint : public engine::Component {
public:
    static constexpr const char* IsRewardedWatchedPref = "_IsRewardedWatched";
    // The identifier twice, then the suffix: the key saved games already have, read and written only
    // through here.
    static std::string PassedFlagKey(const std::string& id);

    void Construct(engine::Ref<IAdsService> adsService);

    void WatchAd();
    // Passes the gate; the views counter calls it too.
    void AdFinishedSuccess();

    int NeededViews() const { return _neededViews; }
    bool IsPassed() const { return _adWatched; }
    bool IsRewardAvailable() const { return _isRewardAvailable; }
    // The identifier the saved keys are built from; empty for a refused gate.
    const std::string& KeyId() const { return _keyId; }

    engine::Event<>& AdFinished() { return _adFinished; }
    engine::Event<>& AdIntermediateFinished() { return _adIntermediateFinished; }

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<RewardedConstraint>& t);

private:
    void OnRewardedAvailabilityChanged(bool available);
    void OnRewardedResult(bool rewarded);
    // The UniqueId's identifier when it is set and this gate's alone; else empty, with the error logged.
    std::string CheckedId() const;

    engine::SceneEvent _rewardUnavailable;
    engine::SceneEvent _rewardAvailable;
    engine::SceneEvent _adWatchFinished;
    engine::SceneEvent _adWatchFinishedOnLaunch;
    engine::SceneEvent _adWatchFailed;
    bool _rememberResult = true;
    bool _activateRewardedOnStart = false;
    int _neededViews = 1;
    std::string _rewardedName;

    engine::Ref<Utils::UniqueId> UniqueId;
    engine::Ref<IAdsService> _adsService;
    bool _adWatched = false;
    bool _isRewardAvailable = false;
    engine::Ref<RewardedViewsConstraint> _rewardedViewsConstraint;
    engine::Ref<Analytics::VideoAdAnalytics> _videoAdAnalytics;
    std::string _keyId;
    engine::Subscription _availability;

    engine::Event<> _adFinished;
    engine::Event<> _adIntermediateFinished;
};

}  // namespace Project::Pelm::Scripts::Ads
