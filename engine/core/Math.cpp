/*
 * Converts between Euler angles and quaternions and offers angle and movement helpers. Repeat360
 * is the shared base: QuatToEuler wraps its results with it, and DeltaAngle builds on it to serve
 * LerpAnglesShortest.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr float kRad2Deg = 180.0f / kPi;
}  // namespace

Quat EulerToQuat(const Vec3& degrees) {
    // qy * qx * qz (z first, then x, then y) multiplied out: tweens call this for every rotating object
    // every frame.
    const float hx = degrees.x * kDeg2Rad * 0.5f, hy = degrees.y * kDeg2Rad * 0.5f, hz = degrees.z * kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    return Quat(cy * cx * cz + sy * sx * sz,   // w
                cy * sx * cz + sy * cx * sz,   // x
                sy * cx * cz - cy * sx * sz,   // y
                cy * cx * sz - sy * sx * cz);  // z
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 after the addition; this brings it back
    // to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 QuatToEuler(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sp = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float pitch = std::asin(sp);
    float yaw, roll;
    if (std::abs(sp) < 0.99999f) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With pitch at 90 or -90, yaw and roll turn about the same axis, so roll is set to 0 and
        // yaw takes the whole turn: (90, 30, 10) reads back as (90, 20, 0).
        roll = 0.0f;
        yaw = std::atan2(-at(2, 0), at(0, 0));
    }
    return {Repeat360(pitch * kRad2Deg), Repeat360(yaw * kRad2Deg), Repeat360(roll * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return kIdentityRotation;
    Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Looking straight along `up`: pick any right axis.
        x = glm::cross(std::abs(z.x) < 0.9f ? kRight : kForward, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float DeltaAngle(float from, float to) {
    float d = Repeat360(to - from);
    // The result lies in (-180, 180]: from 10 to 350 gives 340, then -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Results are not wrapped: 350 to 10 at t = 0.5 gives 360.
Vec3 LerpAnglesShortest(const Vec3& from, const Vec3& to, float t) {
    return {from.x + DeltaAngle(from.x, to.x) * t, from.y + DeltaAngle(from.y, to.y) * t,
            from.z + DeltaAngle(from.z, to.z) * t};
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, with a fixed floor for comparisons
    // near zero.
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::epsilon() * 8.0f);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // Returning the target itself avoids overshoot, and a division by zero when already there.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

}  // namespace engine
