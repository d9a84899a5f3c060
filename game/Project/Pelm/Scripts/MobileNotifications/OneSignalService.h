#pragma once
// Starts the OneSignal push service with the push application id from the settings.

#include <string>

#include "game/Project/Pelm/Scripts/MobileNotifications/IOneSignalService.h"

namespace Project::Pelm::Scripts::MobileNotifications {

class OneSignalService : public IOneSignalService {
public:
    // A secret of the build: read from the settings, never logged.
    static constexpr const char* KeySetting = "oneSignal.appId";

    void Initialize() override;

    // A GUID in its 36-character form: hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
    static bool IsGuid(const std::string& text);
};

}  // namespace Project::Pelm::Scripts::MobileNotifications
