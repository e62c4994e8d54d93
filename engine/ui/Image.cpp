/*
 * Paints a sprite or plain colour into the painter's rect, whole or in part. Paint first fits the
 * area to the sprite's aspect if asked, then takes one of three routes: a full quad, a quad cut
 * along one axis, or a fan for radial fills. The partial routes cut the texture region in the same
 * proportion as the area, so the picture is uncovered rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/UiPainter.h"

namespace nw::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre at `angle` leaves a box of half-size `half`.
Vector2 BoxEdge(Vector2 half, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // The nearer side ends the ray. For half-size (50, 20) at 45 degrees, the x side is about 70.7
    // away and the y side 28.3, giving (20, 20). A ray parallel to a side gets a huge distance,
    // which avoids dividing by zero and leaves the choice to the other side.
    const float tx = std::abs(c) > 1e-6f ? half.x / std::abs(c) : 1e30f;
    const float ty = std::abs(s) > 1e-6f ? half.y / std::abs(s) : 1e30f;
    const float t = std::min(tx, ty);
    return {c * t, s * t};
}

// Angles are in radians, counter-clockwise from the right with y upwards, as std::atan2 gives them
// for the corners.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return kPi * 0.5f;
        case FillOrigin::Left:
            return kPi;
        case FillOrigin::Bottom:
            break;
    }
    return -kPi * 0.5f;
}

}  // namespace

Vector2 Image::PreferredSize(float /*width*/) const {
    const Vector2 size = sprite.pixelSize();
    // Without a usable width it answers (-1, -1), the same as the Graphic base does for no
    // preferred size.
    return size.x > 0 ? size : Vector2(-1, -1);
}

void Image::Paint(UiPainter& painter) const {
    Rect area = painter.rect();
    const Sprite* shown = sprite.empty() ? nullptr : &sprite;
    const Rect region = shown ? sprite.region : Rect{0, 0, 1, 1};
    if (preserveAspect && shown) {
        const Vector2 px = sprite.pixelSize();
        if (px.x > 0 && px.y > 0 && area.width > 0 && area.height > 0) {
            const float aspect = px.x / px.y;
            // The area is wider than the sprite, so the height stays and the width shrinks about
            // the middle: a square sprite in 200 x 100 becomes 100 x 100, moved right by 50.
            if (area.width / area.height > aspect) {
                const float w = area.height * aspect;
                area = {area.x + (area.width - w) * 0.5f, area.y, w, area.height};
            } else {
                const float h = area.width / aspect;
                area = {area.x, area.y + (area.height - h) * 0.5f, area.width, h};
            }
        }
    }
    if (area.width <= 0 || area.height <= 0) return;

    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // A filled image at full amount also takes this route, which is the only one that draws the
    // shadow; it goes first so that it lies beneath the image.
    if (type == ImageType::Simple || amount >= 1.0f) {
        if (shadowColor.a > 0)
            painter.Quad({area.x + shadowOffset.x, area.y + shadowOffset.y, area.width, area.height},
                         shadowColor, shown, region);
        painter.Quad(area, color, shown, region);
        return;
    }
    if (amount <= 0) return;

    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        // At amount 0.25 a 200 wide area gives a 50 wide strip with a quarter of the region. It
        // sits at the left or bottom unless the origin is Right or Top, which move both rects to
        // the far edge.
        Rect part = area, uv = region;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = area.width * amount;
            uv.width = region.width * amount;
            if (fillOrigin == FillOrigin::Right) {
                part.x = area.xMax() - part.width;
                uv.x = region.xMax() - uv.width;
            }
        } else {
            part.height = area.height * amount;
            uv.height = region.height * amount;
            if (fillOrigin == FillOrigin::Top) {
                part.y = area.yMax() - part.height;
                uv.y = region.yMax() - uv.height;
            }
        }
        painter.Quad(part, color, shown, uv);
        return;
    }

    // Radial: a fan from the centre along the rect's edge, through every corner the sweep passes.
    const Vector2 centre = area.center();
    const Vector2 half = area.size() * 0.5f;
    const float start = StartAngle(fillOrigin);
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;

    std::array<Vector2, 8> points;  // centre, start, up to 5 corners, end
    std::size_t count = 0;
    points[count++] = centre;
    points[count++] = centre + BoxEdge(half, start);
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    // Corners in sweep order: their distance along the sweep from the start.
    std::array<float, 4> along{};
    // std::fmod keeps the sign, so negative distances are raised by a full turn. Clockwise from
    // the top of a square, the top right corner at 45 degrees lies 45 along, and the top left at
    // 135 comes out as -45 and becomes 315.
    for (int i = 0; i < 4; ++i) {
        float d = (cornerAngles[i] - start) * direction;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        along[static_cast<std::size_t>(i)] = d;
    }
    std::array<int, 4> order{0, 1, 2, 3};
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return along[static_cast<std::size_t>(a)] < along[static_cast<std::size_t>(b)];
    });
    for (int i : order) {
        const float d = along[static_cast<std::size_t>(i)];
        // Corners at the very start or end of the sweep are left out, since those points are added
        // separately. For that square at amount 0.5 the sweep is 180 degrees and passes the
        // corners at 45 and 135, so the fan has five points: centre, top, two corners, bottom.
        if (d > 1e-5f && d < sweep - 1e-5f) points[count++] = centre + BoxEdge(half, start + direction * d);
    }
    points[count++] = centre + BoxEdge(half, start + direction * sweep);

    std::array<Vector2, 8> uvs;
    for (std::size_t i = 0; i < count; ++i) {
        // Each point's fraction of the area picks the same fraction of the region. The early
        // return for empty areas keeps this division from meeting zero.
        const Vector2 f = (points[i] - area.min()) / area.size();
        uvs[i] = region.min() + f * region.size();
    }
    painter.Fan(std::span<const Vector2>(points.data(), count), std::span<const Vector2>(uvs.data(), count),
                color, shown);
}

}  // namespace nw::ui
