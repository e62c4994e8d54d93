/*
 * Paints the game's textures pixel by pixel from seeded noise and distance shapes, so the same
 * options give the same picture. A public call such as Tiles writes its options into a Recipe and
 * asks the shared TextureCache, which runs the matching Make function only on a miss. The Make
 * functions size the picture, prepare lists such as blotches or runs, and let ForEachPixel work
 * out the rows on several threads. Generate maps an enumerator to a public call. A new option must
 * go into the recipe too, or differing options would share one cached picture.
 */
#include "engine/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/TextureCache.h"

namespace nw::texturegen {

namespace {

// Mixes two coordinates and a seed into 32 bits; unsigned overflow wraps by rule, so the result is
// well defined. Callers without a lattice pass an item number and a small fixed number as
// coordinates, one per property drawn.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// The low 24 bits as a fraction, which a float holds exactly, so the result runs from 0 up to but
// never reaching 1.
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000); }

// Eases 0..1 with a level start and end, which softens the lattice lines in the noise; t must
// already lie in 0..1.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise on a lattice that wraps every `period` cells.
float PeriodicNoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // The second remainder brings negative cells into range: with a period of 6, -1 becomes 5 and
    // 6 becomes 0, so the last cell blends into the first.
    const auto wrap = [period](int i) {
        return static_cast<std::uint32_t>(((i % period) + period) % period);
    };
    const std::uint32_t x0 = wrap(ix), x1 = wrap(ix + 1), y0 = wrap(iy), y1 = wrap(iy + 1);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Unit(Hash(x0, y0, seed)), b = Unit(Hash(x1, y0, seed));
    const float c = Unit(Hash(x0, y1, seed)), d = Unit(Hash(x1, y1, seed));
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

Rgba8 Pack(const Vector3& c) { return ToRgba8(Color{c.x, c.y, c.z, 1}); }

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Distance on a torus of size 1, so blotches near an edge wrap around.
float WrappedDistance(Vector2 a, Vector2 b) {
    Vector2 d = glm::abs(a - b);
    // Along each axis the way round the edge may be shorter: 0.05 and 0.95 are 0.9 apart directly
    // but 0.1 across the seam. Both points must lie in 0..1.
    d = glm::min(d, Vector2(1) - d);
    return glm::length(d);
}

struct Blotch {
    Vector2 centre;
    float radius;
    float strength;
};

// Each property hashes the blotch's index with a number of its own, so raising the count adds
// blotches without moving the earlier ones. A count of zero or less gives none.
std::vector<Blotch> Blotches(int count, float minRadius, float maxRadius, std::uint32_t seed) {
    std::vector<Blotch> out;
    for (int i = 0; i < count; ++i) {
        const auto u = static_cast<std::uint32_t>(i);
        out.push_back({{Unit(Hash(u, 1, seed)), Unit(Hash(u, 2, seed))},
                       minRadius + (maxRadius - minRadius) * Unit(Hash(u, 3, seed)),
                       0.5f + 0.5f * Unit(Hash(u, 4, seed))});
    }
    return out;
}

// 0..1 stain coverage at uv: noisy-edged blotches with a darker rim, as dried water leaves.
float StainAt(Vector2 uv, const std::vector<Blotch>& blotches, std::uint32_t seed) {
    float total = 0;
    const float wobble = FractalNoise(uv.x, uv.y, 6, 4, seed + 17) - 0.5f;
    for (const Blotch& b : blotches) {
        // d is 0 at the centre and 1 at the border; the noise shifts it by up to 0.45 either way,
        // which makes the outline ragged.
        const float d = WrappedDistance(uv, b.centre) / b.radius + wobble * 0.9f;
        if (d >= 1) continue;
        const float body = 1 - Smooth(Saturate(d));
        // Peaks at d = 0.85: there body and rim add up to about 0.58 of the strength, against 0.45
        // at the centre.
        const float rim = std::exp(-std::pow((d - 0.85f) * 9, 2.0f));
        total += b.strength * (0.45f * body + 0.55f * rim);
    }
    return Saturate(total);
}

