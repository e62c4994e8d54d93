// The store room's supply shelf holds six medkits, one more than a stack: five go into the inventory,
// the sixth is refused with a notice and stays on the shelf. A medkit then heals what a blow took,
// and the last one used brings up the advertisement hint.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

struct PlayerLabInventory : ::testing::Test {
    PlayerLab lab;
    game::PlayerController* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(lab.loaded);
        player = lab.player->GetComponent<game::PlayerController>();
        ASSERT_NE(player, nullptr);
        // From the ward to the supply shelf: north to the doorways, then west into the store room.
        lab.Turn(180);
        lab.Hold("w", 56);
        lab.Turn(-90);
        lab.Hold("w", 216);
        ASSERT_NEAR(lab.position().x, -6.3f, 0.05f);
    }
    // Aims at a medkit's lid and presses the take key.
    void Take(const std::string& medkit) {
        GameObject* item = lab.Find("SupplyShelfItems/" + medkit);
        ASSERT_NE(item, nullptr) << medkit;
        lab.AimAt(item->transform().position() + Vector3(0, 0.09f, 0));
        lab.Press("f");
    }
    float HealthBar() const {
        return lab.Part("Interface/Main/Status/HealthBar/Fill")->GetComponent<ui::Image>()->fillAmount;
    }
};

TEST_F(PlayerLabInventory, FiveMedkitsFillTheStackTheSixthStaysOnTheShelf) {
    EXPECT_FALSE(lab.Shown("Actions/Medkit")) << "no medkit slot before the first medkit";
    const std::string full = game::LanguageManager::Instance()->languageMessageDictionary.at(
        game::MessageStringId::Message_Notice_FullItem);
    ASSERT_FALSE(full.empty());

    const char* medkits[] = {"Medkit1", "Medkit2", "Medkit3", "Medkit4", "Medkit5"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(medkits[i]);
        Take(medkits[i]);
        EXPECT_EQ(lab.Find(std::string("SupplyShelfItems/") + medkits[i]), nullptr) << "taken";
        EXPECT_EQ(lab.TextOf("Actions/Medkit/Count"), std::to_string(i + 1));
    }
    EXPECT_TRUE(lab.Shown("Actions/Medkit"));
    EXPECT_FALSE(lab.Shown("Actions/Medkit/AdHint")) << "no advertisement offer while medkits are left";
    EXPECT_EQ(lab.Logged("Notice: " + full), 0);

    Take("Medkit6");
    EXPECT_NE(lab.Find("SupplyShelfItems/Medkit6"), nullptr) << "refused, it stays on the shelf";
    EXPECT_EQ(lab.TextOf("Actions/Medkit/Count"), "5");
    EXPECT_EQ(lab.Logged("Notice: " + full), 1) << "the player is told the stack is full";
}

TEST_F(PlayerLabInventory, AMedkitHealsABlowAndTheLastOneUsedOffersAnotherForAnAdvertisement) {
    for (const char* medkit : {"Medkit1", "Medkit2"}) Take(medkit);
    lab.Press("3");
    EXPECT_EQ(lab.TextOf("Actions/Medkit/Count"), "2") << "no medkit spent on a full bar";

    lab.Press("f7");
    EXPECT_FLOAT_EQ(player->health, 80);
    EXPECT_FLOAT_EQ(HealthBar(), 0.8f);
    lab.Press("3");
    EXPECT_FLOAT_EQ(player->health, 100);
    EXPECT_FLOAT_EQ(HealthBar(), 1);
    EXPECT_EQ(lab.TextOf("Actions/Medkit/Count"), "1");

    lab.Press("f7");
    lab.Tap(lab.OnScreen("Main/Actions/Medkit"));  // the slot's button does what the 3 key does
    EXPECT_FLOAT_EQ(player->health, 100);
    EXPECT_EQ(lab.TextOf("Actions/Medkit/Count"), "0");
    EXPECT_TRUE(lab.Shown("Actions/Medkit/AdHint")) << "none left: watch an advertisement for one";
}

}  // namespace
}  // namespace nw::test
