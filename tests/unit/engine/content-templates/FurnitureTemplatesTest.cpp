// The shipped furniture and figure templates: each builds cleanly, stands where a level expects it and
// has the moving parts that game code and animators drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

namespace nw {
namespace {

// Built on the first call and shared by every fixture in this file. The unnamed namespace keeps it
// apart from functions of the same name in other test files.
const content::TypeRegistry& EngineTypes() {
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: loaded content points into it
        content::RegisterEngineTypes(*t);
        return t;
    }();
    return *types;
}

// Degrees in (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Joins the world bounds of all mesh renderers under root, corner by corner. The box starts inside
// out at 1e9 and -1e9, so the first renderer sets both corners. With no renderer it would stay
// inside out, so the caller needs at least one; the size test asserts that first.
Bounds RenderedBounds(const GameObject& root) {
    Vector3 lo(1e9f), hi(-1e9f);
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->worldBounds();
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    return Bounds::FromMinMax(lo, hi);
}

// Unlike a fixture that settles its objects, Make runs no frames here. Each test decides when to
// step, and some measure the pose exactly as the template builds it.
class FurnitureTemplateTest : public ::testing::Test {
protected:
    FurnitureTemplateTest() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
    }

    GameObject& Make(const std::string& path) { return engine.Instantiate(*library.Template(path)); }
    // Throws on a wrong path, which GoogleTest reports as a failure of that test with the path in
    // the message, where a null transform would crash the whole run.
    static Transform& Child(const GameObject& root, std::string_view path) {
        Transform* t = root.transform().Find(path);
        if (!t) throw std::runtime_error("no child " + std::string(path));
        return *t;
    }

    Engine engine;
    content::ContentLibrary library{engine, NIGHTWARD_CONTENT_DIR, EngineTypes()};
    std::vector<std::string> warnings;
};

// One table row: a template, the box it must fill and the child paths that must exist in it.
struct Piece {
    const char* path;
    // The order is not that of the world axes: y holds the depth and z the height. The locker's
    // {0.6, 0.58, 1.9} is 0.6 along X, 0.58 along Z and 1.9 along Y.
    Vector3 size;  // w x d x h of everything drawn, metres
    float bottom;  // lowest drawn point: the floor, or the height a wall or ceiling fitting hangs at
    std::vector<const char*> moving;
};

// For the three fittings off the floor, bottom and height add up to 3 m: 1.0 + 2.0 for the
// electrical panel, 1.15 + 1.85 for the power switch and 2.78 + 0.22 for the ceiling lamp. A
// change to one of the two numbers has to keep that sum if the fitting is still to end at the same
// height.
const Piece kPieces[] = {
    {"templates/furniture/locker.json", {0.6f, 0.58f, 1.9f}, 0, {"Door", "HidePoint"}},
    {"templates/furniture/bed.json", {0.95f, 2.11f, 1.03f}, 0, {"HideUnderPoint"}},
    {"templates/furniture/cabinet.json", {0.8f, 0.53f, 0.9f}, 0, {"Drawer1", "Drawer2", "Drawer3"}},
    {"templates/furniture/filing-cabinet.json",
     {0.47f, 0.65f, 1.32f},
     0,
     {"Drawer1", "Drawer2", "Drawer3", "Drawer4"}},
    {"templates/furniture/desk.json", {1.2f, 0.6f, 0.77f}, 0, {"Drawer1", "Drawer1/ItemPoint"}},
    {"templates/furniture/shelf.json", {1.0f, 0.4f, 1.9f}, 0, {}},
    {"templates/furniture/table.json", {1.8f, 0.8f, 0.8f}, 0, {"TopPoint"}},
    {"templates/furniture/chair.json", {0.45f, 0.5f, 0.9f}, 0, {}},
    {"templates/furniture/stretcher.json", {0.66f, 2.0f, 1.0f}, 0, {"TopPoint"}},
    {"templates/furniture/body-bag.json", {1.8f, 0.58f, 0.25f}, 0, {}},
    {"templates/furniture/scale.json", {1.9f, 0.8f, 1.27f}, 0, {"Needle", "BagPoint"}},
    {"templates/furniture/medicine-shelf.json", {0.9f, 0.42f, 1.8f}, 0, {"ItemPoint"}},
    {"templates/furniture/generator.json", {1.8f, 0.9f, 1.4f}, 0, {"BatterySlot", "FuelCap", "Radiator"}},
    {"templates/furniture/electrical-panel.json", {0.6f, 0.21f, 2.0f}, 1.0f, {"Door", "Door/Screws"}},
    {"templates/furniture/power-switch.json", {0.3f, 0.34f, 1.85f}, 1.15f, {"Lever", "Indicator"}},
    {"templates/furniture/lift-doors.json", {1.62f, 0.14f, 2.42f}, 0, {"LeafLeft", "LeafRight", "Button"}},
    {"templates/furniture/ceiling-lamp.json", {0.2f, 1.24f, 0.22f}, 2.78f, {"Light", "Tube"}},
    {"templates/furniture/door.json", {1.24f, 0.17f, 2.17f}, 0, {"Leaf"}},
    {"templates/characters/human.json",
     {0.62f, 0.3f, 1.75f},
     0,
     {"Hips", "Hips/Spine", "Hips/Spine/Neck/Head", "Hips/Spine/UpperArm.L/LowerArm.L", "Hips/UpperLeg.R",
      "Hips/UpperLeg.L/LowerLeg.L/Foot.L"}},
};

