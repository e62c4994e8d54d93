#pragma once
// Small builders for the tests of the player's movement, flashlight and inventory: animators with
// just the parameters a component sets, interface elements, and a log of what was said.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace nw::game::test {

// An animator on `go` whose controller has the given parameters and one empty state.
inline Animator& AddAnimator(GameObject& go, std::vector<AnimatorParameter> parameters) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = std::move(parameters);
    controller->states.push_back(AnimatorState{.name = "Idle"});
    auto& animator = go.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
}

inline AnimatorParameter Trigger(std::string name) {
    return {.name = std::move(name), .kind = AnimatorParameterType::Trigger};
}
inline AnimatorParameter Bool(std::string name) {
    return {.name = std::move(name), .kind = AnimatorParameterType::Bool};
}
inline AnimatorParameter Float(std::string name) {
    return {.name = std::move(name), .kind = AnimatorParameterType::Float};
}

template <class T>
T& AddElement(Engine& engine, const std::string& name, Transform* parent = nullptr) {
    return engine.CreateGameObject(name, parent).AddComponent<T>();
}

// Info lines, warnings and errors of an engine, in order.
struct LogLines {
    explicit LogLines(Engine& engine) {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel, std::string_view message) { lines.emplace_back(message); });
    }
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace nw::game::test
