// The graphics level: clamped to the levels there are, and held by a developer's pin against the
// game's own requests for the run.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"

namespace nw {
namespace {

TEST(QualityLevel, RequestsAreClampedAndAPinnedLevelHoldsForTheRun) {
    Engine engine;
    RenderService& render = engine.AddService<RenderService>(engine);
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    render.PinQualityLevel(2);
    QualitySettings::SetQualityLevel(1);  // the stored setting, applied by the game
    EXPECT_EQ(render.qualityLevel(), 2);
}

}  // namespace
}  // namespace nw
