// The four enemies' figures: each wakes cleanly dressed on the shared human skeleton, its animator
// offers the parameters the enemies drive, its clips move only bones it has, and every sound event of a
// clip reaches a source in the figure whose sound exists. The nurse's and the patient's state flows
// hold where a wrong transition would show (a second scream, a swing cut short).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SignalReceiver.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace nw {
namespace {

// The registry is filled on the first call and every later call hands back the same one, so the
// engine's types are registered once per process however many fixtures build a library from it.
const content::TypeRegistry& EngineTypes() {
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: loaded content points into it
        content::RegisterEngineTypes(*t);
        return t;
    }();
    return *types;
}

// Each test gets a fresh engine, library and audio service. Member order matters: the library and
// the audio service are both built from engine, so engine has to be declared before them.
class EnemyFiguresTest : public ::testing::Test {
protected:
    EnemyFiguresTest() {
        engine.log.echoToStderr = false;
        // The subscription starts in the constructor body, after the members are built, so the
        // list holds what is logged from then on. The message arrives as a view and is copied into
        // a string, because the list is read long after the log call has returned.
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
    }

    // Two frames run before the figure is handed over, so warnings from waking up are already
    // collected and the animator has had a first update when a test looks at it.
    GameObject& Make(const std::string& path) {
        GameObject& root = engine.Instantiate(*library.Template(path));
        engine.RunFrames(2);
        return root;
    }

    Engine engine;
    content::ContentLibrary library{engine, NIGHTWARD_CONTENT_DIR, EngineTypes()};
    // Added while the fixture is built, so the service exists before a test instantiates a figure.
    // The sound test also loads clips straight through this reference, without a figure.
    AudioService& audio = engine.AddService<AudioService>(engine);
    std::vector<std::string> warnings;
};

// One table row: the template to build and what must be found on it. The paths in worn are looked
// up from the figure's root transform.
struct Figure {
    const char* path;
    const char* controller;
    std::vector<const char*> parameters;  // beyond "Speed" and "Attacking"
    std::vector<const char*> worn;        // dress pieces that must hang on their bones
};

// The checks run one way only: a listed parameter or piece has to exist, while extra ones on the
// figure pass unnoticed. An empty parameter list, as for the doctor, still demands "Speed" and
// "Attacking".
const Figure kFigures[] = {
    {"templates/characters/patient-figure.json",
     "animators/patient.json",
     {"Glare"},
     {"Hips/Gown", "Hips/Spine/Neck/Head/Bandage", "DripStand/Infuse"}},
    {"templates/characters/cadaver-figure.json",
     "animators/cadaver.json",
     {"Glare"},
     {"Hips/Sheet", "Hips/Spine/Incision", "Hips/UpperLeg.R/LowerLeg.R/Foot.R/ToeTag"}},
    {"templates/characters/nurse-figure.json",
     "animators/nurse.json",
     {"Glare", "Target Detected", "Prepare Choke", "Failed Choke", "Choke", "Killing"},
     {"Hips/Dress", "Hips/Spine/Neck/Head/Cap", "Hips/Spine/Neck/Head/LongHair"}},
    {"templates/characters/doctor-figure.json",
     "animators/doctor.json",
     {},
     {"Hips/CoatTails", "Hips/Spine/Neck/Head/Face"}},
    {"templates/characters/doctor-clone-figure.json", "animators/doctor-clone.json", {}, {"Hips/CoatTails"}},
};

