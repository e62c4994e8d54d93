// The content checker opens every asset a file names by path (floor plans, animator controllers,
// timelines, sounds) and reports a missing one, or one of another kind, against the file and JSON path
// that name it. The engine's own types, so the fields are the real ones.
#include <gmock/gmock.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentCheck.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::content::test {
namespace {

// Kinds of asset no engine component names: pictures, and templates by path.
struct Gallery {
    // Registered below as a picture field, for which a missing file is allowed but a wrong
    // extension or wrong bytes are not.
    std::string picture;
};
// A component, so it can sit on a scene object and show how a template named by path is reported;
// Gallery is a record and fills a data file of its own.
class Viewer : public Component {
public:
    std::string panel;
};

// The engine's types plus the two above. Only a field registered with an asset kind is known to
// hold a path, so Gallery and Viewer go through AssetField, and their names there are the "type"
// values that the cases write.
const TypeRegistry& EngineTypes() {
    static TypeRegistry* types = [] {
        auto* t = new TypeRegistry;  // lives for the process: stored content points into it
        RegisterEngineTypes(*t);
        t->Record<Gallery>("Gallery").AssetField("picture", &Gallery::picture, ImageAssetKind());
        t->Component<Viewer>("Viewer").AssetField("panel", &Viewer::panel, AssetKind::Template());
        return t;
    }();
    return *types;
}

// A file to write into the scratch folder; the path is relative to its root, as asset names in
// content are.
struct File {
    std::string path;
    std::string text;
};

// One run of the checker: the files added to the shared assets and the messages expected for them.
struct ReferenceCase {
    // Also becomes the test's name, so it must still be unique once everything but letters and
    // digits has turned into underscores.
    const char* what;
    std::vector<File> files;
    std::vector<std::string> errors;  // all of them, in order
};

// Wraps component JSON in a scene with a single object. With one component passed in, every error
// path begins with /objects/0/components/0.
std::string Scene(const std::string& components) {
    return R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}";
}

// Builds a recipe with count empty layers; a count of 3 gives "{}, {}, {}". The first layer is
// written before the loop, so a count below 1 still yields one.
std::string Layers(int count) {
    std::string out = "{}";
    for (int i = 1; i < count; ++i) out += ", {}";
    return R"({"type": "SoundRecipe", "duration": 0.01, "layers": [)" + out + "]}";
}

