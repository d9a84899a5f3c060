/*
 * Connects the mediation SDK's impression event to the analytics receivers. Initialize subscribes
 * a callback that hands each impression to SendAdImpression, and CleanUp takes the subscription
 * back. The two share _sdk and _subscription, where 0 means that there is no subscription.
 */
#include "game/Project/Pelm/Scripts/Attribution/IronSourceAdImpressionService.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Project::Pelm::Scripts::Attribution {

// The initialisers follow the order of the fields in the class, which differs from the order of
// the parameters.
IronSourceAdImpressionService::IronSourceAdImpressionService(
    engine::Ref<Analytics::Services::IFirebaseService> firebaseService, engine::Ref<IByteBrewService> byteBrewService,
    engine::Ref<ISingularService> singularService)
    : _byteBrewService(std::move(byteBrewService)),
      _firebaseService(std::move(firebaseService)),
      _singularService(std::move(singularService)) {}

// The callback captures this, so the subscription must end before the object does.
IronSourceAdImpressionService::~IronSourceAdImpressionService() { CleanUp(); }

void IronSourceAdImpressionService::Initialize() {
    engine::World* world = engine::World::Current();
    // A second call while subscribed changes nothing, since a second subscription would report
    // each impression twice.
    if (!world || _subscription) return;
    auto& sdk = engine::sdk::IronSource::Of(*world);
    // The reference carries the SDK's lifeline, so CleanUp can tell whether the SDK still exists
    // before it unsubscribes.
    _sdk = engine::Ref<engine::sdk::IronSource>(&sdk, sdk.lifeline());
    _subscription = sdk.ImpressionDataReady.Subscribe(lifeline(), [this](const Analytics::AdImpressionData& data) {
        SendAdImpression(data);
    });
}

// Each receiver is guarded, so that one that fails still lets the next one report.
void IronSourceAdImpressionService::SendAdImpression(const Analytics::AdImpressionData& impressionData) {
    if (auto firebase = _firebaseService.get())
        engine::Guard("Firebase advert revenue", [&] { firebase->SendAdImpression(impressionData); });
    if (auto byteBrew = _byteBrewService.get())
        engine::Guard("ByteBrew advert revenue", [&] { byteBrew->SendAdImpression(impressionData); });
    if (auto singular = _singularService.get())
        engine::Guard("Singular advert revenue", [&] { singular->SendAdImpression(impressionData); });
    engine::Log::Info("Ad impression data:\n " + impressionData.ToString());
}

void IronSourceAdImpressionService::CleanUp() {
    if (auto sdk = _sdk.get(); sdk && _subscription) sdk->ImpressionDataReady.Unsubscribe(_subscription);
    // Back to 0, so that a later Initialize can subscribe again and a repeated CleanUp does
    // nothing.
    _subscription = 0;
    _sdk.Reset();
}

}  // namespace Project::Pelm::Scripts::Attribution
