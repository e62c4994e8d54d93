#pragma once
// A crate with a hinged lid that content can open and close by name.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace nw::levelviewer {

class SandboxCrate : public Component {
public:
    float weight = 10;
    float openAngle = 100;  // degrees the hinge swings back
    Ref<Transform> lid;     // the hinge the lid turns about

    bool isOpen() const { return open_; }
    void OpenLid();
    void CloseLid();

private:
    bool open_ = false;
};

}  // namespace nw::levelviewer