// Runs pixel(x, y) for every pixel, rows shared out over a few threads (each pixel depends only
// on its coordinates, so the result is the same however the rows are split).
template <class Pixel>
void ForEachPixel(Image& image, Pixel pixel) {
    const int height = image.height();
    // hardware_concurrency may answer 0, which the clamp turns into 1.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    // pixel runs on several threads at once, so it may only read what it captures. No two threads
    // write the same row.
    const auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.width(); ++x) image.Set(x, y, pixel(x, y));
    };
    if (threads == 1 || height < 64) {
        rows(0, height);
        return;
    }
    std::vector<std::thread> workers;
    // Neighbouring blocks share a bound, so each row is done once: 100 rows over 8 threads give
    // 0-12, 12-25, 25-37 and so on, upper bound left out.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(rows, height * t / threads, height * (t + 1) / threads);
    for (auto& w : workers) w.join();
}

// Square, with the side held to 4..4096; the upper limit equals kMaxSide in TextureCache.cpp,
// above which a cached file would be refused.
std::shared_ptr<Texture> Make(int size, const char* name) {
    auto texture = std::make_shared<Texture>(std::clamp(size, 4, 4096), std::clamp(size, 4, 4096));
    texture->SetName(name);
    return texture;
}

}  // namespace

// Sums octaves of PeriodicNoise, each at half the strength and twice the cells of the one before,
// and divides by the total strength so the result stays in 0..1. Four octaves from 6 cells use
// periods 6, 12, 24 and 48 with strengths 0.5 to 0.0625, total 0.9375. Every period is a whole
// number of cells across the picture, so the noise tiles. No octaves gives 0.
float FractalNoise(float u, float v, int cells, int octaves, std::uint32_t seed) {
    cells = std::max(1, cells);
    float sum = 0, amplitude = 0.5f, norm = 0;
    int period = cells;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude *
               PeriodicNoise(u * period, v * period, period, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    return norm > 0 ? sum / norm : 0;
}

// Layers each pixel in order: tile colour, age, sheen, grout, grime, speckle, then stains on top.
// u and v run over the picture, tu and tv count tiles, and the fractions fx and fy place the pixel
// within its tile.
static std::shared_ptr<Texture> MakeTiles(const TileTextureOptions& o) {
    auto texture = Make(o.size, o.checker ? "FloorTiles" : "Tiles");
    Image& image = texture->mutableImage();
    const int n = image.width();
    const int across = std::max(1, o.tilesAcross);
    // A stains value of 0.5 asks for five blotches; they are laid out once here because every
    // pixel tests them all.
    const std::vector<Blotch> stains =
        Blotches(static_cast<int>(std::lround(o.stains * 10)), 0.06f, 0.22f, o.seed);
    ForEachPixel(image, [&](int x, int y) {
        const float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
        const float tu = u * across, tv = v * across;
        const int cx = static_cast<int>(tu), cy = static_cast<int>(tv);
        const float fx = tu - cx, fy = tv - cy;
        // Distance to the nearest grout line, in tile units.
        const float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
        // Full grout up to half the width from the line, then fading out: for a width of 0.035 it
        // is solid to 0.0175 and gone at 0.0385.
        const float grout = 1 - Smooth(Saturate((edge - o.groutWidth * 0.5f) / (o.groutWidth * 0.6f)));
        // Hashing the tile's cell gives all its pixels one shade; a variation of 0.1 scales it by
        // 0.9 to just under 1.1.
        const std::uint32_t tileHash =
            Hash(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy), o.seed);
        const bool second = o.checker && ((cx + cy) % 2 == 1);
        Vector3 tile = Rgb(second ? o.secondColor : o.tileColor);
        tile *= 1 + o.variation * (Unit(tileHash) * 2 - 1);
        // A few tiles are darker or yellowed with age.
        if (Unit(tileHash >> 3) < 0.08f) tile *= Vector3(0.92f, 0.88f, 0.74f);
        // Glaze sheen: a soft gradient across each tile.
        tile *= 0.96f + 0.06f * (1 - fy) * (0.6f + 0.4f * fx);
        // Grime gathers in the grout and at tile edges.
        const float dirt = FractalNoise(u, v, 8, 5, o.seed + 7);
        // The edge term adds up to 0.35 at the grout and is gone a sixth of a tile in; dirt below
        // 0.25 gives no grime away from the edges.
        const float grime = Saturate(o.grime * (dirt * 1.4f - 0.35f + (1 - Saturate(edge * 6)) * 0.35f));
        Vector3 c = glm::mix(tile, Rgb(o.groutColor) * (0.8f + 0.4f * dirt), grout);
        c = glm::mix(c, c * Vector3(0.45f, 0.42f, 0.33f), grime);
        // Fine speckle.
        c *= 0.94f + 0.12f * FractalNoise(u, v, 128, 2, o.seed + 3);
        const float stain = StainAt({u, v}, stains, o.seed);
        c = glm::mix(c, c * Vector3(0.62f, 0.48f, 0.30f), stain * 0.75f);
        return Pack(c);
    });
    return texture;
}

