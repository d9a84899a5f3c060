#include "engine/sdk/Device.h"

#include "engine/core/World.h"
#include "engine/sdk/SdkSupport.h"

namespace engine::sdk {

Device::Device(World& world) {
    networkReachable_.store(BoolSetting(world.settings(), "device.networkReachable", true));
    developmentEnvironment_.store(BoolSetting(world.settings(), "device.developmentEnvironment", false));
    // A wrongly typed value warns (naming the key); a missing one is the caller's to report.
    if (world.settings().Has("device.packageIdentifier"))
        packageIdentifier_ = world.settings().GetString("device.packageIdentifier", "");
}

Device& Device::Of(World& world) { return world.platform<Device>(); }

}  // namespace engine::sdk
