// Templates, references inside them, operations by name, scenes and data assets.
#include <gmock/gmock.h>

#include "tests/unit/engine/content/ContentTestTypes.h"

namespace nw::content::test {
namespace {

using ::testing::HasSubstr;

// A pair whose root points at its own children.
const char* kPair = R"({"object": {
    "name": "Pair",
    "components": [{"type": "Kinds", "object": "Left", "target": "Right", "iface": "Right", "transformRef": "."}],
    "children": [
        {"name": "Left", "position": [-1, 0, 0]},
        {"name": "Right", "position": [1, 0, 0], "components": [{"type": "Target", "points": 3}]}
    ]}})";

// Two instances of one template are made, and each reference inside them must lead to the
// instance's own children, never to the other copy or the template.
TEST_F(ContentTest, EachInstanceGetsItsOwnCopyWithItsOwnReferences) {
    Write("templates/pair.json", kPair);
    TemplateRef pair = Library().Template("templates/pair.json");
    GameObject& a = engine.Instantiate(*pair, nullptr, Vector3(10, 0, 0));
    GameObject& b = engine.Instantiate(*pair);
    ASSERT_NE(&a, &b);
    const Kinds& ka = *a.GetComponent<Kinds>();
    const Kinds& kb = *b.GetComponent<Kinds>();
    // The expected object is looked up below each instance's own transform, because both instances
    // have a "Left" and a search by name through the engine could return either.
    EXPECT_EQ(ka.object.Get(), &a.transform().Find("Left")->gameObject());
    EXPECT_EQ(kb.object.Get(), &b.transform().Find("Left")->gameObject());
    EXPECT_EQ(ka.target.Get(), a.transform().Find("Right")->gameObject().GetComponent<Target>());
    EXPECT_EQ(kb.iface.Get(),
              static_cast<ITarget*>(b.transform().Find("Right")->gameObject().GetComponent<Target>()));
    EXPECT_EQ(ka.transformRef.Get(), &a.transform()) << "\".\" is the template's root";
    EXPECT_EQ(a.transform().position(), Vector3(10, 0, 0));

    // The write goes through a's reference to a's Right child; b's Right must still hold the 3
    // from the template.
    ka.target->points = 99;
    EXPECT_EQ(kb.target->points, 3) << "copies share nothing";
    EXPECT_EQ(Library().Template("templates/pair.json"), pair) << "a template is read once";
}

TEST_F(ContentTest, InstancesInAFileCanBeRenamedOverriddenAndReferencedInside) {
    Write("templates/pair.json", kPair);
    // A key in "set" is an optional path from the instance's root, then a component type and a
    // field: "Right/Target.points" reaches the child Right, while "Kinds.target" has no path and
    // so means the root itself.
    Build(R"({"objects": [
        {"template": "templates/pair.json", "name": "PairA", "position": [0, 0, 5],
         "set": {"Right/Target.points": 7, "Kinds.target": null},
         "components": [{"type": "Target", "points": 1}],
         "children": [{"name": "Extra"}]},
        {"template": "templates/pair.json", "name": "PairB"},
        {"name": "Watcher", "components": [{"type": "Kinds", "target": "PairA/Right", "object": "PairA/Extra"}]}
    ]})");
    GameObject& pairA = Find("PairA");
    EXPECT_EQ(pairA.transform().localPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(Find("PairA/Right").GetComponent<Target>()->points, 7);
    EXPECT_EQ(Find("PairB/Right").GetComponent<Target>()->points, 3)
        << "an override touches its instance only";
    EXPECT_FALSE(pairA.GetComponent<Kinds>()->target) << "an override may clear a reference";
    EXPECT_TRUE(Find("PairB").GetComponent<Kinds>()->target);
    // The template's root carries only Kinds, so a Target found here comes from the instance's own
    // list.
    EXPECT_NE(pairA.GetComponent<Target>(), nullptr) << "an instance may add components";
    // Paths from outside use the instance's new name and reach both a child from the template
    // (Right) and one added in the file (Extra).
    const Kinds& watcher = *Find("Watcher").GetComponent<Kinds>();
    EXPECT_EQ(watcher.target.Get(), Find("PairA/Right").GetComponent<Target>());
    EXPECT_EQ(watcher.object.Get(), &Find("PairA/Extra"));
}

TEST_F(ContentTest, NestedTemplatesResolveRelativeToTheirOwnRoot) {
    Write("templates/pair.json", kPair);
    Write("templates/shelf.json", R"({"object": {"name": "Shelf",
        "components": [{"type": "Kinds", "target": "Top/Right"}],
        "children": [{"template": "templates/pair.json", "name": "Top"}, {"template": "templates/pair.json"}]}})");
    // Each template's paths start at its own root: Shelf finds "Top/Right" from Shelf, while the
    // pair inside it finds "Left" from Top. Resolving everything from the outermost root would
    // miss Left.
    GameObject& shelf = engine.Instantiate(*Library().Template("templates/shelf.json"));
    GameObject& top = shelf.transform().Find("Top")->gameObject();
    EXPECT_EQ(shelf.GetComponent<Kinds>()->target.Get(),
              top.transform().Find("Right")->gameObject().GetComponent<Target>());
    EXPECT_EQ(top.GetComponent<Kinds>()->object.Get(), &top.transform().Find("Left")->gameObject());
    // The second child was given no name, so it keeps the one in its template.
    EXPECT_EQ(shelf.transform().GetChild(1)->gameObject().name(), "Pair");
}

