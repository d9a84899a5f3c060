#pragma once
// Asks for the permission to post notifications, unless it was granted before, and resolves at once:
// the push services start whatever the player answers.

#include "engine/core/Promise.h"
#include "game/Project/Pelm/Scripts/MobileNotifications/IMobileNotificationsPermissionService.h"

namespace Project::Pelm::Scripts::MobileNotifications {

class MobileNotificationsPermissionService : public IMobileNotificationsPermissionService {
public:
    static constexpr const char* PermissionName = "android.permission.POST_NOTIFICATIONS";

    engine::Promise<void> Initialize() override;

private:
    engine::Promise<void> _notificationPermissionPromise;
};

}  // namespace Project::Pelm::Scripts::MobileNotifications
