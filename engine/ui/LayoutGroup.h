#pragma once
// Layout groups place the active children of their object in a column (VerticalLayoutGroup, top to
// bottom) or a row (HorizontalLayoutGroup, left to right) inside the rect less the padding, `spacing`
// apart. With childControlWidth / childControlHeight a child gets its preferred size on that axis
// (LayoutElement, a text's size, a nested group's size, else its own size); without, it keeps its
// own. childForceExpand shares the room left over among the children on that axis (across the row
// or column they fill it). childAlignment places the block when room is left. Children with a
// LayoutElement that ignores layout keep their own anchors.
#include "engine/ui/UiBehaviour.h"

namespace nw::ui {

class LayoutGroup : public UiBehaviour {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // 0 for a row (horizontal), 1 for a column (vertical).
    virtual int axis() const = 0;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.layoutGroup, this, attach); }
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    int axis() const override { return 1; }
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    int axis() const override { return 0; }
};

// Sizes a layout group gives its object's rect; negative values are unset.
class LayoutElement final : public UiBehaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;  // share of the room left over (force expand counts as 1)
    float flexibleHeight = -1;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.layoutElement, this, attach); }
};

// Sizes its own rect to its preferred size on the fitted axes (a list's content grows with its
// items); the anchors and pivot stay, so a top-pivoted content grows downwards.
class ContentSizeFitter final : public UiBehaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.fitter, this, attach); }
};

}  // namespace nw::ui
