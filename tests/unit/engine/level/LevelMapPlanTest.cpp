#include "engine/level/LevelMapPlan.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "tests/unit/engine/level/LevelTestSupport.h"

namespace nw {
namespace {

// Two rooms give an edge and a floor each, the doorway between them one more (the window none), all
// flat, unlit and on the map's layer, where only a map camera looks.
TEST(LevelMapPlanTest, EachRoomAndDoorwayGetsAFlatPlateOnTheMapLayer) {
    leveltest::LevelFixture fixture("level-map-plan");
    LevelBuilder& level = fixture.Build(leveltest::TwoRoomPlan(true, true));
    auto& map = level.gameObject().AddComponent<LevelMapPlan>();
    fixture.engine().Step();
    EXPECT_EQ(map.plates(), 5);
    Transform* plan = level.transform().Find("Map Plan");
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->children().size(), 5u);
    for (Transform* plate : plan->children()) {
        EXPECT_EQ(plate->gameObject().layer(), LayerMask::kMinimap);
        EXPECT_LT(plate->localScale().y, 0.05f);
        EXPECT_EQ(plate->gameObject().GetComponent<MeshRenderer>()->shader(), "UI");
    }
    const Transform* corridorEdge = plan->children()[0];
    EXPECT_NEAR(corridorEdge->localPosition().z, 6, 1e-4f);
    EXPECT_NEAR(corridorEdge->localScale().x, 3 + map.edgeWidth, 1e-4f);
    const Transform* doorway = plan->children()[4];
    EXPECT_NEAR(doorway->localPosition().x, 1.5f, 0.01f);
    EXPECT_NEAR(doorway->localPosition().z, 5, 0.01f);
    EXPECT_NEAR(doorway->localScale().z, 1.2f, 0.01f) << "as wide as the doorway";
}

}  // namespace
}  // namespace nw
