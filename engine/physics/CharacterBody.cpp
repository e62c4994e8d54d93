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
constexpr float kStepTolerance = 1e-3f;   // a step exactly stepOffset high is still taken
constexpr float kMinStepGain = 1e-4f;     // a step is taken only when it gets at least this further
// Where the surface behind a step's edge is looked for: this far past the edge, from this high above.
constexpr float kEdgeProbeInset = 0.01f;
constexpr float kEdgeProbeHeight = 0.05f;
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

void CharacterBody::SetStepOffset(float value) {
    stepOffset_ = std::isfinite(value) ? std::max(value, 0.0f) : 0;
}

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

CharacterBody::Slid CharacterBody::Slide(PhysicsWorld& world, Vector3 centre, Vector3 remaining,
                                         float groundY) const {
    CollisionFlags flags = CollisionFlags::None;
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
    return {centre, flags};
}

std::optional<CharacterBody::Slid> CharacterBody::Step(PhysicsWorld& world, const Vector3& from,
                                                       const Vector3& motion, float groundY,
                                                       float plainProgress) const {
    const Vector3 up(0, 1, 0);
    auto hit = world.SweepCharacter(*this, from, from + up * (stepOffset_ + skinWidth_));
    const float climb =
        hit.hit ? std::clamp(hit.fraction * (stepOffset_ + skinWidth_) - skinWidth_, 0.0f, stepOffset_)
                : stepOffset_;
    if (climb < 1e-4f) return std::nullopt;  // a ceiling right above
    const Vector3 flat(motion.x, 0, motion.z);
    Slid across = Slide(world, from + up * climb, flat, groundY);
    // No further up there than down here (a wall): not worth landing.
    if (glm::dot(across.centre - from, flat) <= (plainProgress + kMinStepGain) * glm::length(flat))
        return std::nullopt;

    const float drop = climb - motion.y;  // back down, and the move's own fall
    hit = world.SweepCharacter(*this, across.centre, across.centre - up * (drop + skinWidth_));
    if (!hit.hit) {
        // Passed over something into open space: carry on as high as it started, less the fall.
        across.centre.y -= drop;
        return across;
    }
    across.centre.y -= std::clamp(hit.fraction * (drop + skinWidth_) - skinWidth_, 0.0f, drop);

    // The capsule's lowest point before the move, in world units as the physics shape has them.
    const Vector3 scale = glm::abs(transform().lossyScale());
    const float radius = radius_ * std::max(scale.x, scale.z);
    const float feet = from.y - std::max(std::max(height_, 2 * radius_) * scale.y, 2 * radius) * 0.5f;
    if (hit.point.y - feet > stepOffset_ + kStepTolerance) return std::nullopt;
    if (hit.normal.y < groundY) {
        // Resting on an edge: what counts is the surface beyond it, which a slope does not have.
        Vector3 inward(-hit.normal.x, 0, -hit.normal.z);
        const float length = glm::length(inward);
        if (length < 1e-4f) return std::nullopt;
        inward /= length;
        const auto below = world.CharacterGroundNormal(
            *this, hit.point + inward * kEdgeProbeInset + up * kEdgeProbeHeight, 2 * kEdgeProbeHeight);
        if (!below || below->y < groundY) return std::nullopt;
    }
    across.flags = across.flags | CollisionFlags::Below;
    return across;
}

CollisionFlags CharacterBody::Move(const Vector3& motion) {
    if (!inWorld()) return CollisionFlags::None;
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    world.SyncCollider(*this);  // a teleport since the last sync

    Transform& t = transform();
    const Vector3 offset = t.rotation() * (center() * t.lossyScale());
    const Vector3 start = world.Depenetrate(*this, t.position() + offset);
    const float groundY = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
    Slid moved = Slide(world, start, motion, groundY);

    const Vector3 across(motion.x, 0, motion.z);
    const float acrossLength = glm::length(across);
    if (stepOffset_ > 0 && motion.y <= 0 && acrossLength > 1e-6f &&
        HasFlag(moved.flags, CollisionFlags::Sides)) {
        const float progress = glm::dot(moved.centre - start, across / acrossLength);
        if (const auto stepped = Step(world, start, motion, groundY, progress)) moved = *stepped;
    }
    const Vector3 centre = moved.centre;

    t.SetPosition(centre - offset);
    world.ColliderMoved(*this);
    collisionFlags_ = moved.flags;

    const std::int64_t frame = engine().clock.frameCount;
    if (frame != moveFrame_) {
        moveFrame_ = frame;
        frameMotion_ = Vector3(0);
    }
    frameMotion_ += centre - start;
    const double dt = engine().clock.deltaTime;
    velocity_ = dt > 0 ? frameMotion_ / static_cast<float>(dt) : Vector3(0);
    return moved.flags;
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
