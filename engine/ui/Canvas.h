#pragma once
// A canvas is the root of an interface tree. An overlay canvas covers the screen and scales its reference
// resolution to the screen's size; a world-space canvas is a flat panel in the 3D scene (labels over
// objects) whose units are world units under its transform and which never takes clicks.
//
// A canvas inside another canvas is laid out and drawn as part of the outer one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Overlay canvases draw in this order, the lowest first; equal orders keep the scene's order.
    int sortingOrder = 0;
    // The scaler: the canvas is designed for this resolution, and its scale follows the screen's width
    // (match 0), height (match 1) or a blend in between.
    Vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per reference pixel for the world's current screen size (1 for world space).
    float scaleFactor() const;
    bool isOverlay() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

    // A canvas's rectangle lives in a RectTransform on its object; one is added when it is missing.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Canvas>& t);
};

// Fades and gates a whole subtree: nested groups multiply their alphas and combine their flags with AND.
// A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    bool interactable = true;     // false: buttons below ignore clicks and presses
    bool blocksRaycasts = true;   // false: elements below let clicks through to what lies behind

    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to 0..1

    static void Describe(TypeBuilder<CanvasGroup>& t);

private:
    float alpha_ = 1.0f;
};

// What the enabled canvas groups from `object` up to the root make of it.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);
// `state` with the enabled groups on `object` folded in.
GroupState Combine(GroupState state, const GameObject& object);

// The outermost canvas on `object` or above it; null when there is none.
Canvas* RootCanvasOf(const GameObject& object);

}  // namespace engine
