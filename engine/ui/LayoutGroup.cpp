/*
 * Stacks a parent's children from top to bottom inside a given area by writing their anchors,
 * positions and sizes. ArrangeIn collects the children that take part, settles their widths and
 * horizontal places, then adds up the heights before placing anything downwards, because the free
 * height depends on the whole sum. Both directions write through SetAlongAxis, which sets position
 * and size on one axis at a time. Padding is read from a scene file as an array or an object.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

// Clamps like a designer expects when the bounds cross: the lower bound wins.
float ClampLow(float v, float lo, float hi) {
    // std::clamp is undefined when lo is above hi, which happens here for a child wider than the
    // area.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Anchors the child at the parent's top left and places it along one axis; `pos` runs from the left
// edge (x) or down from the top edge (y).
void SetAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.anchorMin = Vec2(0.0f, 1.0f);
    child.anchorMax = Vec2(0.0f, 1.0f);
    child.sizeDelta[axis] = size;
    // Positions refer to the pivot and y grows upwards: with pos 30, size 40 and a pivot of 0.5, x
    // becomes 50 and y becomes -50.
    child.anchoredPosition[axis] = axis == 0 ? pos + size * child.pivot.x : -pos - size * (1.0f - child.pivot.y);
}

}  // namespace

bool FieldCodec<Padding>::Read(const SceneValue& v, Padding& out, LoadContext& ctx, std::string& err) {
    // Filled first and copied out at the end, so a failed read leaves `out` alone; sides missing
    // from an object keep their defaults.
    Padding p;
    float* sides[] = {&p.left, &p.right, &p.top, &p.bottom};
    if (v.IsArray()) {
        if (v.Size() != 4) {
            err = "expected [left, right, top, bottom], got " + v.Describe();
            return false;
        }
        for (size_t i = 0; i < 4; ++i)
            if (!FieldCodec<float>::Read(v.At(i), *sides[i], ctx, err)) return false;
    } else if (v.IsObject()) {
        static const char* kNames[] = {"left", "right", "top", "bottom"};
        for (const std::string& key : v.Keys()) {
            bool known = false;
            for (size_t i = 0; i < 4; ++i)
                if (key == kNames[i]) {
                    known = true;
                    if (!FieldCodec<float>::Read(v.Get(key), *sides[i], ctx, err)) return false;
                }
            if (!known) {
                err = "unknown side \"" + key + "\" (left, right, top, bottom)";
                return false;
            }
        }
    } else {
        err = "expected [left, right, top, bottom], got " + v.Describe();
        return false;
    }
    out = p;
    return true;
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Field("padding", &VerticalLayoutGroup::padding)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

void VerticalLayoutGroup::ArrangeIn(const Rect& area) {
    std::vector<RectTransform*> children;
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        if (!go.activeSelf() || go.isPendingDestroy()) continue;
        if (auto* rt = go.GetComponent<RectTransform>()) children.push_back(rt);
    }
    if (children.empty()) return;
    const float alignX = HorizontalFraction(childAlignment);
    const float alignY = VerticalFraction(childAlignment);

    // Across: each child gets the inner width when it may expand, else its own (or, controlled, none).
    const float innerWidth = area.width - padding.left - padding.right;
    for (RectTransform* child : children) {
        const float preferred = childControlWidth ? 0.0f : child->sizeDelta.x;
        // With an area 200 wide and padding 10 on both sides, a child 50 wide gets 180 when it may
        // expand and 50 otherwise; one 250 wide keeps 250 and sticks out.
        const float space = ClampLow(innerWidth, preferred, childForceExpandWidth ? area.width : preferred);
        const float start = padding.left + (area.width - (space + padding.left + padding.right)) * alignX;
        if (childControlWidth) {
            SetAlongAxis(*child, 0, start, space);
        } else {
            const float width = child->sizeDelta.x;
            SetAlongAxis(*child, 0, start + (space - width) * alignX, width);
        }
    }

    // Down: preferred heights plus spacing; free space goes to the expanding children, or, when none
    // expands, moves the whole stack by the alignment.
    const float count = static_cast<float>(children.size());
    float totalPreferred = padding.top + padding.bottom + spacing * (count - 1.0f);
    // A controlled child counts as 0 because this layout overwrites its height; reading it back
    // would feed one pass's result into the next.
    for (RectTransform* child : children) totalPreferred += childControlHeight ? 0.0f : child->sizeDelta.y;
    const float totalFlexible = childForceExpandHeight ? count : 0.0f;
    const float surplus = area.height - totalPreferred;
    float pos = padding.top;
    float perFlexible = 0.0f;
    // Three children 20 high with spacing 5 and padding 10 need 90. In a height of 150 the surplus
    // is 60: when expanding, cells are 40 high and start at 10; otherwise, at a fraction of 0.5,
    // the stack starts at 40. With too little height nothing shrinks and the stack runs past the
    // bottom.
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) pos = padding.top + surplus * alignY;
        else perFlexible = surplus / totalFlexible;
    }
    for (RectTransform* child : children) {
        const float preferred = childControlHeight ? 0.0f : child->sizeDelta.y;
        const float cell = preferred + (childForceExpandHeight ? perFlexible : 0.0f);
        if (childControlHeight) {
            SetAlongAxis(*child, 1, pos, cell);
        } else {
            const float height = child->sizeDelta.y;
            // The child keeps its height and only moves within its cell: 20 high in a cell of 40
            // at a fraction of 0.5, it sits 10 lower.
            SetAlongAxis(*child, 1, pos + (cell - height) * alignY, height);
        }
        pos += cell + spacing;
    }
}

}  // namespace engine
