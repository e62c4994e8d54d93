// The shipped patient and cadaver templates: they build with their parts wired, dissolve every
// material of their figures, and the flashlight's ray finds the enemy itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/SignalReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/cadaver/KadaverController.h"
#include "game/enemies/patient/PasienController.h"
#include "game/shared/contracts/IGlareable.h"
#include "tests/unit/game/enemies/GlareTestKit.h"

namespace nw::game::test {
namespace {

// Builds the shipped templates from the rig's library and checks the components they end up with
// after one frame. Spawn places an enemy 4 m ahead of the player, turned 180 degrees to face it.
// The tests then read its references, its dissolve materials and what a physics ray from eye
// height hits. Spawn has to run before Beam, because Beam queries the physics world of the same
// engine. The patient's test also sends an animation signal and follows it to the audio sources it
// starts.
class GlareContentTest : public GlareFixture {
protected:
    template <class T>
    T& Spawn(const std::string& path) {
        GameObject& object = engine.Instantiate(*rig.library->Template(path), nullptr, Vector3(0, 0, 4),
                                                math::Euler({0, 180, 0}));
        // Runs the enemy's first frame, so the tests see the state it chose for itself and not
        // just freshly loaded fields.
        Frames(1);
        T* enemy = object.GetComponent<T>();
        EXPECT_NE(enemy, nullptr) << path;
        return *enemy;
    }
    // What the flashlight's ray from the player's eye straight ahead rests on.
    static IGlareable* Beam(Engine& engine) {
        // The ray drops 0.05 m per metre, so at the enemy's 4 m it is 1.6 - 0.2 = 1.4 m high. The
        // limit of 5 m reaches just past the enemy.
        const auto hit = PhysicsWorld::Of(engine).Raycast(Vector3(0, 1.6f, 0), Vector3(0, -0.05f, 1), 5);
        GameObject* object = hit ? hit->gameObject.Get() : nullptr;
        return object ? object->GetComponent<IGlareable>() : nullptr;
    }
    static void ExpectDissolving(const MaterialList& materials) {
        // Eleven materials are the least that pass. A failed ASSERT in a helper leaves only the
        // helper, so the calling test goes on to its remaining checks.
        ASSERT_GT(materials.size(), 10u) << "the whole figure";
        for (const auto& material : materials) EXPECT_EQ(material->shaderName(), "Dissolve");
    }
};

TEST_F(GlareContentTest, ThePatientTemplateWiresItsStandItsHandAndItsSounds) {
    auto& patient = Spawn<PasienController>("templates/enemies/patient.json");
    EXPECT_EQ(patient.gameObject().layer(), LayerMask::kEnemy);
    ASSERT_TRUE(patient.animator && patient.body && patient.rightHand && patient.staffOnBaseTransform);
    ASSERT_TRUE(patient.staffCollider) << "the stand's \"Infuse\" collider";
    EXPECT_TRUE(patient.pasienAudioController);
    EXPECT_TRUE(patient.attackWindSource && patient.disolveSource && patient.tobatSource);
    EXPECT_TRUE(patient.enableDead);
    ExpectDissolving(patient.dissolveMaterialOnInstances);
    EXPECT_EQ(patient.currentState(), &patient.targetDetectedState) << "it sees the player 4 m ahead";
    // The cast gives the address of the enemy's IGlareable part, the same type Beam returns, so
    // equal pointers mean the same enemy.
    EXPECT_EQ(Beam(engine), static_cast<IGlareable*>(&patient))
        << "the beam finds the patient, not its stand";

    // The walk clip's step goes through the audio controller, which the patient's own code silences
    // while it swings: a bare step and the stand's drag.
    auto* signals = patient.GetComponent<SignalReceiver>();
    ASSERT_NE(signals, nullptr);
    ASSERT_TRUE(signals->Receive("Walk"));
    const AudioSource* step = patient.pasienAudioController->walkSource.Get();
    const AudioSource* drag = patient.pasienAudioController->draggingSource.Get();
    // Has to be an ASSERT, since the checks below dereference both sources.
    ASSERT_TRUE(step && drag);
    EXPECT_TRUE(step->isPlaying());
    EXPECT_NE(step->clipPath().find("enemies-step-bare"), std::string::npos) << step->clipPath();
    EXPECT_TRUE(drag->isPlaying());
    EXPECT_NE(drag->clipPath().find("enemies-drip-stand-drag"), std::string::npos) << drag->clipPath();
}

TEST_F(GlareContentTest, TheCadaverTemplateWiresItsDyingSound) {
    auto& cadaver = Spawn<KadaverController>("templates/enemies/cadaver.json");
    EXPECT_EQ(cadaver.gameObject().layer(), LayerMask::kEnemy);
    ASSERT_TRUE(cadaver.animator && cadaver.body);
    ASSERT_TRUE(cadaver.dyingSource);
    EXPECT_TRUE(cadaver.dyingSource->clip);
    EXPECT_TRUE(cadaver.enableDead);
    ExpectDissolving(cadaver.dissolveMaterialOnInstances);
    EXPECT_EQ(Beam(engine), static_cast<IGlareable*>(&cadaver));
}

}  // namespace
}  // namespace nw::game::test
