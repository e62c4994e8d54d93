// A registry is written at start-up and read-only once frozen: new entries are refused, repeats are not.
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::content::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// The field on is left out of the registration below so that a test can offer it as new; power and
// bulbs differ in type so that one can be offered in place of the other.
struct Lamp : Component {
    float power = 1;
    int bulbs = 1;
    bool on = false;
    void Toggle() { on = !on; }
    void Dim(float amount) { power -= amount; }
};
struct Spot final : Lamp {
    float angle = 30;
};
// Derives from Lamp in C++ but is registered without that base, so adding the base later counts as
// a change.
struct Shade final : Lamp {};
struct Wiring {
    int amps = 0;
};

// What a registration function of a module does; called again and again, as the program's are.
void RegisterLampTypes(TypeRegistry& types) {
    types.Component<Lamp>("Lamp")
        .Order(5)
        .Field("power", &Lamp::power)
        .Operation("Toggle", &Lamp::Toggle)
        .FloatOperation("Dim", &Lamp::Dim);
    types.Component<Spot>("Spot").Base<Lamp>().Field("angle", &Spot::angle);
    types.Component<Shade>("Shade");  // registered without its base
    types.Record<Wiring>("Wiring").Field("amps", &Wiring::amps);
    // The validator does nothing; only its presence under the name matters.
    types.SetValidator("wiring", [](const std::filesystem::path&, const std::string&) {});
}

// Returns the message of the logic_error, or "(accepted)" if nothing was thrown. That text
// contains none of the expected words, so an accepted change fails the match.
std::string RefusalOf(const std::function<void()>& registration) {
    try {
        registration();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(TypeRegistryFreeze, AFrozenRegistryRefusesWhatIsNewAndKeepsWhatItHas) {
    TypeRegistry types;
    RegisterLampTypes(types);
    // The address is taken before the freeze and compared after the repeated registration.
    const FieldInfo* power = types.FindComponent("Lamp")->FindField("power");
    types.Freeze();

    ASSERT_NO_THROW(RegisterLampTypes(types)) << "repeating a registration is harmless";
    const ComponentInfo& lamp = *types.FindComponent("Lamp");
    EXPECT_EQ(lamp.FindField("power"), power) << "stored content keeps pointing at the same field";
    EXPECT_EQ(lamp.Fields().size(), 1u);
    // One field is its own, angle, and one comes from Lamp, power.
    EXPECT_EQ(types.FindComponent("Spot")->Fields().size(), 2u);

    // Each registration is stored as a function so that it runs inside the loop, where its
    // exception can be caught.
    struct Case {
        const char* what;
        std::function<void()> registration;
        const char* names;  // what the message must name
    };
    struct Bulb : Component {};
    struct Fuse {};
    // Each case changes one thing against RegisterLampTypes. "Flash" reuses the known function
    // Toggle under a new name, "power" keeps its name but points at an int, and the order goes
    // from 5 to 6.
    const Case cases[] = {
        {"a component type", [&] { types.Component<Bulb>("Bulb"); }, "\"Bulb\""},
        {"a record type", [&] { types.Record<Fuse>("Fuse"); }, "\"Fuse\""},
        {"a field", [&] { types.Component<Lamp>("Lamp").Field("on", &Lamp::on); }, "field \"on\""},
        {"a field of another type", [&] { types.Component<Lamp>("Lamp").Field("power", &Lamp::bulbs); },
         "field \"power\""},
        {"an operation", [&] { types.Component<Lamp>("Lamp").Operation("Flash", &Lamp::Toggle); },
         "operation \"Flash\""},
        {"a float operation", [&] { types.Component<Lamp>("Lamp").FloatOperation("Brighten", &Lamp::Dim); },
         "float operation \"Brighten\""},
        {"another order", [&] { types.Component<Lamp>("Lamp").Order(6); }, "execution order"},
        {"a base", [&] { types.Component<Shade>("Shade").Base<Lamp>(); }, "base \"Lamp\""},
        {"a validator", [&] { types.SetValidator("fuses", {}); }, "\"fuses\""},
    };
    // Both parts are required: the name shows which entry was refused, and "frozen" tells this
    // refusal from other logic errors, such as a name already taken.
    for (const Case& c : cases)
        EXPECT_THAT(RefusalOf(c.registration), AllOf(HasSubstr(c.names), HasSubstr("frozen"))) << c.what;

    // A refused registration must leave no entry behind, not even an empty one.
    EXPECT_EQ(types.FindComponent("Bulb"), nullptr);
    EXPECT_EQ(lamp.FindField("on"), nullptr);
    EXPECT_EQ(lamp.FindField("power")->type, &ValueTypeOf<float>()) << "a refused change leaves the field";
    EXPECT_EQ(lamp.engineType().executionOrder, 5);
}

TEST(TypeRegistryFreeze, ReadingContentFreezesTheRegistryItReadsWith) {
    nw::test::ScratchContentFolder scratch("freeze");
    scratch.Write("templates/lamp.json", R"({"object": {"name": "Lamp", "components": [
        {"type": "Spot", "power": 2, "angle": 45}]}})");
    struct Bulb : Component {};
    {
        // Each block has a registry of its own; with a shared one, the library's freeze would hide
        // whether the checker freezes too.
        TypeRegistry types;
        RegisterLampTypes(types);
        Engine engine;
        ContentLibrary library(engine, scratch.root(), types);
        // Tested before any template is read, so constructing the library is enough to freeze.
        EXPECT_TRUE(types.frozen()) << "a library";
        EXPECT_THROW(types.Component<Bulb>("Bulb"), std::logic_error);
        // The template also sets power, which Spot has only through its base, so inherited fields
        // must still be found after the freeze.
        GameObject& lamp = engine.Instantiate(*library.Template("templates/lamp.json"));
        EXPECT_FLOAT_EQ(lamp.GetComponent<Spot>()->angle, 45) << "and what it reads is whole";
    }
    {
        TypeRegistry types;
        RegisterLampTypes(types);
        // An empty result means the checker found no problems in the folder.
        EXPECT_THAT(CheckContent(scratch.root(), types), ::testing::IsEmpty());
        EXPECT_TRUE(types.frozen()) << "the checker";
        EXPECT_THROW(types.Component<Bulb>("Bulb"), std::logic_error);
    }
}

}  // namespace
}  // namespace nw::content::test
