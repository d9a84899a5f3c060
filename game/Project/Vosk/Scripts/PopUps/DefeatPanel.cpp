/*
 * Wires the defeat window to its retry button and runs the retry. Start builds the PopUpsActions,
 * so an OpenWindow call before it is only counted and journalled. A retry tap passes the open
 * check, takes the choice, sends analytics and feedback, and then starts a close that gets the
 * level restart as its callback.
 */
#include "game/Project/Vosk/Scripts/PopUps/DefeatPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

namespace Project::Vosk::Scripts {

void DefeatPanel::Describe(engine::TypeBuilder<DefeatPanel>& t) {
    t.Field("_background", &DefeatPanel::_background)
        .Field("_contentWindow", &DefeatPanel::_contentWindow)
        .Field("_btnRetry", &DefeatPanel::_btnRetry)
        .Construct(&DefeatPanel::Construct);
}

void DefeatPanel::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

void DefeatPanel::Start() {
    Instance = engine::RefTo(this);
    _popUpsActions = std::make_unique<PopUpsActions>(_background, _contentWindow);
    if (auto* content = _contentWindow.get()) content->SetActive(true);
    if (auto* b = _btnRetry.get()) b->AddListener([this] { OnRetryPressed(); });
    _popUpsActions->DisableAtStart();
}

void DefeatPanel::OpenWindow() {
    ++_openCount;
    engine::JournalEntry("call").Set("service", "DefeatPanel").Set("method", "OpenWindow").Write();
    if (_popUpsActions) _popUpsActions->OpenWindow();
}

void DefeatPanel::OnRetryPressed() {
    // IsOpen comes first: it also covers a null _popUpsActions, and it keeps a tap on a closed
    // window from using up the choice. When TakeChoice refuses, the tap ends here, before it can
    // send a second retry event or restart the level twice.
    if (!IsOpen() || !_popUpsActions->TakeChoice()) return;
    if (auto* events = LevelEvents::Instance.get()) events->SendRetry();
    VibrationService::Shared(&VibrationService::VibrationButton);
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->PunchAndCloseAfterInterstitial(_adsService.get(), _btnRetry, [] { LevelService::RetryLevel(); });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::DefeatPanel, DefeatPanel);
