#pragma once
// Where each engine service runs within every hook of the frame (input, fixed steps, update, late
// update, render, end of frame): lower first. Every service takes its place from this table in its
// order(), so the frame runs the same whatever order the services were added in.
//
//   hook         runs, in this order
//   input        input, interface
//   fixed step   physics
//   update       tweens, navigation, animation, timeline
//   render       renderer, interface, audio
//   end of frame application services
#include <array>
#include <cstddef>

namespace nw::service_order {

// What the device says (time scale, pointer lock, the system language, the data folder): no frame
// work of its own besides reaping finished helper programs; input reads the pointer lock from it.
inline constexpr int kApplication = -3000;
// The save store and the content library: no frame work, read by everything after them.
inline constexpr int kPreferences = -2900;
inline constexpr int kContent = -2800;
// Platform events become actions first, so everything after sees this frame's input; the interface
// takes its touches after it (kUi).
inline constexpr int kInput = -2000;
// Fixed steps (the only service that has them): colliders, bodies and trigger contacts.
inline constexpr int kPhysics = -1000;
// Tweens first in the update: a door or prop a tween moves has moved before navigation looks.
inline constexpr int kTween = -500;
// Obstacles moved by physics and tweens carve the mesh, then agents plan and walk.
inline constexpr int kNavigation = -400;
// Animators after agents moved (their speed drives locomotion), timelines after animators so a
// cutscene's poses win on the objects both move.
inline constexpr int kAnimation = -300;
inline constexpr int kTimeline = -200;
// The scene is drawn first in the render phase...
inline constexpr int kRender = 100;
// ...the interface lays out and draws on top of the finished picture (and takes touches after input)...
inline constexpr int kUi = 200;
// ...and sound mixes last, once everything this frame started, stopped or moved is known.
inline constexpr int kAudio = 1000;

inline constexpr std::array kAll = {kApplication, kPreferences, kContent,  kInput,  kPhysics, kTween,
                                    kNavigation,  kAnimation,   kTimeline, kRender, kUi,      kAudio};
static_assert(
    [] {
        for (std::size_t i = 1; i < kAll.size(); ++i)
            if (kAll[i - 1] >= kAll[i]) return false;
        return true;
    }(),
    "each service has a place of its own, in the order of this table");

}  // namespace nw::service_order
