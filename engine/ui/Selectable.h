#pragma once
// Base of the controls that take touches (Button, Slider): whether they are interactable and the
// colour tint of their target graphic (the object's own unless set) in each state.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace nw::ui {

class Graphic;

class Selectable : public UiBehaviour, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    // Held down by a touch that is still over it.
    bool pressed() const { return pressCount_ > 0 && pointerInside_; }
    Graphic* ResolvedTargetGraphic() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event, bool inside) override;
    void OnDisable() override;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.selectable, this, attach); }

private:
    int pressCount_ = 0;
    bool pointerInside_ = false;
};

}  // namespace nw::ui
