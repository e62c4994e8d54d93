#pragma once
// The geometry of an enemy's field of view, shared by the sight check, the chase scan and the kinds'
// own checks. The edge counts as unseen: a target exactly at half the field's width is not in it.
//
//   const SightCone cone(transform().position(), transform().forward(), degreeSight);
//   if (cone.Contains(player)) ...
#include "engine/core/Math.h"

namespace nw::game {

// Degrees between `forward` and the direction from `from` to `to`. A direction too short to have one
// counts as straight ahead (0).
float SightAngle(const Vector3& from, const Vector3& forward, const Vector3& to);

// A field of view `degreeSight` wide around `forward`, for testing many points: clear cases are told
// by their cosine, only those near the edge need the angle itself.
class SightCone {
public:
    SightCone(const Vector3& from, const Vector3& forward, float degreeSight);

    // True when `to` lies strictly inside: SightAngle(from, forward, to) < degreeSight / 2.
    bool Contains(const Vector3& to) const;

private:
    Vector3 from_;
    Vector3 forward_;
    float forwardLength_;
    float halfDegrees_;
    float halfCosine_;
};

// True when `to` lies strictly inside a field of view `degreeSight` wide around `forward`.
inline bool IsInsideSight(const Vector3& from, const Vector3& forward, const Vector3& to, float degreeSight) {
    return SightAngle(from, forward, to) < degreeSight / 2;
}

}  // namespace nw::game
