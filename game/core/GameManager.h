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

    // The post-processing whose bloom the graphics setting switches.
    Ref<PostProcessVolume> volumeProfile;

    void Awake() override;
    void Start() override;

    void SetSettings();
};

}  // namespace nw::game
