#pragma once
// Clips the children of its object to its rect, for drawing and for touches. Drawing clips to the
// rect's screen bounds (exact unless the mask is rotated); touches test the rect itself.
#include "engine/ui/UiBehaviour.h"

namespace nw::ui {

class Mask final : public UiBehaviour {
public:
    // Whether the object's own graphic is drawn (it still catches touches either way).
    bool showMaskGraphic = true;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.mask, this, attach); }
};

}  // namespace nw::ui
