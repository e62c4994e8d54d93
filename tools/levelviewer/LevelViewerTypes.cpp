/*
 * Tells the content type registry about the level viewer and the small sandbox components, so that
 * content can create them, set their fields and call their operations by name.
 * RegisterLevelViewerTypes is the entry point: it registers the sandbox group first and then the
 * viewer. Both work on the registry passed in and keep no state of their own.
 */
#include "tools/levelviewer/LevelViewerTypes.h"

#include "engine/audio/AudioContentTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "tools/levelviewer/LevelViewer.h"
#include "tools/levelviewer/SandboxCrate.h"
#include "tools/levelviewer/SandboxDoor.h"
#include "tools/levelviewer/SandboxFlicker.h"
#include "tools/levelviewer/SandboxSpawner.h"
#include "tools/levelviewer/SandboxSpinner.h"
#include "tools/levelviewer/SandboxTriggerLogger.h"
#include "tools/levelviewer/SandboxWalker.h"

namespace nw::levelviewer {

namespace {
// The strings are the names content uses, so renaming one breaks content that mentions it, while a
// C++ member can be renamed freely if its string stays. An operation is called as component name,
// dot, operation name, for example "SandboxSpawner.Spawn".
void RegisterSandboxTypes(content::TypeRegistry& types) {
    types.Component<SandboxSpinner>("SandboxSpinner")
        .Field("degreesPerSecond", &SandboxSpinner::degreesPerSecond);
    types.Component<SandboxSpawner>("SandboxSpawner")
        .Field("prefab", &SandboxSpawner::prefab)
        .Field("count", &SandboxSpawner::count)
        .Field("offset", &SandboxSpawner::offset)
        .Field("onSpawned", &SandboxSpawner::onSpawned)
        .Operation("Spawn", &SandboxSpawner::Spawn);
    types.Component<SandboxFlicker>("SandboxFlicker")
        .Field("lamp", &SandboxFlicker::lamp)
        .Field("minInterval", &SandboxFlicker::minInterval)
        .Field("maxInterval", &SandboxFlicker::maxInterval);
    // The lid is a reference to another object, and each spawned copy has to end up with its own;
    // the angle and weight are plain values.
    types.Component<SandboxCrate>("SandboxCrate")
        .Field("weight", &SandboxCrate::weight)
        .Field("openAngle", &SandboxCrate::openAngle)
        .Field("lid", &SandboxCrate::lid)
        .Operation("OpenLid", &SandboxCrate::OpenLid)
        .Operation("CloseLid", &SandboxCrate::CloseLid);
    // The two sounds use AssetField with a sound kind, which marks their values as assets instead
    // of plain text. The animator, obstacle and audio members are ordinary fields.
    types.Component<SandboxDoor>("SandboxDoor")
        .Field("animator", &SandboxDoor::animator)
        .Field("obstacle", &SandboxDoor::obstacle)
        .Field("audio", &SandboxDoor::audio)
        .AssetField("openSound", &SandboxDoor::openSound, SoundAssetKind())
        .AssetField("closeSound", &SandboxDoor::closeSound, SoundAssetKind())
        .Operation("Open", &SandboxDoor::Open)
        .Operation("Close", &SandboxDoor::Close)
        .Operation("PlayOpenSound", &SandboxDoor::PlayOpenSound)
        .Operation("PlayCloseSound", &SandboxDoor::PlayCloseSound);
    // It exposes no fields or operations, but still has to be registered for content to name it.
    types.Component<SandboxTriggerLogger>("SandboxTriggerLogger");
    types.Component<SandboxWalker>("SandboxWalker")
        .Field("target", &SandboxWalker::target)
        .Field("arriveDistance", &SandboxWalker::arriveDistance);
}
}  // namespace

// The viewer and the small sandbox components its scenes (sandbox, playground, services-demo) use.
void RegisterLevelViewerTypes(content::TypeRegistry& types) {
    RegisterSandboxTypes(types);
    // The three part references may stay unset, since the viewer finds or makes those parts when
    // it wakes. Only settings are listed: running state such as yaw, battery charge and panel
    // visibility is not open to content. The operations are the public ones that panel buttons can
    // call; freeing or taking the pointer by itself is not among them.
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
        .AssetField("panelTemplate", &LevelViewer::panelTemplate, content::AssetKind::Template())
        .Field("lockPointerAtStart", &LevelViewer::lockPointerAtStart)
        .Operation("ToggleFlashlight", &LevelViewer::ToggleFlashlight)
        .Operation("TogglePanel", &LevelViewer::TogglePanel)
        .Operation("ShowPanel", &LevelViewer::ShowPanel)
        .Operation("HidePanel", &LevelViewer::HidePanel)
        .Operation("ResetToSpawn", &LevelViewer::ResetToSpawn);
}

}  // namespace nw::levelviewer
