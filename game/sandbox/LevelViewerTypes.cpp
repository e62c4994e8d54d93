/*
 * Exposes the level viewer to content under one type name: fields let scene data set its parts and
 * tuning values, and operations let events call its methods by name. The strings are what content
 * refers to, so changing one breaks the data that uses it, while renaming a C++ member only needs
 * its pointer changed here.
 */
#include "game/sandbox/LevelViewerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/sandbox/LevelViewer.h"

namespace nw::game {

void RegisterLevelViewerTypes(content::TypeRegistry& types) {
    // Each entry pairs a name with a member pointer; a new member of the viewer stays out of this
    // registration until it is added to the chain.
    types.Component<LevelViewer>("LevelViewer")
        .Field("body", &LevelViewer::body)
        .Field("viewCamera", &LevelViewer::viewCamera)
        .Field("flashlight", &LevelViewer::flashlight)
        .Field("walkSpeed", &LevelViewer::walkSpeed)
        .Field("runSpeed", &LevelViewer::runSpeed)
        .Field("lookSensitivity", &LevelViewer::lookSensitivity)
        .Field("stickLookSpeed", &LevelViewer::stickLookSpeed)
        .Field("maxPitch", &LevelViewer::maxPitch)
        .Field("eyeHeight", &LevelViewer::eyeHeight)
        .Field("flashlightIntensity", &LevelViewer::flashlightIntensity)
        .Field("flashlightOnAtStart", &LevelViewer::flashlightOnAtStart)
        .Field("batteryDrainPerSecond", &LevelViewer::batteryDrainPerSecond)
        .Field("batteryRechargePerSecond", &LevelViewer::batteryRechargePerSecond)
        .Field("panelFadeDuration", &LevelViewer::panelFadeDuration)
        .Field("panelTemplate", &LevelViewer::panelTemplate)
        .Field("lockPointerAtStart", &LevelViewer::lockPointerAtStart)
        .Operation("ToggleFlashlight", &LevelViewer::ToggleFlashlight)
        .Operation("TogglePanel", &LevelViewer::TogglePanel)
        .Operation("ShowPanel", &LevelViewer::ShowPanel)
        .Operation("HidePanel", &LevelViewer::HidePanel)
        .Operation("ResetToSpawn", &LevelViewer::ResetToSpawn);
}

}  // namespace nw::game