TEST_F(FurnitureTemplateTest, EveryPieceBuildsCleanlyAtItsSizeWithItsMovingParts) {
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.path);
        warnings.clear();
        GameObject& root = Make(piece.path);
        engine.RunFrames(2);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // Guards the measuring below, since RenderedBounds gives no usable box for a piece that
        // draws nothing.
        ASSERT_FALSE(root.GetComponentsInChildren<MeshRenderer>().empty());
        // Only a piece whose lowest point is at 2 m or higher may do without a collider. The lamp
        // at 2.78 is let off; the electrical panel at 1.0 is not.
        EXPECT_FALSE(root.GetComponentsInChildren<Collider>().empty() && piece.bottom < 2)
            << "something a player can bump into has a collider";

        // Measured after the two frames, so a pose that an animator sets on waking is part of the
        // size.
        const Bounds b = RenderedBounds(root);
        EXPECT_NEAR(b.min().y, piece.bottom, 0.01f);
        const Vector3 size = b.size();
        EXPECT_NEAR(size.x, piece.size.x, 0.03f);
        // Depth and height change places between the table and the world, so size.z is compared
        // with piece.size.y and size.y with piece.size.z. The tolerance of 3 cm lets a 0.6 m
        // locker measure from 0.57 to 0.63.
        EXPECT_NEAR(size.z, piece.size.y, 0.03f);
        EXPECT_NEAR(size.y, piece.size.z, 0.03f);
        // Only X and Z count, because a piece stands on its origin and the middle of its height is
        // naturally above it.
        EXPECT_LT(glm::length(Vector2(b.center.x, b.center.z)), 0.2f) << "the origin is under the middle";
        for (const char* child : piece.moving) EXPECT_NE(root.transform().Find(child), nullptr) << child;
        engine.Destroy(&root);
        engine.Step();
    }
}

TEST_F(FurnitureTemplateTest, DrawersAreTraysFlushWithTheFrontThatSlideOutAlongZ) {
    for (const char* path : {"templates/furniture/cabinet.json", "templates/furniture/filing-cabinet.json",
                             "templates/furniture/desk.json"}) {
        SCOPED_TRACE(path);
        GameObject& root = Make(path);
        const Bounds whole = RenderedBounds(root);
        // Has no upper bound: it ends at the first number that has no drawer. With the cabinet's
        // three drawers it breaks at i = 4; a break at i = 1 means there was no drawer at all and
        // fails. Drawers must therefore be numbered from 1 without gaps.
        for (int i = 1;; ++i) {
            Transform* drawer = root.transform().Find("Drawer" + std::to_string(i));
            if (!drawer) {
                EXPECT_GT(i, 1);
                break;
            }
            // Covers the drawer and everything below it, in world space, which is also the space
            // of the item point's position further down.
            const Bounds closed = RenderedBounds(drawer->gameObject());
            EXPECT_LE(closed.max().z, whole.max().z + 0.001f) << "the front is flush when closed";
            EXPECT_GT(closed.size().z, 0.35f) << "a tray deep enough to hold something";
            // The piece is built without a rotation of its own, so the drawer's world forward can
            // be compared with +Z directly.
            EXPECT_LT(glm::length(drawer->forward() - Vector3(0, 0, 1)), 1e-4f) << "it slides out along +Z";
            const Transform* item = drawer->Find("ItemPoint");
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(closed.Contains(item->position())) << "a found item lies inside the tray";
        }
    }
}

