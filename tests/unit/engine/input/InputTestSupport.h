/*
 * Tests describe actions and bindings as plain data, turn them into an enabled asset, then feed
 * events to the engine and look at the result. Events sent to the fixture wait in the input
 * service's queue until the engine steps, so a test sees their effect after a frame and not
 * straight after sending. A log can be attached to an action beforehand to record which phases
 * those frames caused.
 */
#pragma once
// An engine with an input service, events sent a frame at a time, and action assets built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputService.h"

namespace nw::input_test {

inline InputActionData Action(std::string name, InputActionType type = InputActionType::Button,
                              bool initialStateCheck = false) {
    InputActionData a;
    a.name = std::move(name);
    a.actionType = type;
    // Just two control types are told apart: anything that is not a button gets "Vector2", so a
    // test of a one-axis value has to overwrite this field.
    a.expectedControlType = type == InputActionType::Button ? "Button" : "Vector2";
    a.initialStateCheck = initialStateCheck;
    return a;
}

inline InputBinding Bind(std::string action, std::string path, std::string groups = "",
                         std::string interactions = "", std::string processors = "") {
    InputBinding b;
    b.action = std::move(action);
    b.path = std::move(path);
    b.groups = std::move(groups);
    b.interactions = std::move(interactions);
    b.processors = std::move(processors);
    return b;
}

// A "2DVector" composite over four key paths (up, down, left, right) in one group.
inline std::vector<InputBinding> Wasd(const std::string& action, const std::string& groups = "") {
    std::vector<InputBinding> out;
    InputBinding composite;
    composite.action = action;
    composite.name = "2D Vector";
    composite.path = "2DVector";
    composite.isComposite = true;
    // The composite goes in ahead of its parts and carries no group; the groups are set on the
    // four parts. "up" becomes a part named "up" with path "<Keyboard>/w".
    out.push_back(composite);
    const char* parts[][2] = {{"up", "w"}, {"down", "s"}, {"left", "a"}, {"right", "d"}};
    for (const auto& [role, key] : parts) {
        InputBinding part = Bind(action, std::string("<Keyboard>/") + key, groups);
        part.name = role;
        part.isPartOfComposite = true;
        out.push_back(part);
    }
    return out;
}

inline InputActionAssetData AssetData(std::vector<InputActionData> actions,
                                      std::vector<InputBinding> bindings) {
    InputActionAssetData data;
    data.name = "Test";
    data.maps.push_back({"Main", std::move(actions), std::move(bindings)});
    return data;
}

struct InputFixture : ::testing::Test {
    Engine engine;
    // Must stay declared after the engine, since members are initialised in order and this
    // reference comes from it.
    InputService& input = engine.AddService<InputService>(engine);

    void Send(InputEvent event) { input.QueueEvent(std::move(event)); }
    void Key(const std::string& key, bool down) { Send(KeyEvent{key, down}); }
    // One frame with the given events.
    void Frame(std::vector<InputEvent> events = {}) {
        // All events are queued before the single step, so they share one frame; an empty list
        // gives a plain frame.
        for (auto& e : events) Send(std::move(e));
        engine.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    std::shared_ptr<InputActionAsset> Make(std::vector<InputActionData> actions,
                                           std::vector<InputBinding> bindings) {
        auto asset = InputActionAsset::Create(AssetData(std::move(actions), std::move(bindings)));
        asset->Enable();
        return asset;
    }
};

// Counts the phases an action goes through, in order.
struct PhaseLog {
    std::vector<std::string> entries;
    void Watch(InputAction& action) {
        const auto note = [this](const char* what) {
            // Captures the log's address, so the log must not move or die while the action can
            // still call it.
            return [this, what](const InputCallbackContext& c) {
                entries.push_back(c.action().name() + ":" + what);
            };
        };
        action.started += InputHandler(this, "started", note("started"));
        action.performed += InputHandler(this, "performed", note("performed"));
        action.canceled += InputHandler(this, "canceled", note("canceled"));
    }
    // Leaves the log empty, so the next call returns just the phases noted since this one.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }
};

}  // namespace nw::input_test
