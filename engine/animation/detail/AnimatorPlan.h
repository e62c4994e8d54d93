#pragma once
// A controller checked and indexed for playing: names resolved to indices, so an animator's step
// compares numbers and allocates nothing. Shared by every animator that plays the same controller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayback.h"

namespace nw::detail {

struct AnimatorPlan {
    struct Parameter {
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        double exitTime = 0;
    };
    struct State {
        int clip = -1;  // index in clips, -1 for none
        double speed = 1;
        int speedParameter = -1;
        std::vector<Transition> transitions;
    };

    std::shared_ptr<const AnimatorController> source;
    std::string file;  // as errors name it
    PathTable paths;
    std::vector<ClipPlan> clips;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyState;
    int entry = 0;

    int FindParameter(int id) const;
    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;
    const std::string& StateName(int state) const {
        return source->states[static_cast<std::size_t>(state)].name;
    }
    const std::string& ParameterName(int parameter) const {
        return source->parameters[static_cast<std::size_t>(parameter)].name;
    }
};

// Checks the controller; a fault is a ContentError naming `file` and the value's JSON path.
std::shared_ptr<const AnimatorPlan> CompileAnimator(std::shared_ptr<const AnimatorController> controller,
                                                    const std::string& file);

// A clip of its own (AnimationPlayer), with the paths it animates.
struct ClipAssetPlan {
    std::shared_ptr<const AnimationClip> source;
    PathTable paths;
    ClipPlan plan;
};

std::shared_ptr<const ClipAssetPlan> CompileClipAsset(std::shared_ptr<const AnimationClip> clip,
                                                      const std::string& file);

}  // namespace nw::detail
