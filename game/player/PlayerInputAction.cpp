/*
 * Wraps an input asset, resolving its "Player" map and thirteen actions to plain pointers once and
 * handing them out through checked accessors. Both constructors end in Bind, which throws rather
 * than leave one of those pointers null. Receivers are attached and detached through one table
 * pairing each action with its operation, while a list of the attached ones keeps out duplicates.
 * Dispose lets go of the asset, and from then on the empty asset pointer tells the other methods
 * that the stored pointers must not be followed.
 */
#include "game/player/PlayerInputAction.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/input/InputActionMap.h"

namespace nw::game {

namespace {

// Given to Create as the source of data passed in directly, so that it carries the same path as
// the asset it stands for.
const std::string kSource = "content/" + std::string(PlayerInputAction::kAssetPath);

}  // namespace

// If Bind throws, the destructor does not run, but the asset_ member is already built and is
// released by its own shared pointer.
PlayerInputAction::PlayerInputAction() : asset_(InputActionAsset::Load(kAssetPath)) { Bind(); }

PlayerInputAction::PlayerInputAction(const InputActionAssetData& data)
    : asset_(InputActionAsset::Create(data, kSource)) {
    Bind();
}

// Dispose does nothing the second time, so an earlier explicit call is no problem.
PlayerInputAction::~PlayerInputAction() { Dispose(); }

InputActionAssetData PlayerInputAction::Unbound() {
    InputActionMapData map{.name = "Player"};
    // These names must match the ones Bind looks up, including the space in "Light Source"; a name
    // missing here would make the constructor throw on this data.
    for (const char* name : {"Move", "Look", "TakeItem", "Interact", "Light Source", "Running", "ComeOut",
                             "UseBattery", "UseEnergyDrink", "UseMedkit", "Handphone", "Struggle", "Close"})
        map.actions.push_back(InputActionData{.name = name});
    // Relies on the order of the list above: index 0 is Move and index 1 is Look. A name inserted
    // before them would give PassThrough to the wrong actions.
    map.actions[0].actionType = map.actions[1].actionType = InputActionType::PassThrough;
    return InputActionAssetData{.name = "PlayerInputAction (unbound)", .maps = {std::move(map)}};
}

void PlayerInputAction::Bind() {
    player_ = asset_->FindActionMap("Player");
    if (!player_) throw content::ContentError(asset_->sourceName(), "/maps", "no action map \"Player\"");
    // Turns a missing action into an error at construction that names it, instead of a null
    // pointer found at first use.
    const auto find = [&](std::string_view name) {
        InputAction* action = player_->FindAction(name);
        if (!action)
            throw content::ContentError(asset_->sourceName(), "/maps",
                                        "no action \"" + std::string(name) + "\" in map \"Player\"");
        return action;
    };
    playerMove_ = find("Move");
    playerLook_ = find("Look");
    playerTakeItem_ = find("TakeItem");
    playerInteract_ = find("Interact");
    playerLightSource_ = find("Light Source");
    playerRunning_ = find("Running");
    playerComeOut_ = find("ComeOut");
    playerUseBattery_ = find("UseBattery");
    playerUseEnergyDrink_ = find("UseEnergyDrink");
    playerUseMedkit_ = find("UseMedkit");
    playerHandphone_ = find("Handphone");
    playerStruggle_ = find("Struggle");
    playerClose_ = find("Close");
    // Gathers the actions of all maps, not just "Player", in asset order; iteration and
    // FindBinding walk this list. The asset still owns them, so the pointers last only as long as
    // it does.
    for (const auto& map : asset_->actionMaps())
        for (const auto& action : map->actions()) actions_.push_back(action.get());
}

// Dispose does not clear the individual action pointers, so the asset is tested instead. While it
// is held, Bind has guaranteed that the pointer is not null.
InputAction& PlayerInputAction::Checked(InputAction* action) const {
    if (!asset_) throw std::logic_error("PlayerInputAction used after Dispose");
    return *action;
}

// This accessor and the ones below read the wrapper at each call, so a PlayerActions kept from
// before Dispose throws afterwards. It holds only a pointer to the wrapper and must not outlive
// it.
InputAction& PlayerInputAction::PlayerActions::Move() const {
    return wrapper_->Checked(wrapper_->playerMove_);
}
InputAction& PlayerInputAction::PlayerActions::Look() const {
    return wrapper_->Checked(wrapper_->playerLook_);
}
InputAction& PlayerInputAction::PlayerActions::TakeItem() const {
    return wrapper_->Checked(wrapper_->playerTakeItem_);
}
InputAction& PlayerInputAction::PlayerActions::Interact() const {
    return wrapper_->Checked(wrapper_->playerInteract_);
}
InputAction& PlayerInputAction::PlayerActions::LightSource() const {
    return wrapper_->Checked(wrapper_->playerLightSource_);
}
InputAction& PlayerInputAction::PlayerActions::Running() const {
    return wrapper_->Checked(wrapper_->playerRunning_);
}
InputAction& PlayerInputAction::PlayerActions::ComeOut() const {
    return wrapper_->Checked(wrapper_->playerComeOut_);
}
InputAction& PlayerInputAction::PlayerActions::UseBattery() const {
    return wrapper_->Checked(wrapper_->playerUseBattery_);
}
InputAction& PlayerInputAction::PlayerActions::UseEnergyDrink() const {
    return wrapper_->Checked(wrapper_->playerUseEnergyDrink_);
}
InputAction& PlayerInputAction::PlayerActions::UseMedkit() const {
    return wrapper_->Checked(wrapper_->playerUseMedkit_);
}
InputAction& PlayerInputAction::PlayerActions::Handphone() const {
    return wrapper_->Checked(wrapper_->playerHandphone_);
}
InputAction& PlayerInputAction::PlayerActions::Struggle() const {
    return wrapper_->Checked(wrapper_->playerStruggle_);
}
InputAction& PlayerInputAction::PlayerActions::Close() const {
    return wrapper_->Checked(wrapper_->playerClose_);
}

InputActionMap& PlayerInputAction::PlayerActions::Get() const {
    // Checked handles actions only, so the map repeats the same test.
    if (!wrapper_->asset_) throw std::logic_error("PlayerInputAction used after Dispose");
    return *wrapper_->player_;
}

namespace {
using PlayerOperation = void (PlayerInputAction::IPlayerActions::*)(const InputAction::CallbackContext&);

// The operations a receiver gets, one per action, in the map's order.
template <class Fn>
void ForEachPlayerOperation(PlayerInputAction& w, Fn&& fn) {
    using I = PlayerInputAction::IPlayerActions;
    // An action added to the asset needs a row here too, or receivers are never told of it.
    // Filling the table calls the accessors, which throw after Dispose, so the public callback
    // methods test the asset first.
    const std::pair<InputAction*, PlayerOperation> table[] = {
        {&w.Player().Move(), &I::OnMove},
        {&w.Player().Look(), &I::OnLook},
        {&w.Player().TakeItem(), &I::OnTakeItem},
        {&w.Player().Interact(), &I::OnInteract},
        {&w.Player().LightSource(), &I::OnLightSource},
        {&w.Player().Running(), &I::OnRunning},
        {&w.Player().ComeOut(), &I::OnComeOut},
        {&w.Player().UseBattery(), &I::OnUseBattery},
        {&w.Player().UseEnergyDrink(), &I::OnUseEnergyDrink},
        {&w.Player().UseMedkit(), &I::OnUseMedkit},
        {&w.Player().Handphone(), &I::OnHandphone},
        {&w.Player().Struggle(), &I::OnStruggle},
        {&w.Player().Close(), &I::OnClose}};
    for (const auto& [action, operation] : table) fn(*action, operation);
}
}  // namespace

void PlayerInputAction::Register(PlayerInputAction& w, IPlayerActions* instance) {
    ForEachPlayerOperation(w, [instance](InputAction& action, PlayerOperation operation) {
        // One handler serves all three phases; the receiver has to tell them apart from the
        // context it is given.
        const InputHandler handler(instance, operation);
        action.started += handler;
        action.performed += handler;
        action.canceled += handler;
    });
}

void PlayerInputAction::Unregister(PlayerInputAction& w, IPlayerActions* instance) {
    ForEachPlayerOperation(w, [instance](InputAction& action, PlayerOperation operation) {
        // Built anew instead of being remembered: a handler is identified by its receiver and
        // operation, so this one matches the one bound in Register.
        const InputHandler handler(instance, operation);
        action.started -= handler;
        action.performed -= handler;
        action.canceled -= handler;
    });
}

void PlayerInputAction::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    PlayerInputAction& w = *wrapper_;
    // A null receiver or a disposed asset is ignored without an error.
    if (!instance || !w.asset_) return;
    auto& list = w.playerActionsCallbackInterfaces_;
    if (std::find(list.begin(), list.end(), instance) != list.end()) return;
    // The list keeps a plain pointer and does not own the receiver.
    list.push_back(instance);
    Register(w, instance);
}

