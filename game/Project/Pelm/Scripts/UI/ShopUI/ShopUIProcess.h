#pragma once
// Opens and closes the menu panel (the free-coins button lives on it) from the menu's buttons. The
// scene's input blocker is up from the opening click to the closing click.
//
// A second open while the panel is open, and a second close once it closes, are ignored (a double tap
// counts once), and each click stops the other's animation: an opening during the closing slide must
// not be hidden by that slide's end, which would leave the blocker up with no panel to close it.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::UI {
class UIAnimation;
}

namespace Project::Pelm::Scripts::UI::ShopUI {

class ShopUIProcess : public engine::Component {
public:
    void Construct(engine::Ref<Analytics::Services::IAnalyticsService> analyticsService);

    void OpenShop();
    void CloseShop();
    // Between an accepted OpenShop and the next CloseShop.
    bool IsOpen() const { return _isOpen; }

    static void Describe(engine::TypeBuilder<ShopUIProcess>& t);

private:
    // The scene's blocker; nothing when the scene has none.
    static void ToggleBlock(bool shouldActivate);

    engine::Ref<UIAnimation> _shopAnimation;
    engine::Ref<engine::GameObject> _shopObject;
    engine::Ref<Analytics::Services::IAnalyticsService> _analyticsService;
    engine::Sequence _sequence;
    bool _isOpen = false;
};

}  // namespace Project::Pelm::Scripts::UI::ShopUI
