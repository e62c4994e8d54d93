/*
 * Turns a map's data into live actions and links its bindings to them. The constructor does all of
 * that and throws on the first bad entry; afterwards lookups and the enable calls just walk the
 * finished list. updateOrder_ holds plain pointers to the actions, which sit on the heap and so
 * keep their addresses while actions_ grows.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/detail/InputNames.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/input/InputActionData.h"
#include "engine/input/detail/InputDataError.h"

namespace nw {

namespace {

using detail::SameName;

}  // namespace

InputActionMap::InputActionMap(InputActionAsset& asset, const InputActionMapData& data)
    : asset_(&asset), name_(data.name), bindings_(data.bindings) {
    using detail::InputDataError;
    for (std::size_t i = 0; i < data.actions.size(); ++i) {
        const InputActionData& a = data.actions[i];
        const std::string at = "/actions/" + std::to_string(i);
        if (a.name.empty()) throw InputDataError(at + "/name", "an action needs a name");
        // FindAction sees the actions made so far, so the later of two equal names is the one
        // reported.
        if (FindAction(a.name)) throw InputDataError(at + "/name", "a second action \"" + a.name + "\"");
        try {
            actions_.push_back(std::make_unique<InputAction>(*this, a));
        } catch (const std::invalid_argument& e) {
            throw InputDataError(at, e.what());
        }
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        const std::string at = "/bindings/" + std::to_string(i);
        if (b.isPartOfComposite) {
            // Looking one entry back is enough: a part before this one passed the same test, so an
            // unbroken run of parts must start at a composite. Testing i == 0 first keeps the
            // index from going below zero.
            if (i == 0 || !(bindings_[i - 1].isComposite || bindings_[i - 1].isPartOfComposite))
                throw InputDataError(at, "a composite part without its composite before it");
            continue;
        }
        InputAction* action = FindAction(b.action);
        if (!action)
            throw InputDataError(at + "/action", "no action \"" + b.action + "\" in map \"" + name_ + "\"");
        try {
            action->AddSource(static_cast<int>(i), bindings_);
        } catch (const std::invalid_argument& e) {
            throw InputDataError(at, e.what());
        }
        // With actions A, B, C and bindings for C, A, C the order becomes C, A here, and the loop
        // below adds B.
        if (std::find(updateOrder_.begin(), updateOrder_.end(), action) == updateOrder_.end())
            updateOrder_.push_back(action);
    }
    for (const auto& a : actions_)
        if (std::find(updateOrder_.begin(), updateOrder_.end(), a.get()) == updateOrder_.end())
            updateOrder_.push_back(a.get());
}

InputActionMap::~InputActionMap() = default;

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& a : actions_)
        if (SameName(a->name(), name)) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (const auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

}  // namespace nw
