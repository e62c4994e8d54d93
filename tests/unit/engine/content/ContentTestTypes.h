/*
 * Gives the content tests a set of small types and a fixture that turns JSON text into live
 * objects or into the error it causes. RegisterTestTypes maps JSON names to members, and TestTypes
 * keeps one filled registry for the process. A test writes files into a scratch folder, and the
 * fixture creates a library over that folder, the engine and the registry on first use. Building a
 * scene then either leaves objects that Find can look up by path or throws the ContentError that
 * BuildError hands back.
 */
#pragma once
// Component and record types the content tests register, and a fixture with a scratch content folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::content::test {

// Error messages list the members in this order.
NW_ENUM(Mood, Calm, Uneasy, Terrified)

struct Spawn {
    // A field missing from the JSON keeps its default, so {} is a valid Spawn.
    int count = 0;
    Vector3 at{0};
    std::vector<float> weights;
};

struct Wave {
    std::string title;
    Mood mood = Mood::Calm;
    std::vector<Spawn> spawns;
    // Stays empty unless the data gives a boss, so a missing one differs from one with default
    // values.
    std::optional<Spawn> boss;
    TemplateRef arena;
};

struct GateWave {
    Ref<GameObject> gate;  // a reference, which a data asset cannot hold
};

// Not a Component itself. It lets a reference ask for whatever component implements the interface.
class ITarget {
public:
    virtual ~ITarget() = default;
    virtual int Points() const = 0;
};

class Target : public Component, public ITarget {
public:
    int points = 1;
    // Not registered as a field, so content cannot set it; only Hit changes it.
    int hits = 0;
    int Points() const override { return points; }
    void Hit() { ++hits; }
};

class BigTarget : public Target {
public:
    float size = 2;
};

// Every field kind content can write.
class Kinds : public Component {
public:
    int i = 0;
    std::int64_t big = 0;
    // The narrow type sets the accepted range, so 300 is refused with "0..255".
    unsigned char small = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    Mood mood = Mood::Calm;
    Vector2 v2{0};
    Vector3 v3{0};
    Vector4 v4{0};
    Quaternion euler{1, 0, 0, 0};
    Quaternion quat{1, 0, 0, 0};
    Color rgb, rgba, hex, hexa;
    std::vector<int> ints;
    std::vector<Mood> moods;
    std::vector<std::vector<std::string>> grid;
    std::optional<float> maybe;
    // Starts with a value, unlike maybe, so clearing it makes a visible difference.
    std::optional<float> cleared = 3.0f;
    Spawn spawn;
    std::vector<Spawn> spawns;
    std::optional<Spawn> extra;
    Ref<GameObject> object;
    Ref<Transform> transformRef;
    Ref<Target> target;
    Ref<ITarget> iface;
    std::vector<Ref<GameObject>> objects;
    TemplateRef templ;
    OperationRef op;
    OperationRef targeted;
    std::string mode;  // "Walk", "Run" or ""
    std::string wave;  // a content path of a Wave data file

    float speed() const { return speed_; }
    // Setting 3 makes speed() return 6. A value written straight into the member would read back
    // as 3.
    void SetSpeed(float value) { speed_ = value * 2; }  // visible proof the setter ran

private:
    // Private, so content reaches it only through the registered getter and setter.
    float speed_ = 0;
};

// Records what it saw when it woke, and counts wake-ups across all instances.
class AwakeProbe : public Component {
public:
    // Shared by all instances and tests in the process; a test that reads it has to reset it
    // first.
    static inline int awakes = 0;
    Ref<Target> target;
    // Stays -1 if Awake has not run or found no target.
    int pointsAtAwake = -1;
    void Awake() override {
        // Counted before the target is looked at, so a probe without one counts too.
        ++awakes;
        if (target) pointsAtAwake = target->points;
    }
};

class Ordered : public Component {};

