#pragma once

#include "game/Project/Pelm/Scripts/MobileNotifications/IMobileNotificationsPermissionService.h"

namespace Project::Pelm::Scripts::MobileNotifications {

class MobileNotificationsPermissionService : public IMobileNotificationsPermissionService {
public:
    engine::Promise<void> Initialize() override { return engine::Promise<void>::Resolved(); }
};

}  // namespace Project::Pelm::Scripts::MobileNotifications
