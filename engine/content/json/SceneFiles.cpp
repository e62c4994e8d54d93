// Scene files: a name and the objects the scene starts with, read in two passes so references may
// point at any object of the file.
#include "engine/content/json/ContentFileReader.h"

namespace nw::detail {

using content::ContentError;

namespace fs = std::filesystem;

// Checks the outer shape first, then builds the forms of all objects, and only then reads their
// values. A scene without "objects" is valid and empty.
SceneForm LibraryState::ReadScene(const fs::path& file) {
    const std::string displayName = DisplayName(file);
    const Json j = ParseJson(ReadText(file, displayName), displayName);
    RequireObject(j, displayName, "", "a scene object {\"name\": ..., \"objects\": [...]}");
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "objects")
            Fail(displayName, Child("", key), "unknown key " + Quote(key) + " of a scene file");
    ContentFileReader reader(*this, displayName, ContentFileReader::Mode::Scene);
    SceneForm scene;
    // The file name without its extension stands in until a "name" key replaces it.
    scene.name = file.stem().string();
    if (auto name = j.find("name"); name != j.end()) {
        if (!name->is_string() || name->get<std::string>().empty())
            Fail(displayName, "/name", "expected a scene name, got " + KindName(*name));
        scene.name = name->get<std::string>();
    }
    auto objects = j.find("objects");
    if (objects == j.end()) return scene;
    if (!objects->is_array())
        Fail(displayName, "/objects", "expected an array of objects, got " + KindName(*objects));
    for (std::size_t i = 0; i < objects->size(); ++i)
        scene.roots.push_back(reader.ReadObject((*objects)[i], Child("/objects", i), 0));
    // The addresses are taken only once scene.roots has stopped growing; a later push_back could
    // move the forms and leave these pointers dangling.
    std::vector<const NodeForm*> roots;
    for (const NodeForm& r : scene.roots) roots.push_back(&r);
    reader.SetRoots(std::move(roots));
    // Form i was made from element i, so the same index pairs each form with its JSON and its
    // pointer again.
    for (std::size_t i = 0; i < objects->size(); ++i)
        reader.ReadValues(scene.roots[i], (*objects)[i], Child("/objects", i));
    return scene;
}

// Reads just the name, without checking the objects. Faults in reading or parsing come back in the
// error member instead of being thrown. A name that is missing, empty or not a string silently
// leaves the file name, though ReadScene refuses the last two.
LibraryState::SceneNameRead LibraryState::SceneName(const fs::path& file) const {
    SceneNameRead read{file.stem().string(), std::nullopt};
    const std::string displayName = DisplayName(file);
    try {
        const Json j = ParseJson(ReadText(file, displayName), displayName);
        if (j.is_object())
            if (auto name = j.find("name");
                name != j.end() && name->is_string() && !name->get<std::string>().empty())
                read.name = name->get<std::string>();
    } catch (const ContentError& e) {
        read.error = e;  // reading the scene reports it again; until then it is known by its file name
    } catch (const std::exception& e) {
        read.error = ContentError(displayName, "", std::string("cannot read the scene: ") + e.what());
    }
    return read;
}

}  // namespace nw::detail
