#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), local_position_);
    m = m * glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = LocalMatrix();
    for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform()->LocalMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    GameObject* p = owner_->parent();
    if (!p) return local_position_;
    return Vector3(p->transform()->localToWorldMatrix() * Vector4(local_position_, 1.0f));
}

void Transform::SetPosition(const Vector3& world) {
    GameObject* p = owner_->parent();
    if (!p) {
        local_position_ = world;
        return;
    }
    local_position_ = Vector3(glm::inverse(p->transform()->localToWorldMatrix()) * Vector4(world, 1.0f));
}

Quaternion Transform::rotation() const {
    Quaternion q = local_rotation_;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) q = p->transform()->local_rotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& world) {
    GameObject* p = owner_->parent();
    local_rotation_ = p ? glm::inverse(p->transform()->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = local_scale_;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) s *= p->transform()->local_scale_;
    return s;
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - position();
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
