// Drawing the laid-out interface into Dear ImGui draw lists, without an ImGui frame or GL context:
// the lists share our own ImDrawListSharedData over the interface font's atlas.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/detail/UiServiceImpl.h"
#include "engine/ui/imgui/UiFontImpl.h"

namespace nw::ui {

// CopyList copies ImGui's vertices over as raw bytes, so both structs must agree in size and in
// the place of their fields.
static_assert(sizeof(UiVertex) == sizeof(ImDrawVert));
static_assert(offsetof(UiVertex, position) == offsetof(ImDrawVert, pos));
static_assert(offsetof(UiVertex, uv) == offsetof(ImDrawVert, uv));
static_assert(offsetof(UiVertex, color) == offsetof(ImDrawVert, col));
// Indices are copied raw as well and drawn as 16-bit values; an ImGui built with 32-bit indices
// must fail here.
static_assert(sizeof(ImDrawIdx) == sizeof(std::uint16_t));

namespace {

// Red goes in the lowest byte and alpha in the highest: opaque red is 0xFF0000FF. Channels are
// clamped first, then rounded, so 0.55 gives 140.
ImU32 Pack(const Color& c) {
    auto byte = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Shifted by one so that the atlas, index 0, does not become a null id. CopyList takes the one off
// again.
ImTextureID TextureId(int index) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(index + 1));
}

// Turns a graphic's local shapes into vertices of the current ImGui list. BeginList must come
// first, then BeginElement before the shapes of an element, because the drawing calls read the
// map, colour and clip it stores.
class ListPainter final : public UiPainter {
public:
    ListPainter(const UiFont& font, const ImVec2& whiteUv) : font_(font), whiteUv_(whiteUv) {}

    // Matches the state a fresh list is in: texture 0 is pushed already, and the impossible clip
    // makes the first element set its own.
    void BeginList(ImDrawList* list, UiDrawData* data, float screenHeight) {
        list_ = list;
        data_ = data;
        screenHeight_ = screenHeight;
        texture_ = 0;
        clip_ = {-1, -1, -1, -1};
    }
    // Each element: its rect and map, what its colours are multiplied by, and its clip.
    void BeginElement(const Rect& local, const Affine2& toScreen, const Color& modulate,
                      const Vector4& clip) {
        rect_ = local;
        toScreen_ = toScreen;
        modulate_ = modulate;
        // The square root of the area scale, one figure even for uneven maps: a scale of 2 by 8
        // gives 4.
        pixelsPerUnit_ = std::sqrt(std::abs(glm::determinant(toScreen.linear)));
        axisAligned_ = toScreen.AxisAligned();
        // Swaps the top clip entry instead of nesting, so the stack keeps its depth. The list must
        // therefore hold a spare entry for the first pop. The clip is not intersected with the one
        // below, as the layout has worked it out in full. Equal clips are skipped to let
        // neighbouring elements share a command.
        if (clip != clip_) {
            list_->PopClipRect();
            list_->PushClipRect({clip.x, clip.y}, {clip.z, clip.w}, false);
            clip_ = clip;
        }
    }

    const Rect& rect() const override { return rect_; }
    float pixelsPerUnit() const override { return pixelsPerUnit_; }
    const UiFont& font() const override { return font_; }

    void Quad(const Rect& local, const Color& color, const Sprite* sprite, const Rect& region) override {
        const ImU32 col = Pack(Multiply(color, modulate_));
        // The test is on the packed alpha, so colours that round down to 0 add no vertices either.
        if ((col >> 24) == 0 || local.width <= 0 || local.height <= 0) return;
        UseTexture(sprite);
        // Bottom-left, top-left, top-right, bottom-right; uvs follows the same order, and the two
        // triangles share the diagonal from 0 to 2.
        const Vector2 corners[4] = {
            local.min(), {local.x, local.yMax()}, local.max(), {local.xMax(), local.y}};
        const Vector2 uvs[4] = {
            region.min(), {region.x, region.yMax()}, region.max(), {region.xMax(), region.y}};
        // Reserving may begin a new vertex offset when 16-bit indices would run out, which resets
        // _VtxCurrentIdx. The base must be read after it, and before the vertex writes that
        // advance it.
        list_->PrimReserve(6, 4);
        const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
        const ImDrawIdx idx[6] = {0, 1, 2, 0, 2, 3};
        for (ImDrawIdx i : idx) list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        for (int i = 0; i < 4; ++i) list_->PrimWriteVtx(Screen(corners[i]), Uv(sprite, uvs[i]), col);
    }

