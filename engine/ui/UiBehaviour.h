#pragma once
// Base of the interface components (canvas, groups, graphics, controls, layouts). Each keeps itself
// known to its object's RectTransform, which it adds when the object has none.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace nw::ui {

class UiBehaviour : public Component {
public:
    RectTransform& rectTransform() const;

    // Subclasses that override these call them first. Each tells the service its last layout is out
    // of date, so hit tests made before the next frame see the change.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    using Parts = RectTransform::Parts;
    const Parts& parts() const { return rectTransform().parts_; }
    // Adds (attach) or removes this component in its slot of the parts.
    virtual void Attach(Parts& parts, bool attach) = 0;
    template <class T>
    static void Slot(T*& slot, T* self, bool attach) {
        if (attach) {
            slot = self;
        } else if (slot == self) {
            slot = nullptr;
        }
    }

private:
    friend class RectTransform;
    mutable RectTransform* rect_ = nullptr;  // the same object's; cleared if it goes first
    bool attached_ = false;
};

}  // namespace nw::ui
