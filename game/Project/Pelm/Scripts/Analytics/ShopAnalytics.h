/*
 * Declares a reporter without state or arguments of its own, which relies on AnalyticsReporter for
 * the sending.
 */
#pragma once
// The shop's close button.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class ShopAnalytics final : public AnalyticsReporter {
public:
    void SendClose();

    static void Describe(engine::TypeBuilder<ShopAnalytics>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
