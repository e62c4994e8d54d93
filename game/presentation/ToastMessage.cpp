/*
 * Runs one toast at a time as a sequence over a single text element. showing_ marks that a toast
 * has borrowed the element, and rememberedColor_ holds the colour to give back when it ends or is
 * replaced.
 */
#include "game/presentation/ToastMessage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace nw::game {

void ToastMessage::Awake() {
    SingletonCreateObjectInNonExisted::Awake();
    if (IsDuplicate()) return;
    if (!txt)
        if (GameObject* tagged = Engine::Current()->FindWithTag(kTag)) txt = tagged->GetComponent<ui::Text>();
    if (!txt) Log::Warning(DebugName() + ": no text element tagged \"Toast\" in the scene");
}

void ToastMessage::ShowToast(const std::string& text, int duration) {
    Log::Info("Toast: " + text);
    if (!txt) return;
    // The restore must come before the new sequence reads the element's colour; otherwise a
    // half-faded opacity, say 0.4, would be remembered as the element's own.
    if (showing_) {
        StopSequence(running_);
        Restore();
    }
    running_ = StartSequence(Showing(text, std::max(duration, 0)));
}

// The text is taken by value because the sequence can outlive the caller's string.
Sequence ToastMessage::Showing(std::string text, int duration) {
    ui::Text* element = txt.Get();
    if (!element) co_return;
    rememberedColor_ = element->color;
    showing_ = true;
    element->text = std::move(text);
    element->SetEnabled(true);
    // The element's own colour, its opacity driven from 0 to 1 and back; the toast stays as legible
    // as the element was made.
    Color shown = rememberedColor_;
    for (float counter = 0; counter < kFadeSeconds; counter += static_cast<float>(Time::deltaTime())) {
        shown.a = std::clamp(counter / kFadeSeconds, 0.0f, 1.0f);
        if (ui::Text* t = txt.Get()) t->color = shown;
        co_await NextFrame();
    }
    // The loop can stop short of full opacity: with a last step at 0.48 s it shows 0.48 / 0.5 =
    // 0.96.
    shown.a = 1;
    if (ui::Text* t = txt.Get()) t->color = shown;
    co_await WaitSeconds(static_cast<double>(duration));
    for (float counter = 0; counter < kFadeSeconds; counter += static_cast<float>(Time::deltaTime())) {
        shown.a = std::clamp(1 - counter / kFadeSeconds, 0.0f, 1.0f);
        if (ui::Text* t = txt.Get()) t->color = shown;
        co_await NextFrame();
    }
    Restore();
}

void ToastMessage::Restore() {
    showing_ = false;
    if (ui::Text* element = txt.Get()) {
        element->SetEnabled(false);
        element->color = rememberedColor_;
    }
}

}  // namespace nw::game