    // Triangles all share points[0], so the outline has to be convex or at least fully visible
    // from that point. Five points give three triangles and nine indices.
    void Fan(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
             const Sprite* sprite) override {
        const ImU32 col = Pack(Multiply(color, modulate_));
        if ((col >> 24) == 0 || points.size() < 3 || uvs.size() < points.size()) return;
        UseTexture(sprite);
        const int n = static_cast<int>(points.size());
        list_->PrimReserve((n - 2) * 3, n);
        const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
        for (int i = 1; i + 1 < n; ++i) {
            list_->PrimWriteIdx(base);
            list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
        for (int i = 0; i < n; ++i)
            list_->PrimWriteVtx(Screen(points[static_cast<std::size_t>(i)]),
                                Uv(sprite, uvs[static_cast<std::size_t>(i)]), col);
    }

    // Draws one line, already broken by the caller, with topLeft in the element's local units.
    void TextLine(std::string_view text, Vector2 topLeft, float size, const Color& color) override {
        const ImU32 col = Pack(Multiply(color, modulate_));
        if ((col >> 24) == 0 || text.empty() || size <= 0) return;
        UseTexture(nullptr);
        const ImFont* font = font_.impl().font;
        const char* begin = text.data();
        const char* end = begin + text.size();
        const float sx = toScreen_.linear[0][0], sy = toScreen_.linear[1][1];
        // An axis-aligned map has positive scales, so sy works as the tolerance's base. Rounding
        // the position keeps glyphs sharp, which only makes sense when both axes scale alike.
        if (axisAligned_ && std::abs(sx - sy) <= 1e-4f * sy) {
            // Straight on the screen: glyphs at their pixel size, their line on whole pixels.
            const ImVec2 at = Screen(topLeft);
            // The clip lets ImGui skip glyphs outside it; with fine clipping off, glyphs on the
            // edge stay whole and the command's clip rect cuts them.
            font->RenderText(list_, size * sy, {std::round(at.x), std::round(at.y)}, col,
                             {clip_.x, clip_.y, clip_.z, clip_.w}, begin, end, 0.0f, false);
            return;
        }
        // Turned or stretched: lay the line out flat at about its pixel size, then map every vertex.
        const float k = std::max(pixelsPerUnit_, 1e-3f);
        const int first = list_->VtxBuffer.Size;
        // Laid out at the origin, the glyphs are nowhere near the real clip, so a huge one is
        // passed to keep them. The command's clip rect still applies.
        font->RenderText(list_, size * k, {0, 0}, col, {-1e9f, -1e9f, 1e9f, 1e9f}, begin, end, 0.0f, false);
        for (int i = first; i < list_->VtxBuffer.Size; ++i) {
            ImDrawVert& v = list_->VtxBuffer.Data[i];
            // Layout pixels go back to local units, with y turned upwards. At k = 2 a vertex at
            // (10, 32) lands 5 units right of topLeft and 16 below it.
            v.pos = Screen({topLeft.x + v.pos.x / k, topLeft.y - v.pos.y / k});
        }
    }

private:
    // The toolkit's y grows upwards and ImGui's downwards, so the flip happens here, after the
    // map.
    ImVec2 Screen(Vector2 local) const {
        const Vector2 s = toScreen_.Apply(local);
        return {s.x, screenHeight_ - s.y};
    }

    // Takes fractions with v growing upwards. Without a sprite the vertices share the atlas's
    // white texel, leaving the plain colour.
    ImVec2 Uv(const Sprite* sprite, Vector2 f) const {
        if (!sprite) return whiteUv_;
        if (sprite->texture) return {f.x, 1.0f - f.y};  // rows stored from the top
        return {f.x, f.y};                              // a render texture's rows from the bottom
    }

    // Makes the sprite's texture current, adding it to the frame's table when it is new. The atlas
    // holds index 0, so the first sprite texture gets 1. Plain shapes and text both use the atlas
    // and can share a command.
    void UseTexture(const Sprite* sprite) {
        int index = 0;
        if (sprite) {
            const void* key = sprite->texture ? static_cast<const void*>(sprite->texture.get())
                                              : static_cast<const void*>(sprite->renderTexture.get());
            auto it =
                std::find_if(indexOf_.begin(), indexOf_.end(), [&](const auto& e) { return e.first == key; });
            if (it == indexOf_.end()) {
                UiTextureSource source;
                if (sprite->texture) {
                    source.kind = UiTextureSource::Kind::Texture;
                    source.texture = sprite->texture;
                } else {
                    source.kind = UiTextureSource::Kind::RenderTexture;
                    source.renderTexture = sprite->renderTexture;
                }
                data_->textures.push_back(source);
                indexOf_.emplace_back(key, static_cast<int>(data_->textures.size()) - 1);
                it = indexOf_.end() - 1;
            }
            index = it->second;
        }
        // Changing the id splits the command, so an unchanged texture returns early.
        if (index == texture_) return;
        list_->PopTextureID();
        list_->PushTextureID(TextureId(index));
        texture_ = index;
    }

public:
    // Must go together with clearing data.textures, since the remembered indices point into that
    // table.
    void ResetTextures() { indexOf_.clear(); }

private:
    const UiFont& font_;
    ImVec2 whiteUv_;
    ImDrawList* list_ = nullptr;
    UiDrawData* data_ = nullptr;
    float screenHeight_ = 0;
    Rect rect_;
    Affine2 toScreen_;
    Color modulate_ = Color::White();
    float pixelsPerUnit_ = 1;
    bool axisAligned_ = true;
    Vector4 clip_{0};
    int texture_ = 0;
    std::vector<std::pair<const void*, int>> indexOf_;  // a frame's few textures
};

}  // namespace

// The draw lists keep a pointer to shared, so it is declared before them and outlives them, and
// State must stay at one address.
struct UiDrawBackend::State {
    ImDrawListSharedData shared;
    std::vector<std::unique_ptr<ImDrawList>> lists;
    std::unique_ptr<ListPainter> painter;

