#pragma once
// The help window of the first levels: opens by itself a second (game time) after the scene starts.

#include "game/Project/Vosk/Scripts/PopUps/PopUpWindow.h"

namespace Project::Vosk::Scripts {

class StartHelp : public PopUpWindow {
public:
    static constexpr float AppearingDelay = 1.0f;

    void Start() override;
    static void Describe(engine::TypeBuilder<StartHelp>& t);

private:
    void Appear();
    void OnOkClicked();

    engine::Ref<engine::Button> _ok;
};

}  // namespace Project::Vosk::Scripts