static std::shared_ptr<Texture> MakeGrime(const GrimeTextureOptions& o) {
    auto texture = Make(o.size, "Grime");
    Image& image = texture->mutableImage();
    const int n = image.width();
    ForEachPixel(image, [&](int x, int y) {
        const float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
        const float base = FractalNoise(u, v, 4, 6, o.seed);
        const float blotch = Saturate((FractalNoise(u, v, 3, 4, o.seed + 11) - 0.45f) * 2.5f);
        // Drips: thin columns, each with its own length, running down from the top of a repeat.
        const float column = FractalNoise(u, 0.0f, 48, 2, o.seed + 5);
        const float run = FractalNoise(u, 0.0f, 12, 2, o.seed + 6);
        // Columns above 0.55 drip, at full strength from 0.8. A run of 0.5 gives a length of 0.6
        // of the height, fading evenly to nothing there.
        const float drip = Saturate((column - 0.55f) * 4) * Saturate(1 - v / (0.2f + 0.8f * run));
        const float amount = Saturate(o.grime * (0.35f * base + 0.65f * blotch) + o.streaks * drip * 0.7f);
        Vector3 c = Rgb(o.baseColor) * (0.85f + 0.3f * base);
        c = glm::mix(c, Rgb(o.grimeColor), amount);
        c *= 0.95f + 0.1f * FractalNoise(u, v, 128, 2, o.seed + 9);
        return Pack(c);
    });
    return texture;
}

static std::shared_ptr<Texture> MakeStains(const StainTextureOptions& o) {
    auto texture = Make(o.size, "Stains");
    Image& image = texture->mutableImage();
    const int n = image.width();
    const std::vector<Blotch> stains = Blotches(std::max(0, o.stainCount), 0.08f, 0.3f, o.seed);
    ForEachPixel(image, [&](int x, int y) {
        const float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
        const float base = FractalNoise(u, v, 5, 5, o.seed + 1);
        Vector3 c = Rgb(o.baseColor) * (0.82f + 0.3f * base);
        const float stain = StainAt({u, v}, stains, o.seed) * o.amount;
        // base shades the stain as well as the ground, so the same pattern runs through both.
        c = glm::mix(c, Rgb(o.stainColor) * (0.7f + 0.5f * base), stain);
        return Pack(c);
    });
    return texture;
}

static std::shared_ptr<Texture> MakeNoise(int size, int cellsAcross, std::uint32_t seed) {
    auto texture = Make(size, "Noise");
    texture->srgb = false;
    Image& image = texture->mutableImage();
    const int n = image.width();
    ForEachPixel(image, [&](int x, int y) {
        const float value = FractalNoise((x + 0.5f) / n, (y + 0.5f) / n, cellsAcross, 5, seed);
        const auto g = static_cast<std::uint8_t>(std::lround(Saturate(value) * 255));
        return Rgba8{g, g, g, 255};
    });
    return texture;
}

