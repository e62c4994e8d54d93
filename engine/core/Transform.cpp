/*
 * Keeps each pose relative to the parent and works out world values by walking up the parent chain
 * on every call, so a change to an ancestor shows at once and the cost grows with depth. World
 * setters go the other way, converting through the parent into local values. SetParent joins the
 * two: it reads the world pose, relinks, writes the pose back as local values and then has the
 * engine refresh the active state. parent_ and the parent's children_ describe one link and must
 * change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace nw {

namespace {
// Scaling the rotation's columns applies scale first, then rotation, then translation. With scale
// 2, no rotation and t = (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4 Trs(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1);
    return m;
}
// A divisor near zero returns the dividend unchanged, which keeps infinities out of the scale: 3 /
// 0 gives 3.
float SafeDivide(float a, float b) { return std::abs(b) < 1e-8f ? a : a / b; }
}  // namespace

Matrix4 Transform::localToWorldMatrix() const {
    const Matrix4 local = Trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
    // Normalizing at each level keeps rounding errors from building up along a deep chain.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    const Quaternion q = glm::normalize(worldRotation);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

// A product per component that ignores rotations between the levels: (2, 1, 1) over (3, 1, 1)
// gives (6, 1, 1) however the child is turned.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(direction) > 1e-6f) SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    localRotation_ = glm::normalize(localRotation_ * math::Euler(eulerDegrees));
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return Vector3(localToWorldMatrix() * Vector4(localPoint, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(worldToLocalMatrix() * Vector4(worldPoint, 1));
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    // Undoes rotation only, so unlike InverseTransformPoint it keeps the vector's length.
    return glm::inverse(rotation()) * worldDirection;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    // IsChildOf counts the object itself, so this also refuses self-parenting. A cycle would keep
    // root() and the matrix walk from ever ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warning("Cannot parent " + gameObject().name() + " under its own descendant " +
                     newParent->gameObject().name());
        return false;
    }
    if (newParent && &newParent->engine() != &engine()) return false;

    // These derive from parent_, so they must be read before the link changes.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const int oldScene = gameObject().sceneHandle();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        gameObject().scene_ = oldScene;  // a detached object stays in the scene it was in
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of scale 2 becomes local scale 3.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    // Runs after relinking, because the new parent decides the state; a root counts as having an
    // active parent.
    engine().RefreshActive(gameObject(), parent_ ? parent_->gameObject().activeInHierarchy() : true);
    return true;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child that matches each name and never backtracks to a later sibling of the same
// name. "Door/" finds the same object as "Door"; an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C, and 9
    // puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace nw
