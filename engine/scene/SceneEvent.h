#pragma once
// Calls a designer wires in a scene file: a list of zero-argument methods on scene components, resolved
// through the registry when the scene loads (an unknown target or method stops the load). A button's
// onClick is one; components raise their own ("the advert was watched") the same way.
//
// In a scene file:
//   "_adWatchFinished": [{"target": "@gift", "method": "ClaimWithAds"}, {"target": "@hint.switch", "method": "Hide"}]
// where the target is a component id, or an object id whose first component with that method is called.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Component;
class GameObject;

// One call from the scene file.
struct PersistentListener {
    Ref<Component> target;
    std::string method;
    std::function<void(Component&)> call;
};

template <>
struct FieldCodec<PersistentListener> {
    static bool Read(const SceneValue& v, PersistentListener& out, LoadContext& ctx, std::string& err);
};

struct SceneEvent {
    std::vector<PersistentListener> calls;

    // Runs every call in order over a copy of the list (a call may rewire or destroy its raiser); a call
    // whose target is gone is skipped with a warning, one that throws is logged and the others still run.
    // `owner` names the raising object in those lines.
    void Invoke(const GameObject& owner) const;
    bool empty() const { return calls.empty(); }
    size_t size() const { return calls.size(); }
};

template <>
struct FieldCodec<SceneEvent> {
    static bool Read(const SceneValue& v, SceneEvent& out, LoadContext& ctx, std::string& err) {
        return FieldCodec<std::vector<PersistentListener>>::Read(v, out.calls, ctx, err);
    }
};

}  // namespace engine