void PlayerInputAction::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    PlayerInputAction& w = *wrapper_;
    auto& list = w.playerActionsCallbackInterfaces_;
    const auto it = std::find(list.begin(), list.end(), instance);
    // Null ends here as well, since AddCallbacks never lets it into the list.
    if (it == list.end() || !w.asset_) return;
    list.erase(it);
    Unregister(w, instance);
}

void PlayerInputAction::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    PlayerInputAction& w = *wrapper_;
    if (!w.asset_) return;
    for (IPlayerActions* old : w.playerActionsCallbackInterfaces_) Unregister(w, old);
    // Emptied before AddCallbacks runs, or a receiver that was already listed would be taken for a
    // duplicate and stay unbound. With A and B attached, passing C leaves only C, and passing null
    // leaves none.
    w.playerActionsCallbackInterfaces_.clear();
    AddCallbacks(instance);
}

InputActionAsset& PlayerInputAction::asset() const {
    if (!asset_) throw std::logic_error("PlayerInputAction used after Dispose");
    return *asset_;
}

std::optional<InputBinding> PlayerInputAction::bindingMask() const {
    // An empty result can mean either that no mask is set or that the asset is gone; disposed()
    // tells the two apart.
    return asset_ ? asset_->bindingMask() : std::nullopt;
}

