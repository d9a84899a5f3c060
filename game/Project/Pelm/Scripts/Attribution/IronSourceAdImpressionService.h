#pragma once
// Passes every shown advert's impression to the Firebase, ByteBrew and Singular receivers, in this
// order, then logs it. Runs on the mediation SDK's own thread.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/sdk/IronSource.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IFirebaseService.h"
#include "game/Project/Pelm/Scripts/Attribution/IByteBrewService.h"
#include "game/Project/Pelm/Scripts/Attribution/IIronSourceAdImpressionService.h"
#include "game/Project/Pelm/Scripts/Attribution/ISingularService.h"

namespace Project::Pelm::Scripts::Attribution {

class IronSourceAdImpressionService : public IIronSourceAdImpressionService, public engine::LifelineOwner {
public:
    using Dependencies = engine::Deps<Analytics::Services::IFirebaseService, IByteBrewService, ISingularService>;
    IronSourceAdImpressionService(engine::Ref<Analytics::Services::IFirebaseService> firebaseService,
                                  engine::Ref<IByteBrewService> byteBrewService,
                                  engine::Ref<ISingularService> singularService);
    ~IronSourceAdImpressionService() override;

    // Subscribes to the impression notice of the current world's mediation SDK.
    void Initialize() override;
    void SendAdImpression(const Analytics::AdImpressionData& impressionData) override;
    // Once it returns, no impression reaches the receivers any more.
    void CleanUp() override;

private:
    engine::Ref<IByteBrewService> _byteBrewService;
    engine::Ref<Analytics::Services::IFirebaseService> _firebaseService;
    engine::Ref<ISingularService> _singularService;
    engine::Ref<engine::sdk::IronSource> _sdk;
    std::uint64_t _subscription = 0;
};

}  // namespace Project::Pelm::Scripts::Attribution
