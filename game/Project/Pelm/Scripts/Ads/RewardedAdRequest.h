#pragma once
// One rewarded advert at a time for one asker (a window, a panel, a gate). While the advert it asked for
// is out, another ask is refused, so a double tap is no second request; the advert is out until its
// answer arrives, or until the advertising service says that it has ended (closed or failed to show)
// without one, after which the player may try again. An ask while the service has no advert available
// leaves nothing out, whatever the service answers. A reward that some networks grant after the close
// still reaches the answer, unless the request was reset since.
//
//   if (!_rewardedRequest.IsOut()) _rewardedRequest.Ask(*ads, lifeline(), [this](bool rewarded) { ... });
//   _rewardedRequest.Reset();   // the window opens again: a late answer of the last opening is dropped
//
// An answer is dropped without running once its owner (the asking component) or the request is gone.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"

namespace Project::Pelm::Scripts::Ads {

class RewardedAdRequest : public engine::LifelineOwner {
public:
    using Answer = std::function<void(bool rewarded)>;

    // Asks `ads` for a rewarded advert; false, with nothing asked, while one is out. The answer runs as
    // the service gives it (false at once when none was ready), while `owner` lives.
    bool Ask(IAdsService& ads, const std::shared_ptr<engine::Lifeline>& owner, Answer answer);
    bool IsOut() const { return _out; }
    // Forgets the advert asked for: it no longer counts as out, and its answer, if one ever comes, is
    // dropped.
    void Reset();

private:
    void Settle();

    bool _out = false;
    std::uint64_t _asked = 0;      // requests made
    std::uint64_t _forgotten = 0;  // the answers of requests up to this one are dropped
    engine::Subscription _ended;
};

}  // namespace Project::Pelm::Scripts::Ads
