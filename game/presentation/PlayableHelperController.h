#pragma once
// A quick cut to black for timelines: every time this component is enabled (a timeline's activation
// track switching its object on) it shows the 0.38 s black cover, as SetNonFadedQuickly does.
#include "engine/core/Component.h"

namespace nw::game {

class PlayableHelperController : public nw::Component {
public:
    void SetNonFadedQuickly();

    void OnEnable() override;
};

}  // namespace nw::game
