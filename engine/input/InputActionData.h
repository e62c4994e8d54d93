#pragma once
// An action asset as data: what a content file of type "InputActionAsset" holds. The runtime
// InputActionAsset is built from a copy of it.
#include <string>
#include <vector>

#include "engine/input/InputBinding.h"
#include "engine/input/InputTypes.h"

namespace nw {

struct InputActionData {
    std::string name;
    InputActionType actionType = InputActionType::Button;  // "type" names a file's record type
    std::string expectedControlType;                       // "Button", "Vector2", "Axis"
    std::string interactions;                              // applies to bindings that name none
    std::string processors;                                // applied after the binding's own
    bool initialStateCheck = false;  // a control already actuated when the action is enabled counts
};

struct InputActionMapData {
    std::string name;
    std::vector<InputActionData> actions;
    std::vector<InputBinding> bindings;
};

struct InputDeviceRequirement {
    std::string controlPath;  // "<Keyboard>"
    bool isOptional = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> devices;
};

struct InputActionAssetData {
    std::string name;
    std::vector<InputActionMapData> maps;
    std::vector<InputControlScheme> controlSchemes;
};

}  // namespace nw
