/*
 * Ties a component to its object's RectTransform, entering it in a slot there, and marks the last
 * layout stale when it is enabled, disabled or destroyed.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiService.h"

namespace nw::ui {

// Attaches on first use, not just in Awake, so a parts() call made earlier still finds the slot
// filled; attached_ stops a second attach until OnDestroy has detached.
RectTransform& UiBehaviour::rectTransform() const {
    if (!rect_) rect_ = &RectTransform::Of(gameObject());
    if (!attached_) {
        auto* self = const_cast<UiBehaviour*>(this);
        self->Attach(rect_->parts_, true);
        self->attached_ = true;
    }
    return *rect_;
}

void UiBehaviour::Awake() { rectTransform(); }

void UiBehaviour::OnEnable() {
    if (UiService* service = UiService::Find(engine())) service->MarkStale();
}

void UiBehaviour::OnDisable() {
    if (UiService* service = UiService::Find(engine())) service->MarkStale();
}

void UiBehaviour::OnDestroy() {
    if (UiService* service = UiService::Find(engine())) service->MarkStale();
    // With the whole object going, its RectTransform goes too: nothing to detach from.
    if (!attached_ || !rect_ || gameObject().IsMarkedForDestroy()) return;
    Attach(rect_->parts_, false);
    attached_ = false;
}

}  // namespace nw::ui
