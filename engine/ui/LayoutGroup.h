#pragma once
// Stacks the active children that have a RectTransform from top to bottom inside this element's
// rectangle, in sibling order. It takes over the children's anchors (top left) and positions, and their
// sizes on the axes it controls. A controlled size has no preferred length of its own: it is 0 unless the
// matching force-expand flag shares out the free space (width: the whole inner width). An uncontrolled
// child keeps its size and is aligned inside its cell by childAlignment.
//
// Runs in the UI system's layout pass, before hit tests and before the front end draws.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class T>
class TypeBuilder;

// Inner margins, in the element's units. In a scene file [left, right, top, bottom] or
// {"left": 0, "right": 0, "top": 0, "bottom": 0} (missing sides 0).
struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    bool operator==(const Padding&) const = default;
};

template <>
struct FieldCodec<Padding> {
    static bool Read(const SceneValue& v, Padding& out, LoadContext& ctx, std::string& err);
};

class VerticalLayoutGroup final : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    static void Describe(TypeBuilder<VerticalLayoutGroup>& t);

private:
    friend class RectTransform;
    // The layout pass calls this right after placing this element in `area`.
    void ArrangeIn(const Rect& area);
};

}  // namespace engine
