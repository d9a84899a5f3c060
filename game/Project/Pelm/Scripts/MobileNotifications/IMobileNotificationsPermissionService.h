#pragma once

#include "engine/core/Promise.h"

namespace Project::Pelm::Scripts::MobileNotifications {

class IMobileNotificationsPermissionService {
public:
    virtual ~IMobileNotificationsPermissionService() = default;
    // Resolves when the push service may start.
    virtual engine::Promise<void> Initialize() = 0;
};

}  // namespace Project::Pelm::Scripts::MobileNotifications
