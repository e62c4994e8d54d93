/*
 * Sets the hinge to a fixed local angle; the open flag changes even when no lid is assigned.
 */
#include "tools/levelviewer/SandboxCrate.h"

namespace nw::levelviewer {

void SandboxCrate::OpenLid() {
    if (lid) lid->SetLocalEulerAngles({-openAngle, 0, 0});
    open_ = true;
}

void SandboxCrate::CloseLid() {
    if (lid) lid->SetLocalEulerAngles({0, 0, 0});
    open_ = false;
}

}  // namespace nw::levelviewer
