#pragma once
// The map app: the area's title and the map camera's picture of the floor with its markers
// (IntentMapsController), and a marker placed in the level (ItemPointMapsUI) for the player, a key or a
// fragment, drawn only by the map camera and turned to face it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/phone/IntentBase.h"
#include "game/shared/ItemEnums.h"

namespace nw::game {

class ItemPointMapsUI : public nw::Component {
public:
    // The map camera; the gameplay manager's map camera when left empty.
    Ref<Transform> camTransform;
    ItemPointMapsType itemPointMapsType = ItemPointMapsType::Player;
    // Hidden until the map is first opened.
    bool isDisableOnAwake = true;

    void Awake() override;
    void Start() override;
    // After every update: the map camera's rotation, then the marker's own.
    void LateUpdate() override;

private:
    Quaternion rotation_{1, 0, 0, 0};
};

class IntentMapsController : public IntentBase {
public:
    // How long the map camera draws after the screen starts, in seconds of real time.
    static constexpr float kCameraSeconds = 0.5f;

    Ref<ui::Text> titleText;
    // Shows the map camera's picture.
    Ref<ui::Image> mapImage;
    std::vector<Ref<ItemPointMapsUI>> itemPointMapsUIs;

    void Start() override;
    // A map left before its camera's time is up leaves the camera off.
    void OnDisable() override;

private:
    Sequence ShowCamera();
};

}  // namespace nw::game