// The test types, into `types`.
inline void RegisterTestTypes(TypeRegistry& types) {
    // Fills a registry owned by the caller, so a test can add its own validators to a separate
    // one.
    types.Record<Spawn>("Spawn")
        .Field("count", &Spawn::count)
        .Field("at", &Spawn::at)
        .Field("weights", &Spawn::weights);
    types.Record<Wave>("Wave")
        .Field("title", &Wave::title)
        .Field("mood", &Wave::mood)
        .Field("spawns", &Wave::spawns)
        .Field("boss", &Wave::boss)
        .Field("arena", &Wave::arena);
    types.Record<GateWave>("GateWave").Field("gate", &GateWave::gate);
    // The operation is what content names as "Target.Hit".
    types.Component<Target>("Target").Field("points", &Target::points).Operation("Hit", &Target::Hit);
    types.Component<BigTarget>("BigTarget").Base<Target>().Field("size", &BigTarget::size);
    types.Component<Kinds>("Kinds")
        .Field("i", &Kinds::i)
        .Field("big", &Kinds::big)
        .Field("small", &Kinds::small)
        .Field("f", &Kinds::f)
        .Field("d", &Kinds::d)
        .Field("b", &Kinds::b)
        .Field("s", &Kinds::s)
        .Field("mood", &Kinds::mood)
        .Field("v2", &Kinds::v2)
        .Field("v3", &Kinds::v3)
        .Field("v4", &Kinds::v4)
        .Field("euler", &Kinds::euler)
        .Field("quat", &Kinds::quat)
        .Field("rgb", &Kinds::rgb)
        .Field("rgba", &Kinds::rgba)
        .Field("hex", &Kinds::hex)
        .Field("hexa", &Kinds::hexa)
        .Field("ints", &Kinds::ints)
        .Field("moods", &Kinds::moods)
        .Field("grid", &Kinds::grid)
        .Field("maybe", &Kinds::maybe)
        .Field("cleared", &Kinds::cleared)
        .Field("spawn", &Kinds::spawn)
        .Field("spawns", &Kinds::spawns)
        .Field("extra", &Kinds::extra)
        .Field("object", &Kinds::object)
        .Field("transformRef", &Kinds::transformRef)
        .Field("target", &Kinds::target)
        .Field("iface", &Kinds::iface)
        .Field("objects", &Kinds::objects)
        .Field("templ", &Kinds::templ)
        .Field("op", &Kinds::op)
        .Field("targeted", &Kinds::targeted)
        .ChoiceField("mode", &Kinds::mode, {"Walk", "Run", ""})
        .AssetField("wave", &Kinds::wave, AssetKind::Data<Wave>("wave"))
        .Property("speed", &Kinds::speed, &Kinds::SetSpeed);
    types.Component<AwakeProbe>("AwakeProbe").Field("target", &AwakeProbe::target);
    types.Component<Ordered>("Ordered").Order(-75);
}

// One registry of the test types for the whole process (stored content points into it).
inline const TypeRegistry& TestTypes() {
    // Built once on first use and never deleted, so pointers into it stay valid even while other
    // statics are destroyed at exit.
    static TypeRegistry* types = [] {
        auto* t = new TypeRegistry;
        RegisterTestTypes(*t);
        return t;
    }();
    return *types;
}

// A scratch content folder ("<temp>/<unique>/content") and an engine with a library bound to it.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
    }
    // The library was given a reference to the engine, so it has to go first.
    ~ContentTest() override { library.reset(); }

    void Write(const std::string& relative, const std::string& text) { scratch.Write(relative, text); }
    ContentLibrary& Library() {
        // Created on the first call and then kept, so tests that only run the checker never make
        // one.
        if (!library) library = std::make_unique<ContentLibrary>(engine, root, TestTypes());
        return *library;
    }
    // Builds a scene from text (in a creation batch: objects wake when it ends).
    void Build(const std::string& sceneText) {
        Write("scenes/test.json", sceneText);
        Library().BuildSceneFile("scenes/test.json");
    }
    // The error building the scene gives; fails the test when it builds.
    ContentError BuildError(const std::string& sceneText) {
        try {
            Build(sceneText);
        } catch (const ContentError& e) {
            // Returns a copy, since the caught exception ends with this block. Exceptions of other
            // types pass through and fail the test.
            return e;
        }
        ADD_FAILURE() << "expected a ContentError for:\n" << sceneText;
        return ContentError("", "", "");
    }
    GameObject& Find(const std::string& path) {
        // "Box/Lid" splits into the root "Box" and the rest "Lid". Without a slash the whole path
        // is the root's name.
        const auto slash = path.find('/');
        GameObject* top = nullptr;
        // Searches only the active scene. If several roots share the name, the last one wins.
        for (GameObject* r : engine.RootObjects(engine.scenes().activeScene().handle))
            if (r->name() == path.substr(0, slash)) top = r;
        if (!top) throw std::runtime_error("no root " + path);
        if (slash == std::string::npos) return *top;
        Transform* t = top->transform().Find(path.substr(slash + 1));
        if (!t) throw std::runtime_error("no object " + path);
        return t->gameObject();
    }

    // Members are destroyed in reverse order, so the folder outlives the engine and the library,
    // and root can be initialised from it.
    nw::test::ScratchContentFolder scratch{"content"};
    std::filesystem::path root = scratch.root();
    Engine engine;
    std::unique_ptr<ContentLibrary> library;
};

}  // namespace nw::content::test
