/*
 * Turns a crate's lid at once, with no animation; the open flag changes even when there is no lid.
 */
#include "game/sandbox/SandboxCrate.h"

namespace nw::game {

void SandboxCrate::OpenLid() {
    if (lid) lid->SetLocalEulerAngles({-openAngle, 0, 0});
    open_ = true;
}

void SandboxCrate::CloseLid() {
    if (lid) lid->SetLocalEulerAngles({0, 0, 0});
    open_ = false;
}

}  // namespace nw::game
