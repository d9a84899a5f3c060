#pragma once
// What the front end draws of the 3D scene: renderers with a shape and a material, the camera, and
// short-lived particle effects drawn as simple shapes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct Material;
class World;

enum class MeshShape { Box, Cylinder, Capsule, Sphere, Quad };

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // Size of the unit shape before the transform's scale.
    Vec3 size{1.0f};
    Vec3 offset{0.0f};
    const Material* material = nullptr;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height
    Vec4 backgroundColor{0.2f, 0.25f, 0.3f, 1.0f};

    // Screen points are pixels, origin bottom left, for a screen of the world's size.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // x, y in pixels (origin bottom left); z the distance in front of the camera (negative: behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    // The first enabled camera of the scene (the earliest enabled of those active now).
    static Camera* Main(const World& world);

    void OnEnable() override;
    void OnDisable() override;
};

// A burst that plays when its object is enabled and stops after `duration` seconds of game time; then it
// raises `stopped` and, when `destroyOnStop` is set, removes its object.
class ParticleEffect : public Component {
public:
    float duration = 0.5f;
    float startSize = 0.5f;
    float endSize = 1.2f;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool destroyOnStop = false;
    Event<GameObject&> stopped;

    bool isPlaying() const { return playing_; }
    float progress() const { return duration > 0.0f ? elapsed_ / duration : 1.0f; }
    void Play();

    void OnEnable() override { Play(); }
    void OnDisable() override { playing_ = false; }
    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace engine
