#include "game/Project/Pelm/Scripts/Ads/RewardedAdRequest.h"

namespace Project::Pelm::Scripts::Ads {

bool RewardedAdRequest::Ask(IAdsService& ads, const std::shared_ptr<engine::Lifeline>& owner, Answer answer) {
    if (_out) return false;
    const std::uint64_t id = ++_asked;
    // With no advert to show the service answers at once or, before it has started, never: either way
    // nothing is out.
    if (ads.IsRewardedAvailable()) {
        _out = true;
        _ended = engine::Subscription(ads.RewardedEnded(), [this] { Settle(); });
    }
    // The answer may come before ShowRewarded returns (none ready, or the development environment).
    answer = IAdsService::OwnedBy(owner, std::move(answer));
    ads.ShowRewarded(lifeline(), [this, id, answer = std::move(answer)](bool rewarded) {
        if (id <= _forgotten) return;
        if (id == _asked) Settle();
        if (answer) answer(rewarded);
    });
    return true;
}

void RewardedAdRequest::Reset() {
    _forgotten = _asked;
    Settle();
}

void RewardedAdRequest::Settle() {
    _out = false;
    _ended.Reset();
}

}  // namespace Project::Pelm::Scripts::Ads
