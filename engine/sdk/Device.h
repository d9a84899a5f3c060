#pragma once
// Stand-in for what the game asks of the device: whether any network connection is reachable, and
// whether it runs in the development environment (a developer build).
//
// Settings (optional):
//   device.networkReachable        true (default) or false
//   device.developmentEnvironment  false (default) or true

#include <atomic>

namespace engine {
class World;
}

namespace engine::sdk {

class Device {
public:
    explicit Device(World& world);
    static Device& Of(World& world);

    bool IsNetworkReachable() const { return networkReachable_.load(); }
    bool IsDevelopmentEnvironment() const { return developmentEnvironment_.load(); }

    // Test controls.
    void SetNetworkReachable(bool reachable) { networkReachable_.store(reachable); }
    void SetDevelopmentEnvironment(bool development) { developmentEnvironment_.store(development); }

private:
    std::atomic<bool> networkReachable_{true};
    std::atomic<bool> developmentEnvironment_{false};
};

}  // namespace engine::sdk
