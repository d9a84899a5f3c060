/*
 * Binds the click listeners of a scene file to component methods while the scene loads, and runs
 * them, followed by those added by code, when the button is pressed. Reading a listener resolves
 * its target and method name once and keeps a copy of the function, so a click looks nothing up by
 * name. The two kinds are stored apart: the onClick field fills persistent_, and AddListener fills
 * clicked_. Press asks IsInteractable first and then enters Invoke, which does not check again.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The result points into the type's own method table, so the caller copies the function before
// keeping it. Null covers both a component without type info and a method name not in the table.
const std::function<void(Component&)>* FindMethod(const Component& c, const std::string& method) {
    const TypeInfo* type = c.typeInfo();
    if (!type) return nullptr;
    auto it = type->methods.find(method);
    return it == type->methods.end() ? nullptr : &it->second;
}

}  // namespace

bool FieldCodec<PersistentListener>::Read(const SceneValue& v, PersistentListener& out, LoadContext& ctx,
                                          std::string& err) {
    if (!v.IsObject()) {
        err = "expected {\"target\": \"@id\", \"method\": \"Name\"}, got " + v.Describe();
        return false;
    }
    for (const std::string& key : v.Keys())
        if (key != "target" && key != "method") {
            err = "unknown key \"" + key + "\" in a click listener";
            return false;
        }
    if (!v.Has("target") || !v.Get("target").IsString()) {
        err = "a click listener needs \"target\": \"@id\"";
        return false;
    }
    if (!v.Has("method") || !v.Get("method").IsString() || v.Get("method").AsString().empty()) {
        err = "a click listener needs \"method\": a method name";
        return false;
    }
    const std::string ref = v.Get("target").AsString();
    const std::string method = v.Get("method").AsString();

    // The reference is tried as a component id first, and as an object id only when that finds
    // nothing.
    Component* target = ctx.ResolveComponent(ref);
    const std::function<void(Component&)>* call = nullptr;
    if (target) {
        call = FindMethod(*target, method);
        if (!call) {
            err = "unknown method \"" + method + "\" on " + ref +
                  (target->typeName().empty() ? std::string() : " (" + target->typeName() + ")");
            return false;
        }
    } else {
        GameObject* object = ctx.ResolveObject(ref, err);
        if (!object) return false;
        for (const auto& c : object->components()) {
            // Assigns and tests at once: the first component in the object's order that has the
            // method becomes the target.
            if ((call = FindMethod(*c, method))) {
                target = c.get();
                break;
            }
        }
        if (!call) {
            err = "unknown method \"" + method + "\": no component of " + ref + " has it";
            return false;
        }
    }
    // `out` is written only here, after all checks, so a failed read leaves it as it was.
    out.target = RefTo(target);
    out.method = method;
    out.call = *call;
    return true;
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("onClick", &Button::persistent_);
}

ENGINE_REGISTER_COMPONENT(Button);

EventToken Button::AddListener(std::function<void()> listener) {
    // An empty function is not subscribed, and the token is 0.
    if (!listener) return 0;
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

bool Button::Press() {
    if (!IsInteractable()) return false;
    Invoke();
    return true;
}

void Button::Invoke() {
    // Listeners may destroy or rewire this button; each list is walked as it was when the click began.
    const std::vector<PersistentListener> persistent = persistent_;
    for (const PersistentListener& l : persistent) {
        // Looked up anew for each listener, since an earlier one may have destroyed this target.
        Component* target = l.target.get();
        if (!target || !l.call) {
            Log::Warning("click listener \"" + l.method + "\" of \"" + gameObject().name() + "\" has lost its target");
            continue;
        }
        Guard([&] { return "click listener \"" + l.method + "\" of \"" + gameObject().name() + "\""; }, [&] { l.call(*target); });
    }
    clicked_.Invoke(*this);
}

}  // namespace engine