void PlayerInputAction::SetBindingMask(std::optional<InputBinding> mask) {
    if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<InputDevice>> PlayerInputAction::devices() const {
    return asset_ ? asset_->devices() : std::nullopt;
}

void PlayerInputAction::SetDevices(std::optional<std::vector<InputDevice>> devices) {
    if (asset_) asset_->SetDevices(std::move(devices));
}

const std::vector<InputControlScheme>& PlayerInputAction::controlSchemes() const {
    // Goes through asset(), so it throws after Dispose; it returns a reference and has no list of
    // its own to offer. That reference points into the asset and ends with it.
    return asset().controlSchemes();
}

bool PlayerInputAction::Contains(const InputAction& action) const {
    return asset_ && asset_->Contains(action);
}

InputAction* PlayerInputAction::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    // A disposed asset counts as not found: the result is null, or an exception if the caller
    // asked for one.
    InputAction* action = asset_ ? asset_->FindAction(actionNameOrId) : nullptr;
    if (!action && throwIfNotFound)
        throw std::out_of_range("no input action \"" + std::string(actionNameOrId) +
                                "\" in PlayerInputAction");
    return action;
}

PlayerInputAction::BindingMatch PlayerInputAction::FindBinding(const InputBinding& bindingMask) const {
    for (InputAction* action : actions_) {
        if (!asset_) break;
        const auto list = action->bindings();
        // The search goes action by action, so an earlier action wins. If the mask matches binding
        // 2 of the first action and binding 0 of the second, the result is index 2 with the first
        // action.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (bindingMask.Matches(list[i])) return {static_cast<int>(i), action};
    }
    // No match gives index -1 and a null action, the defaults of BindingMatch.
    return {};
}

std::vector<InputBinding> PlayerInputAction::bindings() const {
    std::vector<InputBinding> out;
    if (!asset_) return out;
    // Copies the bindings map by map into one list. Positions in it are not the indexes
    // FindBinding returns, which count within a single action.
    for (const auto& map : asset_->actionMaps())
        out.insert(out.end(), map->bindings().begin(), map->bindings().end());
    return out;
}

void PlayerInputAction::Enable() {
    if (asset_) asset_->Enable();
}

void PlayerInputAction::Disable() {
    if (asset_) asset_->Disable();
}

// The asset is disposed while still held, then the lists are emptied, and the pointer is reset
// last, which is what marks this instance as disposed. Receivers are not unregistered one by one,
// since the actions they were bound to go with the asset.
void PlayerInputAction::Dispose() {
    if (!asset_) return;
    asset_->Dispose();
    playerActionsCallbackInterfaces_.clear();
    actions_.clear();
    asset_.reset();
}

const InputControlScheme& PlayerInputAction::Scheme(int& cachedIndex, std::string_view name) {
    // Fetched first, so that a disposed wrapper throws here even when the index was found earlier.
    const InputActionAsset& a = asset();
    // The index is a reference to the caller's member, so a successful search is done once per
    // scheme. If the search gives -1, the member stays at -1 and the next call searches again
    // before throwing.
    if (cachedIndex == -1) cachedIndex = a.FindControlSchemeIndex(name);
    if (cachedIndex < 0)
        throw content::ContentError(a.sourceName(), "/controlSchemes",
                                    "no control scheme \"" + std::string(name) + "\"");
    return a.controlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

const InputControlScheme& PlayerInputAction::KeyboardScheme() {
    return Scheme(keyboardSchemeIndex_, "Keyboard");
}

const InputControlScheme& PlayerInputAction::MobileScheme() { return Scheme(mobileSchemeIndex_, "Mobile"); }

}  // namespace nw::game
