// The story steps' flag objects in a headless story scene: the mortuary's bags and delivery, the
// laboratory's mixing, the randomly placed items and the nurse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/InteractPickupBodyBagBase.h"
#include "game/world/InteractPickupChemicalBase.h"
#include "game/world/flags/InsideLaboratoryFlagObject.h"
#include "game/world/flags/InsideMortuaryRoomFlagObject.h"
#include "game/world/flags/RandomPlacementFlagObjects.h"
#include "game/world/flags/RunningAwayFromTheNurseChaseFlagObject.h"
#include "game/world/triggers/TriggerBoxOneTimeBodyBag.h"
#include "tests/scenario/StoryFixture.h"

namespace nw::game {
namespace {

// Runs the story steps' flag objects inside a loaded story run. Make creates a flag under the main
// scene with its fields set, and the next frame lets it lay out its children. The tests then call
// the flag directly or through the objects it works with, and read the outcome from the current
// step, the player's state and the children that remain. Placement and weights are drawn at
// random, so the tests tell objects apart by mass and position and repeat a layout where they need
// to see the draw vary.
constexpr float kChildMass = 4.5f;

class FlagObjectsTest : public ::testing::Test {
protected:
    FlagObjectsTest() {
        run.Load();
        // Sets a known current step, which Step() relies on: it reads the current record without
        // checking for null.
        run.data()->SwitchFlag(MemoFlag::InsideMortuaryRoom, false);
    }

    // A flag object in the step's scene; `configure` sets its fields before it wakes.
    template <class T, class Configure>
    T& Make(Configure&& configure) {
        // Has to stay alive across both AddComponent and configure. The flag wakes when the scope
        // ends on return; without the scope it could wake with its fields still unset.
        Engine::CreationScope batch(run.engine);
        GameObject& object = run.engine.CreateGameObject("Flag", run.gameplay()->mainScene.Get());
        T& flag = object.AddComponent<T>();
        configure(flag);
        return flag;
    }
    // A plain prop with a rigid body of `mass`, for a bag or a bottle.
    static TemplateRef Prop(const std::string& name, float mass) {
        // Name and mass are captured by value, because the template is used long after this call
        // has returned.
        return std::make_shared<FunctionTemplate>(
            name, [name, mass](Engine& e, Transform* parent) -> GameObject& {
                GameObject& object = e.CreateGameObject(name, parent);
                object.AddComponent<BoxCollider>().SetSize({0.4f, 0.2f, 0.4f});
                object.AddComponent<Rigidbody>().SetMass(mass);
                return object;
            });
    }
    static std::vector<PointLocation> Points(int count) {
        std::vector<PointLocation> points;
        // The points lie at x = 0, 2, 4 and so on, all with z = 5, so x alone tells which point an
        // object was put at.
        for (int i = 0; i < count; ++i) points.push_back({Vector3(2.0f * i, 0, 5), Quaternion{1, 0, 0, 0}});
        return points;
    }
    // Counts 60 frames to the second and rounds a part of a frame up, so a wait is not cut short:
    // 0.5 s is 30 frames.
    void Wait(double seconds) { run.engine.RunFrames(static_cast<int>(std::ceil(seconds * 60))); }
    MemoFlag Step() const { return run.data()->currentFlag()->memoFlag; }
    // Compares identity: the player counts as dead while its current state is its own deadState
    // object.
    bool PlayerDead() const { return run.player()->currentState == run.player()->deadState.get(); }
    static std::vector<Rigidbody*> Bags(const Component& flag) {
        std::vector<Rigidbody*> bags;
        // Looks at direct children alone and skips those without a rigid body, so what is counted
        // are the bags the flag laid out.
        for (int i = 0; i < flag.transform().childCount(); ++i)
            if (auto* body = flag.transform().GetChild(i)->gameObject().GetComponent<Rigidbody>())
                bags.push_back(body);
        return bags;
    }

