/*
 * Lays out the canvases and answers which element a touch meets. Run walks each canvas depth first
 * and appends a node per active object, parents before children, with its rect, map to the screen,
 * alpha and clip; the results are also written back to the RectTransforms. Layout groups measure
 * their children through Preferred and place them before visiting them, while other children
 * follow their anchors. The hit tests then read the stored nodes, so they use the geometry of the
 * last Run but the current state of the components, and need the objects of that Run to be still
 * alive.
 */
#include "engine/ui/detail/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiService.h"

namespace nw::ui {
namespace {

// Stands in for an object without a RectTransform, so a node's parts pointer is never null.
const RectTransform::Parts kNoParts{};

template <class T>
bool On(const T* part) {
    return part && part->enabled();
}

// Boxes are (xMin, yMin, xMax, yMax). Ones that don't meet collapse to zero size instead of
// turning inside out: x 0..10 with 20..30 gives 20..20.
Vector4 Intersect(const Vector4& a, const Vector4& b) {
    Vector4 r{std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
    r.z = std::max(r.z, r.x);
    r.w = std::max(r.w, r.y);
    return r;
}

// Maps a node's coordinates, with the pivot at their origin, to its parent's: scale, then rotate,
// then move to pivotPoint. Without rotation the quaternion products are skipped.
Affine2 LocalMap(const Transform& t, Vector2 pivotPoint) {
    Affine2 m;
    const Vector3& s = t.localScale();
    const Quaternion& q = t.localRotation();
    if (q.x == 0 && q.y == 0 && q.z == 0) {
        m.linear = glm::mat2(s.x, 0, 0, s.y);
    } else {
        // The rotation's effect in the screen's plane (x and y axes, seen along z).
        const Vector3 x = q * Vector3(1, 0, 0);
        const Vector3 y = q * Vector3(0, 1, 0);
        m.linear = glm::mat2(x.x * s.x, x.y * s.x, y.x * s.y, y.y * s.y);
    }
    m.offset = pivotPoint;
    return m;
}

}  // namespace

void UiLayout::Run(const std::vector<Canvas*>& canvases, Vector2 screen, std::uint64_t frame,
                   UiService& service) {
    nodes.clear();
    spans.clear();
    screen_ = screen;
    frame_ = frame;
    service_ = &service;
    depth_ = 0;
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFor(screen);
        canvas->scale_ = scale;
        GameObject& go = canvas->gameObject();
        RectTransform& rt = canvas->rectTransform();
        CanvasSpan span{canvas, static_cast<int>(nodes.size()), 0};

        LayoutNode root;
        root.object = &go;
        root.rect = &rt;
        root.parts = &rt.parts_;
        // The canvas fills the screen whatever its own anchors say, with its origin at the
        // bottom-left: 1920 by 1080 pixels at scale 2 are 960 by 540 units. The clip below stays
        // in pixels.
        root.local = {0, 0, screen.x / scale, screen.y / scale};
        root.toScreen.linear = glm::mat2(scale, 0, 0, scale);
        root.clip = {0, 0, screen.x, screen.y};
        root.childClip = root.clip;
        if (On(rt.parts_.group)) root.alpha = rt.parts_.group->alpha;
        rt.rect_ = root.local;
        rt.toScreen_ = root.toScreen;
        rt.laidOutFrame_ = frame;
        nodes.push_back(root);
        const int index = static_cast<int>(nodes.size()) - 1;

        for (Transform* child : go.transform().children())
            if (child->gameObject().activeSelf()) Visit(child->gameObject(), index, nullptr);
        nodes[index].end = static_cast<int>(nodes.size());
        span.end = static_cast<int>(nodes.size());
        spans.push_back(span);
    }
}

// Works out the size and the pivot's place in the parent's coordinates, builds the node from them,
// then descends. A rect in `driven`, given by the parent's layout group, replaces the anchors, the
// fitter and the scroll clamp; without a RectTransform the object takes the parent's size.
void UiLayout::Visit(GameObject& go, int parentIndex, const Rect* driven) {
    RectTransform* rt = RectTransform::Find(go);
    const RectTransform::Parts& parts = rt ? rt->parts_ : kNoParts;
    const Rect parentRect = nodes[static_cast<std::size_t>(parentIndex)].local;
    Transform& t = go.transform();

    Vector2 size, pivot{0.5f, 0.5f}, pivotPoint;
    if (rt) pivot = rt->pivot;
    if (driven) {
        size = driven->size();
        pivotPoint = driven->min() + size * pivot;
    } else if (rt) {
        const Vector2 aMin = parentRect.min() + parentRect.size() * rt->anchorMin;
        const Vector2 aMax = parentRect.min() + parentRect.size() * rt->anchorMax;
        // The anchors span a box in the parent and sizeDelta is added to it: in a parent 400 wide,
        // anchors 0 and 1 with -20 give 380, while equal anchors give sizeDelta itself.
        size = (aMax - aMin) + rt->sizeDelta;
        if (On(parts.fitter)) {
            // Width before height, because the height of wrapping text is measured at the width
            // settled here.
            if (parts.fitter->horizontalFit == FitMode::PreferredSize) size.x = Preferred(go, -1).x;
            if (parts.fitter->verticalFit == FitMode::PreferredSize) size.y = Preferred(go, size.x).y;
        }
        const Vector3& p = t.localPosition();
        pivotPoint = aMin + (aMax - aMin) * rt->pivot + Vector2(p.x, p.y);
        // A scrolling list's content is kept inside its parent, the viewport.
        for (int up = parentIndex, levels = 0; up >= 0 && levels < 3;
             up = nodes[static_cast<std::size_t>(up)].parent, ++levels) {
            const ScrollRect* scroll = nodes[static_cast<std::size_t>(up)].parts->scroll;
            if (On(scroll) && scroll->content.Get() == rt) {
                ClampScrollContent(up, pivotPoint, size, *rt, parentRect);
                break;
            }
        }
    } else {
        size = parentRect.size();
        const Vector3& p = t.localPosition();
        pivotPoint = parentRect.center() + Vector2(p.x, p.y);
    }
    // Also turns the -1 of a fitter that found nothing to measure into zero.
    size = glm::max(size, Vector2(0, 0));

    // Valid only until the push below, which may move the nodes in memory.
    const LayoutNode& parent = nodes[static_cast<std::size_t>(parentIndex)];
    LayoutNode node;
    node.object = &go;
    node.rect = rt;
    node.parts = &parts;
    node.parent = parentIndex;
    // Links each node to the nearest enabled mask above it; Hit follows these links from mask to
    // mask.
    node.maskAbove = On(parent.parts->mask) ? parentIndex : parent.maskAbove;
    // The pivot is the origin, so 100 by 40 with a centred pivot runs from (-50, -20) to (50, 20).
    node.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    node.toScreen = parent.toScreen * LocalMap(t, pivotPoint);
    node.alpha = parent.alpha;
    if (On(parts.group))
        node.alpha = parts.group->ignoreParentGroups ? parts.group->alpha : node.alpha * parts.group->alpha;
    node.alpha = std::clamp(node.alpha, 0.0f, 1.0f);
    node.clip = parent.childClip;
    node.childClip = parent.childClip;
    if (On(parts.mask)) {
        // A rotated mask clips drawing to the upright box around its corners. The map's y grows
        // upwards and the clip's downwards, hence the swap: on a screen 1080 high, a mask from 100
        // to 300 becomes 780 to 980. The mask narrows childClip alone, so its own graphic is not
        // cut by it.
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        const Vector2 corners[4] = {node.local.min(),
                                    {node.local.x, node.local.yMax()},
                                    node.local.max(),
                                    {node.local.xMax(), node.local.y}};
        for (const Vector2& c : corners) {
            const Vector2 s = node.toScreen.Apply(c);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        node.childClip = Intersect(node.childClip, {lo.x, screen_.y - hi.y, hi.x, screen_.y - lo.y});
    }

    if (rt) {
        rt->rect_ = node.local;
        rt->toScreen_ = node.toScreen;
        rt->laidOutFrame_ = frame_;
    }
    if (Selectable* s = parts.selectable) {
        if (Graphic* target = s->ResolvedTargetGraphic())
            target->SetTint(!s->IsInteractable() ? s->disabledColor
                            : s->pressed()       ? s->pressedColor
                                                 : s->normalColor);
        // The fill and handle follow the value before they are laid out below.
        if (auto* slider = dynamic_cast<Slider*>(s)) slider->UpdateVisuals();
    }
    if (auto* image = dynamic_cast<Image*>(parts.graphic))
        if (image->sprite.empty() && image->generatedTexture != GeneratedTexture::None)
            image->sprite.texture = service_->GeneratedSprite(image->generatedTexture);

    // Pushed before the children, which find their parent by index; its end is filled in once they
    // have all been added.
    nodes.push_back(node);
    const int index = static_cast<int>(nodes.size()) - 1;

    const auto& kids = t.children();
    if (On(parts.layoutGroup) && !kids.empty()) {
        // Each depth has its own lists, because a nested layout group runs while this one's are
        // still being read.
        if (static_cast<int>(rectScratch_.size()) <= depth_) {
            rectScratch_.resize(static_cast<std::size_t>(depth_) + 1);
            childScratch_.resize(static_cast<std::size_t>(depth_) + 1);
        }
        auto& rects = rectScratch_[static_cast<std::size_t>(depth_)];
        auto& children = childScratch_[static_cast<std::size_t>(depth_)];
        PlaceChildren(index, rects, children);
        // Deeper levels may grow the scratch lists: index them afresh after each visit.
        const auto level = static_cast<std::size_t>(depth_);
        ++depth_;
        // PlaceChildren keeps the order of the children, so one counter matches the two lists. A
        // child it left out, such as one with ignoreLayout, fails the comparison and follows its
        // own anchors.
        std::size_t placed = 0;
        for (Transform* child : kids) {
            GameObject& c = child->gameObject();
            if (!c.activeSelf()) continue;
            if (placed < childScratch_[level].size() && childScratch_[level][placed] == &c) {
                // A copy, since the visit may reallocate the list it comes from while still using
                // the pointer.
                const Rect r = rectScratch_[level][placed++];
                Visit(c, index, &r);
            } else {
                Visit(c, index, nullptr);
            }
        }
        --depth_;
    } else {
        ++depth_;
        for (Transform* child : kids)
            if (child->gameObject().activeSelf()) Visit(child->gameObject(), index, nullptr);
        --depth_;
    }
    // The subtree is now the nodes from index up to, but not including, end.
    nodes[static_cast<std::size_t>(index)].end = static_cast<int>(nodes.size());
}

// Moves the content so that it covers the viewport, or rests at the top left if smaller, and
// applies a pending scroll position. An axis that is neither scrollable nor pending is left where
// it is. Both pivotPoint and `view` are in the viewport's coordinates.
void UiLayout::ClampScrollContent(int scrollNode, Vector2& pivotPoint, const Vector2& size,
                                  const RectTransform& rt, const Rect& view) {
    ScrollRect& scroll = *nodes[static_cast<std::size_t>(scrollNode)].parts->scroll;
    Vector2 contentMin = pivotPoint - size * rt.pivot;
    Vector2 correction{0, 0};
    Vector2 normalized = scroll.normalized_;
    if (scroll.vertical || scroll.pendingNormalized_.y >= 0) {
        const float overflow = std::max(0.0f, size.y - view.height);
        float top = contentMin.y + size.y;
        if (scroll.pendingNormalized_.y >= 0)
            top = view.yMax() + (1 - scroll.pendingNormalized_.y) * overflow;
        // With a viewport from 0 to 300 and a content 500 high, the overflow is 200 and the top
        // may lie from 300 to 500. A top at 350 reads as 1 - 50 / 200 = 0.75, and a pending 0.25
        // puts it at 450.
        const float clamped = std::clamp(top, view.yMax(), view.yMax() + overflow);
        correction.y = clamped - (contentMin.y + size.y);
        normalized.y = overflow > 0 ? 1 - (clamped - view.yMax()) / overflow : 1;
        // Meeting an edge ends the coasting on that axis, or the speed would go on pushing against
        // it.
        if (clamped != top) scroll.velocity_.y = 0;
    }
    if (scroll.horizontal || scroll.pendingNormalized_.x >= 0) {
        const float overflow = std::max(0.0f, size.x - view.width);
        float left = contentMin.x;
        if (scroll.pendingNormalized_.x >= 0) left = view.x - scroll.pendingNormalized_.x * overflow;
        // The left edge moves the other way: with the same sizes it lies from -200 to 0, and -50
        // reads as 0.25.
        const float clamped = std::clamp(left, view.x - overflow, view.x);
        correction.x = clamped - contentMin.x;
        normalized.x = overflow > 0 ? (view.x - clamped) / overflow : 0;
        if (clamped != left) scroll.velocity_.x = 0;
    }
    // Cleared so the request acts once; kept, it would override each later drag.
    scroll.pendingNormalized_ = {-1, -1};
    scroll.normalized_ = normalized;
    if (correction.x != 0 || correction.y != 0) {
        pivotPoint += correction;
        // Kept in the content's own position, so the next drag starts from where it is shown.
        const_cast<RectTransform&>(rt).SetAnchoredPosition(rt.anchoredPosition() + correction);
    }
}

// Only the component for `axis` is meaningful: the fallback to sizeDelta is applied to that one,
// and the other may still be -1.
Vector2 UiLayout::ChildSize(GameObject& go, int axis, bool control, float width) {
    RectTransform* rt = RectTransform::Find(go);
    const Vector2 own = rt ? rt->sizeDelta : Vector2(0, 0);
    if (!control) return own;
    Vector2 p = Preferred(go, width);
    if (p[axis] < 0) p[axis] = own[axis];
    return p;
}

// Gives the wanted size, with -1 on an axis nothing decides. A layout element wins on each axis it
// sets, then a layout group's sum over its children, then the graphic's own measure. A negative
// `width` means it is not known yet, so text is measured unwrapped.
Vector2 UiLayout::Preferred(GameObject& go, float width) {
    RectTransform* rt = RectTransform::Find(go);
    const RectTransform::Parts& parts = rt ? rt->parts_ : kNoParts;
    Vector2 result{-1, -1};
    if (On(parts.layoutElement)) {
        result.x = parts.layoutElement->preferredWidth;
        result.y = parts.layoutElement->preferredHeight;
    }
    if (result.x >= 0 && result.y >= 0) return result;

    Vector2 computed{-1, -1};
    if (On(parts.layoutGroup)) {
        const LayoutGroup& g = *parts.layoutGroup;
        const int along = g.axis(), across = 1 - along;
        const float innerWidth = width >= 0 ? std::max(0.0f, width - g.padding.left - g.padding.right) : -1;
        float sumAlong = 0, maxAcross = 0;
        int count = 0;
        for (Transform* child : go.transform().children()) {
            GameObject& c = child->gameObject();
            if (!c.activeSelf()) continue;
            RectTransform* crt = RectTransform::Find(c);
            if (!crt || (On(crt->parts_.layoutElement) && crt->parts_.layoutElement->ignoreLayout)) continue;
            const bool controlX = g.childControlWidth, controlY = g.childControlHeight;
            Vector2 s;
            s.x = ChildSize(c, 0, controlX, -1).x;
            if (along == 1 && controlX && g.childForceExpandWidth && innerWidth >= 0) s.x = innerWidth;
            // The height is asked for at the width the child will have, in a column no more than
            // the inner width, so wrapped text reports its real height.
            s.y = ChildSize(c, 1, controlY,
                            along == 1 ? (innerWidth >= 0 ? std::min(s.x, innerWidth) : s.x) : s.x)
                      .y;
            sumAlong += s[along];
            maxAcross = std::max(maxAcross, s[across]);
            ++count;
        }
        // Spacing lies between children only: three of 40 with spacing 10 and padding 5 on both
        // ends come to 120 + 20 + 10 = 150.
        if (count > 1) sumAlong += g.spacing * static_cast<float>(count - 1);
        computed[along] = sumAlong;
        computed[across] = maxAcross;
        computed.x += g.padding.left + g.padding.right;
        computed.y += g.padding.top + g.padding.bottom;
    } else if (On(parts.graphic)) {
        computed = parts.graphic->PreferredSize(width);
    }
    if (result.x < 0) result.x = computed.x;
    if (result.y < 0) result.y = computed.y;
    return result;
}

// Fills two parallel lists, the children the group places and their rects in the group's
// coordinates. Sizes come first, then the spare room is shared out, then positions are set from
// the start of the line.
void UiLayout::PlaceChildren(int index, std::vector<Rect>& rects, std::vector<GameObject*>& children) {
    const LayoutNode& node = nodes[static_cast<std::size_t>(index)];
    const LayoutGroup& g = *node.parts->layoutGroup;
    rects.clear();
    children.clear();
    for (Transform* child : node.object->transform().children()) {
        GameObject& c = child->gameObject();
        if (!c.activeSelf()) continue;
        RectTransform* crt = RectTransform::Find(c);
        // Must skip the same children as Preferred does, or the group's measured size would not
        // match what is placed.
        if (!crt || (On(crt->parts_.layoutElement) && crt->parts_.layoutElement->ignoreLayout)) continue;
        children.push_back(&c);
    }
    // Also protects size() - 1 further down, which would wrap around for an empty list.
    if (children.empty()) return;

    const Rect inner{node.local.x + g.padding.left, node.local.y + g.padding.bottom,
                     std::max(0.0f, node.local.width - g.padding.left - g.padding.right),
                     std::max(0.0f, node.local.height - g.padding.top - g.padding.bottom)};
    const int along = g.axis(), across = 1 - along;
    const bool control[2] = {g.childControlWidth, g.childControlHeight};
    const bool expand[2] = {g.childForceExpandWidth, g.childForceExpandHeight};
    const Vector2 frac = AnchorFraction(g.childAlignment);
    const float innerSize[2] = {inner.width, inner.height};

    // Sizes: across the line first (a wrapping text's height depends on its width), then along it.
    rects.resize(children.size());
    float flexTotal = 0, used = 0;
    // One list serves all depths, because it is finished with before any child is visited.
    std::vector<float>& flex = flexScratch_;
    flex.assign(children.size(), 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& c = *children[i];
        RectTransform* crt = RectTransform::Find(c);
        const LayoutElement* le = On(crt->parts_.layoutElement) ? crt->parts_.layoutElement : nullptr;
        Vector2 s{0, 0};
        const float flexAcross = le ? (across == 0 ? le->flexibleWidth : le->flexibleHeight) : -1;
        s[across] = ChildSize(c, across, control[across], -1)[across];
        // Across the line a controlled child fills the group when it expands or is flexible, and
        // is otherwise cut to the inner size; an uncontrolled one keeps its own size even if it
        // sticks out.
        if (control[across] && (expand[across] || flexAcross > 0))
            s[across] = innerSize[across];
        else if (control[across])
            s[across] = std::min(s[across], innerSize[across]);
        // A column knows each child's width by now; a row does not yet.
        s[along] = ChildSize(c, along, control[along], along == 1 ? s.x : -1.0f)[along];
        const float flexAlong = le ? (along == 0 ? le->flexibleWidth : le->flexibleHeight) : -1;
        // A flexible size of zero or more overrides the force-expand flag, so 0 keeps one child
        // from growing while its siblings do.
        flex[i] = flexAlong >= 0 ? flexAlong : (expand[along] ? 1.0f : 0.0f);
        flexTotal += flex[i];
        used += s[along];
        rects[i] = {0, 0, s.x, s.y};
    }
    used += g.spacing * static_cast<float>(children.size() - 1);
    float extra = innerSize[along] - used;

    // Room left over goes to the flexible children (their size when controlled, their slot if not).
    std::vector<float>& slot = slotScratch_;
    slot.assign(children.size(), 0);
    for (std::size_t i = 0; i < children.size(); ++i) slot[i] = rects[i].size()[along];
    if (extra > 0 && flexTotal > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            // With 100 to spare and weights 1, 1 and 2, the shares are 25, 25 and 50.
            const float share = extra * flex[i] / flexTotal;
            slot[i] += share;
            if (control[along]) {
                if (along == 0)
                    rects[i].width += share;
                else
                    rects[i].height += share;
            }
        }
        // All of it has been handed out, so the line starts at the edge and alignment acts only
        // inside the slots.
        extra = 0;
    }
    const float alignAlong = along == 0 ? frac.x : 1.0f - frac.y;  // 0 = at the start of the line
    // When the children don't fit, extra is negative; the line then begins at the start edge and
    // runs over the far end.
    const float start = std::max(0.0f, extra) * alignAlong;
    float cursor = start;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Rect& r = rects[i];
        // An uncontrolled child can be smaller than its slot: 60 in a slot of 100, centred, is set
        // in by 20.
        const float inSlot = (slot[i] - r.size()[along]) * alignAlong;
        if (along == 0) {
            r.x = inner.x + cursor + inSlot;
            r.y = inner.y + (inner.height - r.height) * frac.y;
        } else {
            // A column runs down from the top while y grows upwards: with the inner top at 200 and
            // the cursor at 50, a child 30 high gets y 120.
            r.y = inner.yMax() - cursor - inSlot - r.height;
            r.x = inner.x + (inner.width - r.width) * frac.x;
        }
        cursor += slot[i] + g.spacing;
    }
}