TEST_F(ContentTest, AComponentSuffixPicksAmongComponentsOfOneKind) {
    Build(R"({"objects": [
        {"name": "Both", "components": [{"type": "Target", "points": 1}, {"type": "BigTarget", "points": 2}]},
        {"name": "Door:Left"},
        {"name": "Holder", "components": [{"type": "Kinds", "target": "Both", "iface": "Both:BigTarget",
                                           "object": "Door:Left"}]}]})");
    // Both components on "Both" fit either reference. The plain path takes the first listed, with
    // 1 point, and the suffix ":BigTarget" picks the second, with 2.
    const Kinds& k = *Find("Holder").GetComponent<Kinds>();
    EXPECT_EQ(k.target->points, 1) << "the first component of the field's type";
    EXPECT_EQ(k.iface->Points(), 2);
    EXPECT_EQ(k.object.Get(), &Find("Door:Left")) << "a colon not followed by a type is part of the name";
    // A does have a Target, which would fit the interface, but the suffix asks for a BigTarget;
    // the build must fail rather than fall back to it.
    EXPECT_THAT(BuildError(R"({"objects": [{"name": "A", "components": [{"type": "Target"}]},
        {"name": "H", "components": [{"type": "Kinds", "iface": "A:BigTarget"}]}]})")
                    .reason(),
                HasSubstr("\"A\" has no BigTarget component that is a ITarget"));
}

TEST_F(ContentTest, ObjectsWakeOnlyOnceTheWholeTreeIsBuilt) {
    // The counter is static and outlives a test, so it is reset before the build.
    AwakeProbe::awakes = 0;
    // The probe comes before its target in the file; it still sees the target's content values.
    Build(R"({"objects": [
        {"name": "Probe", "components": [{"type": "AwakeProbe", "target": "Later"}]},
        {"name": "Later", "components": [{"type": "Target", "points": 42}]}]})");
    EXPECT_EQ(AwakeProbe::awakes, 1);
    EXPECT_EQ(Find("Probe").GetComponent<AwakeProbe>()->pointsAtAwake, 42);
}

TEST_F(ContentTest, OperationsAreCalledByName) {
    Build(R"({"objects": [
        {"name": "Door", "components": [{"type": "BigTarget"}]},
        {"name": "Button", "components": [{"type": "Kinds", "op": "Target.Hit",
                                           "targeted": {"target": "Door", "call": "BigTarget.Hit"}}]}]})");
    GameObject& door = Find("Door");
    // The hits count adds up through the test, so each check also shows that the call before it
    // ran exactly once.
    const Target& target = *door.GetComponent<Target>();
    EXPECT_TRUE(Invoke(door, "Target.Hit"));
    EXPECT_EQ(target.hits, 1);

    OperationRef open = OperationRef::Parse("BigTarget.Hit", TestTypes());
    EXPECT_TRUE(open.InvokeOn(door)) << "inherited operations work on the derived type";
    EXPECT_EQ(target.hits, 2);

    GameObject& button = Find("Button");
    const Kinds& k = *button.GetComponent<Kinds>();
    // Button is passed in, yet the hit lands on Door, because the stored target comes before the
    // object given.
    EXPECT_TRUE(k.targeted.Invoke(button)) << "a stored target receives the call";
    EXPECT_EQ(target.hits, 3);
    // Button has no Target of its own, so the search goes on through the engine and reaches Door,
    // the only receiver there.
    EXPECT_TRUE(k.op.Invoke(button)) << "without a target, the first active receiver in the engine";
    EXPECT_EQ(target.hits, 4);
    // InvokeOn stays with the object it is given and does not search the engine, so the same
    // operation fails on Button.
    EXPECT_FALSE(k.op.InvokeOn(button));

    // The calls below fail on purpose, so the log is kept off stderr.
    engine.log.echoToStderr = false;
    // A call by name that finds no operation or no receiver returns false; parsing a reference
    // with an unknown type throws instead.
    EXPECT_FALSE(Invoke(door, "Target.Explode"));
    EXPECT_FALSE(Invoke(button, "Target.Hit"));
    EXPECT_THROW(OperationRef::Parse("Nope.Hit", TestTypes()), ContentError);
}

