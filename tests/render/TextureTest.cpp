// Generated textures and images: repeatable, seamless, written as PNG files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "engine/render/TextureGenerator.h"

namespace nw {
namespace {

// Mean absolute difference of two columns (or rows) of an image, per channel.
float ColumnDifference(const Image& image, int a, int b) {
    float sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const Rgba8 p = image.At(a, y), q = image.At(b, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    // Three colour channels per row, so the result is in 0..255 levels whatever the height. The
    // image must have at least one row, or this divides by zero.
    return sum / (3.0f * static_cast<float>(image.height()));
}

TEST(TextureGeneratorTest, EachKindIsRepeatableSeamlessAndNotFlat) {
    for (GeneratedTexture kind : EnumValues<GeneratedTexture>()) {
        if (kind == GeneratedTexture::None) {
            EXPECT_EQ(texturegen::Generate(kind), nullptr);
            continue;
        }
        SCOPED_TRACE(std::string(EnumName(kind)));
        const auto a = texturegen::Generate(kind);
        const auto b = texturegen::Generate(kind);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->image().pixels(), b->image().pixels()) << "the same options give the same pixels";
        const Image& image = a->image();
        const int n = image.width();
        EXPECT_GT(image.MeanBrightness(), 10);
        // The seam check below makes sense just for textures that tile, where the last column
        // meets the first again.
        if (a->wrapMode != TextureWrap::Repeat) continue;  // blood: its own test
        // Across the wrap the pattern changes no more than between neighbouring columns inside it.
        const float inside =
            (ColumnDifference(image, n / 2, n / 2 + 1) + ColumnDifference(image, n / 3, n / 3 + 1)) / 2;
        // The allowed step scales with the pattern's own contrast: if neighbouring columns inside
        // differ by 2 levels, the seam may differ by less than 10. The added 4 leaves room for
        // smooth patterns, where the inside difference is close to 0.
        EXPECT_LT(ColumnDifference(image, n - 1, 0), inside * 3 + 4);
        float spread = 0;
        // Strides of 7 and 13, wrapped at n, scatter 64 samples over the image: with n = 128, i =
        // 20 reads (12, 4). A flat image sums to 0.
        for (int i = 0; i < 64; ++i) spread += std::abs(image.At(i * 7 % n, i * 13 % n).g - image.At(0, 0).g);
        EXPECT_GT(spread, 64) << "a pattern, not a flat colour";
    }
}

TEST(TextureGeneratorTest, OptionsShapeTheTiles) {
    TileTextureOptions options;
    options.size = 128;
    const auto plain = texturegen::Tiles(options);
    EXPECT_EQ(plain->width(), 128);
    options.seed = 99;
    EXPECT_NE(texturegen::Tiles(options)->image().pixels(), plain->image().pixels());
    // Grout is darker than the middle of a tile.
    options.seed = 1;
    // 128 pixels over 4 tiles gives 32 pixels a tile, so row 0 lies on the grout and row 16 runs
    // through the middle of the first tiles. Grime and stains are switched off so that they cannot
    // blur the difference.
    options.tilesAcross = 4;
    options.grime = 0;
    options.stains = 0;
    const auto texture = texturegen::Tiles(options);
    const Image& tiles = texture->image();
    EXPECT_LT(tiles.MeanBrightness(0, 0, 128, 1), tiles.MeanBrightness(0, 16, 128, 1) - 40);
}

TEST(ImageTest, PngFilesAreWrittenAndFailuresExplained) {
    Image image(4, 2, {10, 20, 30, 255});
    image.Set(3, 1, {255, 0, 0, 255});
    EXPECT_EQ(image.At(3, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.At(99, -4), image.At(3, 0)) << "clamped to the edge";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "nightward-image-test.png";
    std::string error;
    ASSERT_TRUE(WritePng(image, path.string(), &error)) << error;
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, so the
    // comparison skips the first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);

    EXPECT_FALSE(WritePng(image, "/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
    EXPECT_FALSE(WritePng(Image(), path.string(), &error));
    Image flipped = image;
    flipped.FlipVertically();
    // With two rows, the red pixel set at row 1 moves to row 0.
    EXPECT_EQ(flipped.At(3, 0), (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace nw