static std::shared_ptr<Texture> MakeBloodOverlay(const BloodOverlayOptions& o) {
    auto texture = Make(o.size, "BloodOverlay");
    texture->wrapMode = TextureWrap::Clamp;
    Image& image = texture->mutableImage();
    const auto n = static_cast<float>(image.width());
    // The lower limit keeps the divisor in the pixel loop away from zero.
    const float reach = std::clamp(o.reach, 0.05f, 1.0f);
    struct Run {
        float x, width, length;  // hanging from the top edge; length as a share of the height
    };
    std::vector<Run> runs;
    for (int i = 0; i < std::clamp(o.runs, 0, 64); ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // Shorter than the blood reaches twice over, so the centre stays clear.
        runs.push_back({0.08f + 0.84f * Unit(Hash(k, 1, o.seed)), 0.004f + 0.008f * Unit(Hash(k, 2, o.seed)),
                        reach * (0.45f + 0.25f * Unit(Hash(k, 3, o.seed)))});
    }
    ForEachPixel(image, [&](int x, int y) {
        const float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
        // 0 at the centre, 1 at the middle of an edge and beyond it in the corners.
        const float dx = std::abs(u - 0.5f) * 2, dy = std::abs(v - 0.5f) * 2;
        // Fourth powers give a contour between a circle and a square; a corner comes to about
        // 1.19.
        const float edge = std::sqrt(std::sqrt(dx * dx * dx * dx + dy * dy * dy * dy));
        const float ragged = (FractalNoise(u, v, 5, 4, o.seed) - 0.5f) * 0.5f * reach;
        // With a reach of 0.4 and no raggedness, blood starts at edge 0.6 and is full at 1; the
        // noise shifts that by up to a quarter of the reach.
        float amount = Smooth(Saturate((edge - (1 - reach) + ragged) / reach));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run& r = runs[i];
            // Below the bead, which reaches only 1.1 widths past the end, the run adds nothing.
            if (v > r.length + r.width * 2) continue;
            const float along = v / r.length;
            // Sideways drift of up to 0.01 that changes with v; the run's index in the seed gives
            // each its own path.
            const float wobble =
                (FractalNoise(0.5f, v, 6, 2, o.seed + 40 + static_cast<std::uint32_t>(i)) - 0.5f) * 0.02f;
            const float centre = r.x + wobble;
            // Thinning as it runs, with a bead where it stopped.
            const float half = r.width * (1 - 0.5f * std::min(along, 1.0f));
            // n / 1.5 turns a distance in shares of the picture into a ramp of 1.5 pixels, the
            // soft edge used for the bead and the splatter too.
            float run = along <= 1 ? Saturate((half - std::abs(u - centre)) * n / 1.5f) : 0;
            const float bead = glm::length(Vector2(u - centre, v - r.length));
            run = std::max(run, Saturate((r.width * 1.1f - bead) * n / 1.5f));
            amount = std::max(amount, run);
        }
        const float grain = 0.85f + 0.3f * FractalNoise(u, v, 24, 3, o.seed + 3);
        const Vector3 c = glm::mix(Rgb(o.thinColor), Rgb(o.thickColor), amount) * grain;
        return ToRgba8(Color{c.x, c.y, c.z, Saturate(o.opacity) * amount});
    });
    return texture;
}

