/*
 * Checks the blood pictures shown when the player is hit. BloodUIManager puts a copy of the
 * overlay template for a given level on its canvas, and SplatterBloodUIManager puts a randomly
 * placed splatter on another and also asks for a Normal overlay. Each copy fades in, holds, fades
 * out and is destroyed, so the tests run frames and watch the copies' alpha and number. The last
 * test does the same with the shipped templates.
 */
#include "game/player/BloodUIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/player/SplatterBloodUIManager.h"

namespace nw::game {
namespace {

// A picture template: a red image placed at `at` on its canvas, with or without a canvas group.
TemplateRef Picture(const std::string& name, Vector2 at, bool withGroup = true) {
    // The lambda runs later, each time a copy is made, so it captures its values by copy and not
    // by reference.
    return std::make_shared<FunctionTemplate>(
        name, [name, at, withGroup](Engine& e, Transform* parent) -> GameObject& {
            GameObject& object = e.CreateGameObject(name, parent);
            ui::RectTransform::Of(object).SetAnchoredPosition(at);
            object.AddComponent<ui::Image>().color = Color{0.6f, 0, 0, 1};
            if (withGroup) object.AddComponent<ui::CanvasGroup>();
            return object;
        });
}

// A hit-effects canvas with both managers: two Normal overlays (the first is the one shown), a Critical
// one without a canvas group, and three splatters.
struct BloodUIManagerTest : ::testing::Test {
    // Comes first because the members below are initialised in order and create their objects from
    // it.
    Engine engine;
    GameObject& canvas = engine.CreateGameObject("HitCanvas");
    GameObject& overlays = engine.CreateGameObject("Overlays", &canvas.transform());
    GameObject& splatters = engine.CreateGameObject("Splatters", &canvas.transform());
    // Each manager sits on an object of its own, so a test can destroy one and keep the other.
    BloodUIManager& blood = engine.CreateGameObject("BloodUIManager").AddComponent<BloodUIManager>();
    SplatterBloodUIManager& splatter =
        engine.CreateGameObject("SplatterBloodUIManager").AddComponent<SplatterBloodUIManager>();
    std::vector<std::string> warnings;

    BloodUIManagerTest() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
        canvas.AddComponent<ui::Canvas>();
        blood.bloodUICanvas = ui::RectTransform::Of(overlays);
        blood.bloodDatas = {{Picture("NormalA", {0, 0}), BloodType::Normal},
                            {Picture("Critical", {0, 0}, false), BloodType::Critical},
                            {Picture("NormalB", {0, 0}), BloodType::Normal}};
        splatter.splatterUIcanvas = ui::RectTransform::Of(splatters);
        splatter.bloodDatas = {Picture("Splatter1", {100, 50}), Picture("Splatter2", {100, 50}),
                               Picture("Splatter3", {100, 50})};
    }
    // Skips objects already marked for destruction, which may still hang under their parent. What
    // is left is what counts as shown.
    static std::vector<GameObject*> Children(const GameObject& parent) {
        std::vector<GameObject*> out;
        for (Transform* child : parent.transform().children())
            if (!child->gameObject().IsMarkedForDestroy()) out.push_back(&child->gameObject());
        return out;
    }
    // The object must have a canvas group, because the pointer is used unchecked. This also holds
    // for copies of the Critical template, which get their group from the manager.
    static float Alpha(const GameObject& object) { return object.GetComponent<ui::CanvasGroup>()->alpha; }
    // Counts 60 frames to a second and rounds to the nearest frame.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

// The waits add up to 0.2, 0.45, 0.85, 1.4 and 1.95 s after the hit. They fall inside the fade-in,
// the hold (twice), the fade-out and after the end at 1.9 s, clear of the moments where one phase
// turns into the next.
TEST_F(BloodUIManagerTest, AnOverlayFadesInHoldsFadesOutAndIsGone) {
    blood.AddBlood(BloodType::Normal);
    auto shown = Children(overlays);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), "NormalA") << "the first record of the level";
    EXPECT_EQ(Alpha(*shown[0]), 0);

