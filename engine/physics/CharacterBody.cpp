#include "engine/physics/CharacterBody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace nw {

namespace {
constexpr int kMaxSlides = 5;
constexpr float kCeilingNormalY = -0.2f;  // a normal pointing further down than this is a ceiling
}  // namespace

void CharacterBody::SetRadius(float value) {
    value = std::max(value, 1e-3f);
    if (radius_ == value) return;
    radius_ = value;
    ShapeChanged();
}

void CharacterBody::SetHeight(float value) {
    if (height_ == value) return;
    height_ = value;
    ShapeChanged();
}

void CharacterBody::SetSkinWidth(float value) { skinWidth_ = std::max(value, 1e-4f); }

void CharacterBody::SetDetectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    ShapeChanged();
}

ColliderShape CharacterBody::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = std::max(height_, 2 * radius_);
    s.direction = 1;
    return s;
}

CollisionFlags CharacterBody::Move(const Vector3& motion) {
    if (!inWorld()) return CollisionFlags::None;
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    world.SyncCollider(*this);  // a teleport since the last sync

    Transform& t = transform();
    const Vector3 offset = t.rotation() * (center() * t.lossyScale());
    const Vector3 start = world.Depenetrate(*this, t.position() + offset);
    Vector3 centre = start;
    const float groundY = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
    CollisionFlags flags = CollisionFlags::None;
    Vector3 remaining = motion;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(remaining);
        if (!(length > 1e-6f)) break;
        const Vector3 dir = remaining / length;
        // Sweep a skin further than asked so surfaces within the skin count as touched.
        const auto hit = world.SweepCharacter(*this, centre, centre + dir * (length + skinWidth_));
        if (!hit.hit) {
            centre += remaining;
            break;
        }
        const float travel = std::clamp(hit.fraction * (length + skinWidth_) - skinWidth_, 0.0f, length);
        centre += dir * travel;
        Vector3 left = dir * (length - travel);
        const Vector3& n = hit.normal;
        if (n.y >= groundY) {
            // Ground stops the fall without sliding the body down it.
            flags = flags | CollisionFlags::Below;
            left.y = std::max(left.y, 0.0f);
            const float into = glm::dot(left, n);
            if (into < 0) left -= n * into;
        } else {
            flags = flags | (n.y < kCeilingNormalY ? CollisionFlags::Above : CollisionFlags::Sides);
            const bool rising = left.y > 0;
            const float into = glm::dot(left, n);
            if (into < 0) left -= n * into;
            // Walls and steep slopes are not climbed.
            if (!rising && left.y > 0) left.y = 0;
        }
        remaining = left;
    }

    t.SetPosition(centre - offset);
    world.ColliderMoved(*this);
    collisionFlags_ = flags;

    const std::int64_t frame = engine().clock.frameCount;
    if (frame != moveFrame_) {
        moveFrame_ = frame;
        frameMotion_ = Vector3(0);
    }
    frameMotion_ += centre - start;
    const double dt = engine().clock.deltaTime;
    velocity_ = dt > 0 ? frameMotion_ / static_cast<float>(dt) : Vector3(0);
    return flags;
}

bool CharacterBody::SimpleMove(const Vector3& speed) {
    if (!inWorld()) return false;
    const float dt = static_cast<float>(engine().clock.deltaTime);
    fallSpeed_ += PhysicsWorld::Of(engine()).gravity().y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded() || HasFlag(collisionFlags_, CollisionFlags::Above)) fallSpeed_ = 0;
    return isGrounded();
}

Vector3 CharacterBody::velocity() const {
    if (!inWorld() || moveFrame_ < engine().clock.frameCount - 1) return Vector3(0);
    return velocity_;
}

void CharacterBody::OnDisable() {
    Collider::OnDisable();
    velocity_ = frameMotion_ = Vector3(0);
    fallSpeed_ = 0;
    collisionFlags_ = CollisionFlags::None;
}

}  // namespace nw
