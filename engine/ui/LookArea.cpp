/*
 * Turns the drags of touches that begin in a rect into one look delta per input phase. Track
 * rebuilds the delta from the active touches and stamps it with the input service's frame number,
 * which rawDelta checks before handing it out. The list of followed ids carries over between calls
 * until a touch ends or the area is disabled.
 */
#include "engine/ui/LookArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/ui/UiService.h"

namespace nw::ui {

namespace {
bool Ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

Vector2 LookArea::rawDelta() const {
    // Stale once an input phase passed without this area (disabled, or no interface service then).
    const InputService* input = engine().GetService<InputService>();
    return input && input->frame() == frame_ ? delta_ : Vector2(0);
}

bool LookArea::Follows(int touchId) const {
    return std::find(followed_.begin(), followed_.end(), touchId) != followed_.end();
}

void LookArea::Track(const std::vector<Touch>& touches, const InputService& input) {
    frame_ = input.frame();
    delta_ = Vector2(0);
    // Ids missing from the list go first, so a touch whose end was never reported here can't stay
    // followed.
    std::erase_if(followed_, [&](int id) {
        return std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.touchId == id; });
    });
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began && !Follows(t.touchId)) {
            const bool desktopLook = t.touchId == InputService::kLookTouchId;
            if (desktopLook || (rectTransform().ContainsScreenPoint(t.screenPosition) &&
                                !input.IsPointerOverElement(t.screenPosition, t.touchId)))
                followed_.push_back(t.touchId);
        }
        if (!Follows(t.touchId)) continue;
        // One non-finite movement would spoil the whole sum, so it is left out.
        if (std::isfinite(t.delta.x) && std::isfinite(t.delta.y)) delta_ += t.delta;
        // Dropped only after its movement was added, so a touch's last step still counts.
        if (Ends(t.phase)) std::erase(followed_, t.touchId);
    }
}

void LookArea::OnEnable() {
    UiBehaviour::OnEnable();
    followed_.reserve(4);
    UiService::Of(engine()).Add(*this);
}

void LookArea::OnDisable() {
    UiBehaviour::OnDisable();
    followed_.clear();
    delta_ = Vector2(0);
    if (UiService* service = UiService::Find(engine())) service->Remove(*this);
}

}  // namespace nw::ui
