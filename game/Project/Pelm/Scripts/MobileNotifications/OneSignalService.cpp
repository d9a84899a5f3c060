/*
 * Starts OneSignal only when the settings hold a well-formed application id. Initialize reads the
 * id, checks its shape with IsGuid and either logs a warning or passes it to the SDK.
 */
#include "game/Project/Pelm/Scripts/MobileNotifications/OneSignalService.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/Push.h"

namespace Project::Pelm::Scripts::MobileNotifications {

bool OneSignalService::IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The first group has 8 digits, so its hyphen is at index 8, and the next one follows 4
        // digits later, at 8 + 1 + 4 = 13.
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isxdigit is undefined for negative char values.
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

void OneSignalService::Initialize() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    std::string key = world->settings().GetString(KeySetting).value_or("");
    if (!IsGuid(key)) {
        // The message names the setting and the kind of problem but leaves out the value.
        engine::Log::Warning(std::string("OneSignal is not started: the push application id (setting \"") + KeySetting +
                             "\") is " + (key.empty() ? "not set" : "not a 36-character GUID"));
        return;
    }
    engine::sdk::OneSignalSdk::Of(*world).Initialize(key);
}

}  // namespace Project::Pelm::Scripts::MobileNotifications
