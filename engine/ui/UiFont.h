#pragma once
// The interface's font: DejaVu Sans from fonts-dejavu-core, rasterised once per process into an atlas
// at kAtlasSize pixels and scaled for every other size. Latin-1, Latin Extended-A and the common
// punctuation have glyphs. Without the font file the built-in fallback (ASCII only) is used, with a
// warning. Widths are linear in the size, so measuring at a size in units gives units.
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/ui/UiDrawData.h"

namespace nw::ui {

class UiFont {
public:
    static constexpr float kAtlasSize = 48;
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The shared font, built on first use.
    static const UiFont& Default();

    bool loadedFromFile() const { return fromFile_; }
    // Whether the code point has its own glyph (not the '?' fallback).
    bool HasGlyph(char32_t codePoint) const;
    // Width of a line of UTF-8 text at `size`.
    float MeasureWidth(std::string_view text, float size) const;
    // How many bytes of `text` fit on a line `width` wide at `size`, breaking after a blank where one
    // is near (at least one character per line). Stops at '\n'.
    std::size_t WrapLength(std::string_view text, float size, float width) const;
    UiFontAtlasPixels atlasPixels() const;

    // The backend's atlas and font, for the interface's backend sources (engine/ui/imgui/UiFontImpl.h).
    struct Impl;
    const Impl& impl() const { return *impl_; }

    UiFont();
    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

private:
    std::unique_ptr<Impl> impl_;
    bool fromFile_ = false;
};

}  // namespace nw::ui
