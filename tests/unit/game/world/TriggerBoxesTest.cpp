// The trigger volumes: one-time and plain volumes with their modifiers, the scale, the mixing spot and
// the body-bag delivery spot.
#include <gtest/gtest.h>

#include "game/world/InteractPickupBodyBagBase.h"
#include "game/world/triggers/TriggerBoxMixingChemical.h"
#include "game/world/triggers/TriggerBoxOneTimeBodyBag.h"
#include "game/world/triggers/TriggerBoxOneTimeKinds.h"
#include "game/world/triggers/TriggerBoxScales.h"
#include "tests/unit/game/world/TriggersTestKit.h"

namespace nw::game {
namespace {

// Drives trigger volumes through the running engine and reads their effects from outside.
// MakeVolume fills in the mask, modifier or room inside a creation scope, PlaceProp then lays a
// prop on layer 8 within the box, and Seconds steps the clock at 60 frames a second. Results come
// back as logged "Notice: " lines, active flags of modified objects, or the lists kept by the
// recording laboratory and mortuary. Laboratory and mortuary must exist before their volume, whose
// lambda refers to them. The weight text is checked by direct calls.
class TriggerBoxesTest : public test::TriggersFixture {
protected:
    GameObject& MakeObject(const std::string& name) { return engine.CreateGameObject(name); }
};

// Two props take the same place in turn and differ in layer: MakeProp leaves the layer alone,
// while PlaceProp sets layer 8, the one bit in kPropMask (1 << 8 = 256).
TEST_F(TriggerBoxesTest, OneTimeVolumeFiresOnceForAnAllowedLayerAndGoes) {
    GameObject& shown = MakeObject("ShownLater");
    GameObject& hidden = MakeObject("HiddenLater");
    auto& volume = MakeVolume<TriggerBoxOneTimeMessage>("Notice", {0, 0.3f, 2}, {1, 0.5f, 1}, [&](auto& v) {
        v.allowedLayerMask = kPropMask;
        v.messageStringId = MessageStringId::Message_Notice_UseBattery;
        v.gameObjectsModifier.enableGameObjects = {shown};
        v.gameObjectsModifier.disableGameObjects = {hidden};
    });
    // Taken while the volume is alive: the Ref turns false once the object is destroyed, whereas
    // the plain reference `volume` must not be used after the firing.
    Ref<GameObject> volumeObject = volume.gameObject();
    EXPECT_TRUE(volume.boxCollider->isTrigger());
    EXPECT_FALSE(shown.activeSelf()) << "what the volume shows waits hidden";

    // A prop on another layer does nothing; one on the allowed layer fires it once.
    auto& other = MakeProp<InteractPickupChemicalBase>("Other", {0, 0.15f, 2});
    Seconds(1);
    EXPECT_EQ(LinesWith("Notice: "), 0);
    EXPECT_TRUE(volumeObject);
    // Cleared away because the next prop lands on the same spot, (0, 0.15, 2); two bodies there
    // would overlap and push each other.
    other.gameObject().SetActive(false);

    PlaceProp<InteractPickupChemicalBase>("Allowed", 0, 2);
    Seconds(2);
    // The prop lies inside for 120 frames, so a count of one also rules out repeated firing.
    EXPECT_EQ(LinesWith("Notice: "), 1);
    EXPECT_FALSE(volumeObject) << "a one-time volume removes itself";
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(TriggerBoxesTest, PlainVolumeAppliesItsModifierWhileSomethingStaysInside) {
    GameObject& shown = MakeObject("Lamp");
    auto& scale = MakeVolume<TriggerBoxScales>("Scale", {0, 0.3f, 2}, {1, 0.5f, 1}, [&](auto& v) {
        v.allowedLayerMask = kPropMask;
        v.gameObjectsModifier.enableGameObjects = {shown};
    });
    EXPECT_FALSE(shown.activeSelf());
    PlaceProp<InteractPickupChemicalBase>("Bottle", 0, 2);
    Seconds(0.5);
    EXPECT_TRUE(shown.activeSelf());
    // Switching the lamp off by hand makes a repeat visible: had the modifier been applied on
    // entry alone, the lamp would stay dark through the next six frames.
    shown.SetActive(false);
    Seconds(0.1);
    EXPECT_TRUE(shown.activeSelf()) << "a plain volume fires on every step while the prop stays";
    EXPECT_TRUE(scale.gameObject().activeSelf());
}

// Counts are taken on both sides of the 5.5 s mark. After BagB lands the checks come at 0.2, 5.3,
// 5.7 and 11.2 s, against showings of 6.5 kg due near 0, 5.5 and 11 s.
TEST_F(TriggerBoxesTest, ScaleShowsANewTotalAtOnceAndTheSameOneEveryFiveAndAHalfSeconds) {
    MakeVolume<TriggerBoxScales>("Scale", {0, 0.3f, 2}, {1, 0.5f, 1},
                                 [&](auto& v) { v.allowedLayerMask = kPropMask; });
    // The bags are 0.3 m wide, so centres at x -0.2 and 0.2 leave a 0.1 m gap and keep both within
    // the 1 m volume.
    PlaceProp<InteractPickupBodyBagBase>("BagA", -0.2f, 2, 2.5f);
    Seconds(0.5);
    EXPECT_EQ(LinesWith("Notice: 2.5 kg"), 1);

    PlaceProp<InteractPickupBodyBagBase>("BagB", 0.2f, 2, 4);
    Seconds(0.2);
    EXPECT_EQ(LinesWith("Notice: 6.5 kg"), 1) << "a second prop shows the new total at once";

    Seconds(5.1);
    EXPECT_EQ(LinesWith("Notice: 6.5 kg"), 1) << "an unchanged total waits 5.5 s";
    Seconds(0.4);
    EXPECT_EQ(LinesWith("Notice: 6.5 kg"), 2);
    Seconds(5.5);
    EXPECT_EQ(LinesWith("Notice: 6.5 kg"), 3);
    // One line for 2.5 kg and three for 6.5 kg; a fifth would mean that some other total had been
    // shown.
    EXPECT_EQ(LinesWith(" kg"), 4);
}

TEST_F(TriggerBoxesTest, ScaleWeightTextIsTheNumberAsItReads) {
    EXPECT_EQ(TriggerBoxScales::WeightText(6.5f), "6.5 kg");
    EXPECT_EQ(TriggerBoxScales::WeightText(7), "7 kg");
    // The float sum is really about 0.30000001, and that tail must not reach the text.
    EXPECT_EQ(TriggerBoxScales::WeightText(0.1f + 0.2f), "0.3 kg");
}

TEST_F(TriggerBoxesTest, MixingSpotTakesOneDroppedBottlePerMixingDuration) {
    auto& laboratory = MakeObject("Laboratory").AddComponent<test::RecordingLaboratory>();
    laboratory.mixingDuration = 3;
    MakeVolume<TriggerBoxMixingChemical>("MixingSpot", {0, 0.3f, 2}, {1.2f, 0.5f, 1.2f}, [&](auto& v) {
        v.allowedLayerMask = kPropMask;
        v.insideLaboratoryFlagObject = laboratory;
    });
    PastTheFirstSecond();

    // Never carried: not a drop, and it does not use up the mixing time.
    auto& first = PlaceProp<InteractPickupChemicalBase>("First", -0.3f, 2);
    Seconds(0.5);
    EXPECT_TRUE(laboratory.mixed.empty());

    // With a mixing duration of 3 s, First is taken soon after this drop and Second, dropped at
    // nearly the same time, has to wait. The checks at about 2 s and 3.5 s fall on either side of
    // that limit.
    PutDown(first);
    auto& second = PlaceProp<InteractPickupChemicalBase>("Second", 0.3f, 2);
    PutDown(second);
    Seconds(2);
    EXPECT_EQ(laboratory.mixed, std::vector<std::string>{"First"}) << "the second came within the mixing";

    Seconds(1.5);
    EXPECT_EQ(laboratory.mixed, (std::vector<std::string>{"First", "Second"}));
}

// The bags lie in the volume throughout, so changes of pickup phase alone decide when one is
// handed over.
TEST_F(TriggerBoxesTest, DeliverySpotHandsOverTheFirstDroppedBagWithItsMass) {
    auto& mortuary = MakeObject("Mortuary").AddComponent<test::RecordingMortuary>();
    auto& spot =
        MakeVolume<TriggerBoxOneTimeBodyBag>("Delivery", {0, 0.3f, 2}, {1.2f, 0.5f, 1.2f}, [&](auto& v) {
            v.allowedLayerMask = kPropMask;
            v.insideMortuaryRoomFlagObject = mortuary;
        });
    auto& light = PlaceProp<InteractPickupBodyBagBase>("LightBag", -0.3f, 2, 4.5f);
    auto& heavy = PlaceProp<InteractPickupBodyBagBase>("HeavyBag", 0.3f, 2, 6);
    Seconds(0.5);
    EXPECT_TRUE(mortuary.masses.empty()) << "bags never carried are not delivered";

    // The phase is set directly instead of through Interact, which leaves the bag lying inside the
    // volume: being carried is then the one reason not to deliver it.
    heavy.pickupPhase = PickupPhase::Picked;
    Seconds(0.5);
    EXPECT_TRUE(mortuary.masses.empty()) << "a carried bag is not delivered";

    PutDown(heavy);
    Seconds(0.5);
    // HeavyBag was placed second but dropped first, so 6 rather than 4.5 shows that the drop
    // decides, not the order of placing.
    EXPECT_EQ(mortuary.masses, std::vector<float>{6});
    PutDown(light);
    Seconds(0.5);
    EXPECT_EQ(mortuary.masses, std::vector<float>{6}) << "the spot takes one bag only";
    EXPECT_TRUE(spot.isTrigger);
    EXPECT_TRUE(spot.gameObject().activeSelf()) << "the spot stays";
}

}  // namespace
}  // namespace nw::game
