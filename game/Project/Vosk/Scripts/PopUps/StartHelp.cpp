/*
 * Shows a one-button window AppearingDelay seconds after the scene starts and closes it from the
 * callback of the button's punch.
 */
#include "game/Project/Vosk/Scripts/PopUps/StartHelp.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void StartHelp::Describe(engine::TypeBuilder<StartHelp>& t) { t.Base<PopUpWindow>().Field("_ok", &StartHelp::_ok); }

void StartHelp::Start() {
    CreateActions();
    if (auto* b = _ok.get()) b->AddListener([this] { OnOkClicked(); });
    HideAtStart();
    Invoke(&StartHelp::Appear, AppearingDelay);
}

void StartHelp::Appear() { _popUpsActions->OpenWindow(); }

void StartHelp::OnOkClicked() {
    // Checked before anything else, so a tap that TakeChoice refuses neither plays the sound again
    // nor starts a second close.
    if (!TakeChoice()) return;
    SoundService::PlayShared(&SoundService::GetWithAd);
    _popUpsActions->ButtonScalerAfterClick(_ok, [this] { _popUpsActions->CloseWindow(); });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::StartHelp, StartHelp);
