#pragma once
// The capsule mover of the player and the enemies. The capsule stands upright (world Y) around
// `center`; it is a collider, so queries and triggers see it. It moves only when told to:
// Move(delta) sweeps the capsule through the world and slides along what it hits, keeping
// `skinWidth` away from surfaces. Surfaces no steeper than `slopeLimit` are ground: they stop
// downward motion without sliding the body down. Triggers never block it.
//
// A move that runs into something sideways also tries stepping over it: up by `stepOffset`, across,
// and down onto what lies there. It is taken when it gets further and lands on a point at most
// `stepOffset` above the feet whose surface is ground, so door thresholds, cables and low steps never
// stop a walk while walls, higher steps and steep slopes still do. Rising moves never step.
//
// Setting the transform teleports the body, enabled or not; a disabled body is out of the world
// and Move does nothing. With `detectCollisions` off, others (characters, rigid bodies, triggers)
// ignore this body while it still collides during its own moves; queries still see it.
#include <cstdint>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace nw {

class PhysicsWorld;

class CharacterBody final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }  // end to end, at least 2 × radius
    void SetHeight(float value);
    float slopeLimit() const { return slopeLimit_; }  // degrees
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float value);
    float stepOffset() const { return stepOffset_; }  // metres; 0 steps over nothing
    void SetStepOffset(float value);
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool value);

    // Moves by `motion` (metres), colliding and sliding. Returns the sides that touched something.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (metres per second, vertical part ignored) for this frame's time, and falls
    // under gravity: the fall speed grows while in the air and resets on the ground. True when
    // grounded afterwards.
    bool SimpleMove(const Vector3& speed);

    // The last move ended on ground.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The distance moved by this frame's moves over the frame time; zero once a frame passes without
    // a move, while disabled and while the time scale is 0.
    Vector3 velocity() const;

    ColliderShape shape() const override;
    void OnDisable() override;

private:
    struct Slid {
        Vector3 centre;
        CollisionFlags flags = CollisionFlags::None;
    };
    // The collide-and-slide of `motion` from the capsule centre `from`.
    Slid Slide(PhysicsWorld& world, Vector3 from, Vector3 motion, float groundY) const;
    // Up, across and down; none when it gets no further along the motion than `plainProgress`
    // (metres), or the landing is too high or not ground.
    std::optional<Slid> Step(PhysicsWorld& world, const Vector3& from, const Vector3& motion, float groundY,
                             float plainProgress) const;

    float radius_ = 0.5f;
    float height_ = 2;
    float slopeLimit_ = 45;
    float skinWidth_ = 0.01f;
    float stepOffset_ = 0.3f;
    bool detectCollisions_ = true;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 frameMotion_{0, 0, 0};  // moved so far in moveFrame_
    Vector3 velocity_{0, 0, 0};
    std::int64_t moveFrame_ = -1;
    float fallSpeed_ = 0;  // SimpleMove's vertical speed
};

}  // namespace nw
