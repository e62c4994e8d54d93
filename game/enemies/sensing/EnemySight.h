#pragma once
// The geometry of an enemy's field of view, shared by the sight check, the chase scan and the kinds'
// own checks. The edge counts as unseen: a target exactly at half the field's width is not in it.
//
//   if (IsInsideSight(transform().position(), transform().forward(), player, degreeSight)) ...
#include "engine/core/Math.h"

namespace nw::game {

// Degrees between `forward` and the direction from `from` to `to`. A direction too short to have one
// counts as straight ahead (0).
float SightAngle(const Vector3& from, const Vector3& forward, const Vector3& to);

// True when `to` lies strictly inside a field of view `degreeSight` wide around `forward`.
inline bool IsInsideSight(const Vector3& from, const Vector3& forward, const Vector3& to, float degreeSight) {
    return SightAngle(from, forward, to) < degreeSight / 2;
}

}  // namespace nw::game
