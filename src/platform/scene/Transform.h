#pragma once
// Transform is the position, rotation and scale of one GameObject relative to its parent. Every
// GameObject has exactly one, reached through GameObject::transform(); the hierarchy itself (parent
// and children) lives on the GameObject, and the child-walking helpers here forward to it.
// World values (matrix, rotation, scale, and the inverse matrix) are kept from the last time they
// were read and computed again only after this transform or one above it changed: a change marks
// the subtree below it out of date, stopping at parts already marked.

#include <string_view>

#include "platform/scene/Math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    const Vector3& localPosition() const { return local_position_; }
    void SetLocalPosition(const Vector3& p) {
        local_position_ = p;
        MarkDirty();
    }
    const Quaternion& localRotation() const { return local_rotation_; }
    void SetLocalRotation(const Quaternion& q) {
        local_rotation_ = q;
        MarkDirty();
    }
    const Vector3& localScale() const { return local_scale_; }
    void SetLocalScale(const Vector3& s) {
        local_scale_ = s;
        MarkDirty();
    }
    Vector3 localEulerAngles() const { return Math::EulerAngles(local_rotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Math::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    void Translate(const Vector3& world_delta) { SetPosition(position() + world_delta); }
    void Rotate(const Vector3& euler_degrees) { SetLocalRotation(local_rotation_ * Math::Euler(euler_degrees)); }
    void LookAt(const Vector3& world_target, const Vector3& up = Vector3(0, 1, 0));

    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    // Hierarchy helpers, forwarding to the GameObject.
    Transform* parent() const;
    void SetParent(Transform* parent, bool world_position_stays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    friend class GameObject;
    friend class World;

    Matrix4 LocalMatrix() const;
    // Out of date from here down; the hierarchy calls it when a parent changes.
    void MarkDirty() {
        if (!dirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void Refresh() const;

    GameObject* owner_;
    Vector3 local_position_{0, 0, 0};
    Quaternion local_rotation_{1, 0, 0, 0};
    Vector3 local_scale_{1, 1, 1};

    // World values as last computed; dirty_ means this transform or one above it changed since.
    // A dirty transform's whole subtree is dirty, so marking stops at the first dirty one.
    mutable Matrix4 world_matrix_{1.0f};
    mutable Matrix4 world_inverse_{1.0f};
    mutable Quaternion world_rotation_{1, 0, 0, 0};
    mutable Vector3 world_scale_{1, 1, 1};
    mutable bool dirty_ = true;
    mutable bool inverse_dirty_ = true;
};
