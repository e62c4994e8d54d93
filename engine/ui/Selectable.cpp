/*
 * Answers whether a control can be used and keeps the press state its tint is chosen by; touches
 * are counted, but share one inside flag.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace nw::ui {

Graphic* Selectable::ResolvedTargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return parts().graphic;
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const RectTransform* rt = RectTransform::Find(t->gameObject());
        const CanvasGroup* g = rt ? rt->parts().group : nullptr;
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // This group's own flag has already counted; only the groups above it are skipped.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressCount_;
    pointerInside_ = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // OnDisable may have zeroed the count under a held touch, whose later release must not take it
    // below zero.
    if (pressCount_ > 0) --pressCount_;
}

void Selectable::OnPointerMove(const PointerEvent&, bool inside) { pointerInside_ = inside; }

void Selectable::OnDisable() {
    UiBehaviour::OnDisable();
    pressCount_ = 0;
    pointerInside_ = false;
}

}  // namespace nw::ui
