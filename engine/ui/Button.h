#pragma once
// A clickable element. Listeners come in two kinds: persistent ones written in the scene file (a target
// component and one of its registered methods) and run-time ones added by code. A click runs the
// persistent ones, then the run-time ones, each over a snapshot taken when the click began; a listener
// that throws is logged and the others still run.
//
// In a scene file:
//   {"type": "Button", "interactable": true, "targetGraphic": "@play.image",
//    "onClick": [{"target": "@menu", "method": "Play"}]}
// where the target is a component id, or an object id whose first component with that method is called.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneEvent.h"

namespace engine {

class GameObject;
class Graphic;
template <class T>
class TypeBuilder;

class Button : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // optional: the picture the front end may tint

    // Run-time listeners. The token removes the listener again.
    EventToken AddListener(std::function<void()> listener);
    EventToken AddListener(std::function<void(Button&)> listener);
    // A listener handed the same argument at every click (one handler for a row of buttons, each with
    // its index). The argument is copied now: the caller's variable may change afterwards.
    template <class A>
    EventToken AddListener(std::function<void(A)> listener, std::decay_t<A> argument) {
        if (!listener) return 0;
        return AddListener(std::function<void()>([fn = std::move(listener), arg = std::move(argument)] { fn(arg); }));
    }
    void RemoveListener(EventToken token);
    // Removes the run-time listeners only; the scene's persistent ones stay.
    void RemoveAllListeners();
    size_t listenerCount() const { return clicked_.ListenerCount(); }

    const std::vector<PersistentListener>& persistentListeners() const { return persistent_.calls; }

    // Active, enabled, interactable, and every canvas group above lets it interact.
    bool IsInteractable() const;
    // Whether the element is a switched-off button (its component disabled, or not interactable) or lies
    // inside one: the front end draws all of such a button greyed, so that it does not look pressable.
    static bool IsSwitchedOff(const GameObject& element);
    // Clicks the button as a tap would (tests, scripts): runs the listeners when IsInteractable().
    // Returns whether they ran.
    bool Press();

    static void Describe(TypeBuilder<Button>& t);

private:
    void Invoke();

    SceneEvent persistent_;
    Event<Button&> clicked_;
};

}  // namespace engine
