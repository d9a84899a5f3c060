#pragma once
// The restart confirmation: yes plays the level again through the loading screen, after an interstitial
// when one is due.

#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpWindow.h"

namespace Project::Vosk::Scripts {

class RestartWindow : public PopUpWindow {
public:
    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);

    void Start() override;
    static void Describe(engine::TypeBuilder<RestartWindow>& t);

private:
    void OnYesClicked();

    engine::Ref<engine::Button> _open;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _yes;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
};

}  // namespace Project::Vosk::Scripts
