#pragma once
// Stand-in until the camera shake lands: counts the shakes asked for.
#include "game/core/Singleton.h"

namespace nw::game {

class CameraShakeManager : public Singleton<CameraShakeManager> {
public:
    void StartShake(float duration, float magnitude) {
        ++standInShakes;
        standInLastDuration = duration;
        standInLastMagnitude = magnitude;
    }

    int standInShakes = 0;
    float standInLastDuration = 0;
    float standInLastMagnitude = 0;
};

}  // namespace nw::game
