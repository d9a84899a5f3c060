/*
 * Contract for starting push messages, which the boot state does after the permission step.
 */
#pragma once

namespace Project::Pelm::Scripts::MobileNotifications {

class IOneSignalService {
public:
    virtual ~IOneSignalService() = default;
    virtual void Initialize() = 0;
};

}  // namespace Project::Pelm::Scripts::MobileNotifications
