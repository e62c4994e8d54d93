// Cutscenes that include the player: the timed sequence against the black cover, the player's
// condition afterwards, the manager's reuse of a placed cutscene, the quick black cut of the helper,
// and the end of an ending.
#include "game/presentation/IncludePlayerPlayableDirectorController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/IncludePlayerPlayableDirectorManager.h"
#include "game/presentation/PlayableHelperController.h"
#include "game/presentation/TimelineHelperController.h"
#include "tests/support/PlayerRig.h"

namespace nw::game {
namespace {

using Type = IncludePlayerPlableDirectorType;
using Condition = PlayerConditionAfterDurationType;

// Plays cutscenes on a full player rig and follows them frame by frame. A test builds a cutscene
// with a short timeline, starts it through the controller or the manager, advances the engine in
// sixtieths of a second, and then looks at the cover's alpha, the player's current state and
// whether the cutscene object still exists. The cover is the rig's black transition, replaced here
// so that the tests can count and observe it.
class CutsceneTest : public ::testing::Test {
protected:
    CutsceneTest() {
        rig.data->playerController = rig.player;
        rig.transition->transitionDatas = {
            {TransitionType::Black,
             std::make_shared<FunctionTemplate>("Black", [this](Engine& e, Transform* parent) -> GameObject& {
                 // Counts every cover made, while `group` follows only the latest one. When that
                 // panel is destroyed the reference turns null, which is what Covered reads.
                 ++covers;
                 GameObject& panel = e.CreateGameObject("Black Panel", parent);
                 group = &panel.AddComponent<ui::CanvasGroup>();
                 return panel;
             })}};
        rig.Frame();
    }

    // A cutscene object whose timeline lasts `seconds`, its output 0 the player.
    IncludePlayerPlayableDirectorController& Cutscene(float seconds, Condition condition = Condition::Enable,
                                                      std::string name = "Cutscene") {
        // Placed under the main scene, the same parent a spawned cutscene is expected to get from
        // the manager.
        GameObject& object = engine.CreateGameObject(std::move(name), rig.gameplay->mainScene.Get());
        auto& director = object.AddComponent<PlayableDirector>();
        auto timeline = std::make_shared<Timeline>();
        timeline->duration = seconds;
        timeline->outputs = {"Player"};
        director.SetTimeline(timeline);
        auto& cutscene = object.AddComponent<IncludePlayerPlayableDirectorController>();
        cutscene.playableDirector = &director;
        cutscene.playerConditionEndOfDuration = condition;
        return cutscene;
    }
    // Rounded rather than cut off, because a product such as 8.9 * 60 may fall just below 534 and
    // truncation would then lose a frame.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    bool Covered() const { return group.Get() != nullptr; }
    bool InState(const std::unique_ptr<PlayerBaseState>& state) const {
        // Compares identity: the player owns one object per state and currentState points at one
        // of them.
        return rig.player->currentState == state.get();
    }

