/*
 * Local position, rotation and scale are the stored truth, and world values are derived from them
 * on demand. A setter writes local values and then calls Invalidate, which marks the whole
 * subtree; the next matrix read rebuilds what is stale, climbing through the parents. World
 * setters first convert their input into the parent's space and then follow the same path. Tree
 * changes go through SetParent, which must keep the parent pointer, the parent's child list and
 * the cached matrices in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

const std::shared_ptr<Lifeline>& Transform::lifeline() const { return owner_->lifeline(); }

// Runs down the whole subtree even if it is already dirty, because version_ has to count each
// change for caches that compare it.
void Transform::Invalidate() {
    ++version_;
    dirty_ = true;
    inverseDirty_ = true;
    for (Transform* c : children_) c->Invalidate();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the local point (1,0,0) lands at (7,0,0).
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

const Mat4& Transform::worldToLocal() const {
    if (inverseDirty_) {
        inverse_ = glm::inverse(localToWorld());
        inverseDirty_ = false;
    }
    return inverse_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(localToWorld()[3]);
}

// Multiplies local rotations up the chain, the root's ending leftmost. Reading them from the world
// matrix would mix in scale.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Invalidate();
}

void Transform::SetPosition(const Vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // With a parent at (10,0,0) scaled by 2, world (14,0,0) becomes local (2,0,0).
    SetLocalPosition(Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)));
}

void Transform::SetRotation(const Quat& q) {
    if (!parent_) {
        SetLocalRotation(q);
        return;
    }
    // Rotations are kept normalised, so the conjugate is the inverse.
    SetLocalRotation(glm::conjugate(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both local values depend on the parent only, so the subtree is invalidated once.
    if (parent_) {
        localPosition_ = Vec3(parent_->worldToLocal() * Vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::conjugate(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    Invalidate();
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 d = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values must be read before the relinking below, which changes what they are computed
    // from.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vec3(parent_->worldToLocal() * Vec4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vec3 ps = parent_->lossyScale();
            // World scale 3 under a parent scale of 2 gives local 1.5. An axis where the parent's
            // scale is 0 cannot be divided out and takes the world scale as it is.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    Invalidate();
    owner_->RefreshActiveInHierarchy();
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: among three children the largest index left is 2, so
    // SetAsLastSibling can pass 3.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
    // Sibling order does not affect matrices, so the version moves on without an Invalidate.
    ++version_;
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
