// Every kind of field content can set, read back from the built component.
#include <gmock/gmock.h>

#include "engine/core/LayerMask.h"
#include "tests/unit/engine/content/ContentTestTypes.h"

namespace nw::content::test {
namespace {

// One Holder component is given a value for each field and is then compared field by field. The
// prop file is written before Build so that the templ field has a file to name.
TEST_F(ContentTest, EveryFieldKindRoundTrips) {
    Write("templates/prop.json", R"({"object": {"name": "Prop"}})");
    Build(R"(
    // Comments are allowed.
    {"objects": [
        {"name": "Room", "children": [
            {"name": "Door", "components": [{"type": "BigTarget", "points": 4}]}]},
        {"name": "Holder", "components": [{
            "type": "Kinds",
            "i": -7, "big": 9000000000, "small": 255, "f": 1.5, "d": 0.125, "b": true, "s": "hello",
            "mood": "Terrified",
            "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
            "euler": [0, 90, 0], "quat": {"x": 0, "y": 0, "z": 0, "w": 2},
            "rgb": [1, 0.5, 0], "rgba": [0, 0, 1, 0.25], "hex": "#ff8000", "hexa": "#00ff0080",
            "ints": [3, 1, 2], "moods": ["Uneasy", "Calm"], "grid": [["a", "b"], [], ["c"]],
            "maybe": 2.5, "cleared": null,
            "spawn": {"count": 2, "at": [0, 1, 0], "weights": [0.5, 0.5]},
            "spawns": [{"count": 1}, {"count": 5, "at": [9, 9, 9]}],
            "extra": {"count": 8},
            "object": "Room/Door", "transformRef": "Room", "target": "Room/Door", "iface": "Room/Door",
            "objects": ["Room", "Room/Door", "Holder"],
            "templ": "templates/prop.json",
            "op": "Target.Hit",
            "targeted": {"target": "Room/Door", "call": "Target.Hit"},
            "speed": 3,
            "mode": "Run", "wave": "story/no-such-wave.json"
        }]}
    ]})");
    const Kinds& k = *Find("Holder").GetComponent<Kinds>();
    GameObject& door = Find("Room/Door");
    EXPECT_EQ(k.i, -7);
    // 9000000000 is above 4294967295, so a reader that passes the number through 32 bits fails
    // here.
    EXPECT_EQ(k.big, 9000000000LL);
    EXPECT_EQ(k.small, 255);
    EXPECT_FLOAT_EQ(k.f, 1.5f);
    EXPECT_DOUBLE_EQ(k.d, 0.125);
    EXPECT_TRUE(k.b);
    EXPECT_EQ(k.s, "hello");
    EXPECT_EQ(k.mode, "Run");
    EXPECT_EQ(k.wave, "story/no-such-wave.json") << "an asset path is opened by its user, not by the reader";
    EXPECT_EQ(k.mood, Mood::Terrified);
    EXPECT_EQ(k.v2, Vector2(1, 2));
    EXPECT_EQ(k.v3, Vector3(1, 2, 3));
    EXPECT_EQ(k.v4, Vector4(1, 2, 3, 4));
    // Rotations are compared by the angle between them, since a quaternion and its negation turn
    // the same way and rounding shifts single components.
    EXPECT_LT(math::Angle(k.euler, math::Euler(0, 90, 0)), 1e-3f) << "Euler angles are degrees";
    // The object (0, 0, 0, 2) has length 2; divided by it, it becomes (0, 0, 0, 1), the identity.
    EXPECT_LT(math::Angle(k.quat, math::Identity()), 1e-3f) << "a quaternion object is normalised";
    // Three numbers leave alpha at 1; a fourth number, as in rgba, sets it.
    EXPECT_EQ(k.rgb, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(k.rgba, (Color{0, 0, 1, 0.25f}));
    // Each pair of hex digits is one channel over 255: 80 is 128, so green is 128/255, about 0.502
    // and not 0.5. Six digits leave alpha at 1.
    EXPECT_NEAR(k.hex.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(k.hex.r, 1.0f);
    EXPECT_EQ(k.hex.a, 1.0f);
    // With eight digits the last pair is alpha.
    EXPECT_NEAR(k.hexa.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(k.ints, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(k.moods, (std::vector<Mood>{Mood::Uneasy, Mood::Calm}));
    // The empty middle row must stay as a row of its own.
    EXPECT_EQ(k.grid, (std::vector<std::vector<std::string>>{{"a", "b"}, {}, {"c"}}));
    EXPECT_EQ(k.maybe, 2.5f);
    EXPECT_FALSE(k.cleared.has_value()) << "null empties an optional";
    EXPECT_EQ(k.spawn.count, 2);
    EXPECT_EQ(k.spawn.at, Vector3(0, 1, 0));
    EXPECT_EQ(k.spawn.weights, (std::vector<float>{0.5f, 0.5f}));
    // A fatal assertion, because the lines after it index into the vector.
    ASSERT_EQ(k.spawns.size(), 2u);
    EXPECT_EQ(k.spawns[0].count, 1);
    EXPECT_EQ(k.spawns[0].at, Vector3(0)) << "unset record fields keep their defaults";
    EXPECT_EQ(k.spawns[1].at, Vector3(9, 9, 9));
    ASSERT_TRUE(k.extra.has_value());
    EXPECT_EQ(k.extra->count, 8);
    // The type of the field decides what a path yields: "Room/Door" gives the object here, and a
    // component of that object for target and iface.
    EXPECT_EQ(k.object.Get(), &door);
    EXPECT_EQ(k.transformRef.Get(), &Find("Room").transform());
    EXPECT_EQ(k.target.Get(), door.GetComponent<Target>())
        << "a derived component satisfies a base reference";
    // The cast is needed because the interface part of an object may lie at another address than
    // the object itself.
    EXPECT_EQ(k.iface.Get(), static_cast<ITarget*>(door.GetComponent<BigTarget>()));
    ASSERT_EQ(k.objects.size(), 3u);
    // Holder names itself here, so a path may lead back to the object that carries the reference.
    EXPECT_EQ(k.objects[2].Get(), &Find("Holder"));
    ASSERT_TRUE(k.templ);
    EXPECT_EQ(k.templ->templateName(), "templates/prop.json");
    EXPECT_EQ(k.op.ToString(), "Target.Hit");
    // The text "Target.Hit" names a type and an operation but no object, so the target stays
    // empty; targeted stores both.
    EXPECT_FALSE(k.op.target());
    EXPECT_EQ(k.targeted.target().Get(), &door);
    // The file holds 3 and 6 is read back, so copying the raw number into the component would
    // fail.
    EXPECT_FLOAT_EQ(k.speed(), 6) << "properties go through their setter";
}

TEST_F(ContentTest, ObjectSettingsApply) {
    Build(R"({"objects": [
        {"name": "Parent", "tag": "Enemy", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
         "children": [{"name": "Child", "active": false, "position": [0, 0, 1], "layer": "UI",
                       "components": [{"type": "Target", "enabled": false}]}]}]})");
    GameObject& parent = Find("Parent");
    EXPECT_EQ(parent.tag(), "Enemy");
    EXPECT_EQ(parent.layer(), 8);
    // A single number fills all three axes.
    EXPECT_EQ(parent.transform().localScale(), Vector3(2));
    GameObject& child = Find("Parent/Child");
    EXPECT_FALSE(child.activeSelf());
    // The child keeps its own layer, not the 8 of its parent.
    EXPECT_EQ(child.layer(), LayerMask::kUI) << "a layer may be given by name";
    EXPECT_FALSE(child.GetComponent<Target>()->enabled());
    // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // then moved by (1, 2, 3) to (3, 2, 3).
    const Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 3, 1e-4f) << "children are placed relative to their parent";
    EXPECT_NEAR(world.z, 3, 1e-4f);
}

TEST_F(ContentTest, RegisteredOrderBecomesTheEngineExecutionOrder) {
    // Called for its effect: the types must be registered before the order is read from the
    // engine's own type record.
    TestTypes();
    EXPECT_EQ(TypeOf<Ordered>().executionOrder, -75);
    EXPECT_EQ(TypeOf<Ordered>().name, "Ordered");
}

TEST_F(ContentTest, ADerivedTypeInheritsItsBaseFieldsAndOperations) {
    const ComponentInfo* big = TestTypes().FindComponent("BigTarget");
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big->FindField("points"), nullptr);
    EXPECT_NE(big->FindField("size"), nullptr);
    EXPECT_NE(big->FindOperation("Hit"), nullptr);
    EXPECT_TRUE(big->IsA("Target"));
}

TEST_F(ContentTest, ARepeatedRegistrationUpdatesTheSameEntry) {
    // A registry of its own keeps Probe out of the types other tests use.
    TypeRegistry types;
    struct Probe : Component {
        int a = 0;
    };
    const FieldInfo* first = nullptr;
    for (int i = 0; i < 2; ++i) {
        types.Component<Probe>("Probe").Field("a", &Probe::a);
        const FieldInfo* f = types.FindComponent("Probe")->FindField("a");
        // The first pass only remembers the address; the second pass makes the real comparison,
        // after the registration has been repeated.
        if (!first) first = f;
        EXPECT_EQ(f, first) << "content read earlier keeps pointing at a live entry";
    }
    // The repeat must not append a second "a".
    EXPECT_EQ(types.FindComponent("Probe")->Fields().size(), 1u);
    struct Other : Component {};
    EXPECT_THROW(types.Component<Other>("Probe"), std::logic_error) << "one name, one type";
}

}  // namespace
}  // namespace nw::content::test