// A box in world metres, given by its middle and half its size on each axis, with the piece
// standing at the origin.
struct HidingSpace {
    const char* path;
    Vector3 center, halfExtents;
};

// The locker's box runs from 0.98 - 0.88 = 0.10 to 1.86 m in height and is 0.5 m wide. The bed's
// runs from 0.01 to 0.39 m and is 1.9 m long.
const HidingSpace kHidingSpaces[] = {
    {"templates/furniture/locker.json", {0, 0.98f, 0}, {0.25f, 0.88f, 0.22f}},  // standing, door shut
    {"templates/furniture/bed.json", {0, 0.2f, 0}, {0.4f, 0.19f, 0.95f}},       // lying under the frame
};

TEST_F(FurnitureTemplateTest, HidingSpacesAreFreeOfColliders) {
    for (const HidingSpace& space : kHidingSpaces) {
        SCOPED_TRACE(space.path);
        GameObject& root = Make(space.path);
        engine.Step();
        PhysicsWorld& physics = PhysicsWorld::Of(engine);
        // Queries work on the physics world's own copy of the poses, so that copy is brought up to
        // date first.
        physics.SyncTransforms();
        // With a distance of 0 the cast does not travel and becomes an overlap test at the centre,
        // so the direction has no effect. {1, 0, 0, 0} is the quaternion without rotation, w
        // first.
        EXPECT_TRUE(physics.BoxCastAll(space.center, space.halfExtents, {0, 0, 1}, {1, 0, 0, 0}, 0).empty());
        // Guards the check above, which a piece without any collider would pass too. Grown by a
        // quarter, the locker's half width goes from 0.25 to 0.3125, past the 0.3 of the locker
        // itself, so the box must meet its walls.
        EXPECT_FALSE(
            physics.BoxCastAll(space.center, space.halfExtents * 1.25f, {0, 0, 1}, {1, 0, 0, 0}, 0).empty())
            << "but the space is enclosed";
        // Both pieces stand at the origin, so a locker left behind would fill the space tested
        // under the bed.
        engine.Destroy(&root);
        engine.Step();
    }
}

TEST_F(FurnitureTemplateTest, TheLockerDoorSwingsOutwardAndBack) {
    GameObject& locker = Make("templates/furniture/locker.json");
    engine.Step();
    PhysicsWorld& physics = PhysicsWorld::Of(engine);
    physics.SyncTransforms();
    // From outside, the shut door is in the way.
    EXPECT_TRUE(physics.Raycast({0, 1.2f, 2}, {0, 0, -1}, 1.8f).has_value());

    auto* animator = locker.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const Transform& panel = Child(locker, "Door/Panel");
    // A copy of the position, while panel is a reference that follows the door. The two are
    // compared once it has swung.
    const Vector3 shut = panel.position();
    animator->SetBool("Is Open", true);
    engine.RunFrames(60);
    // Signed turns an angle given as 260 into -100, so an opening past -80 can be tested with a
    // plain comparison.
    EXPECT_LT(Signed(Child(locker, "Door").localEulerAngles().y), -80);
    EXPECT_GT(panel.position().z, shut.z + 0.2f) << "it swings towards the one opening it";
    // The door has moved since the last sync, so without this one the ray could still meet the
    // shut door.
    physics.SyncTransforms();
    // Starts 2 m in front and reaches to z = -1, right through the locker. The nearest thing it
    // meets must be the back wall, which a door still in the way would prevent.
    const auto hit = physics.Raycast({0.05f, 1.2f, 2}, {0, 0, -1}, 3);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject.Get(), &Child(locker, "Back").gameObject()) << "the way in is clear";

    animator->SetBool("Is Open", false);
    engine.RunFrames(60);
    EXPECT_NEAR(Signed(Child(locker, "Door").localEulerAngles().y), 0, 0.01f);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// One part that a bool parameter moves, with its local pose at rest and when moved. Angles are
