// Pictures of the glare lab for docs/: the patient stunned in the flashlight's beam, and the patient
// dissolving as it dies. Written only with NIGHTWARD_RENDER_OUT set to a folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='GlareLabShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/enemies/patient/PasienController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "tests/render/LabShotsFixture.h"

namespace nw::test {
namespace {

class GlareLabShots : public LabShots {
protected:
    bool Open() {
        if (!OpenLab("enemies-lab-glare")) return false;
        patient = lab->engine.FindObjectOfType<game::PasienController>();
        return patient != nullptr;
    }
    // The flashlight on, and the beam held on the patient until it is stunned.
    bool StunThePatient() {
        auto* player = lab->player->GetComponent<game::PlayerController>();
        player->playerInventoryController->SetInventory(game::ItemType::Flashlight,
                                                        game::ItemCategoryType::Common);
        lab->Press("q");
        lab->WalkTo(0, 4);
        for (double until = lab->engine.clock.time + 60; lab->engine.clock.time < until;) {
            lab->AimAt(patient->transform().position() + Vector3(0, 1.3f, 0));
            if (patient->currentState() == &patient->glareState) return true;
        }
        return false;
    }

    game::PasienController* patient = nullptr;
};

TEST_F(GlareLabShots, ThePatientStunnedInTheBeam) {
    if (!Open()) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    ASSERT_TRUE(StunThePatient());
    lab->Wait(0.3);
    Shot("glare-patient-stunned.png");
}

TEST_F(GlareLabShots, ThePatientDissolvingAsItDies) {
    if (!Open()) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    ASSERT_TRUE(StunThePatient());
    patient->TakeDamage(patient->health);
    lab->Wait(3);  // dying, then half its dissolve
    Shot("glare-patient-dissolving.png");
}

}  // namespace
}  // namespace nw::test
