// The pick-up kinds: papers shown on the screen while carried, notices, the scare armed behind the
// player, the body bag's animator flag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "game/player/LookAtTrigger.h"
#include "game/world/InteractPickupBodyBagBase.h"
#include "game/world/InteractUIPickupBase.h"
#include "game/world/NoticeInteractPickupBase.h"
#include "game/world/NoticeInteractUIJumpscarePickupBase.h"
#include "game/world/NoticeInteractUIPickupBase.h"
#include "tests/unit/game/world/WorldTestKit.h"

namespace nw::game {
namespace {

// Picks up and puts down papers, notice props, a scare paper and a body bag, then checks the
// screen image, the prop's state and the log. MakeProp builds each prop and its callback fills in
// the fields; Interact starts carrying and DropObject ends it. The player carries one prop at a
// time, so using a second one drops the first within the same call. What one prop leaves behind on
// the player or the shared image can therefore affect the next.
class PickupKindsTest : public test::WorldFixture {
protected:
    // Both UI kinds behave alike on the screen and in the world.
    template <class Paper>
    void CheckPaperShownOnScreenWhileCarried(Paper& paper) {
        ui::Image& image = *player->pickupUIImage;
        paper.Interact(player);
        EXPECT_TRUE(image.enabled());
        EXPECT_EQ(image.sprite.texture, paper.spriteTexture.texture);
        EXPECT_FALSE(paper.gameObject().activeSelf()) << "shown only on the screen while carried";
        EXPECT_EQ(paper.pickupPhase, PickupPhase::Picked);

        paper.transform().SetPosition({1.5f, 0.9f, 2});  // the player keeps moving the hidden paper
        Seconds(0.5);
        player->DropObject();
        EXPECT_FALSE(image.enabled());
        EXPECT_TRUE(paper.gameObject().activeSelf());
        // Measured straight after the drop, before any frame can let the paper fall.
        EXPECT_NEAR(glm::distance(paper.transform().position(), Vector3(1.5f, 0.9f, 2)), 0, 0.01f)
            << "it reappears where it was last carried";
        EXPECT_TRUE(paper.IsDropped());
        // An active object is not enough: its collider must be back in the physics world too.
        EXPECT_TRUE(paper.collider->inWorld());
    }
};

TEST_F(PickupKindsTest, APaperIsShownOnTheScreenWhileCarriedAndReappearsWhereItWasLastCarried) {
    auto picture = std::make_shared<Texture>(8, 8);
    auto& paper = MakeProp<InteractUIPickupBase>(
        "Map", {0, 0.15f, 0}, [&](InteractUIPickupBase& p) { p.spriteTexture = ui::Sprite(picture); });
    CheckPaperShownOnScreenWhileCarried(paper);

    auto& note = MakeProp<NoticeInteractUIPickupBase>(
        "Note", {1, 0.15f, 0}, [&](NoticeInteractUIPickupBase& p) { p.spriteTexture = ui::Sprite(picture); });
    CheckPaperShownOnScreenWhileCarried(note);

    // This paper has no sprite and is picked up after two that had one, so a sprite left over on
    // the shared image would be caught.
    auto& generated = MakeProp<InteractUIPickupBase>("Chart", {2, 0.15f, 0}, [](InteractUIPickupBase& p) {
        p.generatedSpriteTexture = GeneratedTexture::Stains;
    });
    generated.Interact(player);
    EXPECT_TRUE(player->pickupUIImage->sprite.empty()) << "the last paper's picture is not kept";
    EXPECT_EQ(player->pickupUIImage->generatedTexture, GeneratedTexture::Stains);
}

TEST_F(PickupKindsTest, PickingASecondPaperWhileCarryingOnePutsTheFirstDownAndShowsTheSecond) {
    // Shared pointers compare by identity, so two separate textures tell which paper the image is
    // showing.
    auto mapPicture = std::make_shared<Texture>(8, 8);
    auto notePicture = std::make_shared<Texture>(4, 4);
    auto& map = MakeProp<InteractUIPickupBase>(
        "Map", {0, 0.15f, 0}, [&](InteractUIPickupBase& p) { p.spriteTexture = ui::Sprite(mapPicture); });
    auto& note = MakeProp<NoticeInteractUIPickupBase>(
        "Note", {1, 0.15f, 0},
        [&](NoticeInteractUIPickupBase& p) { p.spriteTexture = ui::Sprite(notePicture); });
    ui::Image& image = *player->pickupUIImage;
    map.Interact(player);
    // The map's drop hides the image and the note's pick-up shows it. The drop has to finish
    // first; the other way round the image would end up off while the note is carried.
    note.Interact(player);
    EXPECT_TRUE(map.IsDropped());
    EXPECT_TRUE(map.gameObject().activeSelf());
    EXPECT_EQ(player->pickingObject, &note);
    EXPECT_FALSE(note.gameObject().activeSelf());
    EXPECT_TRUE(image.enabled()) << "the first paper's drop does not hide the second's picture";
    EXPECT_EQ(image.sprite.texture, notePicture);
    player->DropObject();
    EXPECT_FALSE(image.enabled());
}

TEST_F(PickupKindsTest, ANoticeIsShownEveryTimeThePropIsPickedUp) {
    auto& note =
        MakeProp<NoticeInteractUIPickupBase>("Note", {0, 0.15f, 0}, [](NoticeInteractUIPickupBase& p) {
            p.messageStringId = MessageStringId::Message_Notice_Pickup_NoteKimia;
        });
    auto& map =
        MakeProp<NoticeInteractPickupBase>("MapBoard", {1, 0.15f, 0}, [](NoticeInteractPickupBase& p) {
            p.messageStringId = MessageStringId::Message_Notice_Pickup_OfficeMap;
        });
    // The running count equals the round, so after round 2 each notice has appeared exactly twice.
    // Every round covers both ways of putting a prop down: the note is displaced by the map, and
    // the map is dropped directly.
    for (int round = 1; round <= 2; ++round) {
        note.Interact(player);
        EXPECT_EQ(LinesWith("Message_Notice_Pickup_NoteKimia"), round);
        map.Interact(player);  // the note is put down for the map
        EXPECT_TRUE(note.IsDropped());
        EXPECT_EQ(LinesWith("Message_Notice_Pickup_NoteKimia"), round) << "putting it down shows nothing";
        EXPECT_EQ(LinesWith("Message_Notice_Pickup_OfficeMap"), round);
        player->DropObject();
        EXPECT_TRUE(map.IsDropped());
        EXPECT_EQ(LinesWith("Message_Notice_Pickup_OfficeMap"), round) << "putting it down shows nothing";
    }
}

// Arming and firing are separate: the first drop puts a trigger on the player, and the cadaver
// appears only when the player turns round.
TEST_F(PickupKindsTest, TheScareIsArmedBehindThePlayerOnTheFirstDropOnly) {
    auto scare = std::make_shared<FunctionTemplate>(
        "Cadaver",
        [](Engine& e, Transform* parent) -> GameObject& { return e.CreateGameObject("Cadaver", parent); });
    auto& note = MakeProp<NoticeInteractUIJumpscarePickupBase>(
        "DontLookBack", {0, 0.15f, 0},
        [&](NoticeInteractUIJumpscarePickupBase& p) { p.spawnObject = scare; });
    EXPECT_EQ(player->gameObject().GetComponent<LookAtTrigger>(), nullptr) << "not armed at creation";

    note.Interact(player);
    EXPECT_EQ(player->gameObject().GetComponent<LookAtTrigger>(), nullptr) << "nor by picking it up";
    player->DropObject();
    EXPECT_TRUE(note.isSpawned);
    auto* trigger = player->gameObject().GetComponent<LookAtBackTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->tolerance, 50);
    // The trigger holds the template itself, not a copy made from it.
    EXPECT_EQ(trigger->triggerObject, scare);
    EXPECT_TRUE(note.gameObject().activeSelf()) << "and the paper is back in the world";

