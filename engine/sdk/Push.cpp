/*
 * Plays the notification dialog and the push SDK's start from settings read once at construction.
 * A permission request raises the dialog flag at once, and a configured answer passed to Deliver
 * lowers it later. The flags are atomics, while answer_ and latency_ are written only in the
 * constructor, so they are read without a lock.
 */
#include "engine/sdk/Push.h"

#include "engine/core/Journal.h"
#include "engine/core/World.h"

namespace engine::sdk {

NotificationPermission::NotificationPermission(World& world) : StandIn(world) {
    const Settings& s = world.settings();
    granted_.store(BoolSetting(s, "notifications.granted", false));
    answer_ = ChoiceSetting(s, "notifications.answer", "pending", {"granted", "refused", "pending"});
    latency_ = NumberSetting(s, "notifications.latencySeconds", 1.0);
}

NotificationPermission& NotificationPermission::Of(World& world) { return world.platform<NotificationPermission>(); }

bool NotificationPermission::HasUserAuthorizedPermission(const std::string& permission) {
    bool granted = granted_.load();
    SdkEntry("permission", "call", "HasUserAuthorizedPermission")
        .Set("permission", permission)
        .Set("granted", granted)
        .Write();
    return granted;
}

void NotificationPermission::RequestUserPermission(const std::string& permission) {
    SdkEntry("permission", "call", "RequestUserPermission").Set("permission", permission).Write();
    dialogShowing_.store(true);
    SdkEntry("permission", "notice", "DialogShown").Write();
    // With "pending" no answer is scheduled, so the dialog flag stays up.
    if (answer_ == "pending") return;
    Deliver(latency_, [this] {
        dialogShowing_.store(false);
        // A refusal leaves granted_ alone, so a permission granted through the settings survives
        // it.
        if (answer_ == "granted") granted_.store(true);
        SdkEntry("permission", "notice", "Answered").Set("answer", answer_).Write();
    });
}

OneSignalSdk& OneSignalSdk::Of(World& world) { return world.platform<OneSignalSdk>(); }

void OneSignalSdk::Initialize(const std::string& appId) {
    // A later call with an empty id turns the flag off again.
    initialized_.store(!appId.empty());
    SdkEntry("oneSignal", "call", "Initialize").Set("appIdSet", !appId.empty()).Write();
}

}  // namespace engine::sdk
