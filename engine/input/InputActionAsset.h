#pragma once
// An action asset at run time: its maps, control schemes, binding mask and device filter. Every
// asset is its own copy of the data, so enabling, disabling or binding handlers on one never touches
// another made from the same file.
//
//   auto asset = InputActionAsset::Load("input/PlayerInputAction.json");
//   asset->FindAction("Player/Interact")->performed += InputHandler(this, &Door::OnInteract);
//   asset->Enable();
//
// The asset attaches to the current engine's InputService when it is made (or, failing that, when
// it is first enabled); without a service it simply receives no input.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionData.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"

namespace nw {

class InputService;

class InputActionAsset : public std::enable_shared_from_this<InputActionAsset> {
    struct Token {};

public:
    // A new copy of `data`. Throws content::ContentError, naming `sourceName` and the binding, when a
    // binding cannot be understood (a malformed path, an unknown control of a known device, an
    // unknown interaction or processor). A path naming a device the service does not have is not
    // an error: that binding never acts.
    static std::shared_ptr<InputActionAsset> Create(const InputActionAssetData& data,
                                                    std::string sourceName = "input action asset");
    // A copy of the asset stored at a content path ("input/PlayerInputAction.json"), read through the
    // current engine's content library. Throws content::ContentError.
    static std::shared_ptr<InputActionAsset> Load(std::string_view contentPath);

    InputActionAsset(Token, const InputActionAssetData& data, std::string sourceName);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    ~InputActionAsset();

    const std::string& name() const { return name_; }
    const std::string& sourceName() const { return sourceName_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action", or an action name looked up in every map; null when absent.
    InputAction* FindAction(std::string_view name) const;
    bool Contains(const InputAction& action) const;

    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
    // -1 when there is no scheme of that name.
    int FindControlSchemeIndex(std::string_view name) const;

    // Only bindings matching the mask act (a binding without a group always does); none: all act.
    const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<InputBinding> mask) { bindingMask_ = std::move(mask); }
    // Only bindings of these devices act; none: all devices.
    const std::optional<std::vector<InputDevice>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<InputDevice>> devices) { devices_ = std::move(devices); }

    void Enable();
    void Disable();
    bool enabled() const;  // any of its actions is
    // Unbinds every handler and disables every action without telling anyone; the asset stays inert
    // (enabling does nothing) until it is gone.
    void Dispose();
    bool disposed() const { return disposed_; }

    InputService* service() const { return service_; }

private:
    friend class InputService;
    friend class InputAction;
    void Attach();

    std::string name_;
    std::string sourceName_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> controlSchemes_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<InputDevice>> devices_;
    InputService* service_ = nullptr;  // cleared by the service when it goes first
    bool disposed_ = false;
};

}  // namespace nw