    test::StoryRun run;
};

// ---- Mortuary -------------------------------------------------------------------------------------

class MortuaryTest : public FlagObjectsTest {
protected:
    InsideMortuaryRoomFlagObject& Mortuary(int bags, int points) {
        return Make<InsideMortuaryRoomFlagObject>([&](InsideMortuaryRoomFlagObject& m) {
            // Points and bags are given separately, so that a test can ask for more bags than
            // there are places.
            m.pointLocations = Points(points);
            m.bodyBags = Prop("BodyBag", kChildMass);
            m.totalBodyBags = bags;
            m.kidOnTableObject = &run.engine.CreateGameObject("KidOnTable", run.gameplay()->mainScene.Get());
        });
    }
};

TEST_F(MortuaryTest, OneBagKeepsTheChildsMassAndTheRestAreTwoToNineHeavier) {
    std::set<float> extras;
    // The layout is random, so the rules are checked on twenty of them while the extra weights are
    // collected for the check at the end.
    for (int layout = 0; layout < 20; ++layout) {
        InsideMortuaryRoomFlagObject& mortuary = Mortuary(4, 4);
        run.engine.RunFrames(1);
        EXPECT_TRUE(mortuary.isCorrectBodySpawned);
        EXPECT_EQ(mortuary.childrenBodyBagWeight, kChildMass);
        const std::vector<Rigidbody*> bags = Bags(mortuary);
        ASSERT_EQ(bags.size(), 4u);
        int light = 0;
        std::set<std::pair<float, float>> places;
        for (const Rigidbody* bag : bags) {
            // 4.5 and the whole-number extras are exact in a float: a bag of 13.5 gives exactly 9.
            // That is why comparing with 0 and with the rounded value is reliable.
            const float extra = bag->mass() - kChildMass;
            places.insert({bag->transform().position().x, bag->transform().position().z});
            if (extra == 0) {
                ++light;
                continue;
            }
            EXPECT_EQ(extra, std::round(extra));
            EXPECT_GE(extra, 2);
            EXPECT_LE(extra, 9);
            extras.insert(extra);
        }
        EXPECT_EQ(light, 1);
        EXPECT_EQ(places.size(), 4u);  // one bag per point
        // The old mortuary goes before the next one is made, and the frame after it carries out
        // the destruction.
        Destroy(&mortuary.gameObject());
        run.engine.RunFrames(1);
    }
    EXPECT_GT(extras.size(), 1u);  // drawn, not one fixed weight
}

TEST_F(MortuaryTest, MoreBagsThanPointsLaysOutOnePerPoint) {
    InsideMortuaryRoomFlagObject& mortuary = Mortuary(5, 3);
    run.engine.RunFrames(1);
    EXPECT_EQ(Bags(mortuary).size(), 3u);
}

TEST_F(MortuaryTest, TheChildsBagAdvancesTheStoryAndAnyOtherKillsThePlayer) {
    // The child's bag comes first because the other outcome kills the player, and the dead player
    // would spoil the first case.
    for (const bool deliverTheChild : {true, false}) {
        SCOPED_TRACE(deliverTheChild ? "the child's bag" : "a heavier bag");
        // Delivering the child's bag moved the story to OnReceptionist, so the second round has to
        // go back to the mortuary step.
        run.data()->SwitchFlag(MemoFlag::InsideMortuaryRoom, false);
        run.player()->EnablePlayer();
        InsideMortuaryRoomFlagObject& mortuary = Mortuary(4, 4);
        run.engine.RunFrames(1);
        Rigidbody* delivered = nullptr;
        // Picks the bag of exactly the child's mass in the first round and a heavier one in the
        // second.
        for (Rigidbody* bag : Bags(mortuary))
            if ((bag->mass() == kChildMass) == deliverTheChild) delivered = bag;
        ASSERT_NE(delivered, nullptr);
        // Held as Ref because both objects are destroyed by the delivery; a Ref can still be
        // tested afterwards, a raw pointer could not.
        const Ref<GameObject> bagObject = &delivered->gameObject();
        const Ref<GameObject> kid = mortuary.kidOnTableObject;

        mortuary.SelectedObject(delivered);
        run.engine.RunFrames(1);
        EXPECT_FALSE(bagObject);
        EXPECT_FALSE(kid);
        EXPECT_EQ(Step(), deliverTheChild ? MemoFlag::OnReceptionist : MemoFlag::InsideMortuaryRoom);
        // The two outcomes exclude each other: the story moves on and the player lives, or the
        // step stays and the player dies.
        EXPECT_EQ(PlayerDead(), !deliverTheChild);
        if (mortuary.gameObject().activeSelf()) Destroy(&mortuary.gameObject());
        run.engine.RunFrames(1);
    }
}

TEST_F(MortuaryTest, TheOutcomeComesInTheMiddleOfItsCutscene) {
    InsideMortuaryRoomFlagObject& mortuary = Mortuary(2, 2);
    GameObject& cutscene = Instantiate(*run.library->Template("templates/world/doors/door-cutscene.json"),
                                       run.gameplay()->mainScene.Get());
    // Hidden at first, so that finding it active after the delivery shows that the mortuary
    // started it.
    cutscene.SetActive(false);
    mortuary.successfulPlayable = cutscene.GetComponent<IncludePlayerPlayableDirectorController>();
    run.engine.RunFrames(1);
    Rigidbody* child = nullptr;
    for (Rigidbody* bag : Bags(mortuary))
        if (bag->mass() == kChildMass) child = bag;
    ASSERT_NE(child, nullptr);

    mortuary.SelectedObject(child);
    EXPECT_TRUE(cutscene.activeSelf());
    Wait(1);
    EXPECT_EQ(Step(), MemoFlag::InsideMortuaryRoom) << "not before the cutscene's closing black";
    // Five seconds after the delivery in total, by which time the outcome must have come.
    Wait(4);
    EXPECT_EQ(Step(), MemoFlag::OnReceptionist);
}

TEST_F(MortuaryTest, TheDeliverySpotJudgesOnlyTheFirstOfTheRealBagsPutDownOnIt) {
    InsideMortuaryRoomFlagObject& mortuary = Mortuary(3, 3);
    // Replaces the plain prop with the real bag. It must happen before the first frame, which is
    // when the bags are laid out.
    mortuary.bodyBags = run.library->Template("templates/world/flags/body-bag.json");
    GameObject& spot =
        Instantiate(*run.library->Template("templates/world/triggers/body-bag-delivery.json"),
                    run.gameplay()->mainScene.Get(), Vector3(0, 0, -4), Quaternion{1, 0, 0, 0});
    spot.GetComponent<TriggerBoxOneTimeBodyBag>()->insideMortuaryRoomFlagObject = &mortuary;
    run.engine.RunFrames(2);
    // The weight is taken from the bag's template, so the real bag has to have the same mass as
    // kChildMass for the search below to work.
    EXPECT_EQ(mortuary.childrenBodyBagWeight, 4.5f);

    std::vector<InteractPickupBodyBagBase*> heavy;
    for (Rigidbody* bag : Bags(mortuary))
        if (bag->mass() != kChildMass) heavy.push_back(bag->GetComponent<InteractPickupBodyBagBase>());
    // Three bags less the child's leaves two heavy ones.
    ASSERT_EQ(heavy.size(), 2u);
    for (InteractPickupBodyBagBase* bag : heavy) {
        // Both bags go to the delivery spot's place and are put down with no frame in between, so
        // the spot has two candidates and must judge just one.
        bag->transform().SetPosition({0, 0.1f, -4});
        bag->SwitchPhase(*bag->interactDropedPhase);
    }
    Wait(0.5);
    EXPECT_TRUE(PlayerDead());
    EXPECT_EQ(Bags(mortuary).size(), 2u);  // one judged and gone, the other left lying
}

// ---- Laboratory -----------------------------------------------------------------------------------

class LaboratoryTest : public FlagObjectsTest {
protected:
    static constexpr float kMixing = 2;
    LaboratoryTest()
        : lab(Make<InsideLaboratoryFlagObject>([&](InsideLaboratoryFlagObject& l) {
              // The order of this list is the order in which the bottles must be handed over.
              for (ObjectPickable chemical :
                   {ObjectPickable::NoteKimia, ObjectPickable::MapBoard, ObjectPickable::NoteCoffin})
                  l.procedureChemicals.push_back({chemical});
              l.mixingDuration = kMixing;
              holder = &run.engine.CreateGameObject("Holder", run.gameplay()->mainScene.Get()).transform();
              holder->SetPosition({1, 1, 1});
              l.itemChemicalHolder = holder;
          })) {
        // The lab takes its first expected chemical at start-up, so it needs a frame before a test
        // hands anything over.
        run.engine.RunFrames(1);
    }
    InteractPickupChemicalBase& Bottle(ObjectPickable chemical) {
        GameObject& object = Instantiate(*Prop("Bottle", 0.5f), run.gameplay()->mainScene.Get(),
                                         Vector3(0, 0.2f, 3), Quaternion{1, 0, 0, 0});
        // The prop has no pickup component of its own, so it is added to the new object, with the
        // chemical set before the lab sees it.
        auto& bottle = object.AddComponent<InteractPickupChemicalBase>();
        bottle.objectPickableStringId = chemical;
        return bottle;
    }
    // Hands the bottle over and lets it mix.
    void Mix(ObjectPickable chemical) {
        lab.Validate(Bottle(chemical));
        // A tenth of a second more than the mixing takes, so the result is in when this returns.
        Wait(kMixing + 0.1);
    }

