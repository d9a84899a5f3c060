/*
 * Works out an element's rectangle and keeps anchoredPosition and the transform in agreement.
 * Place does this for one element, stores the result in placed_, then lets a layout group arrange
 * the children. Parents must be placed before children, because each rectangle is measured against
 * the parent's: UiSystem walks the whole tree that way, ApplyLayoutFromCanvas only the chain
 * leading to one element. CornersNow, ScreenRectNow and ContainsNow read placed_, so they are
 * current only after such a pass, which their public counterparts run first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

bool Near(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(b)); }

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        // The loaded position and the transform's position count as one state, so that a later move
        // of either one is seen as a move.
        .Property<Vec2>("anchoredPosition", [](RectTransform& r, Vec2 v) {
            r.anchoredPosition = v;
            r.lastAnchored_ = v;
            const Vec3& p = r.transform().localPosition();
            r.lastLocal_ = Vec2(p.x, p.y);
        });
}

ENGINE_REGISTER_COMPONENT(RectTransform);

Canvas* RectTransform::canvas() const { return RootCanvasOf(gameObject()); }

bool RectTransform::Roots(const Canvas* root) const { return root && &root->gameObject() == &gameObject(); }

Rect RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    if (auto* p = parent->gameObject().GetComponent<RectTransform>()) return p->rect();
    // A plain object in between: its children are placed about its origin.
    return {};
}

Rect RectTransform::RectIn(const Rect& parent, const Canvas* root) const {
    Vec2 size;
    if (root && root->isOverlay()) {
        const World& w = world();
        // DriveCanvasTransform scales by the same factor, so the two cancel: 1920 pixels at factor
        // 2 are 960 units here and 1920 pixels again in world space.
        size = Vec2(static_cast<float>(w.screenWidth()), static_cast<float>(w.screenHeight())) / root->scaleFactor();
    } else if (root) {
        size = sizeDelta;
    } else {
        // With equal anchors the first term is zero and sizeDelta is the size itself. Anchors 0 to
        // 1 in a parent 200 wide with sizeDelta -20 give 180.
        size = parent.size() * (anchorMax - anchorMin) + sizeDelta;
    }
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

// Worked out afresh from the current fields up through the parents, so a changed sizeDelta shows
// before any pass. Leaves placed_ and the transforms alone.
Rect RectTransform::rect() const {
    const Canvas* root = canvas();
    if (Roots(root)) return RectIn({}, root);
    return RectIn(ParentRect(), nullptr);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    ApplyLayoutFromCanvas();
}

void RectTransform::DriveCanvasTransform(const Canvas& c) {
    if (!c.isOverlay()) return;
    const World& w = world();
    const float s = c.scaleFactor();
    const Vec3 position(pivot.x * static_cast<float>(w.screenWidth()), pivot.y * static_cast<float>(w.screenHeight()), 0.0f);
    Transform& t = transform();
    // An overlay canvas is the screen: its world space is pixels, unrotated, scaled by the scaler.
    if (std::abs(glm::dot(t.rotation(), kIdentityRotation)) < 1.0f - 1e-6f) t.SetRotation(kIdentityRotation);
    Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1.0f);
    Vec3 scale(s);
    // Cancels the parent's scale so that the world scale comes out as s: a parent scale of 2 and s
    // = 3 need a local 1.5. A parent axis near zero takes s itself, to avoid dividing by it.
    for (int i = 0; i < 3; ++i) scale[i] = std::abs(parentScale[i]) > 1e-12f ? s / parentScale[i] : s;
    const Vec3& ls = t.localScale();
    if (!Near(ls.x, scale.x) || !Near(ls.y, scale.y) || !Near(ls.z, scale.z)) t.SetLocalScale(scale);
    Vec3 now = t.position();
    if (!Near(now.x, position.x) || !Near(now.y, position.y) || !Near(now.z, position.z)) t.SetPosition(position);
}

void RectTransform::Place(const Rect& parent, const Canvas* root) {
    placed_ = RectIn(parent, root);
    if (root) {
        DriveCanvasTransform(*root);
    } else {
        // The pivot picks the spot within the anchor box. A parent spanning -100 to 100 gives 0
        // for anchors 0 to 1 with pivot 0.5, and -50 for both anchors at 0.25, whatever the pivot.
        const Vec2 reference = parent.min() + parent.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
        Transform& t = transform();
        const Vec3 local = t.localPosition();
        // The transform wins only while anchoredPosition is unchanged; if both changed, the field
        // wins. A resized parent alters neither, so the element is put back at its offset from the
        // new reference.
        const bool transformMoved =
            anchoredPosition == lastAnchored_ && (local.x != lastLocal_.x || local.y != lastLocal_.y);
        if (transformMoved) {
            anchoredPosition = Vec2(local.x, local.y) - reference;
            lastLocal_ = Vec2(local.x, local.y);
        } else {
            const Vec2 want = reference + anchoredPosition;
            if (!Near(local.x, want.x) || !Near(local.y, want.y)) {
                t.SetLocalPosition(Vec3(want, local.z));
                lastLocal_ = want;
            } else {
                // Keeps the transform's own value, not want: the test above compares exactly, so a
                // tolerated difference would pass for a move at the next pass.
                lastLocal_ = Vec2(local.x, local.y);
            }
        }
        lastAnchored_ = anchoredPosition;
    }
    // Comes last, so that the group has set the children's anchors and positions before the caller
    // goes on to place them.
    if (auto* group = GetComponent<VerticalLayoutGroup>(); group && group->isActiveAndEnabled()) group->ArrangeIn(placed_);
}

void RectTransform::ApplyLayoutFromCanvas() const {
    // Up to the outermost canvas: what lies above it is not interface.
    const Canvas* root = canvas();
    std::vector<RectTransform*> chain;
    for (Transform* t = &transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (auto* rt = go.GetComponent<RectTransform>()) chain.push_back(rt);
        if (root && &go == &root->gameObject()) break;
    }
    // Then down again, each placed in the rectangle its parent just got.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        RectTransform* rt = *it;
        if (rt->Roots(root)) {
            rt->Place({}, root);
            continue;
        }
        Transform* parent = rt->transform().parent();
        RectTransform* above = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
        Rect parentRect;
        // The parent was placed one step earlier, so its placed_ is fresh. A plain object as
        // parent leaves the rectangle empty.
        if (above) parentRect = it != chain.rbegin() ? above->placed_ : above->rect();
        rt->Place(parentRect, nullptr);
    }
}

std::array<Vec3, 4> RectTransform::CornersNow() const {
    const Rect& r = placed_;
    const Mat4& m = transform().localToWorld();
    auto at = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    ApplyLayoutFromCanvas();
    return CornersNow();
}

Rect RectTransform::ScreenRectNow(bool overlay) const {
    std::array<Vec3, 4> corners = CornersNow();
    if (!overlay) {
        Camera* camera = Camera::Main(world());
        if (!camera) return {};
        for (Vec3& c : corners) {
            c = camera->WorldToScreenPoint(c);
            if (c.z <= 0.0f) return {};  // behind the camera
        }
    }
    Vec2 lo(corners[0]), hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::ScreenRect() const {
    ApplyLayoutFromCanvas();
    const Canvas* root = canvas();
    return ScreenRectNow(!root || root->isOverlay());
}

bool RectTransform::ContainsNow(Vec2 p) const {
    // Back into the element's own plane: the screen is the x/y plane of an overlay canvas's world.
    const Mat4& m = transform().localToWorld();
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;  // scaled to nothing
    const Vec2 rel = p - Vec2(m[3][0], m[3][1]);
    // Applies the inverse of the matrix's 2 by 2 part. Unrotated at scale 2, det is 4, and a point
    // 60 pixels right of the pivot becomes 2 * 60 / 4 = 30.
    const Vec2 local((d * rel.x - c * rel.y) / det, (-b * rel.x + a * rel.y) / det);
    return placed_.Contains(local);
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    ApplyLayoutFromCanvas();
    return ContainsNow(p);
}

}  // namespace engine
