// Reading the child's note on the ward's table: held up to the eyes with the game paused and the
// interface put away, turned by a drag, its words shown and hidden with the info button, and put back
// where it lay with Escape or the cancel button.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/PlayerController.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/presentation/LanguageManager.h"
#include "game/world/InteractInspectBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(PlayerLabInspect, TheNoteIsHeldUpTurnedReadAndPutBackWithTheGamePausedMeanwhile) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    GameObject* note = lab.Find("WardTableItems/ChildNote");
    ASSERT_TRUE(player && note);
    const Vector3 lying = note->transform().position();
    const Quaternion lyingTurn = note->transform().rotation();
    const auto* main = lab.Part("Interface/Main")->GetComponent<ui::CanvasGroup>();
    const std::string words = game::LanguageManager::Instance()->languageInspectItemDictionary.at(
        game::InspectItemStringId::NoteChild);
    ASSERT_FALSE(words.empty());

    lab.AimAt(lying + Vector3(0, 0.003f, 0));
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->inspectState.get());
    EXPECT_EQ(Time::timeScale(), 0) << "the game pauses";
    EXPECT_EQ(main->alpha, 0) << "the interface is put away";
    lab.Wait(0.6);  // the note comes up on real time
    EXPECT_LT(glm::length(note->transform().position() - lab.eye()), 0.45f) << "held up to the eyes";
    EXPECT_TRUE(lab.Part("Interface/Inspect")->activeInHierarchy());
    EXPECT_FALSE(lab.Part("Interface/Inspect/Info")->activeSelf());

    lab.Tap(lab.OnScreen("Inspect/InfoButton"));
    ASSERT_TRUE(lab.Part("Interface/Inspect/Info")->activeSelf()) << "its words on screen";
    EXPECT_EQ(lab.Part("Interface/Inspect/Info/Text")->GetComponent<ui::Text>()->text, words);
    lab.Tap(lab.OnScreen("Inspect/Info/Close"));
    EXPECT_FALSE(lab.Part("Interface/Inspect/Info")->activeSelf());

    const Quaternion before = note->transform().rotation();
    InputScript drag;
    drag.Drag(0, 3, {700, 420}, {900, 420}, 10);
    lab.Play(std::move(drag));
    EXPECT_GT(math::Angle(note->transform().rotation(), before), 5) << "a drag turns it";
    EXPECT_EQ(Time::timeScale(), 0);

    lab.Press("escape");
    EXPECT_EQ(player->currentState, player->controlState.get());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(main->alpha, 1);
    EXPECT_EQ(note->transform().position(), lying) << "put back where it lay";
    EXPECT_LT(math::Angle(note->transform().rotation(), lyingTurn), 0.01f);

    // Read again after the tap gate's second, and put down with the cancel button this time.
    lab.Wait(1.1);
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->inspectState.get());
    lab.Wait(0.6);
    lab.Tap(lab.OnScreen("Cancel/CancelButton"));
    EXPECT_EQ(player->currentState, player->controlState.get());
    EXPECT_EQ(note->transform().position(), lying);
}

}  // namespace
}  // namespace nw::test
