#pragma once
// Vector and rotation helpers with the conventions the scenes use: y up, z forward, x right; Euler
// angles in degrees applied roll (z), then pitch (x), then yaw (y); angles read back in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};
inline const Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Vec3 kRight{1.0f, 0.0f, 0.0f};

Quat EulerToQuat(const Vec3& degrees);
// In [0, 360) per axis.
Vec3 QuatToEuler(const Quat& q);
// The rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a
// zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Shortest-way interpolation of two Euler angle sets, angle by angle.
Vec3 LerpAnglesShortest(const Vec3& from, const Vec3& to, float t);
float DeltaAngle(float fromDegrees, float toDegrees);
float Repeat360(float degrees);
bool Approximately(float a, float b);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);

}  // namespace engine

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