TEST_F(ContentTest, ATemplateMayReferToItselfAsATemplateButNotContainItself) {
    Write(
        "templates/self.json",
        R"({"object": {"name": "Self", "components": [{"type": "Kinds", "templ": "templates/self.json"}]}})");
    // The templ field only holds a handle to the template, so reading it needs no further copy. A
    // child made from its own template, as in loop.json below, would never end.
    TemplateRef self = Library().Template("templates/self.json");
    GameObject& copy = engine.Instantiate(*self);
    EXPECT_EQ(copy.GetComponent<Kinds>()->templ, self) << "a spawner may spawn its own kind";

    Write("templates/loop.json",
          R"({"object": {"name": "Loop", "children": [{"template": "templates/loop.json"}]}})");
    // The exception is caught by hand because its reason is compared, not just its type.
    try {
        Library().Template("templates/loop.json");
        FAIL() << "expected a template cycle";
    } catch (const ContentError& e) {
        // The chain lists the templates in the order they were entered and ends with the one met
        // twice.
        EXPECT_EQ(e.reason(), "template cycle: templates/loop.json -> templates/loop.json");
    }
    // The second request must fail too, not hand out whatever the first attempt left behind.
    EXPECT_THROW(Library().Template("templates/loop.json"), ContentError) << "a failed template stays failed";
}

TEST_F(ContentTest, RegisteredScenesLoadByNameOrFileStem) {
    Write("templates/pair.json", kPair);
    Write("scenes/hall.json", R"({"objects": [{"template": "templates/pair.json"}]})");
    Write("scenes/levels/cellar.json", R"({"name": "basement", "objects": [{"name": "Crate"}]})");
    Library().RegisterScenes();
    // hall.json has no name inside and takes its file stem; cellar.json names itself "basement",
    // which wins over the stem. The subfolder is searched as well.
    EXPECT_EQ(Library().sceneNames(), (std::vector<std::string>{"hall", "basement"}));
    ASSERT_TRUE(engine.scenes().LoadScene("hall"));
    EXPECT_EQ(engine.scenes().activeScene().name, "hall");
    EXPECT_NE(engine.Find("Pair"), nullptr);
    ASSERT_TRUE(engine.scenes().LoadScene("basement"));
    // Loading the second scene must remove the objects of the first.
    EXPECT_EQ(engine.Find("Pair"), nullptr);
    EXPECT_NE(engine.Find("Crate"), nullptr);
    engine.RunFrames(3);
}

TEST_F(ContentTest, DataAssetsAreReadOnceAndCheckedLikeEverythingElse) {
    Write("templates/arena.json", R"({"object": {"name": "Arena"}})");
    Write("story/wave.json", R"({"type": "Wave", "title": "First", "mood": "Uneasy",
        "spawns": [{"count": 2}, {"count": 3, "weights": [1]}], "boss": {"count": 1}, "arena": "templates/arena.json"})");
    Write("story/untyped.json", R"({"title": "Implied"})");
    Write("story/gate.json", R"({"type": "GateWave", "gate": "Room"})");
    Write("story/other.json", R"({"type": "Spawn", "count": 1})");
    // Called for its effect: LoadAsset takes no library and finds the one on the current engine,
    // so one must exist first.
    Library();
    const auto wave = LoadAsset<Wave>("story/wave.json");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->title, "First");
    EXPECT_EQ(wave->mood, Mood::Uneasy);
    ASSERT_EQ(wave->spawns.size(), 2u);
    EXPECT_EQ(wave->spawns[1].weights, std::vector<float>{1});
    ASSERT_TRUE(wave->boss);
    EXPECT_EQ(wave->arena->templateName(), "templates/arena.json");
    // The path is normalised before the lookup, so "story/./wave.json" and "story/wave.json" share
    // one entry.
    EXPECT_EQ(LoadAsset<Wave>("story/./wave.json"), wave) << "cached per path";
    EXPECT_EQ(Library().Asset<Wave>("story/untyped.json")->title, "Implied")
        << "the asked-for type is implied";

    // Turns the outcome of a load into text. A load that succeeds gives "no error", so the
    // comparison fails with a readable message; other exception types pass through.
    const auto errorOf = [&](auto load) -> std::string {
        try {
            load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    };
    // A data asset belongs to no object tree, so the path "Room" has nothing to be resolved
    // against.
    EXPECT_EQ(
        errorOf([&] { LoadAsset<GateWave>("story/gate.json"); }),
        "content/story/gate.json: /gate: references to objects are only possible in scenes and templates");
    // A missing type is filled in from the request, but a type that is written down must fit it.
    EXPECT_EQ(errorOf([&] { LoadAsset<Wave>("story/other.json"); }),
              "content/story/other.json: /type: expected a Wave, the file holds a Spawn");
    EXPECT_EQ(errorOf([&] { LoadAsset<Wave>("story/missing.json"); }),
              "content/story/missing.json: file not found");
}

TEST_F(ContentTest, LoadAssetNeedsALibraryOnTheCurrentEngine) {
    // This test never calls Library(), so the current engine has none, and the call throws instead
    // of returning null.
    EXPECT_THROW(LoadAsset<Wave>("story/wave.json"), ContentError);
}

}  // namespace
}  // namespace nw::content::test
