// Jumpscare volumes: the player entering plays the scare once; a spawned cutscene copy and, when
// asked, the volume itself go when the cutscene is over.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ObjectTemplate.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/Timeline.h"
#include "game/world/InteractPickupChemicalBase.h"
#include "game/world/triggers/TriggerJumpscareBase.h"
#include "tests/unit/game/world/TriggersTestKit.h"

namespace nw::game {
namespace {

// Takes two kinds of jumpscare volume through their scare and checks what appears, plays and goes
// away. The fixture builds a template whose copies start a two-second timeline when they wake; the
// first test hands it to a volume and walks a prop in, out and in again. The second test needs no
// visitor: it calls Play on a volume that has its own director and checks the result at once.
class JumpscareVolumeTest : public test::TriggersFixture {
protected:
    JumpscareVolumeTest() {
        DataManager::Instance()->playerMask = kPropMask;  // the visitor stands for the player
        auto timeline = std::make_shared<Timeline>();
        timeline->duration = 2;
        // The lambda holds its own shared pointer to the timeline, so the timeline outlives this
        // constructor and every copy plays the same one.
        stretcher = std::make_shared<FunctionTemplate>(
            "StretcherRolls", [timeline](Engine& e, Transform* under) -> GameObject& {
                GameObject& object = e.CreateGameObject("StretcherRolls", under);
                auto& director = object.AddComponent<PlayableDirector>();
                director.SetTimeline(timeline);
                director.playOnAwake = true;
                return object;
            });
    }

    int Copies(const GameObject& volume) const {
        int n = 0;
        // A destroyed copy can still be listed as a child for a while, so marked ones are left out
        // of the count.
        for (Transform* child : volume.transform().children())
            if (!child->gameObject().IsMarkedForDestroy()) ++n;
        return n;
    }

    TemplateRef stretcher;
};

TEST_F(JumpscareVolumeTest, SpawnTypePlaysOnceAndClearsUpAfterTheCutscene) {
    // Both rounds run in one scene, so each must remove its volume and visitor before the next
    // begins.
    for (bool destroyOnEnd : {false, true}) {
        SCOPED_TRACE(destroyOnEnd ? "destroyOnEndDuration" : "volume stays");
        using Scare = TriggerBoxPlayableDirectorSpawnTypeJumpscareController;
        auto& scare = MakeVolume<Scare>("Corridor", {0, 0.3f, 2}, {1, 0.5f, 1}, [&](Scare& v) {
            v.playableDirector = stretcher;
            v.destroyOnEndDuration = destroyOnEnd;
        });
        // With destroyOnEnd the volume is gone by the end. This Ref then tests false, whereas the
        // plain reference scare must not be touched any more.
        Ref<GameObject> volume = scare.gameObject();
        Seconds(0.1);
        auto& visitor = PlaceProp<InteractPickupChemicalBase>("Visitor", 0, 2);
        Seconds(0.2);
        ASSERT_EQ(Copies(*volume), 1);
        EXPECT_TRUE(
            volume->transform().children()[0]->gameObject().GetComponent<PlayableDirector>()->isPlaying());
        EXPECT_FALSE(scare.boxCollider->enabled()) << "the box fires once";

        // Walking out and in again does not scare twice.
        visitor.transform().SetPosition({3, 0.15f, 2});
        Seconds(0.2);
        visitor.transform().SetPosition({0, 0.15f, 2});
        Seconds(0.2);
        EXPECT_EQ(Copies(*volume), 1);

        // Since the visitor arrived, 0.2 + 0.2 + 0.2 + 1.6 = 2.2 seconds have run, just past the
        // two-second timeline.
        Seconds(1.6);
        EXPECT_EQ(static_cast<bool>(volume), !destroyOnEnd);
        if (volume) {
            EXPECT_EQ(Copies(*volume), 0) << "the copy goes after the cutscene";
            nw::Destroy(volume.Get());
        }
        nw::Destroy(&visitor.gameObject());
        Seconds(0.1);
    }
}

TEST_F(JumpscareVolumeTest, PlayWithoutTheVolumeAppliesTheModifierAndPlays) {
    GameObject& body = engine.CreateGameObject("BodySitsUp");
    using Scare = TriggerBoxPlayableDirectorOnObjectJumpscareController;
    auto& scare = MakeVolume<Scare>("Morgue", {5, 0.3f, 5}, {1, 0.5f, 1}, [&](Scare& v) {
        auto timeline = std::make_shared<Timeline>();
        timeline->duration = 1;
        v.gameObject().AddComponent<PlayableDirector>().SetTimeline(timeline);
        v.gameObjectModifier.enableGameObjects = {body};
    });
    // The test never switches the body off itself; setting up the volume with the body in its
    // enable list does that.
    EXPECT_FALSE(body.activeSelf());
    scare.Play();
    EXPECT_TRUE(body.activeSelf());
    // The setup never assigns playableDirector, so the volume must have found the director added
    // to its own object.
    EXPECT_TRUE(scare.playableDirector->isPlaying());
}

}  // namespace
}  // namespace nw::game
