// Pictures of the four enemies' figures for docs/: each alone in the enemy lab's dark corridor, in the
// player's flashlight beam from a few steps away. Written only with NIGHTWARD_RENDER_OUT set to a folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='EnemyFigureShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "tests/render/LabShotsFixture.h"

namespace nw::test {
namespace {

constexpr const char* kEnemies[] = {"Patient", "Cadaver", "Nurse", "Doctor"};

class EnemyFigureShots : public LabShots {
protected:
    // The lab with only `enemy` left, holding still where it starts to sit for its picture, the
    // flashlight in hand and on.
    bool Open(const std::string& enemy) {
        if (!OpenLab("enemy-lab")) return false;
        for (const char* other : kEnemies)
            if (other != enemy) lab->Find(other)->SetActive(false);
        GameObject* sitter = lab->Find(enemy);
        if (auto* machine = sitter->GetComponent<game::EnemyStateMachine>()) machine->SetEnabled(false);
        if (auto* agent = sitter->GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
        auto* player = lab->player->GetComponent<game::PlayerController>();
        player->playerInventoryController->SetInventory(game::ItemType::Flashlight,
                                                        game::ItemCategoryType::Common);
        lab->Press("q");
        return true;
    }
    // From `distance` metres down the corridor, the beam on the figure's chest.
    void Shot(const std::string& enemy, float distance, const std::string& file) {
        const Vector3 at = lab->Find(enemy)->transform().position();
        lab->WalkTo(at.x - distance, 1.5f);
        lab->AimAt({at.x, 1.15f, at.z});
        lab->Wait(0.6);
        const Image image = RenderService::Of(lab->engine).CaptureScreen();
        WritePng(image, (std::filesystem::path(std::getenv("NIGHTWARD_RENDER_OUT")) / file).string());
    }
};

TEST_F(EnemyFigureShots, EachFigureInTheBeam) {
    const struct {
        const char* enemy;
        const char* file;
    } shots[] = {{"Patient", "enemy-patient.png"},
                 {"Cadaver", "enemy-cadaver.png"},
                 {"Nurse", "enemy-nurse.png"},
                 {"Doctor", "enemy-doctor.png"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.enemy);
        if (!Open(shot.enemy)) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
        Shot(shot.enemy, 3.2f, shot.file);
        lab.reset();
    }
}

}  // namespace
}  // namespace nw::test
