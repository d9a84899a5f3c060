/*
 * Ties the banner to a component's life. The container hands the ads service to Construct, which
 * must happen before Awake for the banner to show.
 */
#include "game/Project/Pelm/Scripts/Ads/ShowBannerAtStart.h"

#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Ads {

void ShowBannerAtStart::Describe(engine::TypeBuilder<ShowBannerAtStart>& t) { t.Construct(&ShowBannerAtStart::Construct); }

void ShowBannerAtStart::Construct(engine::Ref<IAdsService> adsService) { _adsService = std::move(adsService); }

void ShowBannerAtStart::Awake() {
    // With no service bound the banner request is skipped, as is the hide in OnDestroy.
    if (auto ads = _adsService.get()) ads->ShowBanner();
}

void ShowBannerAtStart::OnDestroy() {
    if (auto ads = _adsService.get()) ads->HideBanner();
}

}  // namespace Project::Pelm::Scripts::Ads

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Ads::ShowBannerAtStart, ShowBannerAtStart);
