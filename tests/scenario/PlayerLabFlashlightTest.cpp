// The flashlight in the player lab: found on the ward's table, taken with the take button, switched
// with its key and with its on-screen button; its battery runs down while it shines.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/player/FlashlightController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/world/DropableItemController.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

// Follows the flashlight from the table to a draining battery in one run, where each step builds
// on the one before. The key is tried first without the flashlight, then the item is aimed at,
// taken and switched on. The battery is read while it shines, and the on-screen button then
// switches it off and on again.
TEST(PlayerLabFlashlight, TakenFromTheTableItLightsAtOnceByKeyOrButtonAndItsBatteryRunsDown) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    auto* flashlight = lab.player->GetComponent<game::FlashlightController>();
    GameObject* item = lab.Find("WardTableItems/Flashlight");
    ASSERT_TRUE(flashlight && item);
    EXPECT_FALSE(lab.Shown("Actions/Flashlight")) << "no flashlight button before the flashlight";
    lab.Press("q");
    EXPECT_FALSE(flashlight->isFlashlightOn) << "nothing to switch yet";

    lab.AimAt(item->transform().position() + Vector3(0, 0.03f, 0));
    const std::string name = item->GetComponent<game::DropableItemController>()->ContextName();
    EXPECT_EQ(lab.TextOf("Aim/AimLabel"), name) << "the aim names what lies under it";
    lab.Press("f");
    EXPECT_EQ(lab.Find("WardTableItems/Flashlight"), nullptr) << "taken off the table";
    EXPECT_TRUE(lab.Shown("Actions/Flashlight")) << "its button comes up";
    EXPECT_TRUE(lab.player->GetComponent<game::PlayerInventoryController>()
                    ->FindInventoryData(game::ItemType::Flashlight)
                    ->IsItemObtained());

    lab.Press("q");
    EXPECT_TRUE(flashlight->isFlashlightOn) << "working at once, with no state change";
    EXPECT_TRUE(lab.Part("cameraShaker/cameraHolder/Main Camera/Beam")->activeInHierarchy());
    lab.Wait(4);
    // Four seconds at 1.25 use 5 of 100, so the bar should stand at 0.95. The tolerance of 0.01 is
    // worth 0.8 s of light, which covers the few frames around the key press.
    const float fill =
        lab.Part("Interface/Main/Status/BatteryBar/Fill")->GetComponent<ui::Image>()->fillAmount;
    EXPECT_NEAR(fill, 1 - 4 * 1.25f / 100, 0.01f) << "1.25 a second off a battery of 100";

    // OnScreen starts at the interface's root, so the path needs Main here, while Shown adds it by
    // itself.
    lab.Tap(lab.OnScreen("Main/Actions/Flashlight"));
    EXPECT_FALSE(flashlight->isFlashlightOn) << "the on-screen button does what Q does";
    lab.Tap(lab.OnScreen("Main/Actions/Flashlight"));
    EXPECT_TRUE(flashlight->isFlashlightOn);
}

}  // namespace
}  // namespace nw::test
