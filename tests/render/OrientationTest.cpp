// Where things land in the picture: +Z is in front of a default camera, +X on the right, +Y up.
#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"

namespace nw::test {
namespace {

using RenderOrientationTest = GlRenderTest;

// Places unlit boxes around a default camera and looks for each colour in the picture, so a
// swapped or mirrored axis shows as a colour on the wrong side. Being unlit, the boxes need no
// lamp to be recognised.
TEST_F(RenderOrientationTest, ForwardIsVisibleRightIsRightUpIsUp) {
    AddCamera();
    AddBox({0, 0, 5}, {0.6f, 0.6f, 0.6f}, {1, 1, 1, 1}, "Unlit");  // straight ahead
    AddBox({1.6f, 0, 5}, {0.6f, 0.6f, 0.6f}, {1, 0, 0, 1}, "Unlit");
    AddBox({-1.6f, 0, 5}, {0.6f, 0.6f, 0.6f}, {0, 1, 0, 1}, "Unlit");
    AddBox({0, 1.6f, 5}, {0.6f, 0.6f, 0.6f}, {0, 0, 1, 1}, "Unlit");
    AddBox({0, 0, -5}, {3, 3, 3}, {1, 1, 1, 1}, "Unlit");  // behind: never seen
    const Image image = Frame();

    const Rgba8 centre = image.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 200);
    EXPECT_GT(centre.b, 200);
    // Scans row by row from the top left and returns the first matching pixel, or (-1, -1) when
    // there is none. The ASSERTs must come before the side checks, because -1 would pass the
    // less-than ones.
    const auto find = [&](auto match) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (match(image.At(x, y))) return std::pair{x, y};
        return std::pair{-1, -1};
    };
    const auto red = find([](Rgba8 p) { return p.r > 180 && p.g < 60 && p.b < 60; });
    const auto green = find([](Rgba8 p) { return p.g > 180 && p.r < 60 && p.b < 60; });
    const auto blue = find([](Rgba8 p) { return p.b > 180 && p.r < 60 && p.g < 60; });
    ASSERT_GE(red.first, 0);
    ASSERT_GE(green.first, 0);
    ASSERT_GE(blue.first, 0);
    EXPECT_GT(red.first, kWidth / 2) << "+X belongs on the right";
    EXPECT_LT(green.first, kWidth / 2);
    EXPECT_LT(blue.second, kHeight / 2) << "+Y belongs at the top (image rows run downwards)";
    // Exactly one also means that none of the four boxes in front was culled.
    EXPECT_EQ(render->lastFrameStats().culled, 1) << "the box behind the camera is culled";
}

}  // namespace
}  // namespace nw::test
