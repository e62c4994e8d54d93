/*
 * Tests tweens by stepping a real engine and checking in which frame something happens and with
 * what value. A frame is 1/60 s here, so 0.5 s is 30 frames. A tween is started through a Tween
 * call, advances once per frame with the engine's TweenService, and reports through its update and
 * complete callbacks. The Tween calls name no engine: the table-driven tests create a fresh Engine
 * per row, and the tweens started after that must run on it although the fixture's engine still
 * exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace nw {
namespace {

// Runs a callback in its update; holds a value that tweens write into.
class Host : public Component {
public:
    std::function<void()> onUpdate;
    float value = 0;
    void Update() override {
        // Calling an empty std::function throws, and a new Host has none set.
        if (onUpdate) onUpdate();
    }
};

// GoogleTest builds a new fixture for each test, so each one starts at frame 0 with an engine that
// has no TweenService yet and hands out ids from 1.
struct TweenTest : ::testing::Test {
    Engine engine;

    // The frame in which `done` turned true, or -1 if it did not within `limit` frames.
    int StepUntil(const bool& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            engine.Step();
            if (done) return static_cast<int>(engine.clock.frameCount);
        }
        return -1;
    }
};

// Half a second is 30 steps: 29 updates, then in frame 30 a last update followed by the
// completion, which makes 31 log entries.
TEST_F(TweenTest, ValueEndsExactlyOnItsTargetThenCompletesOnce) {
    // Has to come before the first Tween call, since that call adds the service.
    EXPECT_EQ(engine.GetService<TweenService>(), nullptr);
    std::vector<std::string> log;
    float last = 0;
    const int id = Tween::Value(0.1f, 0.7f, 0.5f, [&](float v) {
                       last = v;
                       log.push_back("update");
                   }).OnComplete([&] {
                         log.push_back("complete");
                     }).Id();
    EXPECT_NE(engine.GetService<TweenService>(), nullptr) << "added on first use";
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(Tween::IsRunning(id));

    engine.RunFrames(29);
    EXPECT_EQ(log.size(), 29u);
    EXPECT_LT(last, 0.7f);
    // Linear progress after 29 of 30 steps: 0.1 + 0.6 * 29 / 30 = 0.68.
    EXPECT_NEAR(last, 0.1f + 0.6f * 29 / 30, 1e-5f);
    engine.Step();
    // Compared exactly: the last step must deliver the target itself, whatever rounding the summed
    // frame times carry.
    EXPECT_EQ(last, 0.7f);
    ASSERT_EQ(log.size(), 31u);
    EXPECT_EQ(log[29], "update");
    EXPECT_EQ(log[30], "complete");
    EXPECT_FALSE(Tween::IsRunning(id));
    // Further frames must neither update nor complete the finished tween again.
    engine.RunFrames(10);
    EXPECT_EQ(log.size(), 31u);
}

TEST_F(TweenTest, EasedValueAndVectorAndColorForms) {
    float f = 0;
    Vector3 v{0};
    Color c{};
    Tween::Value(10.f, 20.f, 1.f, [&](float x) { f = x; }).Ease(EaseType::easeInQuad);
    Tween::Value(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.f, [&](const Vector3& x) { v = x; });
    Tween::Value(Color::Black(), Color::Clear(), 1.f, [&](const Color& x) { c = x; });
    // 30 of 60 frames is t = 0.5. The eased float is at 10 + 10 * 0.25 = 12.5, while the linear
    // vector has y = 4 * 0.5 = 2 and the colour's alpha has gone from 1 to 0.5.
    engine.RunFrames(30);
    EXPECT_NEAR(f, 12.5f, 1e-4f);
    EXPECT_NEAR(v.y, 2.f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    engine.RunFrames(30);
    EXPECT_EQ(f, 20.f);
    EXPECT_EQ(v, Vector3(2, 4, 6));
    EXPECT_EQ(c, Color::Clear());
}

struct TimingCase {
    const char* name;
    bool delayedCall;
    // In seconds. A row with delayedCall set uses the delay alone and ignores the duration.
    float duration, delay;
    bool unscaled;
    float timeScale;
    int frame;  // in which it completes; -1: not within 600 frames
};

// The expected frame is (delay + duration) * 60 / timeScale for scaled tweens: 0.25 s + 0.5 s
// gives 45, and 0.5 s at half speed gives 60. Unscaled tweens leave the time scale out.
TEST_F(TweenTest, CompletionFollowsScaledOrUnscaledTime) {
    const TimingCase cases[] = {
        {"zero duration ends at the next tick", false, 0, 0, false, 1, 1},
        {"half a second", false, 0.5f, 0, false, 1, 30},
        {"half speed takes twice as long", false, 0.5f, 0, false, 0.5f, 60},
        {"a delay comes first", false, 0.5f, 0.25f, false, 1, 45},
        {"scaled time stands still at time scale 0", false, 0.5f, 0, false, 0, -1},
        {"unscaled time runs at time scale 0", false, 0.5f, 0, true, 0, 30},
        {"an unscaled delay runs at time scale 0", false, 0.5f, 0.5f, true, 0, 60},
        {"a delayed call after 2 s", true, 0, 2, false, 1, 120},
        {"a delayed call waits at time scale 0", true, 0, 1, false, 0, -1},
        {"an unscaled delayed call", true, 0, 1, true, 0, 60},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per row starts its frame count at 0, so the frame read below can be
        // compared with the table directly.
        Engine fresh;
        fresh.clock.timeScale = c.timeScale;
        bool done = false;
        float value = 0;
        TweenHandle h =
            c.delayedCall
                ? Tween::DelayedCall(c.delay, [&] { done = true; })
                : Tween::Value(0, 1, c.duration, [&](float v) { value = v; }).Delay(c.delay).OnComplete([&] {
                      done = true;
                  });
        // Set on the handle after creation but before the first step, so it governs the delay as
        // well as the duration.
        h.Unscaled(c.unscaled);
        int frame = -1;
        for (int i = 0; i < 600 && frame < 0; ++i) {
            fresh.Step();
            if (done) frame = static_cast<int>(fresh.clock.frameCount);
        }
        EXPECT_EQ(frame, c.frame);
        if (!c.delayedCall) {
            // A tween held at time scale 0 must leave the value at its start; a completed one must
            // have written exactly 1.
            EXPECT_EQ(value, c.frame < 0 ? 0.f : 1.f);
        }
    }
}

// Everything starts in frame 3 and lasts 30 frames, so the tween and the coroutine wait both end
// in frame 33. The call chained from the completion has no delay, yet runs in frame 34.
TEST_F(TweenTest, StartedDuringAFrameItMatchesATimedWaitAndChainsOnTheNextTick) {
    Host& host = engine.CreateGameObject("host").AddComponent<Host>();
    int tweenEnd = 0, waitEnd = 0, chainedEnd = 0;
    host.onUpdate = [&] {
        // Update runs every frame; without this check each one would start another tween and
        // another sequence.
        if (engine.clock.frameCount != 3) return;
        Tween::Value(0, 1, 0.5f, [](float) {}).OnComplete([&] {
            tweenEnd = static_cast<int>(engine.clock.frameCount);
            // Started inside a tick: its first step is the next tick.
            Tween::DelayedCall(0, [&] { chainedEnd = static_cast<int>(engine.clock.frameCount); });
        });
        // The coroutine lambda captures nothing and takes what it needs as parameters. The lambda
        // object is a temporary that is gone once this statement ends, so captures would dangle
        // when the wait resumes, while parameters are kept in the coroutine frame.
        host.StartSequence([](int& end, Engine& e) -> Sequence {
            co_await WaitSeconds(0.5);
            end = static_cast<int>(e.clock.frameCount);
        }(waitEnd, engine));
    };
    engine.RunFrames(40);
    EXPECT_EQ(tweenEnd, 33);
    EXPECT_EQ(waitEnd, 33);
    EXPECT_EQ(chainedEnd, 34);
}

// The counts show when each tween stopped. In frame 10 the first one cancels the second before its
// tenth call, leaving b at 9; the first stops itself at 20; the third is cancelled from outside
// after 5 frames.
TEST_F(TweenTest, CancelledTweensCallNothingMoreEvenMidTick) {
    int a = 0, b = 0, c = 0, completions = 0;
    // Declared ahead because the first callback refers to idB, which is assigned only after that
    // callback is created but well before frame 10 reads it.
    int idA = 0, idB = 0;
    idA = Tween::Value(0, 1, 1, [&](float) {
              if (++a == 10) Tween::Cancel(idB);  // b ticks after a in the same pass
              if (a == 20) Tween::Cancel(idA);    // cancels itself from its own callback
          }).OnComplete([&] {
                ++completions;
            }).Id();
    idB = Tween::Value(0, 1, 1, [&](float) { ++b; }).OnComplete([&] { ++completions; }).Id();
    const int idC = Tween::Value(0, 1, 1, [&](float) { ++c; }).OnComplete([&] { ++completions; }).Id();
    // Consecutive ids confirm the order of creation, and b == 9 below depends on the tweens
    // ticking in that order.
    EXPECT_EQ(idB, idA + 1);
    EXPECT_EQ(idC, idB + 1);

    engine.RunFrames(5);
    // Ids that belong to no tween, including one not handed out yet, are ignored and leave the
    // running tweens alone.
    for (int none : {0, -1, 9999}) Tween::Cancel(none);
    EXPECT_TRUE(Tween::IsRunning(idC));
    Tween::Cancel(idC);
    EXPECT_FALSE(Tween::IsRunning(idC));
    engine.RunFrames(100);
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tween::IsRunning(idA));
    EXPECT_FALSE(Tween::IsRunning(idB));
    EXPECT_EQ(Tween::DelayedCall(1, [] {}).Id(), idC + 1) << "ids are never reused";
}

// The third update throws. That tween ends without completing and one error is logged, while the
// tween created after it goes on in the same passes and completes.
TEST_F(TweenTest, ACallbackThatThrowsEndsOnlyItsOwnTween) {
    // Keeps the expected error off the console; the subscriber below still receives it.
    engine.log.echoToStderr = false;
    std::vector<std::string> errors;
    engine.log.Subscribe([&](LogLevel level, std::string_view message) {
        // Stores a copy of the text, as a string_view does not own what it points to.
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    int steps = 0;
    bool otherDone = false, thrownDone = false;
    const int thrower = Tween::Value(0, 1, 0.5f, [&](float) {
                            if (++steps == 3) throw std::runtime_error("broken panel");
                        }).OnComplete([&] {
                              thrownDone = true;
                          }).Id();
    Tween::Value(0, 1, 0.5f, [](float) {}).OnComplete([&] { otherDone = true; });
    engine.RunFrames(40);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(Tween::IsRunning(thrower));
    EXPECT_FALSE(thrownDone);
    EXPECT_TRUE(otherDone);
    // An assertion that stops the test, because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken panel"), std::string::npos);
}

struct LoopCase {
    const char* name;
    bool pingPong;
    int loops;                                   // 0: not set
    // Frames must rise within a row, since the engine only steps forward from one sample to the
    // next.
    std::vector<std::pair<int, float>> samples;  // frame, value
    int endFrame;                                // -1: never
    float endValue;
};

// A play lasts 30 frames. In ping-pong the way back counts as a play of its own, so two loops end
// in frame 60 at value 0. Without ping-pong each play restarts from 0: frame 31 is the first step
// of the second play, at 1/30, and the third ends in frame 90 at 1.
TEST_F(TweenTest, PingPongGoesBackAndForthAndLoopsCountPlays) {
    const LoopCase cases[] = {
        {"ping-pong without end",
         true,
         0,
         {{15, 0.5f}, {30, 1}, {45, 0.5f}, {60, 0}, {75, 0.5f}, {90, 1}},
         -1,
         0},
        {"ping-pong there and back", true, 2, {{15, 0.5f}, {45, 0.5f}}, 60, 0},
        {"three plays from the start", false, 3, {{15, 0.5f}, {31, 1.f / 30}, {45, 0.5f}}, 90, 1},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        // Lies outside 0..1, so a sample cannot match unless the setter has run.
        float value = -1;
        bool done = false;
        TweenHandle h =
            Tween::Value(0, 1, 0.5f, [&](float v) { value = v; }).OnComplete([&] { done = true; });
        // A row with loops 0 leaves Loops uncalled; with ping-pong that means it runs until
        // cancelled.
        if (c.pingPong) h.PingPong();
        if (c.loops) h.Loops(c.loops);
        int frame = 0;
        for (const auto& [at, expected] : c.samples) {
            for (; frame < at; ++frame) fresh.Step();
            EXPECT_NEAR(value, expected, 1e-4f) << "at frame " << at;
        }
        int endFrame = -1;
        // Carries on from the last sampled frame. The counter holds the steps done before this
        // one, so the step just made is frame + 1: completion on the step taken at 59 is reported
        // as frame 60.
        for (; frame < 600 && endFrame < 0; ++frame) {
            fresh.Step();
            if (done) endFrame = frame + 1;
        }
        EXPECT_EQ(endFrame, c.endFrame);
        if (c.endFrame > 0) {
            EXPECT_EQ(value, c.endValue);
        }
        EXPECT_EQ(h.IsRunning(), c.endFrame < 0);
    }
}

// A panel with a labelled child; each row binds one tween to it in its own way.
struct BoundCase {
    const char* name;
    // Returns the handle, so the test can attach the same completion counter to every kind of
    // tween.
    std::function<TweenHandle(GameObject& panel, Host& label, int& calls)> start;
};

TEST_F(TweenTest, ATweenBoundToADestroyedObjectNeverCallsBack) {
    const BoundCase cases[] = {
        {"setter bound to a child's component",
         [](GameObject&, Host& label, int& calls) {
             return Tween::Setter(label, 0, 1, 2, [&label, &calls](float v) {
                 label.value = v;  // would touch freed memory after the destruction
                 ++calls;
             });
         }},
        {"move of the child's transform",
         [](GameObject&, Host& label, int& calls) {
             return Tween::Move(label.transform(), Vector3(5, 0, 0), 2).OnUpdate([&calls](const Vector3&) {
                 ++calls;
             });
         }},
        {"value with the panel as target, ping-pong",
         [](GameObject& panel, Host&, int& calls) {
             // One play is only 6 frames, so without ping-pong this tween would be over before the
             // panel is destroyed in frame 11.
             return Tween::Value(0, 1, 0.1f, [&calls](float) { ++calls; }).Target(panel).PingPong();
         }},
        {"delayed call bound to the panel",
         [](GameObject& panel, Host&, int& calls) {
             // Due in frame 30, after the destruction, so it must never fire at all.
             return Tween::DelayedCall(panel, 0.5f, [&calls] { ++calls; });
         }},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        GameObject& panel = fresh.CreateGameObject("panel");
        // A child of the panel, so destroying the panel destroys this object and its component
        // too.
        Host& label = fresh.CreateGameObject("label", &panel.transform()).AddComponent<Host>();
        // A separate object, because it has to outlive the panel it destroys.
        Host& destroyer = fresh.CreateGameObject("destroyer").AddComponent<Host>();
        int calls = 0, completions = 0;
        TweenHandle h = c.start(panel, label, calls).OnComplete([&completions] { ++completions; });
        fresh.RunFrames(10);
        const int before = calls;
        // Destroyed in the middle of frame 11, before the tweens tick: already nothing more.
        destroyer.onUpdate = [&] {
            if (fresh.clock.frameCount == 11) fresh.Destroy(&panel);
        };
        fresh.Step();
        EXPECT_EQ(calls, before);
        EXPECT_FALSE(h.IsRunning());
        // Goes on to frame 131, past the 120 frames of the longest tween here, so one that was
        // still alive would have completed and been counted.
        fresh.RunFrames(120);
        EXPECT_EQ(calls, before);
        EXPECT_EQ(completions, 0);
    }
}

// Covers three ways of being bound to the door: as explicit target, through one of its components,
// and through its transform. The tween on the other object must survive.
TEST_F(TweenTest, CancelAllStopsWhatIsBoundToAnObjectOnly) {
    GameObject& door = engine.CreateGameObject("door");
    Host& hinge = door.AddComponent<Host>();
    GameObject& other = engine.CreateGameObject("other");
    const int onDoor = Tween::Value(0, 1, 1, [](float) {}).Target(door).Id();
    const int onHinge = Tween::Setter(hinge, 0, 1, 1, [](float) {}).Id();
    const int moving = Tween::MoveLocal(door.transform(), Vector3(1, 0, 0), 1).Id();
    const int elsewhere = Tween::Scale(other.transform(), Vector3(2), 1).Id();
    Tween::CancelAll(door);
    for (int id : {onDoor, onHinge, moving}) EXPECT_FALSE(Tween::IsRunning(id)) << id;
    EXPECT_TRUE(Tween::IsRunning(elsewhere));
}

// A tolerance for positions that pass through the parent's rotation and back, which leaves
// rounding errors.
bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }

TEST_F(TweenTest, MovesAndScalesTransforms) {
    // The parent is moved and turned, so world and local positions differ.
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    parent.transform().SetRotation(math::Euler(0, 90, 0));
    Transform& t = engine.CreateGameObject("child", &parent.transform()).transform();
    t.SetLocalPosition(Vector3(1, 0, 0));
    // Copied before the tween starts, since the transform's position changes from then on.
    const Vector3 startWorld = t.position();

    Tween::Move(t, Vector3(0, 5, 0), 1);
    engine.RunFrames(30);
    // At half time a linear move is at the mean of start and target, measured in world space
    // although the child hangs under a turned parent.
    EXPECT_TRUE(Near(t.position(), (startWorld + Vector3(0, 5, 0)) * 0.5f));
    engine.RunFrames(30);
    EXPECT_TRUE(Near(t.position(), Vector3(0, 5, 0)));

    const Vector3 startLocal = t.localPosition();
    Tween::MoveLocal(t, Vector3(3, 3, 3), 1);
    // Runs together with the local move on the same transform; the two write different properties
    // and do not disturb each other.
    Tween::Scale(t, Vector3(2, 4, 2), 1).Ease(EaseType::easeOutBack);
    engine.RunFrames(30);
    EXPECT_TRUE(Near(t.localPosition(), (startLocal + Vector3(3, 3, 3)) * 0.5f));
    // Out-back is at about 1.088 at half time, so y is near 1 + 3 * 1.088 = 4.26, already beyond
    // its target of 4.
    EXPECT_GT(t.localScale().y, 1 + 3 * 0.5f) << "an out-back curve is past half way at half time";
    engine.RunFrames(30);
    // Local values can be compared exactly because no parent transform is involved, unlike the
    // world position above.
    EXPECT_EQ(t.localPosition(), Vector3(3, 3, 3));
    EXPECT_EQ(t.localScale(), Vector3(2, 4, 2));
}

TEST_F(TweenTest, RotatesAlongTheShortestArc) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetRotation(math::Euler(0, 90, 0));
    Transform& t = engine.CreateGameObject("child", &parent.transform()).transform();
    const Quaternion from = t.rotation();
    const Quaternion to = math::Euler(0, 0, 90);
    // A quarter turn about y and one about z are 120 degrees apart, so the half-way rotation is 60
    // degrees from each.
    const float arc = math::Angle(from, to);

    int steps = 0;
    Tween::Rotate(t, to, 1).OnUpdate([&](const Quaternion&) { ++steps; });
    engine.RunFrames(30);
    // Both distances are needed: being half the arc from one end alone would also fit rotations
    // off the shortest path.
    EXPECT_NEAR(math::Angle(t.rotation(), from), arc / 2, 0.05f);
    EXPECT_NEAR(math::Angle(t.rotation(), to), arc / 2, 0.05f);
    engine.RunFrames(30);
    EXPECT_NEAR(math::Angle(t.rotation(), to), 0, 0.05f);
    EXPECT_EQ(steps, 60);

    // Starts from the pose the world rotation left behind and takes its target relative to the
    // turned parent.
    Tween::RotateLocal(t, math::Euler(0, 180, 0), 0.5f);
    engine.RunFrames(30);
    EXPECT_NEAR(math::Angle(t.localRotation(), math::Euler(0, 180, 0)), 0, 0.05f);
}

}  // namespace
}  // namespace nw
