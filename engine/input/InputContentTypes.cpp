/*
 * Describes the input records to the type registry, field by field, so content files can be read
 * into them, and registers a validator named "input". The validator goes further than the records
 * can: it loads the file through a throwaway engine and builds a real asset from it. The asset is
 * dropped at once, since what matters is whether building it throws, and an exception passes on to
 * the caller.
 */
#include "engine/input/InputContentTypes.h"

#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionData.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputTypes.h"

namespace nw {

namespace {

// The content checker builds each action asset too, so a mistyped control, interaction or processor
// shows before the game runs rather than when the player is made.
void CheckActionAsset(const content::TypeRegistry& types, const std::filesystem::path& file,
                      const std::string& displayName) {
    // Walks up to the nearest folder called "input" and takes its parent as the content root:
    // "game/content/input/ui/Menu.json" gives the root "game/content" and the asset path
    // "input/ui/Menu.json". The second test ends the walk where a path is its own parent, at the
    // top of the file system.
    std::filesystem::path root = file.parent_path();
    while (root.filename() != "input" && root != root.parent_path()) root = root.parent_path();
    root = root.parent_path();
    // The library is built on this engine, so the engine is declared first and destroyed after it.
    Engine scratch;
    scratch.log.echoToStderr = false;
    content::ContentLibrary library(scratch, root, types);
    const auto data = library.Asset<InputActionAssetData>(file.lexically_relative(root).generic_string());
    (void)InputActionAsset::Create(*data, displayName);
}

// "<Keyboard>", "<Mouse>", ...: a control scheme's device requirement names a whole device.
std::vector<std::string> DevicePaths() {
    std::vector<std::string> paths;
    // Taking the names from the enum means a new device is accepted in control schemes without a
    // change here.
    for (std::string_view name : EnumInfoOf<InputDevice>().Names())
        paths.push_back("<" + std::string(name) + ">");
    return paths;
}

}  // namespace

void RegisterInputTypes(content::TypeRegistry& types) {
    types.Record<InputBinding>("InputBinding")
        .Field("name", &InputBinding::name)
        .Field("path", &InputBinding::path)
        .Field("action", &InputBinding::action)
        .Field("groups", &InputBinding::groups)
        .Field("interactions", &InputBinding::interactions)
        .Field("processors", &InputBinding::processors)
        .Field("isComposite", &InputBinding::isComposite)
        .Field("isPartOfComposite", &InputBinding::isPartOfComposite);
    types.Record<InputActionData>("InputActionData")
        .Field("name", &InputActionData::name)
        .Field("actionType", &InputActionData::actionType)
        // The kinds of control the engine has; empty takes any.
        .ChoiceField("expectedControlType", &InputActionData::expectedControlType,
                     {"", "Button", "Axis", "Vector2"})
        .Field("interactions", &InputActionData::interactions)
        .Field("processors", &InputActionData::processors)
        .Field("initialStateCheck", &InputActionData::initialStateCheck);
    types.Record<InputActionMapData>("InputActionMapData")
        .Field("name", &InputActionMapData::name)
        .Field("actions", &InputActionMapData::actions)
        .Field("bindings", &InputActionMapData::bindings);
    types.Record<InputDeviceRequirement>("InputDeviceRequirement")
        .ChoiceField("controlPath", &InputDeviceRequirement::controlPath, DevicePaths())
        .Field("isOptional", &InputDeviceRequirement::isOptional);
    types.Record<InputControlScheme>("InputControlScheme")
        .Field("name", &InputControlScheme::name)
        .Field("bindingGroup", &InputControlScheme::bindingGroup)
        .Field("devices", &InputControlScheme::devices);
    // The registered name is the type a content file gives, and it differs from the struct:
    // "InputActionAsset" in a file fills an InputActionAssetData.
    types.Record<InputActionAssetData>("InputActionAsset")
        .Field("name", &InputActionAssetData::name)
        .Field("maps", &InputActionAssetData::maps)
        .Field("controlSchemes", &InputActionAssetData::controlSchemes);

    types.Component<InputScriptPlayer>("InputScriptPlayer").Field("script", &InputScriptPlayer::script);

    // The lambda keeps a reference to the registry, so the registry must stay alive and in place
    // for as long as the validator can run.
    types.SetValidator("input", [&types](const std::filesystem::path& file, const std::string& displayName) {
        CheckActionAsset(types, file, displayName);
    });
}

}  // namespace nw
