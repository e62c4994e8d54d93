#pragma once
// A button that acts while it is held, for on-screen controls such as running. A touch, or the free
// mouse pointer, pressed on it holds it until that touch lifts, wherever it has slid to; more touches
// pressed on it meanwhile hold it too. It reports the frame it was pressed, that it is held and the
// frame it was let go, and calls its named operations: onPress and onRelease once at either end (in
// the input phase), onHold once every frame it is held (in its update). Not being interactable, or
// being disabled, lets it go.
//
// `heldKey` names a key (as key events name them: "shift", "space", "e") that the button holds down
// on the input service's keyboard while it is held, so actions bound to that key act as if it were
// pressed; it goes down in the input phase after the press and up in the one after the release. An
// unknown name is reported in the log when the button wakes and then ignored.
//
//   {"type": "HoldButton", "heldKey": "shift", "onHold": ["Stamina.Spend"]}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/OperationRef.h"
#include "engine/ui/Selectable.h"

namespace nw::ui {

class HoldButton final : public Selectable {
public:
    std::vector<content::OperationRef> onPress;
    std::vector<content::OperationRef> onHold;
    std::vector<content::OperationRef> onRelease;
    std::string heldKey;

    bool held() const { return !touches_.empty(); }
    bool pressedThisFrame() const;
    bool releasedThisFrame() const;

    bool takesPresses() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    void Call(const std::vector<content::OperationRef>& operations);
    void HoldKey(bool down);
    std::int64_t InputFrame() const;

    std::vector<int> touches_;  // holding it
    std::int64_t pressFrame_ = -1;
    std::int64_t releaseFrame_ = -1;
};

}  // namespace nw::ui
