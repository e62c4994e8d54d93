/*
 * Keeps the canvases and look areas of one engine, lays the canvases out, answers hit tests
 * against that layout and turns touches into calls on the controls. The state sits in Impl, where
 * a stale flag ties the two halves together: canvas changes and destroyed objects raise it, Layout
 * clears it, and hit tests and touch dispatch lay out again first while it is up. Touches run from
 * OnInput through DispatchTouches to the pointer handlers, then to the look areas. Drawing runs
 * from OnRender through BuildDrawData and Layout to the draw backend, then to the renderer if one
 * is set.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LookArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/detail/UiServiceImpl.h"

namespace nw::ui {

// Lists at or past listCount are left out of both totals, even if the container holds more of
// them.
int UiDrawData::totalVertices() const {
    int n = 0;
    for (int i = 0; i < listCount; ++i)
        n += static_cast<int>(lists[static_cast<std::size_t>(i)].vertices.size());
    return n;
}

int UiDrawData::totalIndices() const {
    int n = 0;
    for (int i = 0; i < listCount; ++i)
        n += static_cast<int>(lists[static_cast<std::size_t>(i)].indices.size());
    return n;
}

UiService::Impl::Impl(Engine& e) : engine(e) {}
UiService::Impl::~Impl() = default;

// layoutFrame goes up with each Layout, so 0 means there are no nodes to test yet. A layout from
// an earlier frame is kept as long as nothing marked it stale.
void UiService::Impl::EnsureLayout(UiService& service) {
    if (stale || layoutFrame == 0) service.Layout();
}

UiService::UiService(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    impl_->self = this;
    impl_->draw = std::make_unique<UiDrawBackend>();
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
UiService::~UiService() = default;

UiService& UiService::Of(Engine& engine) {
    if (UiService* s = engine.GetService<UiService>()) return *s;
    return engine.AddService<UiService>(engine);
}

UiService* UiService::Find(const Engine& engine) { return engine.GetService<UiService>(); }

const UiFont& UiService::font() const { return UiFont::Default(); }

// ---------------------------------------------------------------------------------------------
// Screen, membership

void UiService::SetScreenSize(Vector2 pixels) {
    // A zero or negative size is dropped and the earlier one stays. Once a size is accepted,
    // screenSize() no longer asks the other services.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    impl_->hasScreenSize = true;
    impl_->screenSize = pixels;
}

Vector2 UiService::screenSize() const {
    if (impl_->hasScreenSize) return impl_->screenSize;
    if (const RenderService* render = RenderService::Find(impl_->engine))
        return {static_cast<float>(render->screenWidth()), static_cast<float>(render->screenHeight())};
    if (const InputService* input = impl_->engine.GetService<InputService>()) return input->screenSize();
    return {1280, 720};
}

void UiService::Add(Canvas& canvas) {
    // Adding twice keeps one entry at its first place; that place decides ties between equal
    // sorting orders in Layout.
    if (std::find(impl_->canvases.begin(), impl_->canvases.end(), &canvas) == impl_->canvases.end())
        impl_->canvases.push_back(&canvas);
    impl_->stale = true;
}

void UiService::Remove(Canvas& canvas) {
    std::erase(impl_->canvases, &canvas);
    // The nodes of the last layout can still point into this canvas's tree, so the next hit test
    // has to rebuild them before reading them.
    impl_->stale = true;
}

void UiService::Add(LookArea& area) {
    if (std::find(impl_->lookAreas.begin(), impl_->lookAreas.end(), &area) == impl_->lookAreas.end())
        impl_->lookAreas.push_back(&area);
}

void UiService::Remove(LookArea& area) { std::erase(impl_->lookAreas, &area); }

void UiService::MarkStale() { impl_->stale = true; }

void UiService::OnObjectDestroyed(GameObject&) { impl_->stale = true; }

std::shared_ptr<const Texture> UiService::GeneratedSprite(GeneratedTexture kind) {
    if (kind == GeneratedTexture::None) return nullptr;
    // The slot is created empty on the first request and then filled once, so later calls share
    // that texture whichever source made it. A null result is not kept as an answer: the next call
    // tries again.
    auto& slot = impl_->generated[kind];
    if (!slot) {
        if (RenderService* render = RenderService::Find(impl_->engine)) {
            slot = render->SharedTexture(kind);
        } else {
            slot = texturegen::Generate(kind);
        }
    }
    return slot;
}

// Takes ownership and drops the previous renderer; with null, OnRender still builds the lists but
// hands them to nobody.
void UiService::SetRenderer(std::unique_ptr<UiRenderer> renderer) { impl_->renderer = std::move(renderer); }

// ---------------------------------------------------------------------------------------------
// Layout and drawing

void UiService::Layout() {
    Impl& m = *impl_;
    m.ordered.clear();
    for (Canvas* c : m.canvases) {
        // A canvas inside another canvas's tree is drawn with it.
        Transform* parent = c->transform().parent();
        // The search starts at the parent, so a canvas can't find itself and be skipped.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        // Collected in joining order, which the sort keeps for ties because it swaps only on
        // strictly greater: orders 5, 0, 5 become 0, 5, 5 with the first five still ahead of the
        // second.
        m.ordered.push_back(c);
    }
    // By sorting order, then enabling order: an insertion sort, stable and without a buffer.
    for (std::size_t i = 1; i < m.ordered.size(); ++i)
        for (std::size_t j = i; j > 0 && m.ordered[j - 1]->sortingOrder > m.ordered[j]->sortingOrder; --j)
            std::swap(m.ordered[j - 1], m.ordered[j]);
    m.screenSize = screenSize();
    m.layout.Run(m.ordered, m.screenSize, ++m.layoutFrame, *this);
    m.stale = false;
    m.stats.canvases = static_cast<int>(m.ordered.size());
    m.stats.elements = static_cast<int>(m.layout.nodes.size());
}

void UiService::BuildDrawData() {
    Layout();
    impl_->draw->Build(*impl_, impl_->drawData, impl_->stats);
}

void UiService::OnRender() {
    const double dt = Time::unscaledDeltaTime();
    // fpsAverage holds seconds per frame, not a rate. The first positive step is taken whole,
    // later ones count for a tenth: an average of 0.020 and a step of 0.010 give 0.018 + 0.001 =
    // 0.019. Steps of zero are skipped, so they can't pull the average down.
    if (dt > 0) impl_->fpsAverage = impl_->fpsAverage > 0 ? impl_->fpsAverage * 0.9 + dt * 0.1 : dt;
    BuildDrawData();
    if (impl_->renderer) impl_->renderer->Render(impl_->drawData, UiFont::Default().atlasPixels());
}

const UiDrawData& UiService::drawData() const { return impl_->drawData; }
const UiStats& UiService::stats() const { return impl_->stats; }

// ---------------------------------------------------------------------------------------------
// Hit testing

Graphic* UiService::RaycastGraphic(Vector2 screenPoint) {
    impl_->EnsureLayout(*this);
    // Hit gives an index into layout.nodes, negative when nothing is under the point.
    const int hit = impl_->layout.Hit(screenPoint);
    return hit < 0 ? nullptr : impl_->layout.nodes[static_cast<std::size_t>(hit)].parts->graphic;
}

GameObject* UiService::RaycastTopmost(Vector2 screenPoint) {
    impl_->EnsureLayout(*this);
    const int hit = impl_->layout.Hit(screenPoint);
    return hit < 0 ? nullptr : impl_->layout.nodes[static_cast<std::size_t>(hit)].object;
}

bool UiService::IsPointerOverElement(Vector2 screenPoint, int touchId) {
    // The locked pointer's look drag sits at a fixed point and points at nothing.
    if (touchId == InputService::kLookTouchId) return false;
    return RaycastTopmost(screenPoint) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Touches

namespace {

// Resolves a stored reference just before an event is sent. A control that has gone, been disabled
// or become inactive since the press gives null and gets no event.
PointerHandler* HandlerOf(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

}  // namespace

void UiService::OnInput() {
    Impl& m = *impl_;
    InputService* input = m.engine.GetService<InputService>();
    if (!input) return;
    if (!m.inputInstalled) {
        input->EnableTouchTracking();
        input->SetPointerOverElementTest(
            [this](Vector2 point, int touchId) { return IsPointerOverElement(point, touchId); });
        m.inputInstalled = true;
    }
    const auto& touches = input->activeTouches();
    // Also runs with no touches while pointers remain, so that controls whose touch vanished are
    // still released.
    if (!touches.empty() || !m.pointers.empty()) DispatchTouches(*input);
    if (!touches.empty() && !m.lookAreas.empty()) m.EnsureLayout(*this);
    // After the controls, which may have hidden the area or shown a panel over it.
    for (LookArea* area : m.lookAreas) area->Track(touches, *input);
}

void UiService::DispatchTouches(InputService& input) {
    Impl& m = *impl_;
    const auto& touches = input.activeTouches();
    m.EnsureLayout(*this);
    const UiLayout& layout = m.layout;

    // Goes from the topmost node under the point to the node that handles presses for it.
    // Comparing the result with the stored press tells whether a touch is still over the control
    // it started on.
    auto pressHandlerAt = [&](Vector2 p) -> Component* {
        const int hit = layout.Hit(p);
        const int h = hit < 0 ? -1 : layout.PressHandler(hit);
        return h < 0 ? nullptr : layout.nodes[static_cast<std::size_t>(h)].parts->selectable;
    };

    for (const Touch& touch : touches) {
        if (touch.touchId == InputService::kLookTouchId) continue;
        PointerEvent ev;
        ev.touchId = touch.touchId;
        ev.position = touch.screenPosition;

        if (touch.phase == TouchPhase::Began) {
            const int hit = layout.Hit(touch.screenPosition);
            Impl::Pointer p;
            // Press and drag targets are chosen once, here, and stay with the touch until it ends.
            // They can differ: a button inside a scrolling list takes the press while the list
            // takes the drag.
            p.pressPosition = p.lastPosition = touch.screenPosition;
            if (hit >= 0) {
                const int press = layout.PressHandler(hit);
                const int drag = layout.DragHandler(hit);
                if (press >= 0)
                    p.press = Ref<Component>(layout.nodes[static_cast<std::size_t>(press)].parts->selectable);
                if (drag >= 0) {
                    const auto& parts = *layout.nodes[static_cast<std::size_t>(drag)].parts;
                    // A node may carry both; an enabled selectable that takes drags wins over the
                    // scroll. The casts give the two branches one common type.
                    Component* taker =
                        parts.selectable && parts.selectable->enabled() && parts.selectable->takesDrags()
                            ? static_cast<Component*>(parts.selectable)
                            : static_cast<Component*>(parts.scroll);
                    p.drag = Ref<Component>(taker);
                }
            }
            ev.pressPosition = p.pressPosition;
            // Stored even when nothing was hit, so a touch that began on empty space and slides
            // onto a button does not press it.
            m.pointers[touch.touchId] = p;
            if (PointerHandler* h = HandlerOf(p.press)) h->OnPointerDown(ev);
            if (PointerHandler* d = HandlerOf(p.drag); d && d->dragsAtOnce()) {
                // p was copied into the map, so the flag has to be set on the stored entry for
                // later moves to see it.
                m.pointers[touch.touchId].dragging = true;
                d->OnBeginDrag(ev);
            }
            continue;
        }

        auto it = m.pointers.find(touch.touchId);
        // A touch whose Began was not seen here has no entry and is ignored until it ends.
        if (it == m.pointers.end()) continue;
        Impl::Pointer& p = it->second;
        ev.pressPosition = p.pressPosition;
        ev.delta = touch.screenPosition - p.lastPosition;
        const bool moved = ev.delta.x != 0 || ev.delta.y != 0;
        p.lastPosition = touch.screenPosition;

        if (moved) {
            if (PointerHandler* h = HandlerOf(p.press))
                h->OnPointerMove(ev, pressHandlerAt(touch.screenPosition) == p.press.Get());
            if (PointerHandler* d = HandlerOf(p.drag)) {
                // Measured in a straight line from the press point, not along the path. With a
                // threshold of 10 and a press at (100, 100), a move to (103, 104) is 5 away and
                // waits; (106, 108) is exactly 10 and begins the drag.
                if (!p.dragging && glm::length(touch.screenPosition - p.pressPosition) >= dragThreshold) {
                    p.dragging = true;
                    // Once another component takes the drag, releasing over the pressed control
                    // must not click it. A control dragging itself stays eligible.
                    if (p.drag.Get() != p.press.Get()) p.eligibleForClick = false;
                    d->OnBeginDrag(ev);
                }
                if (p.dragging) d->OnDrag(ev);
            }
        }

        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Copied first because erase destroys the entry p refers to; the handlers below then
            // run with the touch already forgotten.
            const Impl::Pointer done = p;
            m.pointers.erase(it);
            if (PointerHandler* h = HandlerOf(done.press)) {
                h->OnPointerUp(ev);
                // A canceled touch gets the release but no click.
                if (touch.phase == TouchPhase::Ended && done.eligibleForClick &&
                    pressHandlerAt(touch.screenPosition) == done.press.Get())
                    h->OnPointerClick(ev);
            }
            if (done.dragging)
                if (PointerHandler* d = HandlerOf(done.drag)) d->OnEndDrag(ev);
        }
    }
    // Touches the input service no longer lists (tracking switched off, a reset) are let go.
    for (auto it = m.pointers.begin(); it != m.pointers.end();) {
        const bool listed = std::any_of(touches.begin(), touches.end(),
                                        [&](const Touch& t) { return t.touchId == it->first; });
        if (listed) {
            ++it;
            continue;
        }
        // With no final touch to read, the last known position stands in, and the release is sent
        // without a click.
        PointerEvent ev;
        ev.touchId = it->first;
        ev.position = it->second.lastPosition;
        ev.pressPosition = it->second.pressPosition;
        if (PointerHandler* h = HandlerOf(it->second.press)) h->OnPointerUp(ev);
        if (it->second.dragging)
            if (PointerHandler* d = HandlerOf(it->second.drag)) d->OnEndDrag(ev);
        it = m.pointers.erase(it);
    }
}

// ---------------------------------------------------------------------------------------------
// Overlay

void UiService::DrawOverlayText(const Rect& rect, std::string_view text, float size, const Color& color,
                                TextAnchor alignment, bool wrap) {
    // Refusing empty text leaves it as the mark of a plain rectangle, which DrawOverlayRect stores
    // with its text cleared.
    if (text.empty()) return;
    Impl& m = *impl_;
    // Items are reused: one is added only when all existing ones are taken, so a leftover item's
    // fields must be overwritten.
    if (m.overlay.size() <= m.overlayCount) m.overlay.emplace_back();
    Impl::OverlayItem& item = m.overlay[m.overlayCount++];
    item.rect = rect;
    item.text.assign(text);
    item.size = size;
    item.color = color;
    item.alignment = alignment;
    item.wrap = wrap;
}

void UiService::DrawOverlayRect(const Rect& rect, const Color& color) {
    Impl& m = *impl_;
    if (m.overlay.size() <= m.overlayCount) m.overlay.emplace_back();
    Impl::OverlayItem& item = m.overlay[m.overlayCount++];
    item.rect = rect;
    item.text.clear();
    item.color = color;
}

int UiService::AddOverlayDrawer(std::function<void(UiService&)> drawer) {
    const int id = impl_->nextDrawer++;
    // A drawer may add another while the list is being walked, and growing that list could move
    // the one running, so new ones wait apart.
    auto& list = impl_->drawingOverlay ? impl_->addedDrawers : impl_->overlayDrawers;
    list.emplace_back(id, std::move(drawer));
    return id;
}

void UiService::RemoveOverlayDrawer(int id) {
    // Id 0 marks a removed entry, so it can't name a drawer. Outside the drawing pass, removing 4
    // from 3, 4, 5 gives 3, 0, 5 and then 3, 5.
    if (id <= 0) return;
    std::erase_if(impl_->addedDrawers, [id](const auto& d) { return d.first == id; });
    for (auto& d : impl_->overlayDrawers)
        if (d.first == id) d.first = 0;  // erased after the drawing pass, which may be running it
    if (!impl_->drawingOverlay)
        std::erase_if(impl_->overlayDrawers, [](const auto& d) { return d.first == 0; });
}

void UiService::SetFpsOverlay(bool on) { impl_->fps = on; }
bool UiService::fpsOverlay() const { return impl_->fps; }

}  // namespace nw::ui
