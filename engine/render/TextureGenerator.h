#pragma once
// Procedural textures for the hospital: glazed wall tiles, floor tiles, grimy plaster and stained
// ceilings, which tile seamlessly, and the blood the hurt player sees on the screen: a full-screen
// overlay and splatters, with alpha and clamped at their edges; and the shapes of on-screen controls
// (a disc, a ring, the icons of using and taking), white so an image's colour tints them. Each depends only
// on its options (the seed included), so each is made once and then kept (see TextureCache.h); every
// call returns a texture of the caller's own.
#include <cstdint>
#include <memory>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace nw {

NW_ENUM(GeneratedTexture, None, Tiles, FloorTiles, Grime, Stains, Noise, BloodOverlay, BloodSplatter1,
        BloodSplatter2, BloodSplatter3, Disc, Ring, InteractIcon, TakeIcon, PhoneGuideOpen, PhoneGuideBadge,
        PhoneGuideApps)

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

// Blood over the whole screen: thick at the edges, thinning towards a clear centre, with runs
// dripping down from the top edge.
struct BloodOverlayOptions {
    int size = 512;
    Color thinColor{0.55f, 0.04f, 0.03f, 1};  // where the blood is a film
    Color thickColor{0.22f, 0.01f, 0.01f, 1};
    float reach = 0.45f;  // share of the way from an edge to the centre the blood covers
    int runs = 5;
    float opacity = 0.92f;  // at its thickest
    std::uint32_t seed = 21;
};

// One splatter: a ragged blot with spikes and droplets flung around it, on a clear ground that
// stays clear to the border.
struct BloodSplatterOptions {
    int size = 256;
    Color color{0.40f, 0.02f, 0.02f, 1};
    float blotRadius = 0.2f;  // share of the side
    int spikes = 7;
    int droplets = 14;
    std::uint32_t seed = 31;
};

namespace texturegen {

std::shared_ptr<Texture> Tiles(const TileTextureOptions& options = {});
std::shared_ptr<Texture> Grime(const GrimeTextureOptions& options = {});
std::shared_ptr<Texture> Stains(const StainTextureOptions& options = {});
// Grey fractal noise, stored linearly (a data texture).
std::shared_ptr<Texture> Noise(int size = 256, int cellsAcross = 8, std::uint32_t seed = 4);
std::shared_ptr<Texture> BloodOverlay(const BloodOverlayOptions& options = {});
std::shared_ptr<Texture> BloodSplatter(const BloodSplatterOptions& options = {});
// A white disc filling the square, or a ring whose stroke is `stroke` of the radius, with smooth
// edges and a clear ground (clamped), for round buttons, a joystick's ring and badges.
std::shared_ptr<Texture> Disc(int size = 128);
std::shared_ptr<Texture> Ring(int size = 128, float stroke = 0.14f);
// What the aimed-at thing offers: a ring round a dot (use it), or an arrow down into a tray (take it).
std::shared_ptr<Texture> InteractIcon(int size = 128);
std::shared_ptr<Texture> TakeIcon(int size = 128);
// The phone guide's pictures, a phone's outline each: with an arrow up out of it (take it out), with a
// badge at its corner over a chat bubble (something new), with four app tiles (what it holds).
std::shared_ptr<Texture> PhoneGuideOpen(int size = 256);
std::shared_ptr<Texture> PhoneGuideBadge(int size = 256);
std::shared_ptr<Texture> PhoneGuideApps(int size = 256);
// A kind at its default options; none for GeneratedTexture::None.
std::shared_ptr<Texture> Generate(GeneratedTexture kind);

// Seamless fractal value noise in 0..1 at (u, v) in texture space (period 1), `cells` lattice cells
// along each side for the first octave.
float FractalNoise(float u, float v, int cells, int octaves, std::uint32_t seed);

}  // namespace texturegen

}  // namespace nw
