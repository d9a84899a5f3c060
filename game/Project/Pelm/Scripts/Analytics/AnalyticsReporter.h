#pragma once
// What every reporter a scene carries shares: the analytics service the container gives it, and the
// shapes of the events it sends.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics {

class AnalyticsReporter : public engine::Component {
public:
    void Construct(engine::Ref<Services::IAnalyticsService> analyticsService);

    static void Describe(engine::TypeBuilder<AnalyticsReporter>& t);

protected:
    // `eventName` with "ButtonName" = `button`.
    void SendButton(const std::string& eventName, const std::string& button) const;
    void SendParameter(const std::string& eventName, const std::string& parameter, const std::string& value) const;
    void SendSingle(const std::string& eventName) const;

private:
    engine::Ref<Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Pelm::Scripts::Analytics
