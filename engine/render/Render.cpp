/*
 * Registers which fields a scene file may set on the three components, and implements the camera's
 * maths and the particle effect's timer. Registration runs during static initialization, through
 * the file-scope objects below. Picking and projecting points use the transform's pose and the
 * world's screen size, while ProjectionMatrix takes its aspect from the caller. Enabled cameras
 * sit in a per-world list that Main searches, so OnEnable and OnDisable must stay paired.
 */
#include "engine/render/Render.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

void DescribeMeshRenderer(TypeBuilder<MeshRenderer>& t) {
    t.Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("material", &MeshRenderer::material);
}

void DescribeCamera(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

void DescribeParticleEffect(TypeBuilder<ParticleEffect>& t) {
    t.Field("duration", &ParticleEffect::duration)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("color", &ParticleEffect::color)
        .Field("destroyOnStop", &ParticleEffect::destroyOnStop);
}

// The order must match the MeshShape enumerators, because ReadEnum turns a name's position into
// the value: "Capsule" is at index 2, which is MeshShape::Capsule.
const bool kShapeNames = [] {
    RegisterEnumNames<MeshShape>({"Box", "Cylinder", "Capsule", "Sphere", "Quad"});
    return true;
}();

}  // namespace

ENGINE_REGISTER_COMPONENT_WITH(MeshRenderer, MeshRenderer, DescribeMeshRenderer);
ENGINE_REGISTER_COMPONENT_WITH(Camera, Camera, DescribeCamera);
ENGINE_REGISTER_COMPONENT_WITH(ParticleEffect, ParticleEffect, DescribeParticleEffect);

// The camera looks along its forward (+z) with y up; the view flips z so that OpenGL's right-handed
// clip space sees the same picture.
Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation go in, so the camera's own scale is not part of the view.
    Mat4 camToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(camToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// Maps pixels to -1..1, then scales by half the view's extent. On a 1920x1080 screen with a 60
// degree field of view, pixel (1920, 540) gives nx = 1, ny = 0 and a local direction of about
// (1.03, 0, 1) before rotation. Orthographic rays start on the camera's plane and run parallel to
// forward.
Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const World& w = world();
    float width = static_cast<float>(w.screenWidth()), height = static_cast<float>(w.screenHeight());
    float aspect = width / height;
    float nx = screenPoint.x / width * 2.0f - 1.0f;
    float ny = screenPoint.y / height * 2.0f - 1.0f;
    const Transform& t = transform();
    Ray ray;
    if (orthographic) {
        Vec3 local(nx * orthographicSize * aspect, ny * orthographicSize, 0.0f);
        ray.origin = t.position() + t.rotation() * local;
        ray.direction = t.forward();
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        Vec3 local(nx * tanHalf * aspect, ny * tanHalf, 1.0f);
        ray.origin = t.position();
        ray.direction = glm::normalize(t.rotation() * local);
    }
    return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
    const World& w = world();
    float width = static_cast<float>(w.screenWidth()), height = static_cast<float>(w.screenHeight());
    float aspect = width / height;
    const Transform& t = transform();
    Vec3 local = glm::inverse(t.rotation()) * (p - t.position());
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect);
        ny = local.y / orthographicSize;
    } else {
        // Avoids dividing by a depth near zero. For points behind the camera, local.z is negative
        // and mirrors x and y, so check the returned z before using them.
        if (std::abs(local.z) < 1e-6f) return Vec3(0.0f, 0.0f, 0.0f);
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        nx = local.x / (local.z * tanHalf * aspect);
        ny = local.y / (local.z * tanHalf);
    }
    return Vec3((nx + 1.0f) * 0.5f * width, (ny + 1.0f) * 0.5f * height, local.z);
}

namespace {
// Enabled cameras per world, in the order they were enabled, so that finding the main one never walks
// the scene (taps ask for it).
struct CameraList {
    explicit CameraList(World&) {}
    std::vector<Camera*> enabled;
};
}  // namespace

void Camera::OnEnable() { world().platform<CameraList>().enabled.push_back(this); }

// The list holds plain pointers, so a camera must leave it before its memory goes away.
void Camera::OnDisable() { std::erase(world().platform<CameraList>().enabled, this); }

Camera* Camera::Main(const World& world) {
    for (Camera* c : const_cast<World&>(world).platform<CameraList>().enabled)
        if (!c->isDestroyed() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
}

void ParticleEffect::Update() {
    if (!playing_) return;
    elapsed_ += world().time().deltaTime;
    if (elapsed_ < duration) return;
    // Cleared before the listeners run, so that one calling Play restarts the effect;
    // destroyOnStop still removes the object afterwards. With duration 0.5 and steps of 0.2, the
    // stop comes on the third Update, at 0.6.
    playing_ = false;
    stopped.Invoke(gameObject());
    if (destroyOnStop) world().Destroy(gameObject());
}

}  // namespace engine
