#pragma once
// An animator controller: parameters, states that each play a clip, and transitions between them.
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Is Closed", "kind": "Bool", "defaultBool": true},
//                   {"name": "Is Locked", "kind": "Trigger"}, {"name": "Speed", "kind": "Float"}],
//    "clips": [{"name": "Swing", "length": 0.8, "curves": [...], "events": [...]}],
//    "entry": "Closed",
//    "states": [{"name": "Closed", "clip": "Shut",
//                "transitions": [{"to": "Open", "conditions": [{"parameter": "Is Closed", "mode":
//                "IfNot"}]}]},
//               {"name": "Rattle", "clip": "Rattle", "transitions": [{"to": "Closed", "exitTime": 1}]}],
//    "anyState": [{"to": "Rattle", "conditions": [{"parameter": "Is Locked"}]}]}
//
// Conditions: a bool is tested with If / IfNot, a trigger with If (set), a float with Greater / Less
// than `threshold`. A transition with `exitTime` also waits until the state's normalized time (its
// play time over its clip's length) has reached it. Transitions are instant; any-state transitions
// are tried first and never re-enter the current state. The entry state defaults to the first state.
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Enum.h"

namespace nw {

NW_ENUM(AnimatorParameterType, Float, Bool, Trigger)
NW_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType kind = AnimatorParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // normalized time of the state
};

struct AnimatorState {
    std::string name;
    std::string clip;            // a clip of the controller; empty: the state animates nothing
    float speed = 1;             // times the animator's speed
    std::string speedParameter;  // a float parameter the speed is also multiplied by
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::string entry;
    std::vector<AnimatorTransition> anyState;
};

}  // namespace nw
