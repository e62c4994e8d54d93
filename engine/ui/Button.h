#pragma once
// A button: a tap (press and release over it) calls its named operations, then its listeners.
// Operations without a target run on the nearest object at or above the button that has the
// operation's component, else on the first active one in the engine ("MainMenuManager.InteractStart").
#include <functional>
#include <vector>

#include "engine/content/OperationRef.h"
#include "engine/ui/Selectable.h"

namespace nw::ui {

class Button : public Selectable {
public:
    std::vector<content::OperationRef> onClick;

    // Code-side listeners, called after the operations; the id removes one.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }

    // What a tap does, whatever the state (taps on a non-interactable button do not get here).
    void Click();

    bool takesPresses() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace nw::ui
