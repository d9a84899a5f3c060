/*
 * Holds the opening and closing steps that pop-up windows share. CreateActions must run first,
 * because OpenFrom uses _popUpsActions without a null test once IsOpen is false.
 */
#include "game/Project/Vosk/Scripts/PopUps/PopUpWindow.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void PopUpWindow::Describe(engine::TypeBuilder<PopUpWindow>& t) {
    t.Field("_background", &PopUpWindow::_background).Field("_contentWindow", &PopUpWindow::_contentWindow);
}

void PopUpWindow::CreateActions() {
    _popUpsActions = std::make_unique<PopUpsActions>(_background, _contentWindow);
    if (auto* content = _contentWindow.get()) content->SetActive(true);
}

void PopUpWindow::OpenFrom(const engine::Ref<engine::Button>& open, const std::function<void()>& report) {
    if (IsOpen()) return;
    // Calling an empty std::function throws, so this test lets a caller pass no report.
    if (report) report();
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->ButtonScalerAfterClick(open, [this] { _popUpsActions->OpenWindow(); });
}

void PopUpWindow::CloseFrom(const engine::Ref<engine::Button>& close, const std::function<void()>& report) {
    // Comes before the report, so a tap whose choice is refused sends no event, plays no sound and
    // starts no second close.
    if (!TakeChoice()) return;
    if (report) report();
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->ButtonScalerAfterClick(close, [this] { _popUpsActions->CloseWindow(); });
}

}  // namespace Project::Vosk::Scripts