TEST_F(EnemyFiguresTest, EachFigureWakesDressedWithItsParametersBonesAndSounds) {
    for (const Figure& figure : kFigures) {
        SCOPED_TRACE(figure.path);
        // The list is shared by the whole loop, so it is emptied for each row; otherwise one
        // figure's warning would also be blamed on those after it.
        warnings.clear();
        GameObject& root = Make(figure.path);
        // The text after << is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        for (const char* piece : figure.worn) EXPECT_NE(root.transform().Find(piece), nullptr) << piece;

        auto* animator = root.GetComponent<Animator>();
        // A failed ASSERT leaves the whole test, so the remaining figures go unchecked; it is used
        // where the following lines would dereference a null pointer.
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controller, figure.controller);
        // The asset itself is loaded as well, because parameters, clips, curves and events are
        // read from the controller's data and not from the running animator.
        const auto controller = LoadAnimatorController(figure.controller);
        ASSERT_NE(controller, nullptr);
        // For the nurse this makes eight names, the two common ones and her six; for the doctor it
        // stays at two.
        std::vector<const char*> wanted = {"Speed", "Attacking"};
        wanted.insert(wanted.end(), figure.parameters.begin(), figure.parameters.end());
        for (const char* name : wanted)
            EXPECT_TRUE(std::any_of(controller->parameters.begin(), controller->parameters.end(),
                                    [&](const AnimatorParameter& p) { return p.name == name; }))
                << name;
        const auto speed = std::find_if(controller->parameters.begin(), controller->parameters.end(),
                                        [](const AnimatorParameter& p) { return p.name == "Speed"; });
        // The tests below drive "Speed" with SetFloat, so its kind matters as well as its name.
        EXPECT_EQ(speed->kind, AnimatorParameterType::Float);

        const auto* receiver = root.GetComponent<SignalReceiver>();
        ASSERT_NE(receiver, nullptr);
        for (const AnimationClip& clip : controller->clips) {
            SCOPED_TRACE(clip.name);
            // Curve paths start at the figure's root, so a bone renamed in the skeleton but not in
            // a clip shows up here.
            for (const AnimationCurve& curve : clip.curves)
                EXPECT_NE(root.transform().Find(curve.path), nullptr) << curve.path;
            for (const AnimationEvent& event : clip.events) {
                // An event carries only a signal. The way to a sound runs from that signal to the
                // root receiver's reaction for it, on to the reaction's calls, and from each call
                // to its target object.
                const auto reaction =
                    std::find_if(receiver->reactions.begin(), receiver->reactions.end(),
                                 [&](const SignalReaction& r) { return r.signal == event.signal; });
                ASSERT_NE(reaction, receiver->reactions.end()) << "nothing answers " << event.signal;
                // Without this an empty call list would skip the loop below and pass without any
                // sound being checked.
                ASSERT_FALSE(reaction->calls.empty());
                for (const content::OperationRef& call : reaction->calls) {
                    GameObject* target = call.target().Get();
                    ASSERT_NE(target, nullptr) << event.signal;
                    EXPECT_TRUE(target->transform().IsChildOf(root.transform())) << "its own sound";
                    const auto* source = target->GetComponent<AudioSource>();
                    ASSERT_NE(source, nullptr) << target->name();
                    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(NIGHTWARD_CONTENT_DIR) /
                                                        source->clipPath()))
                        << source->clipPath();
                    // The figure has run its two frames by now, so a source that starts by itself
                    // on waking would already be playing.
                    EXPECT_FALSE(source->isPlaying()) << "only on its event";
                }
            }
        }
        // The step after Destroy gives the engine a frame to finish the removal before the next
        // figure is built.
        engine.Destroy(&root);
        engine.Step();
    }
}

TEST_F(EnemyFiguresTest, ThePatientsFootstepsDragTheStandAndItsSwingPlaysOutWhileLightWins) {
    GameObject& patient = Make("templates/characters/patient-figure.json");
    auto& animator = *patient.GetComponent<Animator>();
    // Looks up a child of "Sounds" by name. The result of Find is dereferenced directly, so the
    // name has to exist in the template.
    const auto source = [&](const char* name) {
        return patient.transform()
            .Find(std::string("Sounds/") + name)
            ->gameObject()
            .GetComponent<AudioSource>();
    };
    animator.SetFloat("Speed", 1);
    engine.RunFrames(30);  // past the first step
    EXPECT_TRUE(animator.IsInState("Walk"));
    // isPlaying is asked at this one moment, so both sounds must still be running after 30 frames;
    // having started earlier is not enough.
    EXPECT_TRUE(source("Step")->isPlaying());
    EXPECT_TRUE(source("Drag")->isPlaying()) << "each step drags the stand after it";

    // Parents are compared by address: the stand must be a direct child of the root, not of a bone
    // that the clips swing about.
    const Transform& stand = patient.transform().Find("DripStand")->transform();
    EXPECT_EQ(stand.parent(), &patient.transform()) << "the stand stays on the root for the game to move";
    EXPECT_NE(patient.transform().Find("DripStand/Infuse")->gameObject().GetComponent<BoxCollider>(),
              nullptr);

    animator.SetBool("Attacking", true);
    engine.Step();
    ASSERT_TRUE(animator.IsInState("Attack"));
    animator.SetBool("Attacking", false);  // the blow landed early
    // The flag is already false here, so only the state's own length can hold Attack for these 20
    // frames. The 60 frames after that must see it end. "Speed" is still 1, which is why Walk is
    // accepted beside Idle.
    engine.RunFrames(20);
    EXPECT_TRUE(animator.IsInState("Attack")) << "the swing plays to its end";
    engine.RunFrames(60);
    EXPECT_TRUE(animator.IsInState("Idle") || animator.IsInState("Walk"));

    // Both flags rise before the same step, so the controller has to choose between the two
    // transitions, and Stunned must win.
    animator.SetBool("Glare", true);
    animator.SetBool("Attacking", true);
    engine.RunFrames(3);
    EXPECT_TRUE(animator.IsInState("Stunned")) << "a stunned patient does not swing";
}