    Engine engine;
    // Declared after the engine because it is built from it; in reverse order it is also destroyed
    // first, while the engine is still there.
    test::PlayerRig rig{engine};
    int covers = 0;
    Ref<ui::CanvasGroup> group;
};

// For a timeline of 10 s the cover starts at 9 s, is fully black at 10 s, when the cutscene object
// goes, and is gone at 11 s. Control returns only then, so the player cannot move while the screen
// is still dark.
TEST_F(CutsceneTest, TheCoverTakesTheLastSecondAndThePlayerIsHandedBackAfterIt) {
    IncludePlayerPlayableDirectorController& cutscene = Cutscene(10);
    // The cutscene destroys itself at full black. From then on `cutscene` and `director` refer to
    // an object that is gone, and only this reference may still be asked.
    Ref<GameObject> object(cutscene.gameObject());
    PlayableDirector& director = *cutscene.playableDirector.Get();
    float duration = 0;
    // The argument is an output: the call writes the length of the timeline into it.
    cutscene.PlayDirector(duration);
    EXPECT_FLOAT_EQ(duration, 10) << "the full timeline, though the cover starts a second early";
    EXPECT_EQ(director.GetBinding(0), rig.playerObject) << "the player's animated object";

    rig.Frame();
    EXPECT_TRUE(InState(rig.player->disableState));
    EXPECT_TRUE(director.isPlaying());
    Seconds(8.9);
    EXPECT_FALSE(Covered());
    Seconds(0.2);  // 9.1 s
    ASSERT_TRUE(Covered());
    // At 9.1 s only a tenth of the one-second fade has passed, so the cover is still mostly
    // transparent.
    EXPECT_LT(group->alpha, 0.5f);
    EXPECT_TRUE(object);
    Seconds(0.95);  // 10.05 s: the cutscene gone at full black, the cover just turning back
    EXPECT_GT(group->alpha, 0.99f);
    EXPECT_FALSE(object);
    Seconds(0.85);  // 10.9 s
    EXPECT_TRUE(InState(rig.player->disableState));
    Seconds(0.2);  // 11.1 s
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(InState(rig.player->controlState));
}

TEST_F(CutsceneTest, EachConditionLeavesThePlayerInItsState) {
    struct Case {
        Condition condition;
        // A reference, since a unique_ptr cannot be copied and the player keeps ownership of its
        // states.
        const std::unique_ptr<PlayerBaseState>& state;
        float health;
    };
    const float fullHealth = rig.player->health;
    for (const Case& c : {Case{Condition::Enable, rig.player->controlState, fullHealth},
                          Case{Condition::Disable, rig.player->disableState, fullHealth},
                          Case{Condition::Injured, rig.player->injuredState, fullHealth},
                          Case{Condition::InjuredDying, rig.player->injuredState, 5}}) {
        SCOPED_TRACE(EnumName(c.condition));
        // All cases share one player, so health and state are put back first; otherwise a case
        // could pass on what the one before it left behind.
        rig.player->health = fullHealth;
        rig.player->EnablePlayer();
        bool acted = false;
        IncludePlayerPlayableDirectorController& cutscene = Cutscene(2, c.condition);
        Ref<GameObject> object(cutscene.gameObject());
        cutscene.PlayDirector(rig.player, Type::Timeline_GotoPharmacy, true, [&] { acted = true; });
        EXPECT_EQ(cutscene.playableDirectorType, Type::Timeline_GotoPharmacy);
        // A 2 s timeline has its cover from 1 s to 3 s, so 3.2 s is shortly after the player is
        // handed back.
        Seconds(3.2);
        EXPECT_TRUE(acted);
        EXPECT_TRUE(object) << "with an action the object stays";
        EXPECT_TRUE(InState(c.state));
        EXPECT_FLOAT_EQ(rig.player->health, c.health);
        // With an action given, the cutscene does not remove itself, so the test does it before
        // the next case builds another.
        Destroy(object.Get());
    }
}

TEST_F(CutsceneTest, TheManagerReusesAPlacedCutsceneOnlyWhenItIsDestroyedOnCompletion) {
    int spawned = 0;
    auto spawn =
        std::make_shared<FunctionTemplate>("Spawned", [&](Engine& e, Transform* parent) -> GameObject& {
            ++spawned;
            GameObject& object = e.CreateGameObject("Spawned Cutscene", parent);
            object.AddComponent<IncludePlayerPlayableDirectorController>();
            return object;
        });
    auto& manager = engine.CreateGameObject("IncludePlayerPlayableDirectorManager")
                        .AddComponent<IncludePlayerPlayableDirectorManager>();
    // The flag in the middle says whether the cutscene is destroyed on completion. It is the only
    // difference that matters between the two records, as both use the same template and both have
    // a placed cutscene of their type.
    manager.playableDirectorDatas = {{Type::Timeline_GotoPharmacy, true, spawn},
                                     {Type::Timeline_GotoControlRoom, false, spawn}};
    // Adding the component already woke it with an empty list, so it is woken again by hand to
    // build its table from these records.
    manager.Awake();  // the table from the records just set
    rig.Frame();
    IncludePlayerPlayableDirectorController& placed = Cutscene(5, Condition::Enable, "Placed");
    placed.playableDirectorType = Type::Timeline_GotoPharmacy;
    IncludePlayerPlayableDirectorController& other = Cutscene(5, Condition::Enable, "Placed Too");
    other.playableDirectorType = Type::Timeline_GotoControlRoom;

    manager.Play(Type::Timeline_GotoPharmacy);
    EXPECT_EQ(spawned, 0) << "the placed one plays";
    EXPECT_TRUE(rig.Logged("play Placed"));

    // A placed cutscene of this type exists too, but the record's flag is false, so the manager
    // passes it over and spawns from the template.
    manager.Play(Type::Timeline_GotoControlRoom);
    EXPECT_EQ(spawned, 1) << "kept on completion: a copy of the template";
    ASSERT_NE(engine.Find("Spawned Cutscene"), nullptr);
    EXPECT_EQ(engine.Find("Spawned Cutscene")->transform().parent(), rig.gameplay->mainScene.Get());

    // This type has no record: the manager logs it and spawns nothing, so the count stays at 1.
    manager.Play(Type::Timeline_OnReceptionist);
    EXPECT_TRUE(rig.Logged("no cutscene record for Timeline_OnReceptionist"));
    EXPECT_EQ(spawned, 1);
}

TEST_F(CutsceneTest, EnablingTheQuickCutHelperTwiceGivesTwoQuickCovers) {
    GameObject& cut = engine.CreateGameObject("Cut");
    cut.AddComponent<PlayableHelperController>();
    // No frame has run yet, so the cover has to appear, fully black, as soon as the component is
    // enabled.
    EXPECT_EQ(covers, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    cut.SetActive(false);
    cut.SetActive(true);
    EXPECT_EQ(covers, 2);
    Seconds(0.4);
    // `group` now follows the second cover, so this shows that the latest one is gone within 0.4
    // s, far sooner than the one-second fades of a cutscene.
    EXPECT_FALSE(Covered());
}

TEST_F(CutsceneTest, TheEndOfAnEndingRemovesTheRunAndLoadsThePrescription) {
    // A value other than 0, so that the 0 read at the end can only come from the removal of the
    // run.
    rig.prefs->SetInt(IntPrefsEnum::PlayerData_Gameplay_ContinueFlag_Index, 7);
    auto& cutscenes = engine.CreateGameObject("IncludePlayerPlayableDirectorManager")
                          .AddComponent<IncludePlayerPlayableDirectorManager>();
    // These references are taken before the call because the objects behind them are destroyed by
    // it, and a plain C++ reference could not be asked afterwards.
    Ref<GameObject> cutsceneManager(cutscenes.gameObject());
    Ref<GameObject> prefsObject(rig.prefs->gameObject());
    Ref<GameObject> dataObject(rig.data->gameObject());
    // The store is a service of the engine and outlives the preferences object, so the stored
    // value can still be read after that object is gone.
    PreferencesStore& store = *engine.GetService<PreferencesStore>();

    engine.CreateGameObject("Ending").AddComponent<TimelineHelperController>().EndEnding();
    rig.Frame();
    EXPECT_FALSE(dataObject);
    EXPECT_FALSE(cutsceneManager);
    EXPECT_FALSE(prefsObject);
    EXPECT_EQ(store.GetInt("PlayerData_Gameplay_ContinueFlag_Index"), 0) << "the run cannot be continued";
    ASSERT_NE(rig.transition->lastRequest(), nullptr);
    EXPECT_EQ(rig.transition->lastRequest()->type, TransitionType::Black);
    EXPECT_EQ(rig.transition->lastRequest()->scene, SceneManagerEnum::Prescription);
}

}  // namespace
}  // namespace nw::game
