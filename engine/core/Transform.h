#pragma once
// Position, rotation and scale of a game object, relative to its parent. Every game object has
// exactly one, created with it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nw {

class Transform final : public Component {
public:
    static constexpr bool kReceivesLifecycle = false;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = math::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * math::Forward; }
    Vector3 right() const { return rotation() * math::Right; }
    Vector3 up() const { return rotation() * math::Up; }
    void SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::Up);
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees);  // about the object's own axes

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;

    // Hierarchy. A parent in another engine or inside this object's own subtree is refused.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept as they are.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A descendant by path of names separated by '/', e.g. "Door/Leaf".
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

private:
    friend class Engine;
    friend class GameObject;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;  // hierarchy links are kept by the engine, which unlinks on destroy
    std::vector<Transform*> children_;
};

}  // namespace nw
