// Covers in place and scene changes behind them: the order of the callbacks against the cover and the
// load, their timing on game time, the continue scene, the player carried across, the shipped loading
// screen following the load, and loads that fail.
#include "game/scenes/TransitionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/RenderService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/scenes/LoadingScreenController.h"
#include "tests/support/AllTypes.h"
#include "tests/support/PlayerRig.h"

namespace nw::game {
namespace {

// Marks the scene it is built in and notes its creation.
class SceneMarker : public Component {
public:
    // The list is borrowed, not owned, and has to outlive the component. Without a list the marker
    // notes nothing.
    explicit SceneMarker(std::vector<std::string>* events = nullptr) : events_(events) {}
    // Runs while the scene is being built, so the entry's place in the list dates the build
    // against the transition's callbacks.
    void Awake() override {
        if (events_) events_->push_back("built " + gameObject().name());
    }

private:
    std::vector<std::string>* events_;
};

// Starts every test in a small scene called Ward, with a transition manager that outlives scene
// changes. Scenes and callbacks write to one shared list, so a test can compare their order
// directly.
class TransitionTest : public ::testing::Test {
protected:
    TransitionTest() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) warnings.emplace_back(line);
        });
        app = &static_cast<NullApplicationServices&>(
            ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
        // The scene is registered before it is loaded, and the load takes place at once, without a
        // frame. That is why "built Ward Marker" heads the list in each test.
        Scene("Ward");
        engine.scenes().LoadScene("Ward");
        manager = &engine.CreateGameObject("TransitionManager").AddComponent<TransitionManager>();
        // White is left without a panel for the test that needs such a type.
        manager->transitionDatas = {{TransitionType::Black, Panel("Black")},
                                    {TransitionType::Loading_Game, Panel("Loading")}};
    }

    // A cover panel: a CanvasGroup, and the loading screen's parts with an error line.
    TemplateRef Panel(std::string name) {
        // The template captures the fixture, so it may be used only while the fixture lives.
        return std::make_shared<FunctionTemplate>(
            name, [this, name](Engine& e, Transform* parent) -> GameObject& {
                // Counts builds and not live panels, so a test can prove that a call started no
                // cover at all.
                ++panelsBuilt;
                GameObject& panel = e.CreateGameObject(name + " Panel", parent);
                panel.AddComponent<ui::CanvasGroup>();
                auto& bar = e.CreateGameObject("Bar", &panel.transform()).AddComponent<ui::Image>();
                auto& error = e.CreateGameObject("Error", &panel.transform()).AddComponent<ui::Text>();
                auto& screen = panel.AddComponent<LoadingScreenController>();
                screen.progressImage = &bar;
                // The error line is assigned but the percentage text is not, so the controller has
                // to work with some of its parts missing.
                screen.errorText = &error;
                return panel;
            });
    }
    // Only registers the scene. Tests recognise a built one by its object called after the scene
    // with " Marker" added.
    void Scene(std::string name) {
        engine.scenes().RegisterScene(name, [this, name](Engine& e) {
            e.CreateGameObject(name + " Marker").AddComponent<SceneMarker>(&events);
        });
    }
    // Rounds to whole frames of a sixtieth of a second, so 1.1 seconds is 66 frames.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    // The panels under the canvas.
    std::vector<GameObject*> Panels() const {
        // The result is empty when there is no canvas. Panels already marked for destruction are
        // left out, since they stay attached until the frame ends.
        std::vector<GameObject*> out;
        if (Transform* canvas = manager->transitionCanvas.Get())
            for (int i = 0; i < canvas->childCount(); ++i) {
                GameObject& child = canvas->GetChild(i)->gameObject();
                if (!child.IsMarkedForDestroy()) out.push_back(&child);
            }
        return out;
    }
    // Reads the oldest panel when several are up. It gives -1 when there is none, so a missing
    // cover cannot be taken for a transparent one.
    float Alpha() const {
        auto panels = Panels();
        return panels.empty() ? -1.0f : panels.front()->GetComponent<ui::CanvasGroup>()->alpha;
    }
    bool Logged(std::string_view part) const {
        for (const std::string& line : warnings)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    Engine engine;
    NullApplicationServices* app = nullptr;
    TransitionManager* manager = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> warnings;
    int panelsBuilt = 0;
};

