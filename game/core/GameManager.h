#pragma once
// Applies the stored settings: the language, the graphics level with its bloom, and the volumes. Runs
// on its first frame, after every manager of its scene has been created, and again when the settings
// screen closes.
#include "engine/core/Ref.h"
#include "engine/render/PostProcessVolume.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"

namespace nw::game {

class GameManager : public SingletonWithDontDestroyOnLoad<GameManager> {
public:
    static constexpr int kTargetFrameRate = 60;

    // The post-processing whose bloom the graphics setting switches. The manager outlives scenes and
    // each scene has a volume of its own, so when none is configured (or the one configured went with
    // its scene) the current scene's volume is taken, and every newly loaded scene gets the setting.
    Ref<PostProcessVolume> volumeProfile;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetSettings();

private:
    // Switches the bloom of the scene's volume by the stored graphics level.
    void ApplyBloom(int qualityIndex);

    int appliedScene_ = -1;
};

}  // namespace nw::game
