#pragma once
// Application services of the windowed run: those of the desktop, plus pointer lock and visibility
// and screen sleep carried out on the window. Safe to use before a window opens or after it closes
// (the requests are then only recorded).
#include "engine/platform/PosixApplicationServices.h"

namespace nw::platform {

class WindowApplicationServices final : public PosixApplicationServices {
public:
    void SetPointerLocked(bool locked) override;
    void SetPointerVisible(bool visible) override;
    void SetScreenSleep(ScreenSleep mode) override;
};

}  // namespace nw::platform