static std::shared_ptr<Texture> MakeBloodSplatter(const BloodSplatterOptions& o) {
    auto texture = Make(o.size, "BloodSplatter");
    texture->wrapMode = TextureWrap::Clamp;
    Image& image = texture->mutableImage();
    const auto n = static_cast<float>(image.width());
    const float radius = std::clamp(o.blotRadius, 0.02f, 0.3f);
    // Everything stays within this distance of the middle, so the border is clear.
    constexpr float kReach = 0.46f;
    const Vector2 middle =
        Vector2(0.5f) + (Vector2(Unit(Hash(0, 1, o.seed)), Unit(Hash(0, 2, o.seed))) - 0.5f) * 0.06f;
    // The middle may sit 0.03 off the centre on each axis, so distances from it must stop that
    // much short, at 0.43.
    const float room = kReach - 0.03f;
    struct Streak {
        Vector2 dir;
        float from, length, width;  // a spike: a wedge from the blot outwards
    };
    struct Drop {
        Vector2 centre, dir;
        float radius, stretch;  // an ellipse drawn out along dir
    };
    std::vector<Streak> spikes;
    std::vector<Drop> drops;
    for (int i = 0; i < std::clamp(o.spikes, 0, 64); ++i) {
        const auto k = static_cast<std::uint32_t>(i) + 1;
        const float a = Unit(Hash(k, 3, o.seed)) * 6.2831853f;
        // Starts inside the blot, at 0.6 of its radius, so no gap opens; the length is cut so the
        // tip stays within room. With a radius of 0.3 it starts at 0.18 and ends at 0.43.
        spikes.push_back({{std::cos(a), std::sin(a)},
                          radius * 0.6f,
                          std::min(radius * (1.3f + 0.6f * Unit(Hash(k, 4, o.seed))), room - radius * 0.6f),
                          radius * (0.1f + 0.1f * Unit(Hash(k, 5, o.seed)))});
    }
    for (int i = 0; i < std::clamp(o.droplets, 0, 256); ++i) {
        // Numbers from 100 up keep clear of the spikes' 1 to 64, so droplets are hashed apart from
        // them.
        const auto k = static_cast<std::uint32_t>(i) + 100;
        const float a = Unit(Hash(k, 3, o.seed)) * 6.2831853f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const float r = radius * (0.04f + 0.12f * Unit(Hash(k, 5, o.seed)));
        const float stretch = 1 + 1.5f * Unit(Hash(k, 6, o.seed));
        // Leaves space for the drawn-out radius, so the far end of the droplet is within room as
        // well.
        const float distance =
            std::min(radius * (1.25f + 1.1f * Unit(Hash(k, 4, o.seed))), room - r * stretch);
        drops.push_back({middle + dir * distance, dir, r, stretch});
    }
    ForEachPixel(image, [&](int x, int y) {
        const Vector2 p = Vector2((x + 0.5f) / n, (y + 0.5f) / n) - middle;
        // The angle as 0..1. The noise wraps at 1, so the outline meets itself where atan2 jumps
        // from pi to minus pi.
        const float turn = std::atan2(p.y, p.x) / 6.2831853f + 0.5f;
        const float edge = radius * (0.8f + 0.4f * FractalNoise(turn, 0.5f, 7, 3, o.seed));
        float amount = Saturate((edge - glm::length(p)) * n / 1.5f);
        for (const Streak& s : spikes) {
            const float along = glm::dot(p, s.dir);
            if (along < s.from || along > s.from + s.length) continue;
            // dir has length 1, so the cross product is the distance from the spike's axis.
            const float across = std::abs(p.x * s.dir.y - p.y * s.dir.x);
            const float half = s.width * (1 - (along - s.from) / s.length);
            amount = std::max(amount, Saturate((half - across) * n / 1.5f));
        }
        for (const Drop& d : drops) {
            const Vector2 q = p + middle - d.centre;
            // Shrinking the distance along dir by stretch lets a circle test draw the ellipse:
            // radius 0.01 and stretch 2 reach 0.02 outwards and 0.01 sideways.
            const float along = glm::dot(q, d.dir) / d.stretch;
            const float across = q.x * d.dir.y - q.y * d.dir.x;
            amount = std::max(amount, Saturate((d.radius - glm::length(Vector2(along, across))) * n / 1.5f));
        }
        const float depth = 0.75f + 0.4f * FractalNoise((x + 0.5f) / n, (y + 0.5f) / n, 16, 3, o.seed + 5);
        const Vector3 c = Rgb(o.color) * depth;
        return ToRgba8(Color{c.x, c.y, c.z, amount});
    });
    return texture;
}

namespace {

// White with the coverage of the band between `inner` and `outer` (shares of the half side) as
// alpha, edges smoothed over about a pixel and a half.
std::shared_ptr<Texture> Round(int size, float inner, const char* name) {
    auto texture = Make(size, name);
    texture->wrapMode = TextureWrap::Clamp;
    Image& image = texture->mutableImage();
    const auto n = static_cast<float>(image.width());
    // r below is measured in half sides, where a pixel is 2 / n wide, so 1.5 pixels are 3 / n.
    // Setting outer one such edge inside 1 leaves the fade finished before the border.
    const float edge = 1.5f / n * 2, outer = 1 - edge;
    ForEachPixel(image, [&](int x, int y) {
        const float r = glm::length(Vector2((x + 0.5f) / n, (y + 0.5f) / n) * 2.0f - Vector2(1));
        float a = std::clamp((outer - r) / edge + 0.5f, 0.0f, 1.0f);
        // An inner of 0 means a solid disc; without the test its very middle would be only half
        // opaque.
        if (inner > 0) a = std::min(a, std::clamp((r - inner) / edge + 0.5f, 0.0f, 1.0f));
        return Rgba8{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))};
    });
    return texture;
}