    Seconds(0.2);
    EXPECT_LT(Alpha(*shown[0]), 1) << "easing in";
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(*shown[0]), 1);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(*shown[0]), 1) << "held for half a second";
    Seconds(0.55);
    const float fading = Alpha(*shown[0]);
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    Seconds(0.55);
    EXPECT_TRUE(Children(overlays).empty()) << "destroyed once faded out, 1.9 s after it began";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BloodUIManagerTest, OverlaysStackAndALevelWithoutOneShowsNothingButSaysSo) {
    blood.AddBlood(BloodType::Critical);  // its template has no canvas group: it is given one
    // One frame apart, so the second overlay joins one that is already fading in and must not
    // replace it.
    engine.Step();
    blood.AddBlood(BloodType::Normal);
    // No record has the level Dying, so this adds no overlay, just the one warning that names the
    // level.
    blood.AddBlood(BloodType::Dying);
    ASSERT_EQ(Children(overlays).size(), 2u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Dying"), std::string::npos) << warnings[0];
    Seconds(0.6);
    for (GameObject* overlay : Children(overlays)) EXPECT_FLOAT_EQ(Alpha(*overlay), 1) << overlay->name();
    // 2 s after the hits, past the 1.9 s an overlay lasts.
    Seconds(1.4);
    EXPECT_TRUE(Children(overlays).empty());
}

TEST_F(BloodUIManagerTest, ASplatterShowsANormalOverlayAndAScatteredSplatterThatFadeTogether) {
    splatter.AddSplatter();
    const auto overlay = Children(overlays);
    const auto spattered = Children(splatters);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0]->name(), "NormalA");
    ASSERT_EQ(spattered.size(), 1u);
    EXPECT_EQ(Alpha(*spattered[0]), 0);
    Seconds(0.45);
    EXPECT_FLOAT_EQ(Alpha(*spattered[0]), 1);
    // 1.95 s in all, by which time both pictures must be gone.
    Seconds(1.5);
    EXPECT_TRUE(Children(splatters).empty());
    EXPECT_TRUE(Children(overlays).empty());
}

TEST_F(BloodUIManagerTest, SplattersAreScatteredByWholeUnitsWithin400OfTheirPlaceFromEveryTemplate) {
    std::vector<bool> used(3, false);
    // No frame runs between the hits, so nothing fades and all 60 copies are there to be measured.
    // With three equally likely templates, a given one is missed with a chance of (2/3)^60, about
    // 3 in 100 billion.
    for (int hit = 0; hit < 60; ++hit) splatter.AddSplatter();
    const auto spattered = Children(splatters);
    ASSERT_EQ(spattered.size(), 60u);
    bool spread = false;
    for (GameObject* copy : spattered) {
        // The template's own place is taken off, which leaves the random part: -400 to 399 on each
        // axis.
        const Vector2 offset = ui::RectTransform::Of(*copy).anchoredPosition() - Vector2(100, 50);
        for (float d : {offset.x, offset.y}) {
            EXPECT_EQ(d, std::floor(d)) << "whole units";
            EXPECT_GE(d, -400);
            EXPECT_LE(d, 399);
            // Without this, offsets that were all 0 would pass the range checks.
            spread = spread || std::fabs(d) > 100;
        }
        // The last character of the name gives the index: "Splatter3" sets used[2].
        used[copy->name().back() - '1'] = true;
    }
    EXPECT_TRUE(spread);
    EXPECT_EQ(used, std::vector<bool>(3, true));
    EXPECT_EQ(Children(overlays).size(), 60u) << "every hit shows its own overlay";
}

TEST_F(BloodUIManagerTest, WithoutSplattersOrOverlaysAHitStillShowsWhatThereIs) {
    // With no splatter templates the hit still brings its Normal overlay, and one warning is
    // logged.
    splatter.bloodDatas.clear();
    splatter.AddSplatter();
    EXPECT_EQ(Children(overlays).size(), 1u);
    EXPECT_EQ(warnings.size(), 1u);

    // From the next step on, blood refers to a destroyed component and must not be used. The
    // splatter then appears without an overlay, and the second warning is logged.
    engine.Destroy(&blood.gameObject());
    engine.Step();
    splatter.bloodDatas = {Picture("Splatter1", {0, 0})};
    splatter.AddSplatter();
    EXPECT_EQ(Children(splatters).size(), 1u);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(BloodUIManagerTest, TheShippedOverlaysAndSplattersFillTheirPlacesAndFadeAway) {
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: loaded content points into it
        RegisterGameTypes(*t);
        return t;
    }();
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR, *types);
    blood.bloodDatas.clear();
    // The first element spells out std::pair so that the type of the list can be worked out; the
    // other two follow it.
    for (auto [file, level] : {std::pair{"normal", BloodType::Normal},
                               {"critical", BloodType::Critical},
                               {"dying", BloodType::Dying}})
        blood.bloodDatas.push_back(
            {library.Template("templates/ui/blood-overlay-" + std::string(file) + ".json"), level});
    splatter.bloodDatas.clear();
    for (int n = 1; n <= 3; ++n)
        splatter.bloodDatas.push_back(
            library.Template("templates/ui/blood-splatter-" + std::to_string(n) + ".json"));

    // This hit brings the Normal overlay along, so with the two calls below each shipped overlay
    // is shown once, three in all, beside one splatter.
    splatter.AddSplatter();
    blood.AddBlood(BloodType::Dying);
    blood.AddBlood(BloodType::Critical);
    ASSERT_EQ(Children(overlays).size(), 3u);
    ASSERT_EQ(Children(splatters).size(), 1u);
    for (GameObject* shown : Children(overlays)) {
        EXPECT_EQ(Alpha(*shown), 0) << shown->name();
        EXPECT_EQ(ui::RectTransform::Of(*shown).anchorMax, Vector2(1, 1)) << "over the whole screen";
    }
    Seconds(2);
    EXPECT_TRUE(Children(overlays).empty());
    EXPECT_TRUE(Children(splatters).empty());
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace nw::game
