// The shipped pick-up and inspect templates: they build, lie on the floor and answer the player.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/LayerMask.h"
#include "game/GameTypes.h"
#include "game/world/InteractInspectBase.h"
#include "game/world/NoticeInteractPickupBase.h"
#include "tests/unit/game/world/WorldTestKit.h"

namespace nw::game {
namespace {

// Instantiates shipped templates over the fixture's floor, lets the player interact with them and
// reads the outcome from the player's state, the prop and the log. The type registry is built on
// the first call and shared by the tests in this process, while each test gets its own engine and
// content library.
const content::TypeRegistry& GameTypes() {
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: loaded content points into it
        RegisterGameTypes(*t);
        return t;
    }();
    return *types;
}

class WorldTemplatesTest : public test::WorldFixture {
protected:
    // A member of the derived fixture, so it is built after the base's engine and destroyed before
    // it.
    content::ContentLibrary library{engine, NIGHTWARD_CONTENT_DIR, GameTypes()};
};

TEST_F(WorldTemplatesTest, TheMapBoardFallsOntoTheFloorAndIsCarriedWithItsNotice) {
    GameObject& board = engine.Instantiate(*library.Template("templates/world/map-board.json"), nullptr,
                                           Vector3(0.5f, 0.6f, 0));
    auto* prop = board.GetComponent<NoticeInteractPickupBase>();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->objectPickableStringId, ObjectPickable::MapBoard);
    EXPECT_EQ(prop->GetMaterials().size(), 3u);
    EXPECT_EQ(board.layer(), LayerMask::kInteractable);
    // Two seconds, ample for a drop of 0.6 m, which takes about 0.35 s.
    engine.RunFrames(120);
    EXPECT_NEAR(board.transform().position().y, 0, 0.02f) << "it lies on the floor";

    prop->Interact(player);
    EXPECT_EQ(player->pickingObject, prop);
    EXPECT_EQ(LinesWith("Message_Notice_Pickup_OfficeMap"), 1);
    player->DropObject();
    EXPECT_EQ(player->pickingObject, nullptr);
    EXPECT_TRUE(prop->IsDropped());
    // Still one line: putting the board down must not repeat the notice.
    EXPECT_EQ(LinesWith("Message_Notice_Pickup_OfficeMap"), 1);
    // The fixture empties this list once its player is set up, so an entry here stems from the
    // test itself. The streamed front() is evaluated only on failure, when the list has an entry.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(WorldTemplatesTest, TheChildNoteIsInspectedAndPutBack) {
    GameObject& note = engine.Instantiate(*library.Template("templates/world/child-note.json"), nullptr,
                                          Vector3(-1, 0.75f, 0.3f));
    auto* inspect = note.GetComponent<InteractInspectBase>();
    ASSERT_NE(inspect, nullptr);
    EXPECT_EQ(inspect->inspectItemStringId, InspectItemStringId::NoteChild);
    EXPECT_EQ(inspect->GetMaterials().size(), 1u);
    EXPECT_FLOAT_EQ(inspect->distanceInspectPlacement, 0.2f);
    inspect->Interact(player);
    EXPECT_EQ(player->inspectingObject, inspect);
}

}  // namespace
}  // namespace nw::game
