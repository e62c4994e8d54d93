#pragma once
// A level designer's switch: with `startEnemy` set, the scene's enemies start on its first frame
// whatever the story step.
#include "game/core/Singleton.h"

namespace nw::game {

class DebuggingModeManager : public Singleton<DebuggingModeManager> {
public:
    bool startEnemy = false;

    void Start() override;
};

}  // namespace nw::game
