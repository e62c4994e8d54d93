#pragma once
// The per-scene manager of a gameplay scene: it brings the scene from load to its first playable frame.
// At creation it collects the story-locked doors and asks for an interstitial advertisement; on its
// first frame (after the run's DataManager has spawned the player) it starts the ambient music, hands
// the scene's story records and doors to the DataManager, puts the player under `mainScene`,
// activates every saved step in order and starts the saved one with the player at its point.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"
#include "game/shared/SceneEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class InteractLockableDoorUsingFlagController;

class GameplayManager : public Singleton<GameplayManager> {
public:
    // After the run's DataManager, whose first frame spawns the player this one re-parents.
    static constexpr int kExecutionOrder = -700;

    // The enemies StartEnemy spawns, in this order.
    std::vector<TemplateRef> enemys;
    // The camera that draws the phone's map.
    Ref<GameObject> cameraMapsObject;
    // Under which the player, spawned enemies and cutscene objects are placed.
    Ref<Transform> mainScene;
    GameplaySceneEnum currentGameplayScene = GameplaySceneEnum::Floor1;
    // The saved story steps, filled when the scene starts.
    std::vector<MemoFlag> currentMemoFlags;

    const std::vector<Ref<InteractLockableDoorUsingFlagController>>&
    interactLockableDoorUsingFlagControllers() const {
        return interactLockableDoorUsingFlagControllers_;
    }

    void Awake() override;
    void Start() override;

    void MainAmbientScene();
    // Removes the enemies, then spawns one copy of each template near the player.
    void StartEnemy();
    void DestroyEnemy();
    StringId GetStringIdCurrentGameplay() const;

    // How many times the enemies were started and removed.
    int enemyStarts() const { return enemyStarts_; }
    int enemyDestroys() const { return enemyDestroys_; }

private:
    std::vector<Ref<InteractLockableDoorUsingFlagController>> interactLockableDoorUsingFlagControllers_;
    int enemyStarts_ = 0;
    int enemyDestroys_ = 0;
};

}  // namespace nw::game
