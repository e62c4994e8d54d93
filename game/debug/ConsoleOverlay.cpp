/*
 * Registers a drawer that looks the console up on each call and draws nothing while it is absent
 * or hidden. ConsoleGUI::Draw works out the area and calls back with it and the text. The callback
 * flips the area vertically, then draws the box first and the text over it.
 */
#include "game/debug/ConsoleOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiService.h"
#include "game/debug/ConsoleGUI.h"

namespace nw::game {
namespace {

constexpr float kFontSize = 16;  // in the console's 1200 x 800 layout
constexpr float kInset = 4;

}  // namespace

int InstallConsoleOverlay(Engine& engine) {
    return ui::UiService::Of(engine).AddOverlayDrawer([](ui::UiService& service) {
        const ConsoleGUI* console = ConsoleGUI::Instance();
        if (!console || !console->doShow) return;
        const Vector2 screen = service.screenSize();
        console->Draw(screen.x, screen.y, [&](const ConsoleGUI::TextArea& area, std::string_view text) {
            // The console's areas run from the top-left corner; the overlay's from the bottom-left.
            const ui::Rect box{area.x, screen.y - area.y - area.height, area.width, area.height};
            // Height alone sets the scale, so wide screens do not stretch the letters: a height of
            // 1600 gives font size 32 and inset 8.
            const float scale = screen.y / ConsoleGUI::kLayoutHeight;
            service.DrawOverlayRect(box, {0, 0, 0, 0.7f});
            const float inset = kInset * scale;
            service.DrawOverlayText(
                {box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset}, text,
                kFontSize * scale, Color::White(), ui::TextAnchor::UpperLeft, true);
        });
    });
}

}  // namespace nw::game
