#pragma once
// Procedural textures for the hospital: glazed wall tiles, floor tiles, grimy plaster and stained
// ceilings. Every pattern tiles seamlessly and depends only on its options (the seed included).
#include <cstdint>
#include <memory>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace nw {

NW_ENUM(GeneratedTexture, None, Tiles, FloorTiles, Grime, Stains, Noise)

struct TileTextureOptions {
    int size = 512;        // pixels along each side
    int tilesAcross = 8;   // tiles along each side
    bool checker = false;  // alternate tileColor and secondColor
    Color tileColor{0.74f, 0.78f, 0.72f, 1};
    Color secondColor{0.42f, 0.47f, 0.44f, 1};
    Color groutColor{0.22f, 0.22f, 0.19f, 1};
    float groutWidth = 0.05f;  // share of a tile
    float variation = 0.07f;   // tile-to-tile brightness spread
    float grime = 0.55f;       // 0 clean .. 1 filthy
    float stains = 0.45f;      // amount of brown water stains
    std::uint32_t seed = 1;
};

struct GrimeTextureOptions {
    int size = 512;
    Color baseColor{0.55f, 0.56f, 0.50f, 1};
    Color grimeColor{0.16f, 0.15f, 0.11f, 1};
    float grime = 0.6f;
    float streaks = 0.6f;  // vertical drips running down
    std::uint32_t seed = 2;
};

struct StainTextureOptions {
    int size = 512;
    Color baseColor{0.50f, 0.50f, 0.45f, 1};
    Color stainColor{0.30f, 0.17f, 0.08f, 1};
    int stainCount = 7;
    float amount = 0.7f;
    std::uint32_t seed = 3;
};

namespace texturegen {

std::shared_ptr<Texture> Tiles(const TileTextureOptions& options = {});
std::shared_ptr<Texture> Grime(const GrimeTextureOptions& options = {});
std::shared_ptr<Texture> Stains(const StainTextureOptions& options = {});
// Grey fractal noise, stored linearly (a data texture).
std::shared_ptr<Texture> Noise(int size = 256, int cellsAcross = 8, std::uint32_t seed = 4);
// A kind at its default options; none for GeneratedTexture::None.
std::shared_ptr<Texture> Generate(GeneratedTexture kind);

// Seamless fractal value noise in 0..1 at (u, v) in texture space (period 1), `cells` lattice cells
// along each side for the first octave.
float FractalNoise(float u, float v, int cells, int octaves, std::uint32_t seed);

}  // namespace texturegen

}  // namespace nw
