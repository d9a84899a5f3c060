#pragma once
// Shows the banner for as long as its object exists.

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"

namespace Project::Pelm::Scripts::Ads {

class ShowBannerAtStart : public engine::Component {
public:
    void Construct(engine::Ref<IAdsService> adsService);
    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<ShowBannerAtStart>& t);

private:
    engine::Ref<IAdsService> _adsService;
};

}  // namespace Project::Pelm::Scripts::Ads
