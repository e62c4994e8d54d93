/*
 * Builds one font atlas at construction, from a font file if it can be opened and otherwise from
 * ImGui's built-in font, then answers glyph, width and wrapping questions from it. The constructor
 * fills the Impl that the const methods read, so they load nothing themselves.
 */
#include "engine/ui/UiFont.h"

#include <imgui.h>

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/imgui/UiFontImpl.h"

namespace nw::ui {
namespace {

// Latin-1, Latin Extended-A, general punctuation (dashes, quotes, ellipsis, bullets), euro, trade mark.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x2030,
                                0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122, 0};

// Checked first because ImGui's file loader asserts by default on a file it cannot open. The
// error_code overload turns a failed lookup into false instead of an exception.
bool Readable(const char* path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

}  // namespace

const UiFont& UiFont::Default() {
    // Built once and never changed after: every engine of the process shares it.
    static const UiFont font;
    return font;
}

UiFont::UiFont() : impl_(std::make_unique<Impl>()) {
    ImFontAtlas* atlas = &impl_->atlas;
    atlas->Flags |= ImFontAtlasFlags_NoMouseCursors;
    ImFont* font = nullptr;
    if (Readable(kFontFile)) {
        ImFontConfig config;
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        // The atlas keeps the pointer to the glyph ranges without copying them, so the array must
        // outlive the build below.
        font = atlas->AddFontFromFileTTF(kFontFile, kAtlasSize, &config, kGlyphRanges);
    }
    fromFile_ = font != nullptr;
    if (!font) {
        Log::Warning(std::string("interface font not found (") + kFontFile +
                     "); using the built-in ASCII font. Install fonts-dejavu-core.");
        font = atlas->AddFontDefault();
    }
    atlas->Build();
    atlas->GetTexDataAsRGBA32(&impl_->pixels, &impl_->width, &impl_->height);
    // The font atlas is texture 0 of every frame's list (ids are indices plus one).
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
    impl_->font = font;
}

UiFont::~UiFont() = default;

bool UiFont::HasGlyph(char32_t codePoint) const {
    // ImWchar is 16 bits wide by default, so a larger code point would wrap in the cast: 0x1F600
    // would be looked up as 0xF600.
    if (codePoint > 0xFFFF) return false;
    return impl_->font->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

float UiFont::MeasureWidth(std::string_view text, float size) const {
    if (text.empty()) return 0;
    // FLT_MAX and a wrap width of 0 switch off clipping and wrapping, so text with line breaks
    // gives the width of its widest line.
    return impl_->font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

std::size_t UiFont::WrapLength(std::string_view text, float size, float width) const {
    if (text.empty()) return 0;
    const ImFont* font = impl_->font;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // The wrap function takes a scale, not a size: 24 on a font built at 48 gives 0.5.
    const float scale = size / font->FontSize;
    const char* at = font->CalcWordWrapPositionA(scale, begin, end, std::max(width, 0.0f));
    std::size_t n = static_cast<std::size_t>(at - begin);
    // A zero result would leave a caller that advances by it stuck. For a three-byte character, n
    // starts at 1 and the loop below moves it to 3.
    if (n == 0) n = 1;  // at least one character a line
    // Never split a character's bytes.
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return n;
}

UiFontAtlasPixels UiFont::atlasPixels() const { return {impl_->pixels, impl_->width, impl_->height}; }

}  // namespace nw::ui
