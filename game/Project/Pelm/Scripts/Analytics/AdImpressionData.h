#pragma once

#include <optional>
#include <string>

namespace Project::Pelm::Scripts::Analytics {

// One shown advert's impression, as the mediation SDK reports it.
struct AdImpressionData {
    std::string adUnit;  // "banner", "interstitial" or "rewarded_video"
    std::string adNetwork;
    std::string placement;
    std::string instanceName;
    std::optional<double> revenue;  // US dollars
};

}  // namespace Project::Pelm::Scripts::Analytics
