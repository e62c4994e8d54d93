#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace nw::ui {

int Button::AddListener(std::function<void()> listener) {
    const int id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::Click() {
    // Copies: an operation or listener may change the lists, or destroy the button's page.
    const auto operations = onClick;
    const auto listeners = listeners_;
    GameObject& context = gameObject();
    for (const auto& op : operations) op.Invoke(context);
    for (const auto& l : listeners)
        if (l.call) l.call();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable()) Click();
}

}  // namespace nw::ui
