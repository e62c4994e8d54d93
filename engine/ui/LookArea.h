#pragma once
// The look area: a rect, usually the right part of the screen, whose drags turn the view. A touch
// (or the free mouse pointer's press) that begins inside it and not over an interface element (the
// input service's pointer-over-element test, the same one the game's own touch checks use) is
// followed until it lifts; the movement of the followed touches in a frame, in screen pixels times
// `sensitivity`, is that frame's look delta. The desktop's mouse look (the locked pointer's look
// drag) is followed wherever it sits, so both arrive here alike.
//
// The interface service brings it up to date in each input phase, so every update of the frame reads
// the same delta. The area takes no touches itself: it needs no graphic, and a graphic on it should
// not be a raycast target, or touches on it would count as over an element.
//
//   {"name": "Look", "components": [
//       {"type": "RectTransform", "anchorMin": [0.45, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
//       {"type": "LookArea", "sensitivity": 1}]}
#include <cstdint>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/ui/UiBehaviour.h"

namespace nw {
class InputService;
}

namespace nw::ui {

class LookArea final : public UiBehaviour {
public:
    float sensitivity = 1;

    // This frame's drag: pixels times the sensitivity, and the pixels alone.
    Vector2 delta() const { return rawDelta() * sensitivity; }
    Vector2 rawDelta() const;
    // Some touch is being followed.
    bool dragging() const { return !followed_.empty(); }

    // The input phase: `touches` are the input service's active touches.
    void Track(const std::vector<Touch>& touches, const InputService& input);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Attach(Parts&, bool) override {}

private:
    bool Follows(int touchId) const;

    std::vector<int> followed_;
    Vector2 delta_{0};
    std::int64_t frame_ = -1;  // the input phase delta_ belongs to
};

}  // namespace nw::ui
