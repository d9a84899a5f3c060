/*
 * Start validates the gate, loads the saved count, then either passes the gate at once or
 * subscribes to its intermediate-finished event. From then on that event drives OnViewWatched,
 * which raises and saves the count, redraws the label and compares the count with NeededViews.
 * _viewToken stays 0 unless Start reaches its last line, so a refused or already passed counter
 * has nothing to unsubscribe.
 */
#include "game/Project/Pelm/Scripts/Ads/RewardedViewsConstraint.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedConstraint.h"
#include "game/Project/Pelm/Scripts/Analytics/VideoAdAnalytics.h"

namespace Project::Pelm::Scripts::Ads {

void RewardedViewsConstraint::Describe(engine::TypeBuilder<RewardedViewsConstraint>& t) {
    t.Field("_rewardedConstrained", &RewardedViewsConstraint::_rewardedConstrained)
        .Field("_text", &RewardedViewsConstraint::_text)
        .Field("_screenName", &RewardedViewsConstraint::_screenName)
        .Field("_textTemplate", &RewardedViewsConstraint::_textTemplate);
}

std::string RewardedViewsConstraint::ViewsKey(const std::string& id) { return id + CurrentRewardedViewsPref; }

void RewardedViewsConstraint::Start() {
    _videoAdAnalytics = engine::RefTo(GetComponent<Analytics::VideoAdAnalytics>());
    RewardedConstraint* gate = _rewardedConstrained.get();
    const std::string where = "rewarded views counter \"" + gameObject().name() + "\"";
    if (!gate || gate != GetComponent<RewardedConstraint>()) {
        engine::Log::Error(where + " does not count for the gate on its own object: it counts nothing");
        return;
    }
    if (gate->KeyId().empty()) {
        engine::Log::Error(where + " has a gate without a saved identifier: it counts nothing");
        return;
    }
    _keyId = gate->KeyId();
    _currentViews = engine::Prefs::GetInt(ViewsKey(_keyId), 0);
    WriteProgress();
    // Returning here skips the subscription: with 3 needed and 3 saved, the gate passes now and
    // later views are not counted.
    if (_currentViews >= gate->NeededViews()) {
        gate->AdFinishedSuccess();
        return;
    }
    _viewToken = gate->AdIntermediateFinished().Subscribe([this] { OnViewWatched(); });
}

void RewardedViewsConstraint::OnDestroy() { Unsubscribe(); }

void RewardedViewsConstraint::Unsubscribe() {
    // A zero token means no subscription exists, and the gate reference may be empty by now.
    if (auto* gate = _rewardedConstrained.get(); gate && _viewToken) gate->AdIntermediateFinished().Unsubscribe(_viewToken);
    _viewToken = 0;
}

void RewardedViewsConstraint::OnViewWatched() {
    RewardedConstraint* gate = _rewardedConstrained.get();
    if (!gate) return;
    // Stops at INT_MAX, because signed overflow is undefined behaviour.
    _currentViews = _currentViews == INT_MAX ? INT_MAX : _currentViews + 1;
    // Stored before the gate is told, so the count is already saved whatever AdFinishedSuccess
    // sets off.
    engine::Prefs::SetInt(ViewsKey(_keyId), _currentViews);
    WriteProgress();
    // Counting from 0 with 3 needed, views 1 and 2 send the analytics event and view 3 passes the
    // gate instead.
    if (_currentViews < gate->NeededViews()) {
        if (auto* analytics = _videoAdAnalytics.get()) analytics->SendEventVideoAdClicked(_screenName);
    } else {
        gate->AdFinishedSuccess();
    }
}

void RewardedViewsConstraint::WriteProgress() {
    const RewardedConstraint* gate = _rewardedConstrained.get();
    if (auto* label = _text.get(); label && gate)
        label->text = _textTemplate + " " + std::to_string(_currentViews) + " / " + std::to_string(gate->NeededViews());
}

}  // namespace Project::Pelm::Scripts::Ads

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Ads::RewardedViewsConstraint, RewardedViewsConstraint);
