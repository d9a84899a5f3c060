#pragma once
// Stand-in for what the game asks of the device: whether any network connection is reachable, whether
// it runs in the development environment (a developer build), and the application's package identifier
// (its name in the app store).
//
// Settings (optional):
//   device.networkReachable        true (default) or false
//   device.developmentEnvironment  false (default) or true
//   device.packageIdentifier       a string, "" (default): unknown, a warning naming the key when asked for

#include <atomic>
#include <string>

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
    // Empty when the settings name none. Set at start, read on the main thread.
    const std::string& PackageIdentifier() const { return packageIdentifier_; }

    // Test controls.
    void SetNetworkReachable(bool reachable) { networkReachable_.store(reachable); }
    void SetDevelopmentEnvironment(bool development) { developmentEnvironment_.store(development); }

private:
    std::atomic<bool> networkReachable_{true};
    std::atomic<bool> developmentEnvironment_{false};
    std::string packageIdentifier_;
};

}  // namespace engine::sdk
