#include "engine/render/QualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"

namespace nw {

std::vector<QualityLevel> DefaultQualityLevels() {
    // Software GL pays for every pixel: Low and Med draw fewer and let the copy to the window scale
    // them up; High draws every pixel with soft shadows and multisampling.
    return {
        {"Low", 0.4f, false, 512, false, false, 1},
        {"Med", 0.4f, true, 512, false, true, 1},
        {"High", 1.0f, true, 2048, true, true, 4},
    };
}

int QualitySettings::GetQualityLevel() {
    Engine* engine = Engine::Current();
    return engine ? RenderService::Of(*engine).qualityLevel() : 0;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    if (Engine* engine = Engine::Current()) RenderService::Of(*engine).SetQualityLevel(index);
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    Engine* engine = Engine::Current();
    const auto levels = engine ? RenderService::Of(*engine).qualityLevels() : DefaultQualityLevels();
    for (const auto& level : levels) out.push_back(level.name);
    return out;
}

}  // namespace nw
