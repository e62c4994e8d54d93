#pragma once
// An animation clip: keyframed curves on the animated object and its children, and events at times.
// Clips live inside animator controllers and timelines, or alone in a data file for AnimationPlayer:
//
//   {"type": "AnimationClip", "name": "Swing", "length": 0.8, "loop": false,
//    "curves": [{"path": "Leaf", "property": "LocalRotation",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.8, "value": [0, 95, 0]}]},
//               {"path": "Leaf/Handle", "property": "Active", "keys": [{"time": 0.4, "active": false}]}],
//    "events": [{"time": 0, "call": "Door.PlayOpenSound"}, {"time": 0.5, "signal": "Creak"}]}
//
// Values are interpolated linearly between keys and held before the first and after the last; the
// active flag steps at its keys. Rotations are local Euler angles in degrees, interpolated per angle,
// so a swing of more than 180 degrees goes the long way round as written. An event either calls a
// named operation on a component of the animated object, or sends a signal name to that object's
// SignalReceiver.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/OperationRef.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace nw {

NW_ENUM(AnimatedProperty, LocalPosition, LocalRotation, LocalScale, Active)

struct AnimationKey {
    float time = 0;
    std::optional<Vector3> value;  // position, Euler degrees or scale
    std::optional<bool> active;    // for Active curves
};

struct AnimationCurve {
    std::string path;  // child path from the animated object ("Leaf", "Frame/Leaf"); empty: the object
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // in time order
};

struct AnimationEvent {
    float time = 0;
    content::OperationRef call;  // "Type.Operation" on a component of the animated object
    std::string signal;          // or a signal for the animated object's SignalReceiver
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; 0: the time of its last key or event
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

}  // namespace nw
