/*
 * World getters bring the cached values up to date through Refresh, which climbs through
 * out-of-date ancestors and combines values on the way back down. World setters turn the requested
 * value into the parent's space and hand it to the local setters, so every change marks the
 * subtree in the same way. For an object without a parent, local and world values are the same,
 * and several getters skip the cache. Hierarchy calls are forwarded to the owning GameObject.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

Matrix4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved. With scale 2, no rotation and position
    // (5,0,0), the point (1,0,0) lands at (7,0,0); moving before scaling would give (12,0,0).
    Matrix4 m = glm::translate(Matrix4(1.0f), local_position_);
    m = m * glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    for (GameObject* child : owner_->children()) child->transform_.MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    GameObject* p = owner_->parent();
    if (p) {
        const Transform& pt = p->transform_;
        // The parent must be current before its values are multiplied in. This also leaves no
        // clean transform below a dirty one, which MarkDirty relies on when it stops early.
        pt.Refresh();
        world_matrix_ = pt.world_matrix_ * LocalMatrix();
        world_rotation_ = pt.world_rotation_ * local_rotation_;
        world_scale_ = pt.world_scale_ * local_scale_;
    } else {
        world_matrix_ = LocalMatrix();
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    }
    dirty_ = false;
    // The inverse is only flagged here, so its cost falls on the first worldToLocalMatrix call
    // after a change.
    inverse_dirty_ = true;
}

const Matrix4& Transform::localToWorldMatrix() const {
    Refresh();
    return world_matrix_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    Refresh();
    if (inverse_dirty_) {
        world_inverse_ = glm::inverse(world_matrix_);
        inverse_dirty_ = false;
    }
    return world_inverse_;
}

Vector3 Transform::position() const {
    if (!owner_->parent()) return local_position_;
    Refresh();
    return Vector3(world_matrix_[3]);
}

void Transform::SetPosition(const Vector3& world) {
    GameObject* p = owner_->parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    // The 1 in w makes the parent's translation count: under an unrotated, unscaled parent at
    // (10,0,0), world (12,0,0) becomes local (2,0,0).
    SetLocalPosition(Vector3(p->transform_.worldToLocalMatrix() * Vector4(world, 1.0f)));
}

Quaternion Transform::rotation() const {
    if (!owner_->parent()) return local_rotation_;
    Refresh();
    return world_rotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    GameObject* p = owner_->parent();
    // Refresh computes world as parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? glm::inverse(p->transform_.rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    if (!owner_->parent()) return local_scale_;
    Refresh();
    return world_scale_;
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - position();
    // A target at this position gives no direction to face, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(Math::LookRotation(dir, up));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
    owner_->SetParent(parent ? parent->gameObject() : nullptr, world_position_stays);
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_->children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->Find(path);
    return g ? g->transform() : nullptr;
}

void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(-1); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
