#pragma once
// Stand-in until the post-processing manager lands: the depth-of-field requests, as the focal length
// they aim for.
#include "game/core/Singleton.h"

namespace nw::game {

class PostProcessingManager : public Singleton<PostProcessingManager> {
public:
    static constexpr float blurValueOfFocalLenghtDepthOfField = 300;
    float defaultFocalLenghtDepthOfField = 1;

    void SetDepthOfFieldIntensityToDefault() { standInFocalLength = defaultFocalLenghtDepthOfField; }
    void SetDepthOfFieldSmoothIntensityToDefault() { standInFocalLength = defaultFocalLenghtDepthOfField; }
    void SetDepthOfFieldSmoothIntensityToBlurred() { SetDepthOfFieldSmoothIntensityToBlurred(1); }
    void SetDepthOfFieldSmoothIntensityToBlurred(float /*duration*/) {
        standInFocalLength = blurValueOfFocalLenghtDepthOfField;
    }

    float standInFocalLength = 1;
};

}  // namespace nw::game
