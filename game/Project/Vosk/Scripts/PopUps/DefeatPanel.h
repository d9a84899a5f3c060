#pragma once
// The defeat window with its one retry button: an interstitial may show first, then the level is played
// again through the loading screen.

#include <memory>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"

namespace engine {
class Button;
}

namespace Project::Vosk::Scripts {

class DefeatPanel : public engine::Component {
public:
    static inline engine::Ref<DefeatPanel> Instance;

    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);
    void OpenWindow();

    bool IsOpen() const { return _popUpsActions && _popUpsActions->IsOpen(); }
    int OpenCount() const { return _openCount; }
    PopUpsActions* Actions() const { return _popUpsActions.get(); }

    void Start() override;
    static void Describe(engine::TypeBuilder<DefeatPanel>& t);

private:
    void OnRetryPressed();

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _contentWindow;
    engine::Ref<engine::Button> _btnRetry;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
    std::unique_ptr<PopUpsActions> _popUpsActions;
    int _openCount = 0;
};

}  // namespace Project::Vosk::Scripts
