#pragma once
// The rectangle of an interface object, next to its Transform. Its rect is placed inside the parent's
// rect (the canvas's for a top element) by anchors, a pivot, an anchored position and a size delta,
// as in most interface toolkits:
//
//   anchor box  = the parent's rect between anchorMin and anchorMax (fractions 0..1, y up)
//   size        = anchor box size + sizeDelta
//   pivot point = anchor box min + anchor box size * pivot + anchoredPosition
//
// The anchored position, scale and rotation are the Transform's local position (x, y; z is depth),
// local scale and local rotation (about z), so the tween library's MoveLocal, Scale and RotateLocal
// animate interface objects as they do any other. Units are the canvas's reference units.
//
// The layout of the interface service fills the computed values (rect, the map to screen pixels) once
// a frame; they hold what was last laid out (and drawn). Objects under a canvas without a RectTransform
// fill their parent's rect.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiTypes.h"

namespace nw::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class ScrollRect;
class Selectable;
class UiBehaviour;

class RectTransform final : public Component {
public:
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    static RectTransform* Find(const GameObject& object);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // With depth (the Transform's local z).
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);
    Vector3 localScale() const;
    void SetLocalScale(const Vector3& scale);
    // Degrees about the screen's normal, counter-clockwise.
    float rotation() const;
    void SetRotation(float degrees);

    // Shorthands: fill the parent (anchors 0..1, no offsets), or a fixed size at an anchor.
    void Stretch(RectOffset inset = {});
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotFraction = {0.5f, 0.5f});
    // Sets sizeDelta so the last laid-out parent gives the rect this size.
    void SetSize(Vector2 size);

    // From the last layout. rect() is in the object's own space: its origin is the pivot point.
    bool laidOut() const { return laidOutFrame_ != 0; }
    const Rect& rect() const { return rect_; }
    // Local (rect space) to screen pixels, y up.
    const Affine2& localToScreen() const { return toScreen_; }
    // The rect's corners on screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> ScreenCorners() const;
    // The smallest screen rect holding the corners.
    Rect screenRect() const;
    // False when the rect collapses to nothing (a zero scale).
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    void OnDestroy() override;

    // The interface parts on this object, kept by the parts themselves (UiBehaviour).
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        Selectable* selectable = nullptr;
        ScrollRect* scroll = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        LayoutElement* layoutElement = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };
    const Parts& parts() const { return parts_; }

private:
    friend class UiBehaviour;
    friend class UiLayout;

    Parts parts_;

    Rect rect_;
    Affine2 toScreen_;
    std::uint64_t laidOutFrame_ = 0;
};

}  // namespace nw::ui