// Distance from p to a box of half size `half` centred at `c` (negative inside).
float BoxDistance(Vector2 p, Vector2 c, Vector2 half) {
    // d is how far p lies outside the box on each axis. For a box at the origin, half sizes (1, 1)
    // give 1 for (2, 0.5), and -1 at the centre, where the first term is 0 and the nearer side
    // counts.
    const Vector2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Distance from p to the triangle a, b, c (negative inside).
float TriangleDistance(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Gives the distance to one side as a segment, and a cross product whose sign tells which side
    // of it p is on. The ends must differ, or the division is by zero.
    const auto edge = [&](Vector2 from, Vector2 to) {
        const Vector2 e = to - from, w = p - from;
        const Vector2 closest = from + e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        return std::pair{glm::length(p - closest), e.x * w.y - e.y * w.x};
    };
    const auto [d0, s0] = edge(a, b);
    const auto [d1, s1] = edge(b, c);
    const auto [d2, s2] = edge(c, a);
    // All signs alike means inside, whichever way round the corners are given.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    const float d = std::min({d0, d1, d2});
    return inside ? -d : d;
}

// White, with the coverage of the shape whose distance function is `distance` (in shares of the side,
// picture coordinates from -0.5 to 0.5 with y up) as alpha.
template <class Distance>
std::shared_ptr<Texture> Shape(int size, const char* name, Distance distance) {
    auto texture = Make(size, name);
    texture->wrapMode = TextureWrap::Clamp;
    Image& image = texture->mutableImage();
    const auto n = static_cast<float>(image.width());
    const float edge = 1.5f / n;
    ForEachPixel(image, [&](int x, int y) {
        const Vector2 p{(x + 0.5f) / n - 0.5f, 0.5f - (y + 0.5f) / n};
        // Half covered on the outline, full 0.75 pixels inside and clear 0.75 pixels outside.
        const float a = std::clamp(0.5f - distance(p) / edge, 0.0f, 1.0f);
        return Rgba8{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))};
    });
    return texture;
}

}  // namespace

static std::shared_ptr<Texture> MakeDisc(int size) { return Round(size, 0, "Disc"); }

static std::shared_ptr<Texture> MakeInteractIcon(int size) {
    return Shape(size, "InteractIcon", [](Vector2 p) {
        const float r = glm::length(p);
        // In these shapes min joins two parts. Here a ring from 0.325 to 0.435 surrounds a dot of
        // radius 0.13.
        return std::min(std::abs(r - 0.38f) - 0.055f, r - 0.13f);
    });
}

static std::shared_ptr<Texture> MakeTakeIcon(int size) {
    return Shape(size, "TakeIcon", [](Vector2 p) {
        const float shaft = BoxDistance(p, {0, 0.25f}, {0.06f, 0.17f});
        // The corners run from a wide top to a point at y = -0.16, so the arrow points down into
        // the tray.
        const float head = TriangleDistance(p, {-0.22f, 0.1f}, {0.22f, 0.1f}, {0, -0.16f});
        const float tray = std::min({BoxDistance(p, {0, -0.33f}, {0.36f, 0.05f}),
                                     BoxDistance(p, {-0.31f, -0.22f}, {0.05f, 0.14f}),
                                     BoxDistance(p, {0.31f, -0.22f}, {0.05f, 0.14f})});
        return std::min({shaft, head, tray});
    });
}

// A phone's outline: a rounded frame, and a home dot under its screen.
static float PhoneOutline(Vector2 p) {
    const float frame = std::abs(BoxDistance(p, {0, 0}, {0.15f, 0.32f}) - 0.05f) - 0.025f;
    return std::min(frame, glm::length(p - Vector2(0, -0.29f)) - 0.025f);
}

static std::shared_ptr<Texture> MakePhoneGuideOpen(int size) {
    return Shape(size, "PhoneGuideOpen", [](Vector2 p) {
        // Shifted left, with the arrow rising beside it.
        const Vector2 phone = p - Vector2(-0.08f, -0.02f);
        const float shaft = BoxDistance(p, {0.33f, -0.05f}, {0.035f, 0.16f});
        const float head = TriangleDistance(p, {0.22f, 0.1f}, {0.44f, 0.1f}, {0.33f, 0.26f});
        return std::min({PhoneOutline(phone), shaft, head});
    });
}

static std::shared_ptr<Texture> MakePhoneGuideBadge(int size) {
    return Shape(size, "PhoneGuideBadge", [](Vector2 p) {
        const Vector2 corner{0.2f, 0.37f};
        const float r = glm::length(p - corner);
        // The frame is cut back round the badge, so the two read apart.
        const float outline = std::max(PhoneOutline(p), 0.13f - r);
        // The cut has radius 0.13 and the badge 0.09, which leaves a clear ring of 0.04 between
        // them.
        const float badge = r - 0.09f;
        const float bubble = std::min(BoxDistance(p, {0, 0.06f}, {0.1f, 0.07f}) - 0.02f,
                                      TriangleDistance(p, {-0.07f, 0.0f}, {0.0f, 0.0f}, {-0.08f, -0.07f}));
        return std::min({outline, badge, bubble});
    });
}