TEST_F(TransitionTest, ASceneChangeCallsMidUncoveredAndEndOnceTheNewSceneIsBuilt) {
    Scene("Floor 2 Scene");
    // Starts at a value no alpha can have, so a callback that never ran would be noticed.
    float alphaAtMid = -1;
    bool newSceneAtEnd = false;
    manager->SetTransitionOnSceneManager(
        TransitionType::Black, SceneManagerEnum::Floor2Scene,
        [&] {
            events.push_back("mid");
            alphaAtMid = Alpha();
        },
        [&] {
            events.push_back("end");
            // The lookup happens inside the callback, which shows that the new scene's objects can
            // already be used there.
            newSceneAtEnd = engine.Find("Floor 2 Scene Marker") != nullptr;
        });
    // No frame has run since the call, so for a scene change the first callback comes straight
    // away. An in-place cover calls it at full cover instead.
    EXPECT_EQ(events, (std::vector<std::string>{"built Ward Marker", "mid"})) << "mid at once";
    EXPECT_EQ(alphaAtMid, 0) << "before any fading";
    EXPECT_EQ(Panels().front()->transform().parent()->parent(), &manager->transform())
        << "a canvas of its own under the persistent manager";
    ASSERT_NE(manager->lastRequest(), nullptr);
    EXPECT_EQ(manager->lastSceneManagerEnum, SceneManagerEnum::Floor2Scene);

    // The fade-in takes one second. At its end the cover is opaque and the old scene is still the
    // active one.
    Seconds(1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(engine.scenes().activeScene().name, "Ward") << "the load starts once covered";
    // Six frames are enough for this tiny scene to load and for the end callback to follow, while
    // the cover has only begun to fade out.
    Seconds(0.1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"built Ward Marker", "mid", "built Floor 2 Scene Marker", "end"}));
    EXPECT_TRUE(newSceneAtEnd);
    // The load replaces the old scene instead of adding to it.
    EXPECT_EQ(engine.Find("Ward Marker"), nullptr);
    EXPECT_GT(Alpha(), 0.5f) << "the cover fades out after the end";
    Seconds(1);
    EXPECT_TRUE(Panels().empty());
    EXPECT_EQ(manager->runningSceneChanges(), 0);
    EXPECT_EQ(app->screenSleep(), ScreenSleep::NeverSleep);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(TransitionTest, AnInPlaceCoverTakesTwoSecondsAndHoldsWhileTimeStands) {
    std::vector<double> mids, ends;
    // Records game time, so the checks below can compare against exact moments on the clock that
    // drives the fades.
    manager->SetTransition(
        TransitionType::Black, [&] { mids.push_back(Time::time()); }, [&] { ends.push_back(Time::time()); });
    Seconds(0.5);
    // Empty callbacks are allowed, and a running cover does not block or replace the new one.
    manager->SetTransition(TransitionType::Black, {}, {});  // a second one at once, with its own panel
    EXPECT_EQ(Panels().size(), 2u);
    Seconds(0.5);
    ASSERT_EQ(mids.size(), 1u);
    // The tolerance absorbs only the rounding from adding up sixty frame times; the callback has
    // to fall on the very frame that completes the first second.
    EXPECT_NEAR(mids[0], 1.0, 1e-9);
    Seconds(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 2.0, 1e-9);
    // The second cover began at 0.5 and takes two seconds, so both are gone at 2.5.
    Seconds(0.5);
    EXPECT_TRUE(Panels().empty());

    // Time stopped at full cover: it stays covered until time runs again.
    manager->SetTransition(
        TransitionType::Black, [] { Time::SetTimeScale(0); }, [&] { ends.push_back(0); });
    // Brings the cover to full, where its callback stops game time. The ten seconds of frames that
    // follow add nothing to the clock, so the fade-out cannot start.
    Seconds(1);
    Seconds(10);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // Still the one entry from the first cover: the end callback waits for the fade-out.
    EXPECT_EQ(ends.size(), 1u);
    Time::SetTimeScale(1);
    // Lets the fade-out, the second half of the cover, run to its end.
    Seconds(1);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(TransitionTest, TheRendererIsToldWhileAnOpaqueCoverHidesTheScene) {
    // Added after the manager, so the manager has to find the renderer at the time of a
    // transition. The other tests on this fixture run without one.
    RenderService& render = engine.AddService<RenderService>(engine);
    manager->SetTransition(TransitionType::Black, {}, {});
    Seconds(0.5);
    EXPECT_FALSE(render.sceneCovered()) << "still fading in";
    Seconds(0.5);
    EXPECT_TRUE(render.sceneCovered());
    // This is 0.2 seconds into the fade-out, so the flag goes by how opaque the cover still is,
    // not by the fade having begun.
    Seconds(0.2);
    EXPECT_TRUE(render.sceneCovered()) << "an ease-in fade stays all but opaque at first";
    // Goes past the two-second end of the cover, after which the renderer has to be told that the
    // scene is visible again.
    Seconds(1);
    EXPECT_FALSE(render.sceneCovered());
}

TEST_F(TransitionTest, TheQuickBlackCoverIsFullAtOnceForThirtyEightHundredths) {
    manager->SetTransitionNoFadedBlackQuickly();
    // Checked before any frame has run, since this cover skips the fade-in.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // The two frame counts bracket the 0.38 seconds: 22 / 60 is 0.367, just before it, and 24 / 60
    // is 0.4, just after.
    engine.RunFrames(22);  // 0.367 s
    EXPECT_EQ(Panels().size(), 1u);
    engine.RunFrames(2);  // 0.4 s
    EXPECT_TRUE(Panels().empty());
}

TEST_F(TransitionTest, TheContinueSceneIsLoadedByItsKind) {
    Scene("Floor 1 Scene");
    Scene("Floor 2 Scene");
    // The store goes in before its manager, which relies on it.
    engine.AddService<PreferencesStore>();
    auto& prefs = engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
    // Saved on the second floor: a run still continues on the first.
    prefs.SetInt(IntPrefsEnum::PlayerData_Gameplay_ContinueScene_Index,
                 static_cast<int>(ContinueSceneEnum::Floor2Scene));
    manager->SetTransitionOnSceneManagerOnPlayerPrefs();
    EXPECT_EQ(manager->lastTransitionType, TransitionType::Loading_Game);
    // One second of fade-in plus a tenth for the load itself, as in the other scene changes here.
    Seconds(1.1);
    EXPECT_EQ(engine.scenes().activeScene().name, "Floor 1 Scene");

    // Unlike the call that goes by the saved preference, this one honours the floor it is given.
    manager->SetTransitionOnContinueScene(ContinueSceneEnum::Floor2Scene);
    Seconds(1.1);
    EXPECT_EQ(engine.scenes().activeScene().name, "Floor 2 Scene");
    // Lets the last cover fade out, so nothing from it is still under way when the count below is
    // taken.
    Seconds(1);

    const int before = panelsBuilt;
    // Both forms have to refuse the basement, the one that carries a player as well, even when
    // handed an empty player reference.
    manager->SetTransitionOnContinueScene(ContinueSceneEnum::Basement);
    manager->SetTransitionOnContinueScene(ContinueSceneEnum::Basement, Ref<PlayerController>());
    Seconds(1.1);
    EXPECT_EQ(panelsBuilt, before) << "the basement is no continue scene";
    EXPECT_EQ(engine.scenes().activeScene().name, "Floor 2 Scene");
}

// A failed load leaves the game in the scene it was in, the error on the cover, and no quit.
TEST_F(TransitionTest, AFailedLoadShowsItsErrorAndReturnsToThePreviousScene) {
    struct Case {
        const char* what;
        bool registerBroken;
        const char* error;
    };
    // The order matters: both cases use the same scene name, and once the second has registered
    // it, the name is no longer unknown.
    for (const Case& c : {Case{"unknown scene", false, "Unknown scene \"Floor 2 Scene\""},
                          Case{"broken scene", true, "the floor plan is torn"}}) {
        SCOPED_TRACE(c.what);
        // Otherwise the second pass could find the first one's warning and pass on that.
        warnings.clear();
        if (c.registerBroken)
            engine.scenes().RegisterScene(
                "Floor 2 Scene", [](Engine&) -> void { throw std::runtime_error("the floor plan is torn"); });
        bool ended = false;
        manager->SetTransitionOnSceneManager(TransitionType::Loading_Game, SceneManagerEnum::Floor2Scene, {},
                                             [&] { ended = true; });
        Seconds(1.2);
        EXPECT_FALSE(engine.quitRequested());
        ASSERT_EQ(Panels().size(), 1u);
        // The argument includes inactive objects in the search, so the text is found even if the
        // error line was never switched on; a later check covers that.
        const ui::Text* error = Panels().front()->GetComponentInChildren<ui::Text>(true);
        // Looks for the cause anywhere in the text, so the screen may put its own words around it.
        EXPECT_NE(error->text.find(c.error), std::string::npos) << error->text;
        EXPECT_TRUE(error->gameObject().activeSelf());
        EXPECT_TRUE(Logged("\"Floor 2 Scene\" could not be loaded"));
        EXPECT_EQ(engine.scenes().activeScene().name, "Ward");
        EXPECT_NE(engine.Find("Ward Marker"), nullptr)
            << "the previous scene stands (rebuilt if it was torn down)";

        // The failed cover stays up for the hold time so the error can be read, then needs up to
        // one more second to fade.
        Seconds(manager->errorHoldDuration + 1);
        EXPECT_TRUE(Panels().empty());
        EXPECT_FALSE(ended) << "the new scene never loaded";
        EXPECT_EQ(manager->runningSceneChanges(), 0);
        // The manager takes over this hook for the length of a scene change. If it kept it, later
        // loads outside a transition would report their errors to the wrong place.
        EXPECT_FALSE(engine.scenes().onLoadError) << "the engine's own handling is back";
    }
}

// A missing panel costs only the picture: the steps keep their two-second timing, so game code
// waiting for the end callback is not left hanging.
TEST_F(TransitionTest, ATypeWithoutAPanelStillRunsItsStepsUncovered) {
    bool ended = false;
    manager->SetTransition(TransitionType::White, {}, [&] { ended = true; });
    EXPECT_TRUE(Panels().empty());
    Seconds(2);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(Logged("no panel is configured for White"));
}

// The shipped manager and loading screen: the bar and the percentage follow the load's own progress.
TEST(TransitionContent, TheLoadingScreenFollowsTheLoadAndIsGoneAtTheEnd) {
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR, test::RegisterAllTypes());
    // The shipped intro, built a root object per frame so the load spans frames.
    library.RegisterScenes();
    engine.scenes().loadBudget.maxSteps = 1;
    auto& manager = Instantiate(*library.Template("templates/ui/transition-manager.json"))
                        .GetComponent<TransitionManager>()
                        ->transitionDatas;
    ASSERT_EQ(manager.size(), 4u);
    // The manager just instantiated is reached through its singleton, since the variable above
    // holds only its list of panels.
    TransitionManager& transitions = *TransitionManager::Instance();
    for (TransitionType type : EnumValues<TransitionType>()) {
        transitions.SetTransitionNoFaded(type, 0);  // every kind has its panel
        // With a duration of 0 each cover is gone after one frame, which leaves the canvas empty
        // for the single panel expected below.
        engine.Step();
    }

    transitions.SetTransitionOnSceneManager(TransitionType::Loading_Game, SceneManagerEnum::Intro);
    Transform& canvas = *transitions.transitionCanvas.Get();
    ASSERT_EQ(canvas.childCount(), 1);
    GameObject& panel = canvas.GetChild(0)->gameObject();
    const auto* screen = panel.GetComponent<LoadingScreenController>();
    ASSERT_NE(screen, nullptr);
    const ui::Image* bar = screen->progressImage.Get();
    const ui::Text* percent = screen->progressText.Get();
    ASSERT_TRUE(bar && percent);

    std::vector<float> shown;
    // Turns false when the panel is destroyed, while the raw bar and percent pointers would then
    // dangle.
    Ref<GameObject> alive(panel);
    // The frame limit ends the loop if the load never finishes, and the check on the panel after
    // it then fails.
    for (int frame = 0; frame < 600 && alive; ++frame) {
        engine.Step();
        // The panel may be destroyed within the step just taken, so this has to be asked again
        // before the bar is read.
        if (!alive) break;
        shown.push_back(bar->fillAmount);
        // Rounding down keeps the text from running ahead: a fill of 0.999 reads "99%", and "100%"
        // appears only at a full bar.
        EXPECT_EQ(percent->text, std::to_string(static_cast<int>(std::floor(bar->fillAmount * 100))) + "%");
    }
    EXPECT_FALSE(alive) << "the panel is gone once it has faded";
    EXPECT_NE(engine.Find("Cutscene"), nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 1);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "never runs backwards";
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](float v) { return v > 0 && v < 1; }))
        << "the bar moves with the load, not at its end only";
}