    player->transform().SetEulerAngles({0, 180, 0});  // the player turns round
    // Frames must run for the trigger to notice the turn. Firing uses it up, so the cadaver then
    // exists and the component is gone from the player.
    engine.RunFrames(2);
    EXPECT_NE(engine.Find("Cadaver"), nullptr);
    EXPECT_EQ(player->gameObject().GetComponent<LookAtTrigger>(), nullptr);

    // isSpawned stays set after the first arming, and that is what keeps this second drop from
    // adding another trigger.
    note.Interact(player);
    player->DropObject();
    EXPECT_TRUE(note.IsDropped());
    EXPECT_EQ(player->gameObject().GetComponent<LookAtTrigger>(), nullptr) << "a second drop arms nothing";
}

TEST_F(PickupKindsTest, WithoutARunsPlayerTheScareWaitsForTheNextDrop) {
    auto& note = MakeProp<NoticeInteractUIJumpscarePickupBase>("DontLookBack");
    // Only the run's record of the player is cleared. The fixture's player still carries and drops
    // the paper, so the drop works and just the arming has nobody to attach to.
    DataManager::Instance()->playerController = nullptr;
    note.Interact(player);
    player->DropObject();
    EXPECT_TRUE(note.IsDropped());
    // isSpawned is set only once the scare is really armed. Setting it on a failed try would lose
    // the scare for good.
    EXPECT_FALSE(note.isSpawned);
    EXPECT_EQ(warnings.size(), 1u);
    DataManager::Instance()->playerController = player;
    note.Interact(player);
    player->DropObject();
    EXPECT_TRUE(note.isSpawned);
    EXPECT_NE(player->gameObject().GetComponent<LookAtBackTrigger>(), nullptr);
}

// The flag runs opposite to what its name suggests: picking the bag up clears Pick and dropping it
// sets Pick.
TEST_F(PickupKindsTest, ABodyBagsPickFlagIsFalseWhileCarriedAndTrueOnceDropped) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{.name = "Pick", .kind = AnimatorParameterType::Bool}};
    controller->states = {{.name = "Lying"}};
    auto& bag = MakeProp<InteractPickupBodyBagBase>(
        "BodyBag", {0, 0.15f, 0},
        [&](InteractPickupBodyBagBase& b) {
            b.gameObject().AddComponent<Animator>().SetController(controller);
            // Set to a wrong name on purpose, so the check below proves that the bag replaces
            // whatever it was given.
            b.objectPickableStringId = ObjectPickable::NoteKimia;
        },
        40);
    EXPECT_EQ(bag.objectPickableStringId, ObjectPickable::SmallBodyBag) << "always named a body bag";
    ASSERT_NE(bag.animator, nullptr) << "the bag's own animator";
    EXPECT_EQ(bag.GetRigidbody(), bag.rigidbody);
    EXPECT_FLOAT_EQ(bag.GetWeight(), 40);

    // A bool parameter starts out false, so it is raised first; the false read after Interact can
    // then only come from the pick-up.
    bag.animator->SetBool("Pick", true);
    bag.Interact(player);
    EXPECT_FALSE(bag.animator->GetBool("Pick"));
    EXPECT_FALSE(bag.gameObject().GetComponent<IBodybagable>()->IsDropped());
    player->DropObject();
    EXPECT_TRUE(bag.animator->GetBool("Pick"));
    // The drop is asked about through both interfaces, which must give the same answer for the one
    // bag.
    EXPECT_TRUE(bag.gameObject().GetComponent<IBodybagable>()->IsDropped());
    EXPECT_TRUE(bag.gameObject().GetComponent<IPickable>()->IsDropped());
    EXPECT_TRUE(bag.rigidbody->useGravity());
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace nw::game
