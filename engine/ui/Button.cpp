/*
 * Turns a press into listener calls: Press checks the button's own state and the canvas groups
 * above it, then Invoke runs the scene's listeners before the run-time ones in clicked_.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("onClick", &Button::persistent_);
}

ENGINE_REGISTER_COMPONENT(Button);

EventToken Button::AddListener(std::function<void()> listener) {
    // An empty function is refused with token 0, as calling it at a click would throw.
    if (!listener) return 0;
    // The wrapper drops the Button& argument, so both overloads share one list and RemoveListener
    // serves either.
    return clicked_.Subscribe([fn = std::move(listener)](Button&) { fn(); });
}

EventToken Button::AddListener(std::function<void(Button&)> listener) {
    if (!listener) return 0;
    return clicked_.Subscribe(std::move(listener));
}

void Button::RemoveListener(EventToken token) { clicked_.Unsubscribe(token); }

void Button::RemoveAllListeners() { clicked_.Clear(); }

bool Button::IsInteractable() const {
    return isActiveAndEnabled() && interactable && GroupStateOf(gameObject()).interactable;
}

bool Button::IsSwitchedOff(const GameObject& element) {
    // Starts at the element itself and doesn't stop at the nearest button: an interactable one
    // inside a disabled one still counts. Canvas groups aren't consulted.
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (const Button* b = t->gameObject().GetComponent<Button>(); b && (!b->enabled() || !b->interactable)) return true;
    return false;
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    Invoke();
    return true;
}

void Button::Invoke() {
    // Listeners may destroy or rewire this button; each list is walked as it was when the click began.
    persistent_.Invoke(gameObject());
    clicked_.Invoke(*this);
}

}  // namespace engine
