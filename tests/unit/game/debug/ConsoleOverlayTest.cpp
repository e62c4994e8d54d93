/*
 * Checks that the overlay installed on an engine turns a shown console into UI geometry. The
 * console's text is set directly, the UI draw data is rebuilt, and the last draw list is
 * inspected, first hidden and then shown.
 */
#include "game/debug/ConsoleOverlay.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/ui/UiService.h"
#include "game/debug/ConsoleGUI.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace nw::game {
namespace {

TEST(ConsoleOverlayTest, TheShownConsoleDrawsItsTailInItsTextArea) {
    test::TempFolder desktop;
    Engine engine;
    engine.log.echoToStderr = false;
    ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>())
        .SetDesktopFolderOverride(desktop.path());
    ui::UiService& ui = ui::UiService::Of(engine);
    ui.SetScreenSize({1200, 800});
    InstallConsoleOverlay(engine);
    ConsoleGUI& console = engine.CreateGameObject("Console").AddComponent<ConsoleGUI>(true);
    console.myLog = "ruang 3 terbuka";

    // Rebuilds the draw data on each call, so a change to the console shows up. The last list is
    // the one examined, and it must exist even while the console is hidden and the list is empty.
    auto overlay = [&]() -> const ui::UiDrawList& {
        ui.BuildDrawData();
        const ui::UiDrawData& d = ui.drawData();
        return d.lists[static_cast<std::size_t>(d.listCount - 1)];
    };
    EXPECT_TRUE(overlay().vertices.empty()) << "hidden until switched on";

    console.SwitchShow();
    const ui::UiDrawList& shown = overlay();
    // The text has 15 characters, of which two are spaces that produce no quad: 4 + 13 * 4 = 56
    // vertices.
    ASSERT_EQ(shown.vertices.size(), 4u + 13u * 4u) << "the box and one quad a visible character";
    // The text area is 10, 10, 540 x 370 from the top-left of the 1200 x 800 layout.
    for (const ui::UiVertex& v : shown.vertices) {
        // The right edge is 10 + 540 = 550 and the bottom 10 + 370 = 380, with 0.01 allowed for
        // rounding.
        EXPECT_GE(v.position.x, 10 - 0.01f);
        EXPECT_LE(v.position.x, 550 + 0.01f);
        EXPECT_GE(v.position.y, 10 - 0.01f);
        EXPECT_LE(v.position.y, 380 + 0.01f);
    }
}

}  // namespace
}  // namespace nw::game
