#pragma once
// Graphics quality levels: 0 Low, 1 Med, 2 High. Each sets the render scale, the flashlight's
// shadow map, whether bloom may show and multisampling. Switching takes effect from the next frame.
//
//   QualitySettings::SetQualityLevel(0);   // on the current engine's renderer
#include <string>
#include <vector>

namespace nw {

struct QualityLevel {
    std::string name;
    float renderScale = 1;  // share of the window's pixels the scene is drawn at
    bool shadows = true;
    int shadowResolution = 1024;
    bool softShadows = false;
    bool bloom = true;  // bloom shows only where the level allows it and the profile has it on
    int msaa = 1;       // samples per pixel
};

// Low, Med, High.
std::vector<QualityLevel> DefaultQualityLevels();

class QualitySettings {
public:
    static int GetQualityLevel();
    // Out-of-range levels are clamped.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
};

}  // namespace nw
