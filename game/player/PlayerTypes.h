#pragma once
// Content registration of everything in player/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// InputManager, MovementController, FlashlightController, PlayerInventoryController and its entries;
// PlayerController (its configured references and colours, and the operations buttons, animation
// events and cutscene signals call);
// the view effects: CameraShakeManager (cameraShaker), PostProcessingManager (postProcessVolume,
// easeType; its vignette and depth-of-field operations), BloodUIManager (bloodDatas of BloodData
// records, bloodUICanvas), SplatterBloodUIManager (bloodDatas, splatterUIcanvas; AddSplatter),
// LookAtFrontTrigger and LookAtBackTrigger (the LookAtTrigger fields), OutOfBoundDetection.
void RegisterPlayerTypes(content::TypeRegistry& types);
}  // namespace nw::game
