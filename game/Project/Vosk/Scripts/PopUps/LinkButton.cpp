/*
 * Passes either the link set in the scene or a store address built from the package identifier to
 * the world's LinkOpener; Describe registers both methods by name.
 */
#include "game/Project/Vosk/Scripts/PopUps/LinkButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/Registry.h"
#include "engine/sdk/Device.h"

namespace Project::Vosk::Scripts {

void LinkButton::Describe(engine::TypeBuilder<LinkButton>& t) {
    t.Field("_link", &LinkButton::_link).Method("Open", &LinkButton::Open).Method("OpenRatePage", &LinkButton::OpenRatePage);
}

void LinkButton::Open() { engine::LinkOpener::Of(world()).Open(_link); }

void LinkButton::OpenRatePage() {
    const std::string& id = engine::sdk::Device::Of(world()).PackageIdentifier();
    // With an empty identifier the link would be the bare store prefix, naming no package, so the
    // call ends with a warning instead.
    if (id.empty()) {
        engine::Log::Warning("setting \"device.packageIdentifier\" is missing: the store page is not opened");
        return;
    }
    engine::LinkOpener::Of(world()).Open(StorePagePrefix + id);
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::LinkButton, LinkButton);
