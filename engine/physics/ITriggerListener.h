#pragma once
// Implemented by components that react to trigger contacts. The physics world calls them on the
// components of both objects of a contact in which at least one collider is a trigger:
//
//   OnTriggerEnter  in the physics step in which the contact begins
//   OnTriggerStay   in every later step while it lasts (once per step)
//   OnTriggerExit   in the first step without it, or at once when either collider leaves the world
//                   (disabled, deactivated or destroyed)
//
// Only components of active objects that are enabled and not being destroyed are called. A listener
// may destroy, deactivate or disable anything, its own object included; contacts of colliders that
// left the world in the meantime are not reported any more in that step.
namespace nw {

class Collider;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace nw
