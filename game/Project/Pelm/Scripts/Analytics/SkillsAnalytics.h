/*
 * Declares a stateless reporter with one method per skill, all of them sending through
 * AnalyticsReporter.
 */
#pragma once
// The power-up (skill) buttons.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class SkillsAnalytics final : public AnalyticsReporter {
public:
    void SendAutoMatch();
    void SendNewHole();
    void SendShuffle();

    static void Describe(engine::TypeBuilder<SkillsAnalytics>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