// Assets the cases may name, each sound in itself.
const File kAssets[] = {
    {"levels/plan.json", R"({"type": "FloorPlan", "rooms": [{"name": "Hall", "x": [0, 4], "z": [0, 4]}]})"},
    {"animators/door.json",
     R"({"type": "AnimatorController", "states": [{"name": "Idle"}], "entry": "Idle"})"},
    {"timelines/peek.json", R"({"type": "Timeline", "duration": 1})"},
    {"sounds/beep.json", R"({"type": "SoundRecipe", "duration": 0.05, "layers": [{}]})"},
    {"sounds/tone.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)},
    {"sounds/fake.wav", "not a recording at all"},
    {"templates/panel.json", R"({"object": {"name": "Panel"}})"},
};

// A few cases pin down rules that are easy to miss. An empty clip name means no sound and is
// accepted. A fault inside a template is reported once, against the template, though two scenes
// use it. The list limit of 10000 cuts in before the recipe's limit of 64, so 20000 layers give
// one message and 65 give the other. Messages name files from "content/" on, wherever the scratch
// folder lies.
const ReferenceCase kCases[] = {
    {"every kind named rightly",
     {{"scenes/s.json", R"({"objects": [
        {"name": "Level", "components": [{"type": "LevelBuilder", "plan": "levels/plan.json"}]},
        {"name": "Door", "components": [{"type": "Animator", "controller": "animators/door.json"}]},
        {"name": "Cut", "components": [{"type": "PlayableDirector", "timeline": "timelines/peek.json"}]},
        {"name": "Beep", "components": [{"type": "AudioSource", "clip": "sounds/beep.json"}]},
        {"name": "Tone", "components": [{"type": "AudioSource", "clip": "sounds/tone.wav"}]},
        {"name": "None", "components": [{"type": "AudioSource", "clip": ""}]}]})"}},
     {}},
    {"missing floor plan",
     {{"scenes/s.json", Scene(R"({"type": "LevelBuilder", "plan": "levels/nope.json"})")}},
     {"content/scenes/s.json: /objects/0/components/0/plan: floor plan file not found: levels/nope.json"}},
    {"missing animator controller",
     {{"scenes/s.json", Scene(R"({"type": "Animator", "controller": "animators/nope.json"})")}},
     {"content/scenes/s.json: /objects/0/components/0/controller: animator controller file not found: "
      "animators/nope.json"}},
    {"missing timeline",
     {{"scenes/s.json", Scene(R"({"type": "PlayableDirector", "timeline": "timelines/nope.json"})")}},
     {"content/scenes/s.json: /objects/0/components/0/timeline: timeline file not found: "
      "timelines/nope.json"}},
    {"missing sound",
     {{"scenes/s.json", Scene(R"({"type": "AudioSource", "clip": "sounds/nope.json"})")}},
     {"content/scenes/s.json: /objects/0/components/0/clip: sound file not found: sounds/nope.json"}},
    {"missing sound of a data file",
     {{"timelines/cue.json",
       R"({"type": "Timeline", "duration": 1, "audio": [{"start": 0, "clip": "sounds/nope.wav"}]})"}},
     {"content/timelines/cue.json: /audio/0/clip: sound file not found: sounds/nope.wav"}},
    {"a timeline where a floor plan belongs",
     {{"scenes/s.json", Scene(R"({"type": "LevelBuilder", "plan": "timelines/peek.json"})")}},
     {"content/scenes/s.json: /objects/0/components/0/plan: timelines/peek.json is not a floor plan: it "
      "holds "
      "a \"Timeline\""}},
    {"a template where an animator controller belongs",
     {{"scenes/s.json", Scene(R"({"type": "Animator", "controller": "templates/panel.json"})")}},
     {"content/scenes/s.json: /objects/0/components/0/controller: templates/panel.json is not an animator "
      "controller: it names no record \"type\""}},
    {"a WAV file that is none",
     {{"scenes/s.json", Scene(R"({"type": "AudioSource", "clip": "sounds/fake.wav"})")}},
     {"content/scenes/s.json: /objects/0/components/0/clip: sounds/fake.wav is not a sound: its bytes are "
      "not "
      "those of a .wav file"}},
    {"a template's reference is the template's, once",
     {{"templates/lamp.json",
       R"({"object": {"name": "Lamp", "components": [{"type": "Animator", "controller": "animators/nope.json"}]}})"},
      {"scenes/a.json", R"({"objects": [{"template": "templates/lamp.json"}]})"},
      {"scenes/b.json", R"({"objects": [{"template": "templates/lamp.json", "name": "Other"}]})"}},
     {"content/templates/lamp.json: /object/components/0/controller: animator controller file not found: "
      "animators/nope.json"}},
    {"an expected control type the engine does not have",
     {{"input/actions.json", R"({"type": "InputActionAsset", "maps": [{"name": "Player",
        "actions": [{"name": "Go", "actionType": "Button", "expectedControlType": "Buton"}]}]})"}},
     {"content/input/actions.json: /maps/0/actions/0/expectedControlType: expected \"\", \"Button\", "
      "\"Axis\" or "
      "\"Vector2\", got \"Buton\" (did you mean \"Button\"?)"}},
    {"a picture that does not exist yet shows nothing",
     {{"wiki/gallery.json", R"({"type": "Gallery", "picture": "images/none.png"})"}},
     {}},
    {"a picture that is no picture file",
     {{"wiki/gallery.json", R"({"type": "Gallery", "picture": "images/notes.txt"})"}},
     {"content/wiki/gallery.json: /picture: images/notes.txt is not an image (a .png, .jpg or .jpeg file)"}},
    {"a PNG file that is none",
     {{"wiki/gallery.json", R"({"type": "Gallery", "picture": "images/fake.png"})"},
      {"images/fake.png", "GIF89a"}},
     {"content/wiki/gallery.json: /picture: images/fake.png is not an image: its bytes are not those of a "
      ".png "
      "file"}},
    {"missing template named by path",
     {{"scenes/s.json", Scene(R"({"type": "Viewer", "panel": "templates/nope.json"})")}},
     {"content/scenes/s.json: /objects/0/components/0/panel: template file not found: templates/nope.json"}},
    {"20,000 sound layers",
     {{"sounds/many.json", Layers(20000)}},
     {"content/sounds/many.json: /layers: a list has at most 10000 elements, this one has 20000"}},
    {"more sound layers than a recipe may have",
     {{"sounds/many.json", Layers(65)}},
     {"content/sounds/many.json: /layers: a recipe has at most 64 layers, this one has 65"}},
};

// Holds no state of its own; each case brings its files and messages as the parameter.
class AssetReferences : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(AssetReferences, AreReportedAgainstTheFileThatNamesThem) {
    // Every case writes its own set of files here, so what it reports can come only from the
    // shared assets and its own.
    nw::test::ScratchContentFolder folder("assets");
    // The shared assets are written for every case, including a WAV file that holds plain text.
    // Only the case that names it expects a message, so a broken asset that nothing refers to must
    // stay silent. The good WAV header is given with its length of 16, because it contains zero
    // bytes and would otherwise end at the first of them, after 5.
    for (const File& f : kAssets) folder.Write(f.path, f.text);
    for (const File& f : GetParam().files) folder.Write(f.path, f.text);
    std::vector<std::string> messages;
    // CheckContent returns its errors as a list instead of stopping at the first, so a case can
    // expect several messages. Only their text is kept for the comparison.
    for (const ContentError& e : CheckContent(folder.root(), EngineTypes())) messages.emplace_back(e.what());
    // Compares number, order and full text, so an extra message fails as surely as a missing one.
    // An empty list demands that the checker finds nothing at all.
    EXPECT_THAT(messages, ::testing::ElementsAreArray(GetParam().errors));
}

// The names are made from each case's label, so a failure shows which rule broke and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Table, AssetReferences, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReferenceCase>& param) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "20,000 sound layers" becomes "20_000_sound_layers". The
                             // cast to unsigned char is needed because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
}  // namespace nw::content::test
