#pragma once
// A text element: UTF-8 text in DejaVu Sans at fontSize units, aligned in its rect, wrapped at the
// rect's width unless horizontalOverflow is Overflow; '\n' breaks lines. Every character of Latin-1,
// Latin Extended-A and the common punctuation (quotes, dashes, ellipsis, euro) has a glyph, which
// covers Indonesian and English; others show as '?'. An optional drop shadow sits under the glyphs.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace nw::ui {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;  // times the font size
    // A copy of the glyphs drawn first, `shadowOffset` units away, so a light text stays legible over
    // a bright scene; none while the shadow colour is fully transparent.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{2, -2};

    void SetText(std::string value) { text = std::move(value); }

    struct Line {
        std::size_t begin = 0, end = 0;  // bytes of text, trailing blanks left out
        float width = 0;                 // units
    };
    // The lines for a rect `width` units wide (negative: no wrapping).
    void BuildLines(float width, std::vector<Line>& lines) const;
    float lineHeight() const { return fontSize * lineSpacing; }

    void Paint(UiPainter& painter) const override;
    // The widest line unwrapped, and the height of the lines wrapped at `width` when given.
    Vector2 PreferredSize(float width) const override;

private:
    mutable std::vector<Line> lines_;  // reused by Paint
};

}  // namespace nw::ui
