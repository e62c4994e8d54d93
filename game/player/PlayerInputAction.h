#pragma once
// The typed wrapper of the "PlayerInputAction" asset. Each instance loads its own copy of the asset,
// so enabling, disabling or binding handlers on one never touches another:
//
//   PlayerInputAction input;                              // from content/input/PlayerInputAction.json
//   input.Enable();
//   input.Player().Interact().performed += InputHandler(this, &PlayerController::OnInteract);
//   if (input.Player().Running().IsPressed()) ...
//
// Binding handlers follows the rules of InputHandler.h: a handler is its owner and operation,
// binding twice or unbinding an unbound one changes nothing, and changes made while an action's
// handlers run apply once they have all run (a handler bound then does not run in that press).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputHandler.h"

namespace nw::game {

class PlayerInputAction {
public:
    static constexpr std::string_view kAssetPath = "input/PlayerInputAction.json";

    // Reads its copy through the current engine's content library. Throws content::ContentError when
    // the asset cannot be read or lacks the map "Player" or one of its actions.
    PlayerInputAction();
    // From data at hand.
    explicit PlayerInputAction(const InputActionAssetData& data);
    // The "Player" map with its thirteen actions and no bindings: what a component falls back on when
    // the action asset cannot be read, so its handlers still bind and simply never run.
    static InputActionAssetData Unbound();
    ~PlayerInputAction();
    PlayerInputAction(const PlayerInputAction&) = delete;
    PlayerInputAction& operator=(const PlayerInputAction&) = delete;

    // One receiver operation per action, for AddCallbacks (the game registers none).
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const InputAction::CallbackContext& context) = 0;
        virtual void OnLook(const InputAction::CallbackContext& context) = 0;
        virtual void OnTakeItem(const InputAction::CallbackContext& context) = 0;
        virtual void OnInteract(const InputAction::CallbackContext& context) = 0;
        virtual void OnLightSource(const InputAction::CallbackContext& context) = 0;
        virtual void OnRunning(const InputAction::CallbackContext& context) = 0;
        virtual void OnComeOut(const InputAction::CallbackContext& context) = 0;
        virtual void OnUseBattery(const InputAction::CallbackContext& context) = 0;
        virtual void OnUseEnergyDrink(const InputAction::CallbackContext& context) = 0;
        virtual void OnUseMedkit(const InputAction::CallbackContext& context) = 0;
        virtual void OnHandphone(const InputAction::CallbackContext& context) = 0;
        virtual void OnStruggle(const InputAction::CallbackContext& context) = 0;
        virtual void OnClose(const InputAction::CallbackContext& context) = 0;
    };

    // The accessor of the map "Player".
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInputAction& wrapper) : wrapper_(&wrapper) {}
        InputAction& Move() const;
        InputAction& Look() const;
        InputAction& TakeItem() const;
        InputAction& Interact() const;
        InputAction& LightSource() const;
        InputAction& Running() const;
        InputAction& ComeOut() const;
        InputAction& UseBattery() const;
        InputAction& UseEnergyDrink() const;
        InputAction& UseMedkit() const;
        InputAction& Handphone() const;
        InputAction& Struggle() const;
        InputAction& Close() const;
        InputActionMap& Get() const;
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // A receiver gets the started, performed and canceled phases of every action. Adding one
        // twice, or removing one that was never added, changes nothing; SetCallbacks replaces all.
        void AddCallbacks(IPlayerActions* instance) const;
        void RemoveCallbacks(IPlayerActions* instance) const;
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        PlayerInputAction* wrapper_;
    };
    PlayerActions Player() { return PlayerActions(*this); }

    // The members of an action collection. After Dispose the accessors above throw std::logic_error,
    // lookups find nothing and enabling does nothing.
    InputActionAsset& asset() const;
    std::optional<InputBinding> bindingMask() const;
    void SetBindingMask(std::optional<InputBinding> mask);
    std::optional<std::vector<InputDevice>> devices() const;
    void SetDevices(std::optional<std::vector<InputDevice>> devices);
    const std::vector<InputControlScheme>& controlSchemes() const;
    bool Contains(const InputAction& action) const;
    std::vector<InputAction*>::const_iterator begin() const { return actions_.begin(); }
    std::vector<InputAction*>::const_iterator end() const { return actions_.end(); }
    // "Action" or "Player/Action"; null when absent, unless asked to throw (std::out_of_range).
    InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
    // The first binding the mask matches: its index in its action's bindings, and that action.
    struct BindingMatch {
        int index = -1;
        InputAction* action = nullptr;
    };
    BindingMatch FindBinding(const InputBinding& bindingMask) const;
    std::vector<InputBinding> bindings() const;
    void Enable();
    void Disable();
    // Disables and destroys this instance's copy of the asset.
    void Dispose();
    bool disposed() const { return asset_ == nullptr; }

    // The schemes "Keyboard" and "Mobile", looked up by name on first use. Throws
    // content::ContentError when the asset has no such scheme.
    const InputControlScheme& KeyboardScheme();
    const InputControlScheme& MobileScheme();

private:
    void Bind();
    InputAction& Checked(InputAction* action) const;
    static void Register(PlayerInputAction& wrapper, IPlayerActions* instance);
    static void Unregister(PlayerInputAction& wrapper, IPlayerActions* instance);
    const InputControlScheme& Scheme(int& cachedIndex, std::string_view name);

    std::shared_ptr<InputActionAsset> asset_;
    InputActionMap* player_ = nullptr;
    InputAction* playerMove_ = nullptr;
    InputAction* playerLook_ = nullptr;
    InputAction* playerTakeItem_ = nullptr;
    InputAction* playerInteract_ = nullptr;
    InputAction* playerLightSource_ = nullptr;
    InputAction* playerRunning_ = nullptr;
    InputAction* playerComeOut_ = nullptr;
    InputAction* playerUseBattery_ = nullptr;
    InputAction* playerUseEnergyDrink_ = nullptr;
    InputAction* playerUseMedkit_ = nullptr;
    InputAction* playerHandphone_ = nullptr;
    InputAction* playerStruggle_ = nullptr;
    InputAction* playerClose_ = nullptr;
    std::vector<IPlayerActions*> playerActionsCallbackInterfaces_;
    std::vector<InputAction*> actions_;
    int keyboardSchemeIndex_ = -1;
    int mobileSchemeIndex_ = -1;
};

}  // namespace nw::game