    // Lists are created on demand and reused in later frames. Holding them by pointer keeps a
    // returned reference valid when the vector grows.
    ImDrawList& List(std::size_t i) {
        while (lists.size() <= i) lists.push_back(std::make_unique<ImDrawList>(&shared));
        return *lists[i];
    }
};

// Fills in by hand the shared data an ImGui context would normally provide. The painter keeps a
// reference to the default font, which must outlive this backend.
UiDrawBackend::UiDrawBackend() : state_(std::make_unique<State>()) {
    const UiFont& font = UiFont::Default();
    const ImFontAtlas* atlas = &font.impl().atlas;
    ImFont* imFont = font.impl().font;
    state_->shared.Font = imFont;
    state_->shared.FontSize = imFont->FontSize;
    state_->shared.TexUvWhitePixel = atlas->TexUvWhitePixel;
    state_->shared.TexUvLines = atlas->TexUvLines;
    state_->shared.CurveTessellationTol = 1.25f;
    state_->shared.SetCircleTessellationMaxError(0.30f);
    // Allows a list to pass 65536 vertices by starting a new vertex offset; the renderer has to
    // honour vertexOffset in return.
    state_->shared.InitialFlags = ImDrawListFlags_AllowVtxOffset;
    state_->painter = std::make_unique<ListPainter>(font, atlas->TexUvWhitePixel);
}

UiDrawBackend::~UiDrawBackend() = default;

namespace {

// The full-screen rect has to be set before it is pushed, and the reset must precede both pushes
// because it empties the stacks.
void BeginList(ImDrawList& list, ImDrawListSharedData& shared, Vector2 screen) {
    shared.ClipRectFullscreen = ImVec4(0, 0, screen.x, screen.y);
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(TextureId(0));
}

void CopyList(const ImDrawList& list, UiDrawList& out) {
    const auto vertices = static_cast<std::size_t>(list.VtxBuffer.Size);
    const auto indices = static_cast<std::size_t>(list.IdxBuffer.Size);
    out.vertices.resize(vertices);
    out.indices.resize(indices);
    // An empty ImVector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (vertices)
        std::memcpy(static_cast<void*>(out.vertices.data()), list.VtxBuffer.Data,
                    vertices * sizeof(UiVertex));
    if (indices) std::memcpy(out.indices.data(), list.IdxBuffer.Data, indices * sizeof(std::uint16_t));
    out.commands.clear();
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        // Swapping clips and textures can leave commands without indices behind.
        if (cmd.ElemCount == 0 || cmd.UserCallback) continue;
        UiDrawCommand c;
        c.clipRect = {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
        c.texture = static_cast<int>(reinterpret_cast<std::intptr_t>(cmd.TextureId)) - 1;
        c.indexOffset = cmd.IdxOffset;
        c.indexCount = cmd.ElemCount;
        c.vertexOffset = cmd.VtxOffset;
        out.commands.push_back(c);
    }
}

}  // namespace

// Writes one list per canvas span in drawing order, then one for the overlay, which thus ends up
// on top. The texture table is shared by the lists and rebuilt on each call, starting with the
// atlas at index 0.
void UiDrawBackend::Build(UiService::Impl& impl, UiDrawData& data, UiStats& stats) {
    const Vector2 screen = impl.screenSize;
    State& s = *state_;
    ListPainter& painter = *s.painter;
    painter.ResetTextures();
    data.screenWidth = static_cast<int>(screen.x);
    data.screenHeight = static_cast<int>(screen.y);
    data.textures.clear();
    data.textures.push_back({});  // the font atlas
    stats.graphics = 0;

    const UiLayout& layout = impl.layout;
    std::size_t listIndex = 0;
    // Output lists are reused between frames to keep their memory, so data.lists may be longer
    // than what this frame filled.
    auto finish = [&](ImDrawList& list, const void* canvas) {
        if (data.lists.size() <= listIndex) data.lists.emplace_back();
        UiDrawList& out = data.lists[listIndex];
        CopyList(list, out);
        out.canvas = canvas;
        ++listIndex;
    };

    for (const CanvasSpan& span : layout.spans) {
        ImDrawList& list = s.List(listIndex);
        BeginList(list, s.shared, screen);
        painter.BeginList(&list, &data, screen.y);
        list.PushClipRectFullScreen();  // the painter swaps this one as clips change
        for (int i = span.first; i < span.end; ++i) {
            const LayoutNode& n = layout.nodes[static_cast<std::size_t>(i)];
            if (n.alpha <= 0) continue;  // a hidden group draws nothing
            const Graphic* g = n.parts->graphic;
            if (!g || !g->enabled()) continue;
            // A mask that hides its own graphic still clips its children, whose clips come from
            // the layout.
            if (n.parts->mask && n.parts->mask->enabled() && !n.parts->mask->showMaskGraphic) continue;
            // Group opacity touches alpha alone: a tint alpha of 0.8 in a group at 0.5 draws at
            // 0.4.
            const Color modulate{g->tint().r, g->tint().g, g->tint().b, g->tint().a * n.alpha};
            painter.BeginElement(n.local, n.toScreen, modulate, n.clip);
            g->Paint(painter);
            ++stats.graphics;
        }
        finish(list, span.canvas);
    }

    // The overlay: drawers add their items, then everything asked for this frame is drawn.
    impl.drawingOverlay = true;
    // The id is read when the entry's turn comes, so a drawer marked removed by an earlier one is
    // skipped.
    for (auto& [id, drawer] : impl.overlayDrawers)
        if (id != 0 && drawer) drawer(*impl.self);
    impl.drawingOverlay = false;
    // Drawers added or removed while drawing take effect now.
    std::erase_if(impl.overlayDrawers, [](const auto& d) { return d.first == 0; });
    // Kept apart until now because growing overlayDrawers during the loop above would invalidate
    // its iterators.
    for (auto& added : impl.addedDrawers) impl.overlayDrawers.push_back(std::move(added));
    impl.addedDrawers.clear();
    if (impl.fps) {
        char line[32];
        // fpsAverage is seconds per frame: 0.02 prints 50 fps, and no average yet prints 0.
        std::snprintf(line, sizeof line, "%.0f fps", impl.fpsAverage > 0 ? 1.0 / impl.fpsAverage : 0.0);
        const float size = 18;
        // Sits in the top-right corner, as y grows upwards: on 1280 by 720 it starts at (1160,
        // 690), leaving 8 pixels to the right and 6 above.
        const Rect box{screen.x - 120, screen.y - 30, 112, 24};
        impl.self->DrawOverlayRect(box, {0, 0, 0, 0.55f});
        impl.self->DrawOverlayText({box.x + 6, box.y, box.width - 12, box.height}, line, size, Color::White(),
                                   TextAnchor::MiddleRight, false);
    }
    {
        ImDrawList& list = s.List(listIndex);
        BeginList(list, s.shared, screen);
        painter.BeginList(&list, &data, screen.y);
        list.PushClipRectFullScreen();
        const Vector4 full{0, 0, screen.x, screen.y};
        // With the identity map, overlay units are screen pixels and font sizes are pixel sizes.
        const Affine2 identity;
        Text& text = impl.overlayText;
        for (std::size_t i = 0; i < impl.overlayCount; ++i) {
            const UiService::Impl::OverlayItem& item = impl.overlay[i];
            painter.BeginElement(item.rect, identity, Color::White(), full);
            if (item.text.empty()) {
                painter.Quad(item.rect, item.color, nullptr, {0, 0, 1, 1});
                continue;
            }
            // One Text object serves the overlay's texts in turn, so the fields that vary must be
            // set again for each item.
            text.text.assign(item.text);
            text.fontSize = item.size;
            text.color = item.color;
            text.alignment = item.alignment;
            text.horizontalOverflow = item.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
            text.verticalOverflow = VerticalWrapMode::Truncate;
            text.Paint(painter);
        }
        finish(list, nullptr);
        // Items last for a single build; whatever should stay visible has to be asked for again.
        impl.overlayCount = 0;
    }
    // Readers must go by listCount, as entries past it are left from busier frames.
    data.listCount = static_cast<int>(listIndex);

    stats.vertices = stats.indices = stats.commands = 0;
    for (std::size_t i = 0; i < listIndex; ++i) {
        stats.vertices += static_cast<int>(data.lists[i].vertices.size());
        stats.indices += static_cast<int>(data.lists[i].indices.size());
        stats.commands += static_cast<int>(data.lists[i].commands.size());
    }
}

}  // namespace nw::ui
