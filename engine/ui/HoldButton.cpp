/*
 * Tracks the set of touches holding the button and turns its changes into press, hold and release.
 * The first touch in starts the hold and the last one out ends it; Update and OnDisable can also
 * end it early. Each path empties the set before Release, which stamps the frame, queues the key
 * up and runs the operations.
 */
#include "engine/ui/HoldButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace nw::ui {

std::int64_t HoldButton::InputFrame() const {
    const InputService* input = engine().GetService<InputService>();
    return input ? input->frame() : -1;
}

// Both the initial stamp and the frame without an input service are -1, so without the sign test
// they would match and report a press.
bool HoldButton::pressedThisFrame() const { return pressFrame_ >= 0 && pressFrame_ == InputFrame(); }

bool HoldButton::releasedThisFrame() const { return releaseFrame_ >= 0 && releaseFrame_ == InputFrame(); }

void HoldButton::Awake() {
    Selectable::Awake();
    touches_.reserve(4);
    if (!heldKey.empty() && !InputService::IsKeyName(heldKey))
        Log::Error(DebugName() + ": heldKey \"" + heldKey + "\" names no key; the button holds none");
}

void HoldButton::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (std::find(touches_.begin(), touches_.end(), event.touchId) != touches_.end()) return;
    touches_.push_back(event.touchId);
    // A second touch only prolongs the hold: with touches 1 and 2 down, lifting 1 leaves the
    // button held until 2 lifts.
    if (touches_.size() > 1) return;
    pressFrame_ = InputFrame();
    HoldKey(true);
    Call(onPress);
}

void HoldButton::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    // The erase count matters: a touch that never held the button, or was already dropped by
    // Update or OnDisable, must not cause another release.
    if (std::erase(touches_, event.touchId) > 0 && touches_.empty()) Release();
}

void HoldButton::Update() {
    if (!held()) return;
    if (!IsInteractable()) {
        // Cleared first, so onRelease operations see held() as false, and one that disables the
        // button does not release it twice.
        touches_.clear();
        Release();
        return;
    }
    Call(onHold);
}

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    if (!held()) return;
    touches_.clear();
    Release();
}

void HoldButton::Release() {
    releaseFrame_ = InputFrame();
    HoldKey(false);
    Call(onRelease);
}

void HoldButton::HoldKey(bool down) {
    if (heldKey.empty() || !InputService::IsKeyName(heldKey)) return;
    if (InputService* input = engine().GetService<InputService>())
        input->QueueSyntheticEvent(KeyEvent{heldKey, down});
}

void HoldButton::Call(const std::vector<content::OperationRef>& operations) {
    // By index, without a copy every frame: an operation may change the list (a destroyed page
    // stays in memory until the end of the frame).
    GameObject& context = gameObject();
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const content::OperationRef op = operations[i];
        op.Invoke(context);
    }
}

}  // namespace nw::ui
