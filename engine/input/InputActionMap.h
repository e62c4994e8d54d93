#pragma once
// A named set of actions and the bindings that drive them. Enabling a map enables all its actions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace nw {

class InputActionAsset;
struct InputActionMapData;

class InputActionMap {
public:
    // Throws std::invalid_argument naming the binding ("bindings/3: ...") that cannot be understood.
    InputActionMap(InputActionAsset& asset, const InputActionMapData& data);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;
    ~InputActionMap();

    const std::string& name() const { return name_; }
    InputActionAsset& asset() const { return *asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    // By name, without regard to case; null when absent.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    void Enable();
    void Disable();
    bool enabled() const;  // any of its actions is

    // The order actions are brought up to date in: that of their first bindings, so one control
    // bound to several actions reaches them in binding order. Actions without bindings come last.
    const std::vector<InputAction*>& updateOrder() const { return updateOrder_; }

private:
    InputActionAsset* asset_;
    std::string name_;
    std::vector<InputBinding> bindings_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputAction*> updateOrder_;
};

}  // namespace nw
