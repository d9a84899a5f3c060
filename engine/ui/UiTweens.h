#pragma once
// Tween shortcuts for interface elements, on top of engine::To. Each is owned by its target's object:
// destroying the object drops the tween. A target component destroyed on its own leaves the tween
// running without effect until it ends.
//
//   engine::tween::Fade(backImage, 0.8f, 0.15f);
//   engine::tween::Fade(group, 0.0f, 0.3f).OnComplete([] { ... });

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace tween {

// The colour's alpha (an Image, a Text, any graphic); red, green and blue stay.
Tween Fade(Graphic& target, float endAlpha, float duration);
// The group's alpha (0..1).
Tween Fade(CanvasGroup& target, float endAlpha, float duration);
// The image's fill amount (0..1).
Tween FillAmount(Image& target, float end, float duration);
Tween AnchorPos(RectTransform& target, Vec2 end, float duration);
Tween SizeDelta(RectTransform& target, Vec2 end, float duration);
// The rectangle's own size (rect().size()), whatever its anchors: what a flight onto another element
// grows or shrinks to. The anchor box is read at every step, so a parent resized meanwhile still ends
// on `end`.
Tween Size(RectTransform& target, Vec2 end, float duration);
// The whole colour, alpha included (a Text's colour, or any graphic's).
Tween Color(Graphic& target, Vec4 end, float duration);

}  // namespace tween
}  // namespace engine
