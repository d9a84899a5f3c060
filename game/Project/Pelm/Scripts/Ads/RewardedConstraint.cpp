/*
 * Drives a scene gate from a rewarded advert request to the passed state. Awake settles the
 * identity under which the result is saved, follows the service's advert availability and restores
 * an earlier pass. WatchAd sends the request, and its answer goes through OnRewardedResult, which
 * either passes the gate through AdFinishedSuccess or, when a views counter is attached, only
 * announces one more view. Scene events tell the scene, plain events tell code. The saved key is
 * fixed once in Awake, and an empty key means that nothing is read or saved.
 */
#include "game/Project/Pelm/Scripts/Ads/RewardedConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedViewsConstraint.h"
#include "game/Project/Pelm/Scripts/Analytics/VideoAdAnalytics.h"
#include "game/Project/Pelm/Scripts/Utils/UniqueId.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"

namespace Project::Pelm::Scripts::Ads {

void RewardedConstraint::Describe(engine::TypeBuilder<RewardedConstraint>& t) {
    t.Field("_rewardUnavailable", &RewardedConstraint::_rewardUnavailable)
        .Field("_rewardAvailable", &RewardedConstraint::_rewardAvailable)
        .Field("_adWatchFinished", &RewardedConstraint::_adWatchFinished)
        .Field("_adWatchFinishedOnLaunch", &RewardedConstraint::_adWatchFinishedOnLaunch)
        .Field("_adWatchFailed", &RewardedConstraint::_adWatchFailed)
        .Field("_rememberResult", &RewardedConstraint::_rememberResult)
        .Field("_activateRewardedOnStart", &RewardedConstraint::_activateRewardedOnStart)
        .Field("_neededViews", &RewardedConstraint::_neededViews)
        .Field("_rewardedName", &RewardedConstraint::_rewardedName)
        .Method("WatchAd", &RewardedConstraint::WatchAd)
        .Method("AdFinishedSuccess", &RewardedConstraint::AdFinishedSuccess)
        .Construct(&RewardedConstraint::Construct)
        .Validate([](RewardedConstraint& gate, std::string& why) {
            if (gate._neededViews < 1) {
                why = "_neededViews must be at least 1";
                return false;
            }
            // Awake looks the counter up only above one view. Without it the reference would stay
            // empty, and OnRewardedResult would pass the gate on the first reward whatever number
            // was set.
            if (gate._neededViews > 1 && !gate.GetComponent<RewardedViewsConstraint>()) {
                why = "a gate that needs more than one view needs a RewardedViewsConstraint on its object";
                return false;
            }
            return true;
        });
}

// For the id "door7" the key is "door7door7_IsRewardedWatched".
std::string RewardedConstraint::PassedFlagKey(const std::string& id) { return id + id + IsRewardedWatchedPref; }

void RewardedConstraint::Construct(engine::Ref<IAdsService> adsService) { _adsService = std::move(adsService); }

std::string RewardedConstraint::CheckedId() const {
    const std::string where = "rewarded gate \"" + gameObject().name() + "\"";
    const auto* unique = GetComponent<Utils::UniqueId>();
    if (!unique) {
        engine::Log::Error(where + " has no UniqueId: its result is not saved");
        return {};
    }
    if (unique->Id.empty()) {
        engine::Log::Error(where + " has an empty UniqueId: its result is not saved");
        return {};
    }
    // Compares the identifiers on the objects, not the other gates' KeyId, so the result does not
    // depend on which gate woke first. Two gates sharing an id both refuse it.
    for (const RewardedConstraint* other : world().FindObjectsOfType<RewardedConstraint>(true)) {
        if (other == this || other->isDestroyed()) continue;
        const auto* theirs = other->GetComponent<Utils::UniqueId>();
        if (theirs && theirs->Id == unique->Id) {
            engine::Log::Error(where + " shares its UniqueId \"" + unique->Id + "\" with the gate \"" +
                               other->gameObject().name() + "\": its result is not saved");
            return {};
        }
    }
    return unique->Id;
}

void RewardedConstraint::Awake() {
    UniqueId = engine::RefTo(GetComponent<Utils::UniqueId>());
    _videoAdAnalytics = engine::RefTo(GetComponent<Analytics::VideoAdAnalytics>());
    if (_neededViews > 1) _rewardedViewsConstraint = engine::RefTo(GetComponent<RewardedViewsConstraint>());
    _keyId = CheckedId();
    if (auto* ads = _adsService.get()) {
        // An event reports only changes, so the current state is also asked for once here. The
        // scene thus gets its available or unavailable event at creation even if nothing changes
        // later.
        _availability = engine::Subscription(ads->RewardedAvailabilityChanged(),
                                             [this](bool available) { OnRewardedAvailabilityChanged(available); });
        OnRewardedAvailabilityChanged(ads->IsRewardedAvailable());
    } else {
        OnRewardedAvailabilityChanged(false);
    }
    // The empty-key test must come before the read: PassedFlagKey of an empty id is the bare
    // suffix, one key that all refused gates would share. A missing flag reads as 0, not passed.
    _adWatched = _rememberResult && !_keyId.empty() && engine::Prefs::GetInt(PassedFlagKey(_keyId), 0) != 0;
    // A restored pass raises only this launch event; AdFinished and _adWatchFinished stay reserved
    // for a pass made during the run.
    if (_adWatched && _activateRewardedOnStart) _adWatchFinishedOnLaunch.Invoke(gameObject());
}

void RewardedConstraint::OnDestroy() { _availability.Reset(); }

void RewardedConstraint::OnRewardedAvailabilityChanged(bool available) {
    // Stored before the event is raised, so a listener that asks IsRewardAvailable gets the new
    // value.
    _isRewardAvailable = available;
    (available ? _rewardAvailable : _rewardUnavailable).Invoke(gameObject());
}

void RewardedConstraint::WatchAd() {
    auto* ads = _adsService.get();
    if (!ads) {
        engine::Log::Warning("rewarded gate \"" + gameObject().name() + "\" has no advertising service");
        return;
    }
    // Dropped with the gate: an advert that ends after a scene change pays nothing here.
    ads->ShowRewarded(lifeline(), [this](bool rewarded) { OnRewardedResult(rewarded); });
}

void RewardedConstraint::OnRewardedResult(bool rewarded) {
    // Only a watched advert counts and is reported; "none was ready" is a failed request and no more.
    if (!rewarded) {
        _adWatchFailed.Invoke(gameObject());
        return;
    }
    if (auto* events = AdAnalytics::Instance.get()) events->SendRewardedWatched();
    // With _neededViews at 1 there is no counter and the first reward passes the gate. With 3,
    // each reward raises only the intermediate event, and the gate stays closed until
    // AdFinishedSuccess is called.
    if (_rewardedViewsConstraint) _adIntermediateFinished.Invoke();
    else AdFinishedSuccess();
}

void RewardedConstraint::AdFinishedSuccess() {
    // The state and the saved flag are set before any listener runs, so listeners already find
    // IsPassed true.
    _adWatched = true;
    if (!_keyId.empty()) engine::Prefs::SetInt(PassedFlagKey(_keyId), 1);
    _adFinished.Invoke();
    _adWatchFinished.Invoke(gameObject());
    if (auto* analytics = _videoAdAnalytics.get()) analytics->SendEventVideoAdClicked(_rewardedName);
}

}  // namespace Project::Pelm::Scripts::Ads

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Ads::RewardedConstraint, RewardedConstraint);
