#pragma once

#include "game/Project/Pelm/Scripts/MobileNotifications/IOneSignalService.h"

namespace Project::Pelm::Scripts::MobileNotifications {

class OneSignalService : public IOneSignalService {
public:
    void Initialize() override {}
};

}  // namespace Project::Pelm::Scripts::MobileNotifications
