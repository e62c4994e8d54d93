/*
 * Checks two transform utilities: clearing a parent of its children, and asking whether a layer
 * mask contains a layer index. The first needs an engine and a Step for the removal to take
 * effect, while the second is plain bit arithmetic run from a table.
 */
#include "game/core/TransformHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"

namespace nw::game {
namespace {

TEST(TransformHelperTest, DestroyChildsRemovesEveryChildSubtreeButNotTheParent) {
    Engine engine;
    GameObject& parent = engine.CreateGameObject("Shelf");
    GameObject& first = engine.CreateGameObject("Bottle", &parent.transform());
    Ref<GameObject> grandchild = engine.CreateGameObject("Cap", &first.transform());
    // An inactive child must be removed like an active one.
    engine.CreateGameObject("Box", &parent.transform()).SetActive(false);
    TransformHelper::DestroyChilds(parent.transform());
    engine.Step();
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_TRUE(grandchild == nullptr);
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(TransformHelperTest, LayerIndexIsTakenModulo32) {
    struct Case {
        std::int32_t mask;
        int index;
        bool set;
    };
    // Only bit 31 is set here, which makes the mask negative.
    const std::int32_t signBit = std::numeric_limits<std::int32_t>::min();
    // The low five bits of the index pick the mask bit: 35 and 67 both mean 3, -29 + 32 is 3 as
    // well, and -1 means 31.
    const std::vector<Case> cases = {
        {1 << 3, 3, true},   {1 << 3, 35, true},   {1 << 3, 4, false},  {1 << 3, 67, true},  {1, 0, true},
        {1, 32, true},       {signBit, 31, true},  {signBit, 63, true}, {signBit, -1, true}, {1, -32, true},
        {1 << 3, -29, true}, {signBit, 30, false}, {-1, 17, true},      {0, 17, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransformHelper::CompareLayermaskWithLayerIndex(c.mask, c.index), c.set)
            << "mask " << c.mask << " index " << c.index;
}

}  // namespace
}  // namespace nw::game