TEST_F(EnemyFiguresTest, TheNurseScreamsOnceThenChasesChokesAndKills) {
    GameObject& nurse = Make("templates/characters/nurse-figure.json");
    auto& animator = *nurse.GetComponent<Animator>();
    const AudioSource* scream =
        nurse.transform().Find("Sounds/Scream")->gameObject().GetComponent<AudioSource>();

    animator.SetBool("Target Detected", true);
    engine.RunFrames(10);
    EXPECT_TRUE(animator.IsInState("Scream"));
    EXPECT_TRUE(scream->isPlaying());
    animator.SetFloat("Speed", 4);
    // With the 10 frames before, 220 have run. At 60 frames a second the 3.5 s scream takes 210,
    // so the state has ended with a few frames to spare. "Speed" was raised during the scream, so
    // Run can follow at once.
    engine.RunFrames(210);  // the scream lasts 3.5 s
    EXPECT_TRUE(animator.IsInState("Run"));

    animator.SetBool("Glare", true);
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Stunned"));
    // "Target Detected" has stayed true all along, so a way back through the calm states would set
    // off the scream again.
    animator.SetBool("Glare", false);
    engine.RunFrames(2);
    EXPECT_TRUE(animator.IsInState("Run")) << "back to the chase without a second scream";

    // Every link from here to Kill gets a single step, so each transition has to fire on the frame
    // after its parameter is set.
    animator.SetTrigger("Prepare Choke");
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Lunge"));
    animator.SetBool("Choke", true);
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Choke"));
    animator.SetTrigger("Killing");
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Kill"));
    // Both flags are dropped while Kill still plays, so that nothing draws her back into the choke
    // or the chase once it ends.
    animator.SetBool("Choke", false);
    animator.SetBool("Target Detected", false);
    engine.RunFrames(70);
    EXPECT_TRUE(animator.IsInState("Idle") || animator.IsInState("Walk")) << animator.currentStateName();

    animator.SetTrigger("Prepare Choke");
    engine.Step();
    animator.SetTrigger("Failed Choke");
    // Set together with the failure trigger, so the one step below must lead from the lunge
    // straight to Run, without a scream for the newly detected target.
    animator.SetBool("Target Detected", true);
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Run")) << "a missed lunge runs on";
}

// Their sounds sit together: none clips, none is too quiet to carry down a corridor or so loud it
// drowns the rest. With NIGHTWARD_SOUND_OUT naming a folder each is also written there as a WAV file,
// with its peak and loudness printed, to listen to.
TEST_F(EnemyFiguresTest, TheirSoundsNeitherClipNorVanish) {
    // Null when the variable is not set; the checks then run alone and nothing is written or
    // printed.
    const char* out = std::getenv("NIGHTWARD_SOUND_OUT");
    for (const char* name :
         {"enemies-step-bare", "enemies-step-bare-b", "enemies-step-heel", "enemies-step-heel-b",
          "enemies-step-shoe-left", "enemies-step-shoe-right", "enemies-drip-stand-drag",
          "enemies-drip-stand-drag-b", "enemies-nurse-laugh", "enemies-nurse-scream",
          "enemies-nurse-teleport", "enemies-doctor-force-door", "enemies-cadaver-groan"}) {
        SCOPED_TRACE(name);
        const AudioClipRef clip = audio.LoadClip(std::string("sounds/") + name + ".json");
        ASSERT_TRUE(clip);
        float peak = 0;
        // Summed in double, since adding many tiny squares to a growing float would lose the small
        // ones.
        double energy = 0;
        for (float s : clip->samples()) {
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        // A clip without samples would give 0 / 0 here, but its peak then stays 0 and fails the
        // lower bound below.
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples().size()));
        // Full scale is 1.0, so 0.95 leaves a little room and 0.5 is about -6 dBFS. The loudness
        // limits of 0.02 and 0.4 are about -34 and -8 dBFS.
        EXPECT_LE(peak, 0.95f) << "headroom";
        EXPECT_GE(peak, 0.5f);
        EXPECT_GT(rms, 0.02);
        EXPECT_LT(rms, 0.4);
        // The checks above do not stop the test, so a sound that fails them is still written out
        // and can be heard.
        if (out) {
            clip->WriteWavFile(std::filesystem::path(out) / (std::string(name) + ".wav"), WavFormat::Pcm16);
            std::printf("%-28s %5.2f s  peak %.3f  rms %.3f (%.1f dBFS)\n", name, clip->length(), peak, rms,
                        20 * std::log10(rms));
        }
    }
}

}  // namespace
}  // namespace nw
