/*
 * Turns a scene call, given as a target id and a method name, into a ready callable while the
 * scene loads, and runs lists of such calls later. Read checks the shape of the value, resolves
 * the target, then finds the method in the type information of its component. Invoke works from
 * what Read stored, so it looks up no method names.
 */
#include "engine/scene/SceneEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

// Gives null both for a component without type information and for a type that lacks the method.
// Otherwise the pointer leads into the type's own method table, which is why Read copies the
// function.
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
            err = "unknown key \"" + key + "\" in a scene call";
            return false;
        }
    if (!v.Has("target") || !v.Get("target").IsString()) {
        err = "a scene call needs \"target\": \"@id\"";
        return false;
    }
    if (!v.Has("method") || !v.Get("method").IsString() || v.Get("method").AsString().empty()) {
        err = "a scene call needs \"method\": a method name";
        return false;
    }
    const std::string ref = v.Get("target").AsString();
    const std::string method = v.Get("method").AsString();

    // A null result is not an error yet: the id may name an object, which the else branch tries.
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
        // Component order decides: if two components both have "Hide", the first one is called.
        for (const auto& c : object->components()) {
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
    // Both branches leave target and call non-null here. Nothing is written to out earlier, so a
    // failed read leaves it as it was.
    out.target = RefTo(target);
    out.method = method;
    out.call = *call;
    return true;
}

void SceneEvent::Invoke(const GameObject& owner) const {
    const std::vector<PersistentListener> snapshot = calls;
    for (const PersistentListener& l : snapshot) {
        // Looked up just before its own call, so a target lost during an earlier call of this run
        // is noticed.
        Component* target = l.target.get();
        if (!target || !l.call) {
            Log::Warning("scene call \"" + l.method + "\" of \"" + owner.name() + "\" has lost its target");
            continue;
        }
        Guard([&] { return "scene call \"" + l.method + "\" of \"" + owner.name() + "\""; }, [&] { l.call(*target); });
    }
}

}  // namespace engine