static std::shared_ptr<Texture> MakePhoneGuideApps(int size) {
    return Shape(size, "PhoneGuideApps", [](Vector2 p) {
        float tiles = 1;
        for (const float x : {-0.065f, 0.065f})
            for (const float y : {0.13f, -0.01f})
                tiles = std::min(tiles, BoxDistance(p, {x, y}, {0.045f, 0.045f}) - 0.01f);
        return std::min(PhoneOutline(p), tiles);
    });
}

static std::shared_ptr<Texture> MakeRing(int size, float stroke) {
    // Round works from the inner radius: a stroke of 0.1 gives 0.9, and a stroke of 1 gives 0, a
    // solid disc.
    return Round(size, 1 - std::clamp(stroke, 0.02f, 1.0f), "Ring");
}

namespace {

// Raise whenever any generator's pixels change, so no run reads what an older one cached.
constexpr int kGeneratorVersion = 1;

// The text a cached texture is known by: generator, version and every parameter, floats exactly.
class Recipe {
public:
    explicit Recipe(const char* generator) {
        text_ = generator;
        Add("v", kGeneratorVersion);
    }
    Recipe& Add(const char* key, int value) { return Put(key, std::to_string(value)); }
    Recipe& Add(const char* key, std::uint32_t value) { return Put(key, std::to_string(value)); }
    Recipe& Add(const char* key, bool value) { return Put(key, value ? "1" : "0"); }
    Recipe& Add(const char* key, float value) {
        char buffer[32];
        // %a writes the exact binary value, so floats that differ in their last bit get different
        // recipes.
        std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
        return Put(key, buffer);
    }
    Recipe& Add(const char* key, const Color& c) {
        Add(key, c.r);
        Add("", c.g);
        Add("", c.b);
        return Add("", c.a);
    }
    const std::string& text() const { return text_; }

private:
    Recipe& Put(const char* key, const std::string& value) {
        text_ += ' ';
        text_ += key;
        text_ += '=';
        text_ += value;
        return *this;
    }
    std::string text_;
};

template <class Make>
std::shared_ptr<Texture> Cached(const Recipe& recipe, Make make) {
    // Get calls make before it returns, if at all, so the lambdas passed here may refer to the
    // caller's options.
    return TextureCache::Shared().Get(recipe.text(), make);
}

}  // namespace

// Options are recorded as given, before any clamping, so sizes 2 and 4 are kept as two entries
// with equal pixels.
std::shared_ptr<Texture> Tiles(const TileTextureOptions& o) {
    Recipe r("Tiles");
    r.Add("size", o.size).Add("across", o.tilesAcross).Add("checker", o.checker).Add("tile", o.tileColor);
    r.Add("second", o.secondColor).Add("grout", o.groutColor).Add("groutWidth", o.groutWidth);
    r.Add("variation", o.variation).Add("grime", o.grime).Add("stains", o.stains).Add("seed", o.seed);
    return Cached(r, [&] { return MakeTiles(o); });
}

std::shared_ptr<Texture> Grime(const GrimeTextureOptions& o) {
    Recipe r("Grime");
    r.Add("size", o.size).Add("base", o.baseColor).Add("grimeColor", o.grimeColor).Add("grime", o.grime);
    r.Add("streaks", o.streaks).Add("seed", o.seed);
    return Cached(r, [&] { return MakeGrime(o); });
}

std::shared_ptr<Texture> Stains(const StainTextureOptions& o) {
    Recipe r("Stains");
    r.Add("size", o.size).Add("base", o.baseColor).Add("stain", o.stainColor).Add("count", o.stainCount);
    r.Add("amount", o.amount).Add("seed", o.seed);
    return Cached(r, [&] { return MakeStains(o); });
}

std::shared_ptr<Texture> Noise(int size, int cellsAcross, std::uint32_t seed) {
    Recipe r("Noise");
    r.Add("size", size).Add("cells", cellsAcross).Add("seed", seed);
    return Cached(r, [&] { return MakeNoise(size, cellsAcross, seed); });
}

