// The round shapes of on-screen controls: a disc and a ring, white, solid where they are drawn and
// clear around them, with edges that fade over a pixel or two.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/TextureGenerator.h"

namespace nw {
namespace {

// Share of the pixels with alpha above half, and the alpha at a point (shares of the side, from the
// middle outwards along the diagonal or the axis).
float SolidShare(const Image& image) {
    int solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) solid += image.At(x, y).a > 127 ? 1 : 0;
    return static_cast<float>(solid) / static_cast<float>(image.width() * image.height());
}

int AlphaAtRadius(const Image& image, float r) {
    const int n = image.width();
    return image.At(static_cast<int>((0.5f + r * 0.5f) * n - 0.5f), n / 2).a;
}

TEST(ShapeTextureTest, ADiscAndARingAreWhiteShapesOnAClearGround) {
    const auto disc = texturegen::Generate(GeneratedTexture::Disc);
    const auto ring = texturegen::Generate(GeneratedTexture::Ring);
    ASSERT_TRUE(disc && ring);
    for (const auto* texture : {disc.get(), ring.get()}) {
        SCOPED_TRACE(texture->name());
        const Image& image = texture->image();
        EXPECT_EQ(texture->wrapMode, TextureWrap::Clamp);
        EXPECT_EQ(image.At(0, 0).a, 0) << "clear corners";
        EXPECT_EQ(image.At(image.width() / 2, 0).a, 0) << "clear to the border";
        EXPECT_EQ(AlphaAtRadius(image, 0.93f), 255);
        const Rgba8 solid = image.At(image.width() / 2, static_cast<int>(image.height() * 0.03f));
        EXPECT_EQ(solid.r + solid.g + solid.b, 3 * 255) << "white, for an image's colour to tint";
    }
    // The rim fades out over a pixel and a half inside the square.
    const float rim = 1 - 3.0f / static_cast<float>(disc->width());
    EXPECT_EQ(AlphaAtRadius(disc->image(), 0), 255);
    EXPECT_NEAR(SolidShare(disc->image()), 3.14159f / 4 * rim * rim, 0.01f) << "round, filling the square";
    EXPECT_EQ(AlphaAtRadius(ring->image(), 0), 0) << "a ring is open in the middle";
    EXPECT_EQ(AlphaAtRadius(ring->image(), 0.7f), 0);
    EXPECT_NEAR(SolidShare(ring->image()), 3.14159f / 4 * (rim * rim - 0.86f * 0.86f), 0.01f);
    // Some pixels of the edge are part covered, so a scaled-up button has no jagged rim.
    int partial = 0;
    for (int x = 0; x < disc->width(); ++x) {
        const int a = disc->image().At(x, disc->height() / 2).a;
        partial += (a > 0 && a < 255) ? 1 : 0;
    }
    EXPECT_GE(partial, 2);
}

// Alpha at a point of the picture as it is seen: x and y from -0.5 to 0.5, y up.
int AlphaAt(const Image& image, float x, float y) {
    const int n = image.width();
    return image.At(static_cast<int>((x + 0.5f) * n), static_cast<int>((0.5f - y) * n)).a;
}

TEST(ShapeTextureTest, TheUseIconIsARingRoundADotAndTheTakeIconAnArrowDownIntoATray) {
    const auto use = texturegen::Generate(GeneratedTexture::InteractIcon);
    const auto take = texturegen::Generate(GeneratedTexture::TakeIcon);
    ASSERT_TRUE(use && take);
    const Image& u = use->image();
    EXPECT_EQ(AlphaAt(u, 0, 0), 255) << "the dot";
    EXPECT_EQ(AlphaAt(u, 0.25f, 0), 0) << "clear between dot and ring";
    EXPECT_EQ(AlphaAt(u, 0, 0.38f), 255) << "the ring";
    EXPECT_EQ(AlphaAt(u, -0.27f, -0.27f), 255) << "round all the way";
    EXPECT_EQ(AlphaAt(u, 0.48f, 0.48f), 0);

    const Image& t = take->image();
    EXPECT_EQ(AlphaAt(t, 0, 0.3f), 255) << "the shaft, up top";
    EXPECT_EQ(AlphaAt(t, 0, -0.1f), 255) << "the head, pointing down";
    EXPECT_EQ(AlphaAt(t, 0.18f, -0.1f), 0) << "the head narrows to its tip";
    EXPECT_EQ(AlphaAt(t, 0, -0.22f), 0) << "a gap between tip and tray";
    EXPECT_EQ(AlphaAt(t, 0, -0.33f), 255) << "the tray's floor";
    EXPECT_EQ(AlphaAt(t, -0.31f, -0.15f), 255) << "and its sides";
    EXPECT_EQ(AlphaAt(t, -0.31f, 0.3f), 0) << "open above";
    for (const auto* texture : {use.get(), take.get()}) EXPECT_EQ(texture->image().At(0, 0).a, 0);
}

TEST(ShapeTextureTest, ThePhoneGuidesPicturesAreAPhoneOutlineWithAnArrowABadgeOrFourTiles) {
    const auto open = texturegen::Generate(GeneratedTexture::PhoneGuideOpen);
    const auto badge = texturegen::Generate(GeneratedTexture::PhoneGuideBadge);
    const auto apps = texturegen::Generate(GeneratedTexture::PhoneGuideApps);
    ASSERT_TRUE(open && badge && apps);
    for (const auto* texture : {badge.get(), apps.get()}) {
        const Image& i = texture->image();
        EXPECT_EQ(AlphaAt(i, -0.2f, 0), 255) << "the frame's left side";
        EXPECT_EQ(AlphaAt(i, 0, -0.29f), 255) << "the home dot";
        EXPECT_EQ(AlphaAt(i, 0, -0.2f), 0) << "an empty screen's foot";
        EXPECT_EQ(AlphaAt(i, 0.45f, -0.45f), 0) << "clear round it";
    }
    EXPECT_EQ(AlphaAt(open->image(), 0.33f, 0.15f), 255) << "the arrow's head";
    EXPECT_EQ(AlphaAt(open->image(), 0.33f, -0.3f), 0) << "nothing under the arrow";
    EXPECT_EQ(AlphaAt(badge->image(), 0.2f, 0.37f), 255) << "the badge";
    EXPECT_EQ(AlphaAt(badge->image(), 0.2f - 0.11f, 0.37f), 0) << "a gap round the badge";
    EXPECT_EQ(AlphaAt(badge->image(), 0, 0.06f), 255) << "the chat bubble";
    EXPECT_EQ(AlphaAt(apps->image(), 0.065f, 0.13f), 255) << "a tile";
    EXPECT_EQ(AlphaAt(apps->image(), 0, 0.06f), 0) << "between the tiles";
}

}  // namespace
}  // namespace nw
