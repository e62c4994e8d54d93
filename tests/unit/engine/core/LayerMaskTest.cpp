#include "engine/core/LayerMask.h"

#include <gtest/gtest.h>

namespace nw {
namespace {

TEST(LayerMask, NamesLayersAndBuildsMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Environment"), LayerMask::kEnvironment);
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::kIgnoreRaycast), "Ignore Raycast");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");

    ASSERT_TRUE(LayerMask::SetLayerName(30, "TestLayer30"));
    EXPECT_EQ(LayerMask::NameToLayer("TestLayer30"), 30);
    EXPECT_EQ(LayerMask::GetMask({"Default", "TestLayer30", "Nowhere"}),
              static_cast<std::int32_t>(1u | (1u << 30)));

    EXPECT_FALSE(LayerMask::SetLayerName(31, "TestLayer30")) << "two layers never share a name";
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_FALSE(LayerMask::SetLayerName(29, ""));
}

}  // namespace
}  // namespace nw
