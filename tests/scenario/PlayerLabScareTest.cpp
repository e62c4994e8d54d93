// The page on the corridor's stretcher says not to look back. Read and put down, it arms the scare:
// nothing happens until the player turns round, and then a figure stands a metre away, facing the
// player, once.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/player/LookAtTrigger.h"
#include "game/player/PlayerController.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/presentation/LanguageManager.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

int Figures(const PlayerLab& lab) {
    int n = 0;
    for (Transform* child : lab.Find("mainScene")->transform().children())
        n += child->gameObject().name() == "ScareFigure" ? 1 : 0;
    return n;
}

TEST(PlayerLabScare, ThePageArmsAScareThatStandsBehindThePlayerWhoTurnsRoundOnce) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    GameObject* page = lab.Find("DontLookBack");
    ASSERT_TRUE(player && page);
    // Out of the ward and up the corridor to the stretcher.
    lab.AimAt({4.5f, 1.62f, 5});
    lab.Hold("w", 56);
    lab.AimAt({0, 1.62f, 5});
    lab.Hold("w", 90);
    lab.AimAt({0, 1.62f, 11});
    lab.Hold("w", 116);
    ASSERT_NEAR(lab.position().z, 10.8f, 0.1f);

    lab.AimAt(page->transform().position());
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->pickupState.get());
    EXPECT_TRUE(lab.Part("Interface/Main/PickupPaper")->GetComponent<ui::Image>()->enabled())
        << "read on the screen";
    const std::string warning = game::LanguageManager::Instance()->languageMessageDictionary.at(
        game::MessageStringId::Message_Notice_Pickup_DontLookBack);
    EXPECT_EQ(lab.Logged("Notice: " + warning), 1);
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->controlState.get());
    EXPECT_NE(lab.player->GetComponent<game::LookAtBackTrigger>(), nullptr) << "armed by the first drop";
    EXPECT_EQ(Figures(lab), 0);

    lab.Turn(90);
    EXPECT_EQ(Figures(lab), 0) << "half way round, nothing yet";
    lab.Turn(90);
    ASSERT_EQ(Figures(lab), 1) << "turned round: it is there";
    // The player stands under mainScene too; the figure came after it.
    GameObject* figure = &lab.Find("mainScene")->transform().children().back()->gameObject();
    const Vector3 toFigure = figure->transform().position() - lab.position();
    EXPECT_NEAR(glm::length(Vector3(toFigure.x, 0, toFigure.z)), 1, 0.05f) << "a metre away";
    EXPECT_GT(glm::dot(glm::normalize(Vector3(toFigure.x, 0, toFigure.z)), lab.player->transform().forward()),
              0.7f)
        << "right in front of the player now";
    EXPECT_LT(glm::dot(figure->transform().forward(), glm::normalize(toFigure)), -0.7f)
        << "facing the player";
    EXPECT_EQ(lab.player->GetComponent<game::LookAtBackTrigger>(), nullptr) << "spent";

    lab.Turn(180);
    lab.Turn(180);
    EXPECT_EQ(Figures(lab), 1) << "once only";
}

}  // namespace
}  // namespace nw::test
