/*
 * Builds a one-button input action for the configured key and turns each performed press into
 * damage on the target. Awake creates the action set, OnEnable and OnDisable switch it, and
 * OnDestroy disposes of it. Those three test actions_ because it stays null when Awake rejects the
 * key. Hurt also works when called directly.
 */
#include "game/debug/DebugHurtKey.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputService.h"
#include "game/shared/contracts/IDamageable.h"

namespace nw::game {

DebugHurtKey::DebugHurtKey() = default;
DebugHurtKey::~DebugHurtKey() = default;

void DebugHurtKey::Awake() {
    if (!InputService::IsKeyName(key)) {
        Log::Error(DebugName() + ": \"" + key + "\" names no key, so nothing hurts the player");
        return;
    }
    InputActionAssetData data;
    data.name = "DebugInputAction";
    InputActionMapData map;
    map.name = "Debug";
    map.actions.push_back(
        {.name = "Hurt", .actionType = InputActionType::Button, .expectedControlType = "Button"});
    map.bindings.push_back({.path = "<Keyboard>/" + key, .action = "Hurt"});
    data.maps.push_back(std::move(map));
    actions_ = InputActionAsset::Create(data, DebugName());
    // The path joins the map and action names given above, so renaming either means changing it
    // too.
    actions_->FindAction("Debug/Hurt")->performed += InputHandler(this, &DebugHurtKey::OnHurt);
}

void DebugHurtKey::OnEnable() {
    if (actions_) actions_->Enable();
}

void DebugHurtKey::OnDisable() {
    if (actions_) actions_->Disable();
}

void DebugHurtKey::OnDestroy() {
    if (actions_) actions_->Dispose();
}

void DebugHurtKey::OnHurt(const InputCallbackContext&) { Hurt(); }

void DebugHurtKey::Hurt() {
    // Looked up at each press, so a target that gains an IDamageable later is hurt even after the
    // warning was logged.
    IDamageable* damageable = target ? target->GetComponent<IDamageable>() : nullptr;
    if (!damageable) {
        if (!warnedNoTarget_)
            Log::Warning(DebugName() + ": " +
                         (target ? target->name() + " cannot be hurt" : "no target to hurt"));
        warnedNoTarget_ = true;
        return;
    }
    // Counts only presses that found something to hurt.
    ++presses_;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", static_cast<double>(damage));
    Log::Info(DebugName() + ": " + target->name() + " takes " + amount + " damage");
    damageable->TakeDamage(damage);
}

}  // namespace nw::game