    // Must be declared before lab. Members are initialised in this order, and the lambda that
    // builds lab assigns holder; the other way round, this initialiser would set it back to null.
    Transform* holder = nullptr;
    InsideLaboratoryFlagObject& lab;
};

TEST_F(LaboratoryTest, ThreeRightBottlesInOrderSucceedAfterTheThird) {
    EXPECT_EQ(lab.currentChemical, ObjectPickable::NoteKimia);
    InteractPickupChemicalBase& first = Bottle(ObjectPickable::NoteKimia);
    lab.Validate(first);
    // An accepted bottle can no longer be picked up and moves under the holder, at the holder's
    // own position.
    EXPECT_EQ(first.pickupPhase, PickupPhase::Unpickable);
    EXPECT_EQ(first.transform().parent(), holder);
    EXPECT_EQ(first.transform().position(), Vector3(1, 1, 1));
    // 1.9 s into a mixing of 2 s the index must still be 0; the next wait brings it to 2.1 s, and
    // the procedure moves on.
    Wait(kMixing - 0.1);
    EXPECT_EQ(lab.currentIndexOfProcedure, 0);  // still mixing
    Wait(0.2);
    EXPECT_EQ(lab.currentIndexOfProcedure, 1);
    EXPECT_EQ(lab.currentChemical, ObjectPickable::MapBoard);

    Mix(ObjectPickable::MapBoard);
    // Two right bottles out of three do not yet move the story.
    EXPECT_EQ(Step(), MemoFlag::InsideMortuaryRoom);
    Mix(ObjectPickable::NoteCoffin);
    // The index now equals the length of the procedure, one past its last entry.
    EXPECT_EQ(lab.currentIndexOfProcedure, 3);
    EXPECT_EQ(Step(), MemoFlag::OnReceptionist);
    EXPECT_FALSE(PlayerDead());
}

TEST_F(LaboratoryTest, ARightBottleThenAWrongOneKillsThePlayer) {
    Mix(ObjectPickable::NoteKimia);
    // NoteCoffin belongs to the procedure but comes third, while MapBoard is due. A chemical out
    // of its order counts as wrong, and the index stays at 1.
    Mix(ObjectPickable::NoteCoffin);
    EXPECT_TRUE(PlayerDead());
    EXPECT_EQ(Step(), MemoFlag::InsideMortuaryRoom);
    EXPECT_EQ(lab.currentIndexOfProcedure, 1);
}

TEST_F(LaboratoryTest, ASecondBottleWhileOneMixesIsRefused) {
    InteractPickupChemicalBase& first = Bottle(ObjectPickable::NoteKimia);
    InteractPickupChemicalBase& second = Bottle(ObjectPickable::MapBoard);
    // A known phase to compare with: an accepted bottle would turn Unpickable, so finding Droped
    // afterwards shows the refusal.
    second.pickupPhase = PickupPhase::Droped;
    lab.Validate(first);
    // One second into a mixing of two, so the first bottle is still being mixed when the second is
    // offered.
    Wait(kMixing / 2);
    lab.Validate(second);  // would pass against the chemical the first moves on to
    EXPECT_EQ(second.pickupPhase, PickupPhase::Droped);
    // Three seconds in all, enough for the first bottle alone. An index of 1 shows that the
    // refused one was not queued behind it.
    Wait(kMixing);
    EXPECT_EQ(lab.currentIndexOfProcedure, 1);
    EXPECT_EQ(lab.currentChemical, ObjectPickable::MapBoard);
    EXPECT_FALSE(PlayerDead());

    lab.Validate(second);  // taken once the mixer is free
    Wait(kMixing + 0.1);
    EXPECT_EQ(lab.currentIndexOfProcedure, 2);
}

TEST_F(LaboratoryTest, TheMixingLastsAsLongAsItsAnimation) {
    auto clip = std::make_shared<AnimationClip>();
    // Different from the 2 s set in mixingDuration, so the result shows that the clip's length
    // takes precedence.
    clip->length = 3.5f;
    AnimationPlayer& animation = holder->gameObject().AddComponent<AnimationPlayer>();
    animation.SetClip(clip);
    lab.mixingChemicalAnimation = &animation;
    EXPECT_FLOAT_EQ(lab.MixingDuration(), 3.5f);
}

// ---- Random placement and the nurse ---------------------------------------------------------------

TEST_F(FlagObjectsTest, TheKeyAndTheScrewdriverAppearAtOneOfTheirPointsDrawnAfreshEachStart) {
    const std::vector<PointLocation> points = Points(3);
    std::set<float> seenX;
    // Thirty starts, alternating between the two flag types, since they must follow the same
    // placement rule.
    for (int start = 0; start < 30; ++start) {
        Component* flag = nullptr;
        if (start % 2 == 0)
            flag = &Make<OnReceptionistFlagObject>([&](OnReceptionistFlagObject& f) {
                f.pointLocations = points;
                f.fillingCabinetKey = Prop("FilingCabinetKey", 0.1f);
            });
        else
            flag = &Make<RepairingTheElevatorFlagObject>([&](RepairingTheElevatorFlagObject& f) {
                f.pointLocations = points;
                f.screwdriverItem = Prop("Screwdriver", 0.2f);
            });
        run.engine.RunFrames(1);
        ASSERT_EQ(flag->transform().childCount(), 1);
        // Exact comparison holds below because the points have small whole coordinates and the
        // item is put at one of them unchanged.
        const Vector3 at = flag->transform().GetChild(0)->position();
        EXPECT_EQ(at.z, 5);
        EXPECT_TRUE(at.x == 0 || at.x == 2 || at.x == 4) << at.x;
        seenX.insert(at.x);
        Destroy(&flag->gameObject());
        run.engine.RunFrames(1);
    }
    // More than one point seen over all the starts, so the place is drawn anew and not fixed.
    EXPECT_GT(seenX.size(), 1u);
}

TEST_F(FlagObjectsTest, TheNurseAppearsAtHerPointAndLeavesWithTheStep) {
    auto& chase =
        Make<RunningAwayFromTheNurseChaseFlagObject>([&](RunningAwayFromTheNurseChaseFlagObject& f) {
            f.angryNurse = Prop("AngryNurse", 60);
            f.nurseSpawnLocation = {Vector3(7, 0, -3), Quaternion{1, 0, 0, 0}};
        });
    run.engine.RunFrames(1);
    EXPECT_EQ(chase.transform().childCount(), 0);  // not before the volume lets her loose
    // Called directly, in place of the volume that would set the nurse free in the scene.
    chase.SpawnNurse();
    ASSERT_EQ(chase.transform().childCount(), 1);
    // A Ref, because it has to be tested after the nurse has been destroyed.
    const Ref<GameObject> nurse = &chase.transform().GetChild(0)->gameObject();
    EXPECT_EQ(nurse->transform().position(), Vector3(7, 0, -3));
    // The nurse was created as a child of the flag, so destroying the flag takes her along and
    // leaves nobody chasing in the next step.
    Destroy(&chase.gameObject());
    run.engine.RunFrames(1);
    EXPECT_FALSE(nurse);
}

}  // namespace
}  // namespace nw::game
