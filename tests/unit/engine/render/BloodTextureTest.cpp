// The blood the hurt player sees: a full-screen overlay clear in the middle, and splatters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextureGenerator.h"

namespace nw {
namespace {

// Sums while Measure walks the pixels, averages once it has divided by their number. Red and green
// are averaged over clear pixels as well, without weighting by alpha.
struct Coverage {
    float share = 0;  // of the pixels with alpha above half
    float alpha = 0;  // mean, 0..255
    float red = 0, green = 0;
};

// Over the rectangle of shares [x0, x1) × [y0, y1) of the image (y from the top).
Coverage Measure(const Image& image, float x0, float y0, float x1, float y1) {
    Coverage c;
    int count = 0;
    // The casts cut fractions off and the end is exclusive: on an image 256 pixels high, 0 to 0.04
    // covers rows 0 to 9. Rectangles that share an edge therefore neither overlap nor leave a gap.
    for (int y = static_cast<int>(y0 * image.height()); y < static_cast<int>(y1 * image.height()); ++y)
        for (int x = static_cast<int>(x0 * image.width()); x < static_cast<int>(x1 * image.width()); ++x) {
            const Rgba8 p = image.At(x, y);
            c.share += p.a > 127 ? 1.0f : 0.0f;
            c.alpha += p.a;
            c.red += p.r;
            c.green += p.g;
            ++count;
        }
    // A rectangle thinner than a pixel may contain none; returning the zeros avoids dividing by
    // zero.
    if (count == 0) return c;
    const auto k = static_cast<float>(count);
    c.share /= k;
    c.alpha /= k;
    c.red /= k;
    c.green /= k;
    return c;
}

// Separate patches of pixels with alpha above half (four-connected).
int Patches(const Image& image) {
    const int w = image.width(), h = image.height();
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<int> stack;
    int patches = 0;
    for (int start = 0; start < w * h; ++start) {
        // A solid pixel not yet seen belongs to no earlier patch, because the fill below marks
        // everything connected to its start before the scan moves on.
        if (seen[static_cast<std::size_t>(start)] || image.At(start % w, start / w).a <= 127) continue;
        ++patches;
        stack.push_back(start);
        // Marked when pushed rather than when popped, so a pixel with several solid neighbours
        // enters the stack once.
        seen[static_cast<std::size_t>(start)] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            // Diagonal neighbours are left out, so two blots touching at a corner count as two.
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
                // Must come before the index is computed: one step right of the last column, x = w
                // in row 0, would give index w, the first pixel of row 1, and join patches across
                // opposite edges.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int j = ny * w + nx;
                if (seen[static_cast<std::size_t>(j)] || image.At(nx, ny).a <= 127) continue;
                seen[static_cast<std::size_t>(j)] = 1;
                stack.push_back(j);
            }
        }
    }
    return patches;
}

TEST(BloodTextureTest, TheOverlayIsClearInTheMiddleAndDarkRedAtTheEdgesWithRunsFromTheTop) {
    const auto texture = texturegen::Generate(GeneratedTexture::BloodOverlay);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->wrapMode, TextureWrap::Clamp) << "stretched over the screen, not tiled";
    const Image& image = texture->image();

    // Alpha is never negative, so a mean of exactly 0 means that each pixel in this middle region
    // is fully clear.
    EXPECT_EQ(Measure(image, 0.3f, 0.3f, 0.7f, 0.7f).alpha, 0) << "the middle of the view is clear";
    for (const auto& [name, edge] : {std::pair{"top", Measure(image, 0, 0, 1, 0.04f)},
                                     {"bottom", Measure(image, 0, 0.96f, 1, 1)},
                                     {"left", Measure(image, 0, 0, 0.04f, 1)},
                                     {"right", Measure(image, 0.96f, 0, 1, 1)}}) {
        SCOPED_TRACE(name);
        EXPECT_GT(edge.share, 0.9f);
        EXPECT_GT(edge.alpha, 170);
        EXPECT_GT(edge.red, 3 * edge.green) << "red";
        EXPECT_LT(edge.red, 200) << "dark";
    }
    // Below where the top's blood ends, some columns carry a run and most do not.
    const Coverage band = Measure(image, 0.2f, 0.24f, 0.8f, 0.26f);
    // The band lies about a quarter of the way down and leaves out a fifth of the width on each
    // side, so the blood along the side edges is not taken for runs. Between 0.5% and 20% of it
    // must be solid.
    EXPECT_GT(band.share, 0.005f);
    EXPECT_LT(band.share, 0.2f);
    EXPECT_LT(Measure(image, 0.2f, 0.74f, 0.8f, 0.76f).share, band.share)
        << "nothing runs up from the bottom";

    // The default options must give the same pixels as generating by kind, while another seed must
    // change them.
    EXPECT_EQ(texturegen::BloodOverlay()->image().pixels(), image.pixels()) << "repeatable";
    BloodOverlayOptions other;
    other.seed = 99;
    EXPECT_NE(texturegen::BloodOverlay(other)->image().pixels(), image.pixels());
}

TEST(BloodTextureTest, SplattersAreBlotsWithDropletsOnAClearGround) {
    // Holds the pixels of the variants already made, so each new one is compared with all before
    // it.
    std::vector<std::vector<std::uint8_t>> seen;
    for (GeneratedTexture kind : {GeneratedTexture::BloodSplatter1, GeneratedTexture::BloodSplatter2,
                                  GeneratedTexture::BloodSplatter3}) {
        SCOPED_TRACE(std::string(EnumName(kind)));
        const auto texture = texturegen::Generate(kind);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->wrapMode, TextureWrap::Clamp);
        const Image& image = texture->image();
        const Coverage all = Measure(image, 0, 0, 1, 1);
        EXPECT_GT(all.share, 0.05f);
        EXPECT_LT(all.share, 0.4f);
        // The middle tenth must be solid nearly throughout, which a loose cluster of droplets
        // would not achieve.
        EXPECT_GT(Measure(image, 0.45f, 0.45f, 0.55f, 0.55f).share, 0.99f) << "a solid blot in the middle";
        // One patch is the blot itself, so at least three separate droplets are required.
        EXPECT_GE(Patches(image), 4) << "droplets apart from the blot";
        // None of the four means can be negative, so their sum is 0 just when all four border
        // strips are fully clear.
        const float border = Measure(image, 0, 0, 1, 0.02f).alpha + Measure(image, 0, 0.98f, 1, 1).alpha +
                             Measure(image, 0, 0, 0.02f, 1).alpha + Measure(image, 0.98f, 0, 1, 1).alpha;
        EXPECT_EQ(border, 0) << "clear to the border, so clamped sampling draws no streaks";
        EXPECT_EQ(texturegen::Generate(kind)->image().pixels(), image.pixels()) << "repeatable";
        for (const auto& earlier : seen) EXPECT_NE(earlier, image.pixels()) << "variants differ";
        seen.push_back(image.pixels());
    }
}

}  // namespace
}  // namespace nw