std::shared_ptr<Texture> BloodOverlay(const BloodOverlayOptions& o) {
    Recipe r("BloodOverlay");
    r.Add("size", o.size).Add("thin", o.thinColor).Add("thick", o.thickColor).Add("reach", o.reach);
    r.Add("runs", o.runs).Add("opacity", o.opacity).Add("seed", o.seed);
    return Cached(r, [&] { return MakeBloodOverlay(o); });
}

std::shared_ptr<Texture> BloodSplatter(const BloodSplatterOptions& o) {
    Recipe r("BloodSplatter");
    r.Add("size", o.size).Add("color", o.color).Add("radius", o.blotRadius).Add("spikes", o.spikes);
    r.Add("droplets", o.droplets).Add("seed", o.seed);
    return Cached(r, [&] { return MakeBloodSplatter(o); });
}

std::shared_ptr<Texture> Disc(int size) {
    return Cached(Recipe("Disc").Add("size", size), [&] { return MakeDisc(size); });
}

std::shared_ptr<Texture> Ring(int size, float stroke) {
    return Cached(Recipe("Ring").Add("size", size).Add("stroke", stroke),
                  [&] { return MakeRing(size, stroke); });
}

std::shared_ptr<Texture> InteractIcon(int size) {
    return Cached(Recipe("InteractIcon").Add("size", size), [&] { return MakeInteractIcon(size); });
}

std::shared_ptr<Texture> TakeIcon(int size) {
    return Cached(Recipe("TakeIcon").Add("size", size), [&] { return MakeTakeIcon(size); });
}

std::shared_ptr<Texture> PhoneGuideOpen(int size) {
    return Cached(Recipe("PhoneGuideOpen").Add("size", size), [&] { return MakePhoneGuideOpen(size); });
}

std::shared_ptr<Texture> PhoneGuideBadge(int size) {
    return Cached(Recipe("PhoneGuideBadge").Add("size", size), [&] { return MakePhoneGuideBadge(size); });
}

std::shared_ptr<Texture> PhoneGuideApps(int size) {
    return Cached(Recipe("PhoneGuideApps").Add("size", size), [&] { return MakePhoneGuideApps(size); });
}

// Numbers set in this switch become part of the recipe, so changing them makes a new cache entry
// without raising kGeneratorVersion.
std::shared_ptr<Texture> Generate(GeneratedTexture kind) {
    switch (kind) {
        case GeneratedTexture::None:
            return nullptr;
        case GeneratedTexture::Tiles:
            return Tiles();
        case GeneratedTexture::FloorTiles: {
            TileTextureOptions o;
            o.checker = true;
            o.tilesAcross = 4;
            o.tileColor = {0.60f, 0.58f, 0.50f, 1};
            o.secondColor = {0.34f, 0.38f, 0.34f, 1};
            o.groutWidth = 0.035f;
            o.grime = 0.7f;
            o.seed = 5;
            return Tiles(o);
        }
        case GeneratedTexture::Grime:
            return Grime();
        case GeneratedTexture::Stains:
            return Stains();
        case GeneratedTexture::Noise:
            return Noise();
        case GeneratedTexture::BloodOverlay:
            return BloodOverlay();
        case GeneratedTexture::BloodSplatter1:
            return BloodSplatter();
        case GeneratedTexture::BloodSplatter2: {
            BloodSplatterOptions o;
            o.blotRadius = 0.15f;
            o.spikes = 11;
            o.droplets = 22;
            o.seed = 32;
            return BloodSplatter(o);
        }
        case GeneratedTexture::BloodSplatter3: {
            BloodSplatterOptions o;
            o.blotRadius = 0.24f;
            o.spikes = 4;
            o.droplets = 8;
            o.seed = 33;
            return BloodSplatter(o);
        }
        case GeneratedTexture::Disc:
            return Disc();
        case GeneratedTexture::Ring:
            return Ring();
        case GeneratedTexture::InteractIcon:
            return InteractIcon();
        case GeneratedTexture::TakeIcon:
            return TakeIcon();
        case GeneratedTexture::PhoneGuideOpen:
            return PhoneGuideOpen();
        case GeneratedTexture::PhoneGuideBadge:
            return PhoneGuideBadge();
        case GeneratedTexture::PhoneGuideApps:
            return PhoneGuideApps();
    }
    // Reached only by a value outside the enumerators listed.
    return nullptr;
}

}  // namespace nw::texturegen
