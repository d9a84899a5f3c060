#pragma once
// A wrapper's subscriptions to the mediation SDK's notices, dropped together (and harmlessly when the
// SDK has already gone).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/IronSource.h"

namespace Project::Pelm::Scripts::Ads {

class SdkSubscriptions {
public:
    explicit SdkSubscriptions(engine::sdk::IronSource& sdk) : _sdkLife(sdk.lifeline()) {}
    SdkSubscriptions(const SdkSubscriptions&) = delete;
    SdkSubscriptions& operator=(const SdkSubscriptions&) = delete;
    ~SdkSubscriptions() { Clear(); }

    // The handler runs only while `owner` lives.
    template <class E, class F>
    void Add(E& event, const std::shared_ptr<engine::Lifeline>& owner, F handler) {
        auto token = event.Subscribe(owner, std::move(handler));
        std::weak_ptr<engine::Lifeline> sdk = _sdkLife;
        _unsubscribe.push_back([&event, token, sdk] {
            auto life = sdk.lock();
            if (life && life->alive) event.Unsubscribe(token);
        });
    }

    void Clear() {
        for (auto& unsubscribe : _unsubscribe) unsubscribe();
        _unsubscribe.clear();
    }

private:
    std::weak_ptr<engine::Lifeline> _sdkLife;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace Project::Pelm::Scripts::Ads
