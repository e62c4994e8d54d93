// The patient: its fade in and its death dissolve, the infusion stand on the floor, in its hand and
// falling when it dies, and the cost of its own blows.
#include "game/enemies/patient/PasienController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "tests/unit/game/enemies/GlareTestKit.h"

namespace nw::game::test {
namespace {

// Returning 0 here keeps loss over time out of the exact health comparisons below, such as 20 - 5
// = 15 after one attack.
class SteadyPasien : public PasienController {
public:
    float damageOvertimeValue() const override { return 0; }
};

class PasienTest : public GlareFixture {
protected:
    // A patient with its stand beside it and a right hand to carry it in.
    SteadyPasien& MakePatient(Vector3 at, float health = 50, bool enableDead = true) {
        // The callback wires the hand, stand, trail and clip before MakeEnemy returns, so a test
        // gets a patient that can already carry its stand and swing it.
        return MakeEnemy<SteadyPasien>(at, [&](SteadyPasien& p) {
            p.health = health;
            p.attackWindClip = std::make_shared<const AudioClip>("wind", 1, std::vector<float>(48000, 0.1f));
            p.enableDead = enableDead;
            Transform& root = p.transform();
            GameObject& hand = engine.CreateGameObject("Hand.R", p.body.Get());
            hand.transform().SetLocalPosition({0.3f, -0.1f, 0.1f});
            p.rightHand = &hand.transform();
            GameObject& stand = engine.CreateGameObject("InfusionStand", &root);
            stand.transform().SetLocalPosition({0.35f, 0, 0});
            GameObject& infuse = engine.CreateGameObject("Infuse", &stand.transform());
            infuse.transform().SetLocalPosition({0, 0.9f, 0});
            // The box is a trigger on the child, not on the stand itself. Its centre lies 0.9 +
            // 0.05 = 0.95 above the stand's origin, the height the dying test expects of the
            // fallen collider.
            auto& box = infuse.AddComponent<BoxCollider>();
            box.SetIsTrigger(true);
            box.SetCenter({0, 0.05f, 0});
            box.SetSize({0.4f, 1.9f, 0.4f});
            GameObject& trail = engine.CreateGameObject("Trail", &stand.transform());
            // Starts hidden, so finding it active after the switch to attacking shows that the
            // attack turned it on.
            trail.SetActive(false);
            p.staffOnBaseTransform = &stand.transform();
            p.staffTrailObject = &trail;
        });
    }
    // Reads the first material instance: 1 is fully dissolved, 0 is whole. The list must not be
    // empty, since front() of an empty vector is undefined; the test without renderers therefore
    // never calls this.
    static float Dissolve(const PasienController& p) {
        return p.dissolveMaterialOnInstances.front()->GetFloat(shader::kDissolve);
    }
};

// The dissolve value runs from 1 to 0 in 0.5 s at the start. After death it stays at 0 for 2 s of
// dying, then climbs to 1 over another 2 s, and the object goes at about 4 s.
TEST_F(PasienTest, ItFadesInOverHalfASecondAndDissolvesForTwoSecondsAfterItsDyingOnesThenGoes) {
    SteadyPasien& patient = MakePatient({0, 0, 9});
    ASSERT_EQ(patient.dissolveMaterialOnInstances.size(), 2u);
    for (const auto& material : patient.dissolveMaterialOnInstances) {
        EXPECT_EQ(material->shaderName(), "Dissolve");
        EXPECT_EQ(material->GetColor(shader::kEdgeColor), kSkin) << "edged in its own colour";
    }
    EXPECT_NEAR(Dissolve(patient), 1 - (1.0f / 60) / 0.5f, 1e-4f) << "the first frame's step of the fade in";
    // With the first frame, about 0.267 s of the 0.5 s have passed, which gives 0.467: inside the
    // tolerance of 0.04 around one half.
    Seconds(0.25);
    EXPECT_NEAR(Dissolve(patient), 0.5f, 0.04f);
    // Now 0.567 s have passed, more than the fade lasts, so the exact 0 below also shows that the
    // value stops there instead of going negative.
    Seconds(0.3);
    EXPECT_EQ(Dissolve(patient), 0) << "whole";

    // Taken while the patient lives: the plain reference dangles once the object is destroyed,
    // whereas this one then tests as false.
    Ref<GameObject> object = &patient.gameObject();
    patient.TakeDamage(50);
    ASSERT_EQ(patient.currentState(), &patient.dyingState);
    const double died = Now();
    Seconds(1.9);
    EXPECT_EQ(Dissolve(patient), 0) << "the dying time first";
    while (patient.currentState() != &patient.nullState && Now() < died + 3) Frames(1);
    // The loop above steps single frames, so the switch is timed to a frame; its limit of 3 s
    // turns a missing switch into a failed check instead of an endless run.
    EXPECT_NEAR(Now() - died, 2, 1.1 / 60);
    Seconds(1);
    EXPECT_NEAR(Dissolve(patient), 0.5f, 0.04f);
    while (object && Now() < died + 5) Frames(1);
    EXPECT_FALSE(object) << "disposed of at the end of the dissolve";
    EXPECT_NEAR(Now() - died, 4, 2.1 / 60) << "a frame after the dissolve is complete";
}

// Passing false leaves the patient with no dissolve materials, yet the same 2 s of dying and 2 s
// of dissolve must elapse: the removal follows the clock, not a material's value.
TEST_F(PasienTest, ThePatientWithoutRenderersStillTakesItsDissolveTimeToGo) {
    auto& patient = MakeEnemy<SteadyPasien>({0, 0, 9}, {}, false);
    EXPECT_TRUE(patient.dissolveMaterialOnInstances.empty());
    Ref<GameObject> object = &patient.gameObject();
    patient.TakeDamage(patient.health);
    const double died = Now();
    while (object && Now() < died + 5) Frames(1);
    EXPECT_NEAR(Now() - died, 4, 2.1 / 60);
}

TEST_F(PasienTest, TheStandStandsUnderItsHandCarriedToSwingAndFallsWhenItDies) {
    SteadyPasien& patient = MakePatient({0, 0, 9});
    Transform& stand = *patient.staffOnBaseTransform;
    EXPECT_TRUE(patient.isSetStaffOnBase);
    EXPECT_EQ(stand.parent(), patient.body.Get()) << "patrol puts it down by the body";
    // Walking moves the hand, so the comparison after a second shows that the stand keeps
    // following it in x and z while its height stays that of the patient's root.
    patient.navMeshAgent->SetDestination({4, 0, 9});
    Seconds(1);
    const Vector3 hand = patient.rightHand->position();
    EXPECT_NEAR(stand.position().x, hand.x, 1e-4f);
    EXPECT_NEAR(stand.position().z, hand.z, 1e-4f);
    EXPECT_NEAR(stand.position().y, patient.transform().position().y, 1e-4f) << "on the floor";

    patient.SwitchState(patient.attackingTargetState);
    EXPECT_FALSE(patient.isSetStaffOnBase);
    EXPECT_EQ(stand.parent(), patient.rightHand.Get()) << "in hand to swing";
    EXPECT_TRUE(patient.staffTrailObject->activeSelf());
    EXPECT_TRUE(patient.attackWindSource->isPlaying());
    EXPECT_FALSE(patient.enableGlare);

    // The whole default health of 50, taken in mid-swing: dying has to undo what the attack set
    // up, with the stand back under the body and the trail off.
    patient.TakeDamage(50);
    EXPECT_TRUE(patient.isSetStaffOnBase);
    EXPECT_EQ(stand.parent(), patient.body.Get());
    EXPECT_FALSE(patient.staffTrailObject->activeSelf());
    // Looked up on the stand's own object; the carried trigger box sits on its Infuse child and is
    // switched off instead.
    const auto* fallen = stand.gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(fallen, nullptr) << "a collider of its own";
    EXPECT_EQ(fallen->size(), Vector3(0.4f, 1.9f, 0.4f));
    EXPECT_NEAR(glm::distance(fallen->center(), Vector3(0, 0.95f, 0)), 0, 1e-4f)
        << "where the carried one was";
    EXPECT_FALSE(fallen->isTrigger());
    EXPECT_FALSE(patient.staffCollider->enabled()) << "the carried shape gives way to it";
    ASSERT_NE(stand.gameObject().GetComponent<Rigidbody>(), nullptr);
    const Vector3 before = stand.position();
    Seconds(1);
    EXPECT_NE(stand.position(), before) << "it falls over";
}

// Health and enableDead go into MakePatient; dies is the outcome expected after one attack.
struct AttackEnd {
    float health;
    bool enableDead;
    bool dies;
};

class PasienAttackEnd : public PasienTest, public ::testing::WithParamInterface<AttackEnd> {};

TEST_P(PasienAttackEnd, EachOfItsAttacksCostsItFiveAndOneThatLeavesItAtNoneKillsIt) {
    SteadyPasien& patient = MakePatient({0, 0, 9}, GetParam().health, GetParam().enableDead);
    patient.SwitchState(patient.attackingTargetState);
    // Long enough for one attack to finish and too short for a second to be charged, as the loss
    // of exactly 5 confirms.
    Seconds(2.05);
    EXPECT_EQ(patient.health, GetParam().health - 5);
    // The two states have different classes, so one side is cast to the shared base to give the
    // conditional a single pointer type.
    EXPECT_EQ(patient.currentState(), GetParam().dies ? static_cast<EnemyBaseState*>(&patient.dyingState)
                                                      : &patient.waitingToPatrolState);
}

// Health 5 ends at 0 and 3 at -2, and both die even with enableDead false; 6 is left with 1 and
// survives. The flag makes no difference to a death by its own blows.
INSTANTIATE_TEST_SUITE_P(Healths, PasienAttackEnd,
                         ::testing::Values(AttackEnd{5, true, true}, AttackEnd{5, false, true},
                                           AttackEnd{3, false, true}, AttackEnd{6, false, false},
                                           AttackEnd{20, true, false}));

}  // namespace
}  // namespace nw::game::test
