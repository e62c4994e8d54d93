// Pictures of the world labs for docs/: the view from inside a locker, and a desk drawer pulled open
// with what lies in it. Written only with NIGHTWARD_RENDER_OUT set to a folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='WorldLabShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "tests/render/LabShotsFixture.h"

namespace nw::test {
namespace {

class WorldLabShots : public LabShots {
protected:
    // The flashlight in hand and on.
    void LightTheWay() {
        auto* player = lab->player->GetComponent<game::PlayerController>();
        player->playerInventoryController->SetInventory(game::ItemType::Flashlight,
                                                        game::ItemCategoryType::Common);
        lab->Press("q");
    }
};

TEST_F(WorldLabShots, FromInsideALocker) {
    if (!OpenLab("world-lab-hiding")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    LightTheWay();
    lab->WalkTo(4, 7.5f);
    lab->WalkTo(2.5f, 12.4f);
    lab->AimAt({2.5f, 1.2f, 13.4f});
    lab->Press("e");
    lab->Wait(1.4);
    Shot("locker-inside.png");
}

TEST_F(WorldLabShots, ADeskDrawerOpenWithItsItems) {
    if (!OpenLab("world-lab-items")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    GameObject* front = lab->Find("Desk/Slot1/Drawer/Front");
    GameObject* drawer = lab->Find("Desk/Slot1/Drawer");
    ASSERT_TRUE(front && drawer);
    LightTheWay();
    lab->Hold("s", 12);  // back from the desk, so the view reaches its drawer under the top's edge
    lab->AimAt(front->transform().position());
    lab->Press("e");
    lab->Wait(1);
    lab->AimAt(drawer->transform().position());
    Shot("drawer-open.png");
}

}  // namespace
}  // namespace nw::test
