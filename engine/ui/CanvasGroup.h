#pragma once
// Opacity and touch handling for a subtree. Alpha multiplies down the tree (a group at 0 hides
// everything under it: nothing is drawn); blocksRaycasts off lets touches through to what lies
// beneath, interactable off makes the controls under it ignore touches while still catching them.
// A group with ignoreParentGroups starts afresh from its own values.
#include "engine/ui/UiBehaviour.h"

namespace nw::ui {

class CanvasGroup final : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The shown / hidden pair the game's panels switch between: opacity 1 and catching touches, or
    // opacity 0 and letting them through.
    void Show(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        blocksRaycasts = shown;
        interactable = shown;
    }

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.group, this, attach); }
};

}  // namespace nw::ui
