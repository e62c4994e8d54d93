/*
 * Checks the rules for which instance a singleton type hands out: the first one registered wins, a
 * later one removes its object, and a destroyed one gives way to a successor. Three small derived
 * types cover the plain, the persistent and the create-on-demand variant. Destruction takes effect
 * in Step, so the tests look both before and after it. Creation scopes put off waking until they
 * close, which lets a test set up several objects, or ask for the instance, before Awake has run.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/SingletonCreateObjectInNonExisted.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"

namespace nw::game {
namespace {

// Records what a derived manager sees: whether it was told it is the duplicate, and its first frame.
class SceneManagerProbe : public Singleton<SceneManagerProbe> {
public:
    // The counter is optional and belongs to the test, so it must outlive the probe's first frame.
    explicit SceneManagerProbe(int* starts = nullptr) : starts_(starts) {}
    // The base Awake has to run first: IsDuplicate is read straight after it, and the stored
    // answer can still be checked from outside once Awake has returned.
    void Awake() override {
        Singleton::Awake();
        sawDuplicate = IsDuplicate();
    }
    void Start() override {
        if (starts_) ++*starts_;
    }
    bool sawDuplicate = false;

private:
    int* starts_;
};

class PersistentProbe : public SingletonWithDontDestroyOnLoad<PersistentProbe> {};

class ToastMessage : public SingletonCreateObjectInNonExisted<ToastMessage> {};

// Gives the duplicate's object a second component, so the removal is tested on an object that
// holds more than the singleton.
class Bystander : public Component {};

TEST(SingletonTest, SecondInstanceRemovesItsWholeObjectBeforeItsFirstFrame) {
    Engine engine;
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    int starts = 0;
    SceneManagerProbe* first;
    SceneManagerProbe* duplicate;
    // Refs compare equal to null once their object is gone, which a raw pointer cannot show. They
    // are what the checks after Step rely on.
    Ref<GameObject> duplicateObject, duplicateChild;
    {
        Engine::CreationScope batch(engine);
        first = &engine.CreateGameObject("First").AddComponent<SceneManagerProbe>(&starts);
        GameObject& other = engine.CreateGameObject("Second");
        duplicateChild = engine.CreateGameObject("Child", &other.transform());
        other.AddComponent<Bystander>();
        duplicate = &other.AddComponent<SceneManagerProbe>(&starts);
        duplicateObject = other;
    }
    // Both flags are read before Step. Afterwards the duplicate's object is destroyed and its raw
    // pointer must not be followed.
    EXPECT_FALSE(first->sawDuplicate);
    EXPECT_TRUE(duplicate->sawDuplicate);
    EXPECT_EQ(SceneManagerProbe::Instance(), first);

    // Carries out the pending removal and runs the first frame. The two probes share one counter,
    // so a duplicate that still started would make it 2.
    engine.Step();
    EXPECT_EQ(starts, 1) << "the duplicate never reaches its first frame";
    EXPECT_TRUE(duplicateObject == nullptr);
    EXPECT_TRUE(duplicateChild == nullptr);
    EXPECT_EQ(SceneManagerProbe::Instance(), first);
}

TEST(SingletonTest, DestroyedInstanceReadsNoneAndALaterOneRegisters) {
    Engine engine;
    auto& first = engine.CreateGameObject("First").AddComponent<SceneManagerProbe>();
    engine.Destroy(&first.gameObject());
    engine.Step();
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);

    auto& second = engine.CreateGameObject("Second").AddComponent<SceneManagerProbe>();
    EXPECT_FALSE(second.sawDuplicate);
    EXPECT_EQ(SceneManagerProbe::Instance(), &second);

    // A replacement made in the frame its predecessor was destroyed takes over instead of removing itself.
    engine.Destroy(&second.gameObject());
    // No Step lies between the Destroy and this line, so the second manager still exists and is
    // merely marked. It must not count as the holder when the third one registers.
    auto& third = engine.CreateGameObject("Third").AddComponent<SceneManagerProbe>();
    EXPECT_FALSE(third.sawDuplicate);
    engine.Step();
    EXPECT_EQ(SceneManagerProbe::Instance(), &third);
}

TEST(SingletonTest, AnInstanceOfAnEarlierEngineNeverResolvesInANewOne) {
    {
        // The inner block ends this engine while its manager is still registered. An instance
        // remembered per type and not checked against the current engine would leak into the next
        // one.
        Engine earlier;
        earlier.CreateGameObject("Manager").AddComponent<SceneManagerProbe>();
        ASSERT_NE(SceneManagerProbe::Instance(), nullptr);
    }
    Engine engine;
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    auto& manager = engine.CreateGameObject("Manager").AddComponent<SceneManagerProbe>();
    EXPECT_FALSE(manager.sawDuplicate);
    EXPECT_EQ(SceneManagerProbe::Instance(), &manager);
}

TEST(SingletonTest, PersistentInstanceSurvivesLoadsWhilePerSceneOnesAreReplaced) {
    Engine engine;
    // Builds a scene loader with both kinds of manager, so each load brings in a rival for the
    // persistent one. The prop name is captured by value because the loader runs long after this
    // call has returned.
    const auto scene = [](std::string prop) {
        return [prop](Engine& e) {
            e.CreateGameObject("Persistent").AddComponent<PersistentProbe>();
            e.CreateGameObject("SceneManager").AddComponent<SceneManagerProbe>();
            e.CreateGameObject(prop);
        };
    };
    engine.scenes().RegisterScene("Menu", scene("MenuCamera"));
    engine.scenes().RegisterScene("Floor", scene("Corridor"));

    ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
    Ref<PersistentProbe> kept = PersistentProbe::Instance();
    Ref<SceneManagerProbe> menuManager = SceneManagerProbe::Instance();
    ASSERT_TRUE(kept != nullptr);
    engine.Step();

    // The second pass loads Floor over itself. Each time the persistent probe from the new scene
    // has to yield to the kept one, leaving a count of 1, while the per-scene manager goes with
    // its old scene and a new one takes its place.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(engine.scenes().LoadScene("Floor"));
        engine.Step();
        EXPECT_TRUE(kept != nullptr);
        EXPECT_EQ(PersistentProbe::Instance(), kept.Get());
        EXPECT_EQ(FindObjectsOfType<PersistentProbe>().size(), 1u);
        EXPECT_EQ(FindObjectsOfType<SceneManagerProbe>().size(), 1u);
        EXPECT_TRUE(menuManager == nullptr);
        EXPECT_NE(SceneManagerProbe::Instance(), nullptr);
        EXPECT_EQ(engine.Find("MenuCamera"), nullptr);
        EXPECT_NE(engine.Find("Corridor"), nullptr);
    }
}

TEST(SingletonTest, CreateOnFirstUseMakesAnObjectNamedAfterTheType) {
    Engine engine;
    ToastMessage* toast = ToastMessage::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->gameObject().name(), "ToastMessage");
    EXPECT_EQ(ToastMessage::Instance(), toast);
    engine.Step();
    EXPECT_EQ(ToastMessage::Instance(), toast);
    // One object after several calls shows that Instance created it once and then found it again.
    EXPECT_EQ(engine.objectCount(), 1u);

    // One on its way out is not handed to callers: a fresh one is.
    engine.Destroy(&toast->gameObject());
    // The old object is still present but marked, so a new one is made beside it. Step then
    // removes the old one and the count returns to 1.
    ToastMessage* fresh = ToastMessage::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, toast);
    engine.Step();
    EXPECT_EQ(ToastMessage::Instance(), fresh);
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(SingletonTest, CreateOnFirstUseTakesAnExistingOneEvenBeforeItWakes) {
    Engine engine;
    ToastMessage* existing;
    ToastMessage* created;
    {
        Engine::CreationScope batch(engine);
        existing = &engine.CreateGameObject("Toasts").AddComponent<ToastMessage>();
        // Asked while the scope is open, before Awake. Creating another object here would leave
        // two, and the existing one would then wake as a duplicate.
        EXPECT_EQ(ToastMessage::Instance(), existing);
    }
    engine.Step();
    EXPECT_FALSE(existing->IsMarkedForDestroy()) << "it must not take itself for a duplicate";
    EXPECT_EQ(ToastMessage::Instance(), existing);
    EXPECT_EQ(engine.objectCount(), 1u);

    engine.Destroy(&existing->gameObject());
    engine.Step();
    {
        // The reverse case: Instance itself creates the object inside the scope, so it is handed
        // out before it wakes. When the scope closes it must recognise itself and not ask to be
        // destroyed.
        Engine::CreationScope batch(engine);
        created = ToastMessage::Instance();
    }
    engine.Step();
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->IsMarkedForDestroy());
    EXPECT_EQ(ToastMessage::Instance(), created);
}

}  // namespace
}  // namespace nw::game
