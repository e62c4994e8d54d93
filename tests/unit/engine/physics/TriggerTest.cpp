/*
 * Checks which enter, stay and exit events trigger volumes send, to whom and in which step.
 * Recorder components write the events they receive into a log of strings, and may run a reaction
 * from inside the callback to disturb the world mid-step. The fixture places a trigger volume and
 * a kinematic mover apart, each with a recorder. Tests then move, disable or destroy one of them,
 * advance the engine and compare the logs, in which order matters as well as content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/ITriggerListener.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"

namespace nw {
namespace {

using namespace physics_test;

// Logs "Enter other", "Stay other", "Exit other"; `react` runs after logging.
class Recorder : public Component, public ITriggerListener {
public:
    void OnTriggerEnter(Collider& other) override { Log("Enter", other); }
    void OnTriggerStay(Collider& other) override { Log("Stay", other); }
    void OnTriggerExit(Collider& other) override { Log("Exit", other); }

    // Matches whole entries, so the object's name must be included, as in "Stay mover".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    std::vector<std::string> log;
    // Gets the bare event word, such as "Stay", without the object's name. It may destroy or
    // deactivate objects, including the one that owns this recorder.
    std::function<void(const std::string& what, Collider& other)> react;

private:
    void Log(const char* what, Collider& other) {
        log.push_back(std::string(what) + " " + other.gameObject().name());
        // Runs last, so the entry is already logged when the reaction changes the world. The check
        // is needed because calling an empty std::function throws.
        if (react) react(what, other);
    }
};

// One physics step per frame, so frames count steps.
EngineOptions OneStepPerFrame() {
    EngineOptions options;
    options.fixedFrameDelta = 0.02;
    return options;
}

class TriggerTest : public ::testing::Test {
protected:
    TriggerTest() : engine(OneStepPerFrame()) {}

    // The volume spans x from -1 to 1 and y from 0 to 2; the mover, of radius 0.25, starts well
    // outside at x = -5. The mover's body is kinematic so that it goes where its transform is set,
    // and so that the pair is not two static colliders, which report nothing.
    void SetUp() override {
        volume = &MakeBox(engine, "volume", Vector3(0, 1, 0), Vector3(2, 2, 2), 0, true);
        volumeLog = &volume->gameObject().AddComponent<Recorder>();
        mover = &MakeSphere(engine, "mover", Vector3(-5, 1, 0), 0.25f);
        mover->gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
        moverLog = &mover->gameObject().AddComponent<Recorder>();
    }

    // Jumps without passing through the points between: 0 is the volume's centre and 5 is clear of
    // it. The contact changes at the next step.
    void MoveTo(float x) { mover->transform().SetPosition(Vector3(x, 1, 0)); }

    Engine engine;
    // These point at components living in the engine, so a test that destroys an object must stop
    // using its pointers.
    BoxCollider* volume = nullptr;
    Recorder* volumeLog = nullptr;
    SphereCollider* mover = nullptr;
    Recorder* moverLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnceThenNothing) {
    engine.RunFrames(3);
    EXPECT_TRUE(volumeLog->log.empty());
    MoveTo(0);
    engine.Step();
    EXPECT_EQ(volumeLog->log, std::vector<std::string>{"Enter mover"});
    EXPECT_EQ(moverLog->log, std::vector<std::string>{"Enter volume"}) << "both objects hear of it";
    engine.RunFrames(10);
    EXPECT_EQ(volumeLog->Count("Stay mover"), 10);
    EXPECT_EQ(volumeLog->Count("Enter mover"), 1);
    MoveTo(5);
    engine.RunFrames(5);
    EXPECT_EQ(volumeLog->Count("Exit mover"), 1);
    // One enter, ten stays and one exit. The entering step sends no stay, and the four steps after
    // the exit add nothing.
    EXPECT_EQ(volumeLog->log.size(), 12u);
    EXPECT_EQ(moverLog->log.back(), "Exit volume");
}

TEST(TriggerTimingTest, StayComesOncePerPhysicsStepNotPerFrame) {
    Engine engine;  // 1/60 s frames, 1/50 s steps
    BoxCollider& volume = MakeBox(engine, "volume", Vector3(0, 1, 0), Vector3(2, 2, 2), 0, true);
    Recorder& log = volume.gameObject().AddComponent<Recorder>();
    MakeCharacter(engine, "player", Vector3(0, 0.5f, 0));
    engine.RunFrames(60);  // 1 s: 50 steps
    EXPECT_EQ(log.Count("Enter player"), 1);
    // The first of the 50 steps reports the enter and the other 49 a stay; one per frame would
    // give 59. The player has no Rigidbody, so a CharacterBody alone is enough to set off a
    // trigger.
    EXPECT_EQ(log.Count("Stay player"), 49);
}

TEST_F(TriggerTest, StaticCollidersAndSolidPairsReportNothing) {
    // A static box inside the volume: neither moves, so no contact is reported (as a wall crossing a
    // trigger volume would not be).
    MakeBox(engine, "pillar", Vector3(0, 1, 0), Vector3(0.5f, 3, 0.5f));
    // A dynamic body running into a wall: a solid contact, not a trigger one.
    MakeBox(engine, "wall", Vector3(0, 1, 6), Vector3(4, 2, 0.2f));
    SphereCollider& ball = MakeSphere(engine, "ball", Vector3(0, 1, 4), 0.5f);
    Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(Vector3(0, 0, 5));
    Recorder& ballLog = ball.gameObject().AddComponent<Recorder>();
    engine.RunFrames(30);
    // The wall's near face is at 5.9, less the radius of 0.5. The ball covers those 1.4 m in 14
    // steps, so 30 frames include the impact and what follows.
    EXPECT_NEAR(ball.transform().position().z, 5.4f, 0.03f) << "stopped by the wall";
    EXPECT_TRUE(volumeLog->log.empty());
    EXPECT_TRUE(ballLog.log.empty());
}

TEST_F(TriggerTest, ABodyRestingInAVolumeKeepsStayingWhileItSleeps) {
    MakeFloor(engine);
    // Starts inside the volume and comes to rest at y = 0.15, still inside, so the whole fall
    // belongs to a single contact.
    BoxCollider& bag = MakeBox(engine, "bag", Vector3(0, 1.5f, 0), Vector3(0.6f, 0.3f, 0.6f));
    Rigidbody& body = bag.gameObject().AddComponent<Rigidbody>();
    engine.RunFrames(250);  // lands, comes to rest and falls asleep
    ASSERT_TRUE(body.IsSleeping());
    const int before = volumeLog->Count("Stay bag");
    engine.RunFrames(100);
    // Stays must not depend on the body being simulated: each of the 100 steps reports one
    // although the bag is asleep.
    EXPECT_EQ(volumeLog->Count("Stay bag"), before + 100);
    EXPECT_EQ(volumeLog->Count("Enter bag"), 1);
    EXPECT_EQ(volumeLog->Count("Exit bag"), 0);
    // A volume moved away from it and back onto it, while it sleeps.
    volume->transform().SetPosition(Vector3(10, 1, 0));
    engine.Step();
    EXPECT_EQ(volumeLog->Count("Exit bag"), 1);
    volume->transform().SetPosition(Vector3(0, 1, 0));
    engine.Step();
    EXPECT_EQ(volumeLog->Count("Enter bag"), 2);
    // Trigger contacts come and go without waking the body.
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(TriggerTest, LeavingTheWorldEndsTheContactAtOnce) {
    MoveTo(0);
    engine.RunFrames(3);
    volumeLog->log.clear();
    moverLog->log.clear();

    // The exit is delivered inside this call, so both logs are checked before another step runs.
    mover->SetEnabled(false);  // outside any step
    EXPECT_EQ(volumeLog->log, std::vector<std::string>{"Exit mover"});
    EXPECT_EQ(moverLog->log, std::vector<std::string>{"Exit volume"}) << "its object is still active";
    engine.RunFrames(3);
    // The next steps must not report the same exit again.
    EXPECT_EQ(volumeLog->log.size(), 1u);

    mover->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(volumeLog->log.back(), "Enter mover");
    // Deactivating the volume's object: only the other side hears, the volume's listeners are inactive.
    volume->gameObject().SetActive(false);
    EXPECT_EQ(moverLog->log.back(), "Exit volume");
    EXPECT_EQ(volumeLog->log.back(), "Enter mover");
    volume->gameObject().SetActive(true);
    engine.Step();
    // Reactivation starts a new contact. Had the old one been resumed, the last entry would be a
    // stay.
    EXPECT_EQ(volumeLog->log.back(), "Enter mover");
}

TEST_F(TriggerTest, DestroyingAnObjectMidContact) {
    MoveTo(0);
    engine.RunFrames(2);
    volumeLog->log.clear();
    // The volume destroys whatever stays in it, as a one-time volume destroys itself.
    volumeLog->react = [&](const std::string& what, Collider& other) {
        // Destroys the other object while the step is still delivering its contacts, so the engine
        // has to cope with a pair that ends during its own callback.
        if (what == "Stay") Destroy(&other.gameObject());
    };
    engine.Step();
    // The exit follows within the same step, and the volume still learns the name of the object
    // that left.
    EXPECT_EQ(volumeLog->log, (std::vector<std::string>{"Stay mover", "Exit mover"}));
    engine.RunFrames(3);
    EXPECT_EQ(volumeLog->log.size(), 2u);
    EXPECT_EQ(PhysicsWorld::Of(engine).colliderCount(), 1u);

    // And a volume that destroys itself on entry.
    SphereCollider& second = MakeSphere(engine, "second", Vector3(5, 1, 0), 0.25f);
    second.gameObject().AddComponent<Rigidbody>().SetUseGravity(false);
    Recorder& secondLog = second.gameObject().AddComponent<Recorder>();
    volumeLog->react = [&](const std::string& what, Collider&) {
        if (what == "Enter") Destroy(&volume->gameObject());
    };
    second.transform().SetPosition(Vector3(0, 1, 0));
    engine.Step();
    // The other side gets a complete enter and exit pair in one step, even though the volume was
    // destroyed during its own enter callback. From here only the second object's log may be read.
    EXPECT_EQ(secondLog.log, (std::vector<std::string>{"Enter volume", "Exit volume"}));
    engine.RunFrames(3);
    EXPECT_EQ(secondLog.log.size(), 2u);
}

TEST_F(TriggerTest, AListenerThatDeactivatesItsObjectStopsTheRestOfTheStep) {
    SphereCollider& second = MakeSphere(engine, "second", Vector3(0, 1.5f, 0), 0.25f);
    second.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    Recorder& secondLog = second.gameObject().AddComponent<Recorder>();
    MoveTo(0);
    engine.Step();
    // The rest of the test needs both contacts to exist and the mover's to come first, hence the
    // assertion on the exact order.
    ASSERT_EQ(volumeLog->log, (std::vector<std::string>{"Enter mover", "Enter second"}));
    // On the next step, the first stay hides the volume; the second contact's stay never comes.
    volumeLog->react = [&](const std::string& what, Collider&) {
        if (what == "Stay") volume->gameObject().SetActive(false);
    };
    engine.Step();
    EXPECT_EQ(volumeLog->log.back(), "Stay mover");
    EXPECT_EQ(moverLog->log.back(), "Exit volume");
    // The second object goes straight from enter to exit: the volume was hidden before its stay
    // was due. The volume logs no exit itself, as its listener is inactive by then.
    EXPECT_EQ(secondLog.log, (std::vector<std::string>{"Enter volume", "Exit volume"}));
}

}  // namespace
}  // namespace nw
