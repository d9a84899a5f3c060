#pragma once
// What the in-level windows share: their dimmed background and content, their animations, the start
// every window makes, and the open and close buttons that punch before they act.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"

namespace engine {
class Button;
}

namespace Project::Vosk::Scripts {

class PopUpWindow : public engine::Component {
public:
    bool IsOpen() const { return _popUpsActions && _popUpsActions->IsOpen(); }
    PopUpsActions* Actions() const { return _popUpsActions.get(); }

    static void Describe(engine::TypeBuilder<PopUpWindow>& t);

protected:
    // The start of every window: its animations, and its content activated, so that what the content
    // holds is created before the window first hides (HideAtStart).
    void CreateActions();
    void HideAtStart() { _popUpsActions->DisableAtStart(); }

    // An open button: report, click sound, punch, then open. A tap while the window opens or is open
    // changes nothing.
    void OpenFrom(const engine::Ref<engine::Button>& open, const std::function<void()>& report);
    // A close button: report, click sound, punch, then close, as the window's one choice of this opening.
    void CloseFrom(const engine::Ref<engine::Button>& close, const std::function<void()>& report);
    // One report of the window's reporter (reached through its Instance); nothing when the scene has none.
    template <class R>
    static void Report(void (R::*send)()) {
        if (auto* reporter = R::Instance.get()) (reporter->*send)();
    }

    // The one choice of this opening, taken by the first button that acts on the open window.
    bool TakeChoice() { return IsOpen() && _popUpsActions->TakeChoice(); }

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _contentWindow;
    std::unique_ptr<PopUpsActions> _popUpsActions;
};

}  // namespace Project::Vosk::Scripts