// Tests in the node's own coordinates, so rotated and scaled rects are matched exactly. A map that
// can't be inverted counts as a miss.
bool UiLayout::Inside(int index, Vector2 screenPoint) const {
    const LayoutNode& n = nodes[static_cast<std::size_t>(index)];
    Affine2 inverse;
    return n.toScreen.Invert(inverse) && n.local.Contains(inverse.Apply(screenPoint));
}

// Goes from the last canvas and last node back to the first, so children are tried before their
// parents and later siblings before earlier ones. Returns a node index, or -1 when nothing takes
// the touch.
int UiLayout::Hit(Vector2 screenPoint) const {
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        for (int i = span->end - 1; i >= span->first; --i) {
            const LayoutNode& n = nodes[static_cast<std::size_t>(i)];
            const Graphic* g = n.parts->graphic;
            // The object may have been switched off since the layout, so its state is asked for
            // again here.
            if (!On(g) || !g->raycastTarget || !n.object->activeInHierarchy()) continue;
            if (!Inside(i, screenPoint)) continue;
            bool clipped = false;
            // The touch must be inside each mask up the chain, tested by its true shape and not by
            // its clip box.
            for (int m = n.maskAbove; m >= 0 && !clipped; m = nodes[static_cast<std::size_t>(m)].maskAbove)
                clipped = !Inside(m, screenPoint);
            // A graphic whose group lets touches through does not end the search; what lies
            // beneath it can still be hit.
            if (!clipped && Blocks(i)) return i;
        }
    }
    return -1;
}

bool UiLayout::Blocks(int index) const {
    // The groups as they are now, not as last laid out: a panel hidden this frame lets touches through.
    for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        const CanvasGroup* g = nodes[static_cast<std::size_t>(i)].parts->group;
        if (!On(g)) continue;
        if (!g->blocksRaycasts) return false;
        // Groups above this one no longer matter, so it can keep blocking inside a panel that
        // doesn't.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

// The nearest control at or above the hit node gets the press, so touching a button's label
// presses the button. Interactability is not asked here: a control that is not interactable still
// takes the press instead of passing it up.
int UiLayout::PressHandler(int index) const {
    for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        const Selectable* s = nodes[static_cast<std::size_t>(i)].parts->selectable;
        if (On(s) && s->takesPresses()) return i;
    }
    return -1;
}

// The nearest taker wins, so a slider inside a scrolling list gets the drag before the list does.
int UiLayout::DragHandler(int index) const {
    for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        const auto& p = *nodes[static_cast<std::size_t>(i)].parts;
        if ((On(p.selectable) && p.selectable->takesDrags()) || On(p.scroll)) return i;
    }
    return -1;
}

}  // namespace nw::ui
