#pragma once
// Starts the cutscenes tied to story steps: a cutscene of that type already placed in the scene is
// reused (when its record destroys it on completion), otherwise a copy of the record's template is
// spawned under the scene's mainScene.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/shared/StoryEnums.h"

namespace nw {
class Transform;
}

namespace nw::game {

class PlayerController;

struct PlayableDirectorData {
    IncludePlayerPlableDirectorType type = IncludePlayerPlableDirectorType::None;
    bool destroyOnComplete = true;
    // A cutscene object carrying an IncludePlayerPlayableDirectorController.
    TemplateRef playableDirector;
};

class IncludePlayerPlayableDirectorManager
    : public SingletonWithDontDestroyOnLoad<IncludePlayerPlayableDirectorManager> {
public:
    // Created with the run's other persistent managers, before the scene's own managers look for it.
    static constexpr int kExecutionOrder = -850;
    std::vector<PlayableDirectorData> playableDirectorDatas;
    // Every type, to the first record of that type or none.
    std::map<IncludePlayerPlableDirectorType, std::optional<PlayableDirectorData>>
        playableDirectorDictionarys;
    Ref<Transform> mainScene;

    void Awake() override;
    void Start() override;

    void Play(IncludePlayerPlableDirectorType type);
    void Play(IncludePlayerPlableDirectorType type, Ref<PlayerController> playerController);

private:
    Transform* CurrentMainScene();
};

}  // namespace nw::game
