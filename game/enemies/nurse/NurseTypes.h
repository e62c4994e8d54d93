#pragma once
// Content registration of the nurse: SusterSiskaController (leftHandForCameraPlacement,
// susterSiskaAudioController, dissolveShader, and "stuckFillChecker" as its fillRequired in seconds;
// the operation SwitchStateToTargetLocked for scene content) and the scripted-chase
// SusterSiskaAngryController.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
void RegisterNurseTypes(content::TypeRegistry& types);
}  // namespace nw::game
