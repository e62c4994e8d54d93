/*
 * Breaks a string into measured lines and hands them to the painter one by one. Painting and
 * measuring both go through BuildLines and share one mutable line buffer, so each call overwrites
 * the lines the other left, and the two must not run on the same object from different threads at
 * once.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/UiFont.h"
#include "engine/ui/UiPainter.h"

namespace nw::ui {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

// Lines are byte ranges into the text, so they hold only until it changes. A paragraph gives at
// least one line even when empty: "a", a blank line and "b" make three, and an empty text makes
// one.
void Text::BuildLines(float width, std::vector<Line>& lines) const {
    lines.clear();
    const UiFont& font = UiFont::Default();
    const std::string_view all(text);
    std::size_t at = 0;
    while (true) {
        const std::size_t newline = all.find('\n', at);
        const std::size_t paragraphEnd = newline == std::string_view::npos ? all.size() : newline;
        std::size_t pos = at;
        bool first = true;
        while (first || pos < paragraphEnd) {
            first = false;
            std::size_t end = paragraphEnd;
            if (width >= 0 && pos < paragraphEnd) {
                const std::size_t fit = font.WrapLength(all.substr(pos, paragraphEnd - pos), fontSize, width);
                // At least one byte is taken, or a fit of zero would never advance.
                end = pos + std::max<std::size_t>(fit, 1);
            }
            std::size_t trimmed = end;
            while (trimmed > pos && Blank(all[trimmed - 1])) --trimmed;
            lines.push_back({pos, trimmed, font.MeasureWidth(all.substr(pos, trimmed - pos), fontSize)});
            pos = end;
            // A wrapped line's next one starts after the blanks at the break.
            while (pos < paragraphEnd && Blank(all[pos])) ++pos;
        }
        if (newline == std::string_view::npos) break;
        at = newline + 1;
    }
}

Vector2 Text::PreferredSize(float width) const {
    BuildLines(-1, lines_);
    float widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    // The widest line is already known, so this second pass only serves the line count.
    if (width >= 0 && horizontalOverflow == HorizontalWrapMode::Wrap) BuildLines(width, lines_);
    return {widest, static_cast<float>(lines_.size()) * lineHeight()};
}

void Text::Paint(UiPainter& painter) const {
    if (text.empty() || fontSize <= 0) return;
    const Rect& area = painter.rect();
    BuildLines(horizontalOverflow == HorizontalWrapMode::Wrap ? area.width : -1, lines_);
    const float lh = lineHeight();
    const float total = static_cast<float>(lines_.size()) * lh;
    const Vector2 frac = AnchorFraction(alignment);
    const float top = area.yMax() - (area.height - total) * (1.0f - frac.y);
    const float glyphOffset = (lh - fontSize) * 0.5f;  // glyphs centred in a spaced line
    const std::string_view all(text);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const float lineTop = top - static_cast<float>(i) * lh;
        // Truncate drops whole lines that stick out; the 0.01 keeps a line that fits exactly from
        // being lost to rounding.
        if (verticalOverflow == VerticalWrapMode::Truncate &&
            (lineTop - lh < area.y - 0.01f || lineTop > area.yMax() + 0.01f))
            continue;
        const Line& line = lines_[i];
        if (line.end <= line.begin) continue;
        const float x = area.x + (area.width - line.width) * frac.x;
        const std::string_view part = all.substr(line.begin, line.end - line.begin);
        if (shadowColor.a > 0)
            painter.TextLine(part, Vector2(x, lineTop - glyphOffset) + shadowOffset, fontSize, shadowColor);
        painter.TextLine(part, {x, lineTop - glyphOffset}, fontSize, color);
    }
}

}  // namespace nw::ui
