#pragma once
// Stand-in until the blood splatters land: counts the splatters asked for.
#include "game/core/Singleton.h"

namespace nw::game {

class SplatterBloodUIManager : public Singleton<SplatterBloodUIManager> {
public:
    void AddSplatter() { ++standInSplatters; }

    int standInSplatters = 0;
};

}  // namespace nw::game
