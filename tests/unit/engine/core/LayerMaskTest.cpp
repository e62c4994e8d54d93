/*
 * Checks the lookup between layer names and numbers in both directions, and the bit masks built
 * from names. The first test pins the whole table, and the second covers what is not in it: -1 for
 * a name, an empty string for a number, no bit in a mask.
 */
#include "engine/core/LayerMask.h"

#include <gtest/gtest.h>

namespace nw {
namespace {

TEST(LayerMask, EveryNamedLayerRoundTripsThroughTheTable) {
    struct Case {
        const char* name;
        int layer;
    };
    // The layers content and code name; Environment stays where level geometry has always been.
    const Case cases[] = {
        {"Default", 0},
        {"TransparentFX", 1},
        {"Ignore Raycast", 2},
        {"Water", 4},
        {"UI", 5},
        {"Environment", 8},
        {"Player", 9},
        {"Item", 10},
        {"Interactable", 11},
        {"Enemy", 12},
        {"Door", 13},
        {"Hideable", 14},
        {"Trigger", 15},
        {"Ragdoll", 16},
        {"Minimap", 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // Counting every named layer catches an addition that the cases above lack; a new layer needs
    // a row there.
    int named = 0;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        if (!LayerMask::LayerToName(layer).empty()) ++named;
    EXPECT_EQ(named, static_cast<int>(std::size(cases))) << "no layer is named outside the table";
}

TEST(LayerMask, UnknownNamesAndLayersGiveNothing) {
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "an unnamed layer is not found by the empty name";
    EXPECT_EQ(LayerMask::NameToLayer("player"), -1) << "names are case-sensitive";
    // 3 is a gap in the table between 2 and 4.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // Default sets bit 0 and Enemy bit 12, giving 1 + 4096 = 4097; the unknown and the empty name
    // add nothing.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Enemy", "Nowhere", ""}),
              static_cast<std::int32_t>(1u | (1u << 12)));
    static_assert(LayerMask::GetMask({"Ragdoll"}) == (1 << 16), "masks are known at compile time");
}

}  // namespace
}  // namespace nw
