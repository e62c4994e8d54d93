// A room event walked through three visits: each passage swaps the room's contents and brings a new
// trigger that cannot fire before its delay; the last entry ends the chain.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ObjectTemplate.h"
#include "game/world/InteractPickupChemicalBase.h"
#include "game/world/triggers/RoomEventBase.h"
#include "game/world/triggers/RoomEventTrigger.h"
#include "tests/unit/game/world/TriggersTestKit.h"

namespace nw::game {
namespace {

// Takes a room event through a chain of three entries and checks the room's contents, its index
// and the warnings after each. The fixture provides the room's parent, the RoomEventBase and a
// template for the triggers. A door volume sets off the first entry; an entry that asks for a
// trigger puts one in the room, and that trigger sets off the next.
class RoomEventTest : public test::TriggersFixture {
protected:
    RoomEventTest() {
        GameObject& parent = engine.CreateGameObject("WardB");
        parent.transform().SetPosition({0, 0, 4});
        room = &engine.CreateGameObject("RoomEvent").AddComponent<RoomEventBase>();
        room->roomEventParent = parent.transform();
        trigger =
            std::make_shared<FunctionTemplate>("RoomTrigger", [](Engine& e, Transform* under) -> GameObject& {
                GameObject& object = e.CreateGameObject("RoomTrigger", under);
                // Under the parent at z 4 this gives the world position (0, 0.3, 4), the same spot
                // as the door volume.
                object.transform().SetLocalPosition({0, 0.3f, 0});
                object.AddComponent<BoxCollider>().SetSize({1, 0.5f, 1});
                object.AddComponent<RoomEventTrigger>().allowedLayerMask = kPropMask;
                return object;
            });
    }

    static TemplateRef Furniture(const std::string& name) {
        // The name is captured by value because the template is used long after this call has
        // returned.
        return std::make_shared<FunctionTemplate>(name, [name](Engine& e, Transform* under) -> GameObject& {
            GameObject& object = e.CreateGameObject(name, under);
            object.SetActive(false);  // spawned copies are made active
            return object;
        });
    }

    RoomEventData Entry(const std::string& furniture, bool withTrigger) const {
        RoomEventData entry;
        entry.activeObjects = {Furniture(furniture)};
        entry.roomEventTrigger = trigger;
        // The template is filled in either way; this flag alone decides whether the room gets a
        // trigger.
        entry.isGenerateRoomTrigger = withTrigger;
        entry.transitionSecondDelay = 2;
        return entry;
    }

    // Lists the room in child order and marks inactive objects with "(off)", so a copy that was
    // never switched on fails the comparison.
    std::vector<std::string> Contents() const {
        std::vector<std::string> names;
        for (Transform* child : room->roomEventParent->children())
            if (!child->gameObject().IsMarkedForDestroy())
                names.push_back(child->gameObject().name() +
                                (child->gameObject().activeSelf() ? "" : "(off)"));
        return names;
    }

    RoomEventBase* room = nullptr;
    TemplateRef trigger;
};

TEST_F(RoomEventTest, ThreeVisitsSwapTheRoomEachAfterItsDelay) {
    room->roomEventDatas = {Entry("BedsInRows", true), Entry("BedsOverturned", true),
                            Entry("BedsGone", false)};
    MakeVolume<RoomEventInitial>("Door", {0, 0.3f, 4}, {1, 0.5f, 1}, [&](auto& v) {
        v.allowedLayerMask = kPropMask;
        v.roomEventBase = *room;
    });
    PastTheFirstSecond();
    // The visitor stands where every room's trigger appears, so only the delay holds each back.
    PlaceProp<InteractPickupChemicalBase>("Visitor", 0, 4);

    Seconds(0.5);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"BedsInRows", "RoomTrigger"}));
    // The index is that of the next entry to use, so it reads 1 once entry 0 is in place.
    EXPECT_EQ(room->index, 1);

    Seconds(1);
    EXPECT_EQ(room->index, 1) << "touched before its delay, the room's trigger does nothing";

    // 0.5 + 1 + 1 = 2.5 seconds have run, past the first trigger's delay of 2 but short of the
    // second trigger's, which began counting only when it appeared.
    Seconds(1);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"BedsOverturned", "RoomTrigger"}));
    EXPECT_EQ(room->index, 2) << "touched after its delay, it advances once";

    Seconds(2.2);
    EXPECT_EQ(Contents(), std::vector<std::string>{"BedsGone"});
    EXPECT_EQ(room->index, 3);

    Seconds(3);
    EXPECT_EQ(room->index, 3) << "the last room brings no trigger";
    EXPECT_TRUE(warnings.empty());

    // Called directly, since no trigger is left to do it. Index 3 equals the number of entries, so
    // the call only warns.
    room->NextEvent();
    EXPECT_EQ(Contents(), std::vector<std::string>{"BedsGone"})
        << "a passage past the last entry changes nothing";
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace nw::game