// The player carried across a reload: still the one player, back in control at the end; and put back
// where it was when the load fails.
TEST(TransitionCarry, ThePlayerSurvivesTheLoadAndIsHandedBack) {
    Engine engine;
    test::PlayerRig rig(engine);
    engine.scenes().RegisterScene("Floor 1 Scene", [](Engine& e) { e.CreateGameObject("Floor 1 Root"); });
    TransitionManager& transitions = *rig.transition;
    // Puts the player inside the scene about to be unloaded, where it would be destroyed along
    // with it if it were not detached.
    rig.playerObject->transform().SetParent(rig.gameplay->mainScene.Get());
    rig.Frame();
    // Takes control away first, so being in the control state at the end shows that the transition
    // gave it back.
    rig.player->DisablePlayer();

    transitions.SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Floor1Scene,
                                            Ref<PlayerController>(rig.player));
    EXPECT_EQ(rig.playerObject->transform().parent(), nullptr) << "detached before the fade";
    rig.Wait(1.2);
    ASSERT_NE(engine.Find("Floor 1 Root"), nullptr);
    EXPECT_EQ(engine.Find("Main Scene"), nullptr) << "the old scene is gone";
    // Exactly one player, and the next check shows it is the same object, so it was carried over
    // and not built anew.
    ASSERT_EQ(FindObjectsOfType<PlayerController>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<PlayerController>().front(), rig.player);
    EXPECT_EQ(rig.player->currentState, rig.player->controlState.get());

    // A failed carry: back under the parent it had, and in control.
    GameObject& root = *engine.Find("Floor 1 Root");
    // A parent in the current scene gives the manager a place to remember and return the player
    // to.
    rig.playerObject->transform().SetParent(&root.transform());
    rig.player->DisablePlayer();
    // This scene cannot be loaded here, which sends the transition down its failure path with the
    // player already detached.
    transitions.SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Ending_Crazy,
                                            Ref<PlayerController>(rig.player));
    rig.Wait(1.2);
    EXPECT_FALSE(engine.quitRequested());
    // Compared with the very root object from before the attempt, so the player returns to its old
    // parent and not to a rebuilt copy.
    EXPECT_EQ(rig.playerObject->transform().parent(), &root.transform());
    EXPECT_EQ(rig.player->currentState, rig.player->controlState.get());
}

}  // namespace
}  // namespace nw::game
