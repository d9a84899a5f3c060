/*
 * Builds canvases and laid-out elements in a World and compares rectangles with a small tolerance.
 * A test sizes the world with Screen, adds a canvas, then hangs elements from the canvas or from
 * one another; a Place carries the layout into MakeElement, which MakeImage also goes through.
 */
#pragma once
// Small builders for the interface toolkit's tests: canvases and elements made in code.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace uitest {

using namespace engine;

// With both anchors at the parent's centre, size is the element's own size, not an amount added to
// a stretched span; a test changes just the fields it is about.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
};

inline WorldOptions Screen(int width, int height) {
    WorldOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

inline GameObject& MakeCanvas(World& world, const std::string& name, int sortingOrder = 0,
                              CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) {
    GameObject& go = world.CreateObject(name);
    go.AddComponent<RectTransform>();
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = mode;
    canvas.sortingOrder = sortingOrder;
    return go;
}

inline RectTransform& MakeElement(World& world, GameObject& parent, const std::string& name, const Place& p) {
    GameObject& go = world.CreateObject(name, &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
    return rt;
}

// An element with an image, `size` reference pixels, its pivot at `position` from the parent's centre.
inline Image& MakeImage(World& world, GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    Place p;
    p.position = position;
    p.size = size;
    return MakeElement(world, parent, name, p).gameObject().AddComponent<Image>();
}

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    constexpr float kTol = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTol) << label;
    EXPECT_NEAR(actual.y, expected.y, kTol) << label;
    EXPECT_NEAR(actual.width, expected.width, kTol) << label;
    EXPECT_NEAR(actual.height, expected.height, kTol) << label;
}

}  // namespace uitest