// Euler degrees.
struct Switched {
    const char* path;
    const char* parameter;  // a bool: true moves the part, false puts it back
    const char* part;
    Vector3 restPosition, restEuler;
    Vector3 movedPosition, movedEuler;
};

// The lift doors take two rows because one parameter moves two leaves: each slides 0.855 - 0.285 =
// 0.57 m, in opposite directions. The panel door and the lever keep their position and only turn,
// the lever by 90 degrees from 135 to 45.
const Switched kSwitched[] = {
    {"templates/furniture/electrical-panel.json",
     "Is Open",
     "Door",
     {-0.3f, 0, 0.1f},
     {0, 0, 0},
     {-0.3f, 0, 0.1f},
     {0, -100, 0}},
    {"templates/furniture/power-switch.json",
     "Is On",
     "Lever",
     {0, 1.37f, 0.08f},
     {135, 0, 0},
     {0, 1.37f, 0.08f},
     {45, 0, 0}},
    {"templates/furniture/lift-doors.json",
     "Is Open",
     "LeafLeft",
     {-0.285f, 0, -0.05f},
     {0, 0, 0},
     {-0.855f, 0, -0.05f},
     {0, 0, 0}},
    {"templates/furniture/lift-doors.json",
     "Is Open",
     "LeafRight",
     {0.285f, 0, -0.05f},
     {0, 0, 0},
     {0.855f, 0, -0.05f},
     {0, 0, 0}},
};

TEST_F(FurnitureTemplateTest, AnimatorsMoveTheNamedPartsAndPutThemBack) {
    // Rotations are compared as quaternions, since one orientation can be written as several Euler
    // triples. A quaternion and its negative are the same turn, hence the absolute value. A dot
    // product of 0.99999 allows about half a degree of difference.
    const auto expectPose = [](const Transform& t, const Vector3& position, const Vector3& euler) {
        EXPECT_LT(glm::length(t.localPosition() - position), 0.002f);
        const Quaternion want = math::Euler(euler);
        EXPECT_GT(std::abs(glm::dot(t.localRotation(), want)), 0.99999f)
            << "turned to " << euler.x << ", " << euler.y << ", " << euler.z;
    };
    for (const Switched& s : kSwitched) {
        SCOPED_TRACE(std::string(s.path) + " " + s.part);
        GameObject& root = Make(s.path);
        engine.RunFrames(2);
        const Transform& part = Child(root, s.part);
        // The rest pose is checked before anything is switched, so a part that starts out in its
        // moved pose cannot pass.
        expectPose(part, s.restPosition, s.restEuler);
        root.GetComponent<Animator>()->SetBool(s.parameter, true);
        engine.RunFrames(120);
        expectPose(part, s.movedPosition, s.movedEuler);
        root.GetComponent<Animator>()->SetBool(s.parameter, false);
        engine.RunFrames(120);
        expectPose(part, s.restPosition, s.restEuler);
        engine.Destroy(&root);
        engine.Step();
    }
    // The list is not cleared between rows, so this one check covers them all.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(FurnitureTemplateTest, TheOpenDoorLeavesItsFrameOpeningClear) {
    GameObject& door = Make("templates/furniture/door.json");
    engine.Step();
    PhysicsWorld& physics = PhysicsWorld::Of(engine);
    physics.SyncTransforms();
    // Nearly the whole clear opening (1.0 x 2.05 m): the frame and the open leaf stay beside it.
    const Vector3 half{0.46f, 0.99f, 0.2f};
    // The box spans 0.92 m of the 1.0 m opening, which leaves 4 cm at each side, and reaches from
    // y = 0.02 to 2.00. Cast 3 m from z = 1.5, it passes right through the frame to z = -1.5.
    const Vector3 start{0, 1.01f, 1.5f};
    EXPECT_FALSE(physics.BoxCastAll(start, half, {0, 0, -1}, {1, 0, 0, 0}, 3).empty()) << "shut, it blocks";

    // The parameter is the reverse of the other furniture's "Is Open": false opens this door.
    door.GetComponent<Animator>()->SetBool("Is Closed", false);
    engine.RunFrames(60);
    physics.SyncTransforms();
    EXPECT_TRUE(physics.BoxCastAll(start, half, {0, 0, -1}, {1, 0, 0, 0}, 3).empty());
}

