// Pictures of the four enemies' figures for docs/: each alone in the enemy lab's dark corridor, in the
// player's flashlight beam from a few steps away. Written only with NIGHTWARD_RENDER_OUT set to a folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='EnemyFigureShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "tests/render/RenderFixture.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

constexpr const char* kMannequins[] = {"PatientMannequin", "CadaverMannequin", "NurseMannequin",
                                       "DoctorMannequin"};

class EnemyFigureShots : public GlRenderTestOf<1280, 720> {
protected:
    // The lab with only `mannequin` left standing, the flashlight in hand and on.
    bool Open(const std::string& mannequin) {
        if (IsSkipped() || !std::getenv("NIGHTWARD_RENDER_OUT")) return false;
        engine.reset();  // the lab brings its own
        PlayerLab::Options options = PlayerLab::Options::Scene("enemy-lab");
        options.attach = [](Engine& e) { window_->AttachEngine(e); };
        lab = std::make_unique<PlayerLab>(options);
        RenderService::Of(lab->engine).SetQualityLevel(2);
        if (!lab->loaded) return false;
        for (const char* other : kMannequins)
            if (other != mannequin) lab->Find(other)->SetActive(false);
        auto* player = lab->player->GetComponent<game::PlayerController>();
        player->playerInventoryController->SetInventory(game::ItemType::Flashlight,
                                                        game::ItemCategoryType::Common);
        lab->Press("q");
        return true;
    }
    void TearDown() override {
        lab.reset();
        GlRenderTestOf::TearDown();
    }
    // From `distance` metres down the corridor, the beam on the figure's chest.
    void Shot(const std::string& mannequin, float distance, const std::string& file) {
        const Vector3 at = lab->Find(mannequin)->transform().position();
        lab->WalkTo(at.x - distance, 1.5f);
        lab->AimAt({at.x, 1.15f, at.z});
        lab->Wait(0.6);
        const Image image = RenderService::Of(lab->engine).CaptureScreen();
        WritePng(image, (std::filesystem::path(std::getenv("NIGHTWARD_RENDER_OUT")) / file).string());
    }

    std::unique_ptr<PlayerLab> lab;
};

TEST_F(EnemyFigureShots, EachFigureInTheBeam) {
    const struct {
        const char* mannequin;
        const char* file;
    } shots[] = {{"PatientMannequin", "enemy-patient.png"},
                 {"CadaverMannequin", "enemy-cadaver.png"},
                 {"NurseMannequin", "enemy-nurse.png"},
                 {"DoctorMannequin", "enemy-doctor.png"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.mannequin);
        if (!Open(shot.mannequin)) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
        Shot(shot.mannequin, 3.2f, shot.file);
        lab.reset();
    }
}

}  // namespace
}  // namespace nw::test
