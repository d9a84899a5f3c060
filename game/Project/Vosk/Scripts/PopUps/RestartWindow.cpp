/*
 * Asks for confirmation before the level is reloaded, reporting the open, close and yes taps to
 * analytics. A yes tap announces the departure at once, while the reload waits as a callback
 * behind the button punch and a possible interstitial.
 */
#include "game/Project/Vosk/Scripts/PopUps/RestartWindow.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Restart.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

namespace Project::Vosk::Scripts {

void RestartWindow::Describe(engine::TypeBuilder<RestartWindow>& t) {
    t.Base<PopUpWindow>()
        .Field("_open", &RestartWindow::_open)
        .Field("_close", &RestartWindow::_close)
        .Field("_yes", &RestartWindow::_yes)
        .Construct(&RestartWindow::Construct);
}

void RestartWindow::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

void RestartWindow::Start() {
    CreateActions();
    if (auto* b = _open.get()) b->AddListener([this] { OpenFrom(_open, [] { Report(&Restart::SendOpen); }); });
    if (auto* b = _yes.get()) b->AddListener([this] { OnYesClicked(); });
    if (auto* b = _close.get()) b->AddListener([this] { CloseFrom(_close, [] { Report(&Restart::SendClose); }); });
    HideAtStart();
}

void RestartWindow::OnYesClicked() {
    // Lets one yes through per opening, so a double tap cannot announce, report and reload twice.
    if (!TakeChoice()) return;
    // Sent before the advert and the reload, so that listeners stop in time: the rate-us window,
    // for one, drops its pending opening instead of appearing during the restart.
    LevelService::LeavingLevel.Invoke();
    Report(&Restart::SendYes);
    VibrationService::Shared(&VibrationService::VibrationButton);
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->PunchAndCloseAfterInterstitial(_adsService.get(), _yes, [] { LevelService::ReloadLevel(); });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::RestartWindow, RestartWindow);
