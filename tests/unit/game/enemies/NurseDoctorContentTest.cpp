// The nurse's, the scripted-chase nurse's and the doctor's templates as the game spawns them: wired to
// their figures, with the values they are given, and animators that offer every parameter they set.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/nurse/SusterSiskaAngryController.h"
#include "tests/unit/game/enemies/NurseDoctorRig.h"

namespace nw::test {
namespace {

// Spawns the nurse, angry nurse and doctor from their templates and checks what content gave them.
// The rig supplies the level and the player, but its own Doctor and Body builders are left out,
// since they would fill in the very values under test. HasParameter looks up an exact name in the
// animator's controller. Each spawned enemy then runs for five seconds, after which the log must
// hold no warning.
bool HasParameter(const Animator& animator, const std::string& name) {
    for (const AnimatorParameter& p : animator.runtimeController()->parameters)
        if (p.name == name) return true;
    return false;
}

TEST(NurseDoctorContent, TheNursesTemplatesAreWiredToTheirFigure) {
    for (const char* path : {"templates/enemies/nurse.json", "templates/enemies/nurse-angry.json"}) {
        SCOPED_TRACE(path);
        // A new rig for each path keeps the first nurse and her log out of the second one's
        // checks.
        NurseDoctorRig r;
        GameObject& object = Instantiate(*r.rig.library->Template(path), nullptr, Vector3(0, 0, 8));
        auto* nurse = object.GetComponent<game::SusterSiskaController>();
        ASSERT_NE(nurse, nullptr);
        // Checks both ways: the angry template must carry this component and the plain one must
        // not.
        EXPECT_EQ(object.GetComponent<game::SusterSiskaAngryController>() != nullptr,
                  std::string(path).find("angry") != std::string::npos);
        ASSERT_NE(nurse->leftHandForCameraPlacement.Get(), nullptr);
        EXPECT_EQ(nurse->leftHandForCameraPlacement->parent()->gameObject().name(), "Spine")
            << "the hold moves with her body";
        ASSERT_NE(nurse->susterSiskaAudioController.Get(), nullptr);
        EXPECT_NE(nurse->susterSiskaAudioController->teleportClip, nullptr);
        EXPECT_NE(nurse->susterSiskaAudioController->etcSource.Get(), nullptr);
        EXPECT_GT(nurse->stuckFillChecker.fillRequired, 0);
        EXPECT_FALSE(nurse->dissolveMaterialOnInstances.empty()) << "her figure dissolves when she teleports";
        EXPECT_NE(nurse->characterController.Get(), nullptr);
        ASSERT_NE(nurse->animator.Get(), nullptr);
        for (const char* name : {"Speed", "Attacking", "Glare", "Target Detected", "Choke", "Prepare Choke",
                                 "Failed Choke", "Killing"})
            EXPECT_TRUE(HasParameter(*nurse->animator, name)) << name;
        // The parameter list above checks names only. These seconds let the nurse's own code run
        // and set parameters, so that a missing one can show up in the log.
        r.Wait(5);
        EXPECT_FALSE(r.rig.Logged("Warning")) << "no parameter asked for is missing";
    }
}

TEST(NurseDoctorContent, TheDoctorsTemplateBringsHisCopyAndDoorInterval) {
    NurseDoctorRig r;
    GameObject& object =
        Instantiate(*r.rig.library->Template("templates/enemies/doctor.json"), nullptr, Vector3(0, 0, 8));
    auto* doctor = object.GetComponent<game::DokterAndesController>();
    ASSERT_NE(doctor, nullptr);
    // An ASSERT, because the template is dereferenced below to build the copy.
    ASSERT_NE(doctor->dokterCloneObject, nullptr);
    EXPECT_GT(doctor->forceOpenDoorChecker.duration, 0) << "his touch opens a door at most this often";
    EXPECT_FALSE(doctor->enableDead) << "nothing in the game hurts him";
    for (const char* name : {"Speed", "Attacking"})
        EXPECT_TRUE(HasParameter(*doctor->animator, name)) << name;
    // Building the copy here shows that the nested template resolves and carries an Animator on
    // its root. It is made before the wait, so warnings from the copy are caught along with the
    // doctor's.
    GameObject& clone = Instantiate(*doctor->dokterCloneObject);
    EXPECT_NE(clone.GetComponent<Animator>(), nullptr);
    r.Wait(5);
    EXPECT_FALSE(r.rig.Logged("Warning"));
}

}  // namespace
}  // namespace nw::test
