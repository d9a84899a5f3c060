#pragma once
// One shown advert's impression, as the mediation SDK reports it: adUnit ("banner", "interstitial" or
// "rewarded_video"), adNetwork, placement, instanceName and an optional revenue in US dollars, with
// the SDK's text form of the record (ToString).

#include "engine/sdk/IronSource.h"

namespace Project::Pelm::Scripts::Analytics {

using AdImpressionData = engine::sdk::ImpressionData;

}  // namespace Project::Pelm::Scripts::Analytics