// The figure's foot soles, lowest and per foot.
struct Feet {
    // Middles of the foot meshes' world bounds; enough to tell whether a foot has moved.
    Vector3 left, right;
    float lowest;
};
// Needs a figure with both foot bones and a "FootMesh" renderer under each, since the lookups are
// dereferenced unchecked.
Feet FeetOf(const GameObject& human) {
    const auto sole = [&](const char* path) {
        return human.transform().Find(path)->gameObject().GetComponent<MeshRenderer>()->worldBounds();
    };
    const Bounds l = sole("Hips/UpperLeg.L/LowerLeg.L/Foot.L/FootMesh");
    const Bounds r = sole("Hips/UpperLeg.R/LowerLeg.R/Foot.R/FootMesh");
    return {l.center, r.center, std::min(l.min().y, r.min().y)};
}

TEST_F(FurnitureTemplateTest, TheFigureWalksInOppositionAndStandsStillWhenIdle) {
    GameObject& human = Make("templates/characters/human.json");
    // Taken before the first frame, so this is the pose of the template itself and the idle clip
    // is later held against it.
    const Feet rest = FeetOf(human);
    auto* animator = human.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // A negative pitch swings a limb forward and a positive one back.
    const auto pitch = [&](const char* path) { return Signed(Child(human, path).localEulerAngles().x); };

    engine.RunFrames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetFloat("Speed", 0.05f);
    engine.Step();
    EXPECT_TRUE(animator->IsInState("Idle")) << "a shuffle below 0.1 is no walk";

    animator->SetFloat("Speed", 1.4f);
    engine.Step();
    ASSERT_TRUE(animator->IsInState("Walk"));
    float lowest = 1, highest = -1;
    for (int frame = 0; frame < 60; ++frame) {
        // The check sits before the step, so frame 0 is the pose in which Walk was entered. A
        // quarter of the 60 frames is a quarter of the cycle, where the stride is widest enough to
        // tell the legs apart.
        if (frame == 15) {
            // Stops the test if the timing is off, because the angles below mean something only at
            // this point of the cycle.
            ASSERT_NEAR(animator->currentNormalizedTime(), 0.25, 0.01);
            EXPECT_LT(pitch("Hips/UpperLeg.L"), -15) << "left leg forward";
            EXPECT_GT(pitch("Hips/UpperLeg.R"), 15) << "right leg back";
            EXPECT_GT(pitch("Hips/Spine/UpperArm.L"), 8) << "left arm back";
            EXPECT_LT(pitch("Hips/Spine/UpperArm.R"), -8) << "right arm forward";
        }
        const Feet feet = FeetOf(human);
        // Works both ways: the lower foot may neither sink more than 4 cm into the floor nor rise
        // that far above it, so the figure does not float in mid-stride.
        EXPECT_NEAR(feet.lowest, 0, 0.04f) << "one foot stays near the floor, frame " << frame;
        const float hips = Child(human, "Hips").localPosition().y;
        lowest = std::min(lowest, hips);
        highest = std::max(highest, hips);
        engine.Step();
    }
    EXPECT_GT(highest - lowest, 0.02f) << "the hips bob";

    animator->SetFloat("Speed", 0);
    engine.Step();
    ASSERT_TRUE(animator->IsInState("Idle"));
    // The two corners close in on a box around all head positions; its diagonal must exceed 5 mm
    // over the 240 frames.
    Vector3 headLow(1e9f), headHigh(-1e9f);
    for (int frame = 0; frame < 240; ++frame) {
        const Feet feet = FeetOf(human);
        // Holds from the first idle frame on, so nothing of the walk may linger in the legs once
        // Idle is entered.
        EXPECT_LT(glm::length(feet.left - rest.left), 0.001f) << "frame " << frame;
        EXPECT_LT(glm::length(feet.right - rest.right), 0.001f) << "frame " << frame;
        const Vector3 head = Child(human, "Hips/Spine/Neck/Head").position();
        headLow = glm::min(headLow, head);
        headHigh = glm::max(headHigh, head);
        engine.Step();
    }
    EXPECT_GT(glm::length(headHigh - headLow), 0.005f) << "idle breathes";
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace nw
