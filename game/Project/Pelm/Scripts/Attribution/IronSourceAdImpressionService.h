#pragma once

#include "game/Project/Pelm/Scripts/Attribution/IIronSourceAdImpressionService.h"

namespace Project::Pelm::Scripts::Attribution {

class IronSourceAdImpressionService : public IIronSourceAdImpressionService {
public:
    void Initialize() override {}
    void SendAdImpression(const Analytics::AdImpressionData&) override {}
    void CleanUp() override {}
};

}  // namespace Project::Pelm::Scripts::Attribution
