#pragma once
// Stand-in until the flashlight controller lands: on and off, the battery the battery item refills,
// and the camera handed over on the player's first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace nw::game {

class FlashlightController : public nw::Component {
public:
    float remainingBattery = 100;
    float maximumBattery = 100;
    bool isFlashlightOn = false;
    Ref<nw::Camera> mainCamera;

    void SwitchFlashlight() {
        if (isFlashlightOn) {
            SwitchOffState(true);
        } else {
            SwitchOnState(true);
        }
    }
    void SwitchOffState(bool /*isEnablePlayAudio*/) { isFlashlightOn = false; }
    void SwitchOnState(bool /*isEnablePlayAudio*/) { isFlashlightOn = true; }
    void AddBattery() { remainingBattery = maximumBattery; }
    float BatteryPercentage() const { return remainingBattery / maximumBattery; }
};

}  // namespace nw::game
