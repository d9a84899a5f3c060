/*
 * Requests the Android notification permission if needed and hands back a promise that is already
 * resolved.
 */
#include "game/Project/Pelm/Scripts/MobileNotifications/MobileNotificationsPermissionService.h"

#include "engine/core/World.h"
#include "engine/sdk/Push.h"

namespace Project::Pelm::Scripts::MobileNotifications {

engine::Promise<void> MobileNotificationsPermissionService::Initialize() {
    // Each call starts with a fresh promise, so a repeated call does not resolve the earlier one
    // again.
    _notificationPermissionPromise = engine::Promise<void>();
    if (engine::World* world = engine::World::Current()) {
        auto& permission = engine::sdk::NotificationPermission::Of(*world);
        if (!permission.HasUserAuthorizedPermission(PermissionName)) permission.RequestUserPermission(PermissionName);
    }
    // Reached without a world as well, so a caller that chains on the promise always goes on.
    _notificationPermissionPromise.Resolve();
    return _notificationPermissionPromise;
}

}  // namespace Project::Pelm::Scripts::MobileNotifications
