/*
 * Builds a live asset from its data, finds maps, actions and control schemes by name, and switches
 * the actions on and off. Load reads the data and hands it to Create, which constructs the maps
 * and then attaches the asset to the current input service, if there is one. Enabling and
 * disabling pass through the maps, which own the actions, while Dispose and the destructor disable
 * each action directly, with false so that nobody is notified.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/detail/InputNames.h"

#include <algorithm>
#include <cctype>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/InputService.h"
#include "engine/input/detail/InputDataError.h"

namespace nw {

namespace {

using detail::SameName;

}  // namespace

std::shared_ptr<InputActionAsset> InputActionAsset::Create(const InputActionAssetData& data,
                                                           std::string sourceName) {
    auto asset = std::make_shared<InputActionAsset>(Token{}, data, std::move(sourceName));
    // Attach waits until make_shared has returned because it calls shared_from_this, which throws
    // std::bad_weak_ptr while no shared_ptr owns the object, as inside the constructor.
    asset->Attach();
    return asset;
}

std::shared_ptr<InputActionAsset> InputActionAsset::Load(std::string_view contentPath) {
    const auto data = content::LoadAsset<InputActionAssetData>(contentPath);
    return Create(*data, "content/" + std::string(contentPath));
}

InputActionAsset::InputActionAsset(Token, const InputActionAssetData& data, std::string sourceName)
    : name_(data.name), sourceName_(std::move(sourceName)), controlSchemes_(data.controlSchemes) {
    for (std::size_t i = 0; i < data.maps.size(); ++i) {
        const std::string at = "/maps/" + std::to_string(i);
        if (FindActionMap(data.maps[i].name))
            throw content::ContentError(sourceName_, at + "/name",
                                        "a second map \"" + data.maps[i].name + "\"");
        try {
            maps_.push_back(std::make_unique<InputActionMap>(*this, data.maps[i]));
        } catch (const detail::InputDataError& e) {
            // The map reports a place relative to itself, so its own place goes in front:
            // "/actions/0/name" in the second map becomes "/maps/1/actions/0/name".
            throw content::ContentError(sourceName_, at + e.pointer, e.what());
        }
    }
}

InputActionAsset::~InputActionAsset() {
    // Nobody is told: handlers of an asset on its way out must not run.
    for (const auto& map : maps_)
        for (const auto& action : map->actions()) action->Disable(false);
}

// The maps and actions stay allocated, so pointers from FindAction remain valid until the asset
// itself is destroyed.
void InputActionAsset::Dispose() {
    disposed_ = true;
    for (const auto& map : maps_)
        for (const auto& action : map->actions()) {
            action->started.Clear();
            action->performed.Clear();
            action->canceled.Clear();
            action->Disable(false);
        }
}

void InputActionAsset::Attach() {
    // Once a service is set a repeated call changes nothing; without one service_ stays null and a
    // later call can try again.
    if (service_) return;
    if (InputService* service = InputService::Current()) {
        service_ = service;
        service->Register(shared_from_this());
    }
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& m : maps_)
        if (SameName(m->name(), name)) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    // The first slash splits the name, and a missing map ends the search instead of falling back
    // to the other maps. Without a slash the first map in data order that has the action wins.
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(name)) return a;
    return nullptr;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    return &action.actionMap().asset() == this;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controlSchemes_.size(); ++i)
        if (SameName(controlSchemes_[i].name, name)) return static_cast<int>(i);
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_) m->Disable();
}

bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const auto& m) { return m->enabled(); });
}

}  // namespace nw
