/*
 * Checks how an object is inspected: a use hands it to the player, time stands still while it is
 * held, and closing gives control back. The fixture builds a note at a known pose, and the tests
 * move it by hand as the inspect state would, so that putting it back can be measured. They also
 * cover the wait between taps, the text looked up by identifier, a variant that plays a cutscene
 * before it can be inspected, and an object that glows but cannot be used.
 */
#include "game/world/InteractInspectBase.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/presentation/LanguageManager.h"
#include "game/world/InteractPlayableIncludePlayerInspect.h"
#include "game/world/ReactableController.h"
#include "tests/unit/game/world/WorldTestKit.h"

namespace nw::game {
namespace {

class InspectTest : public test::WorldFixture {
protected:
    // A note on a desk, turned a little, built as content builds it.
    template <class T = InteractInspectBase>
    T& MakeNote(const std::string& name = "Note") {
        // The scope stays open until the return, so the renderer list and the text identifier are
        // filled in before the batch ends.
        Engine::CreationScope batch(engine);
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPositionAndRotation({1, 0.8f, 2}, math::Euler(0, 25, 0));
        object.AddComponent<BoxCollider>();
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetPrimitive(PrimitiveMesh::Box);
        renderer.SetMaterials({Material(name)});
        T& note = object.AddComponent<T>();
        note.mainMeshRenderers = {renderer};
        note.inspectItemStringId = InspectItemStringId::NoteChild;
        return note;
    }
};

TEST_F(InspectTest, InspectingHandsTheObjectToThePlayerAndItGoesBackToItsPoseAfterwards) {
    auto& note = MakeNote();
    note.Interact(player);
    EXPECT_EQ(player->inspectingObject, &note);
    EXPECT_EQ(note.ContextName(), "") << "no label";
    ASSERT_EQ(note.GetMaterials().size(), 1u);
    EXPECT_EQ(note.GetMaterials(), note.mainMeshRenderers[0]->materials()) << "the renderer's own";

    // What the inspect state does: in front of the camera, turned by drags.
    note.transform().SetPositionAndRotation({0, 1.6f, -1.8f}, math::Euler(60, 170, -20));
    // The call takes no pose, so the note must have kept its own from before the line above moved
    // it. Position and rotation are compared separately, since either could be restored without
    // the other.
    note.SetPositionAndRotationToDefault();
    EXPECT_NEAR(glm::distance(note.transform().position(), Vector3(1, 0.8f, 2)), 0, 1e-5f);
    EXPECT_LT(math::Angle(note.transform().rotation(), math::Euler(0, 25, 0)), 1e-3f);
}

TEST_F(InspectTest, TapsOpenItOnceASecondAndClosingRestartsTheWait) {
    auto& note = MakeNote();
    EXPECT_FALSE(note.TouchInteract());
    PastTheFirstSecond();
    EXPECT_TRUE(note.TouchInteract());
    Seconds(0.5);
    EXPECT_FALSE(note.TouchInteract()) << "a second tap within the second";
    Seconds(0.6);
    // Closing comes 1.1 s after the accepted tap, so that tap's wait is already over. The refusal
    // 0.5 s later can therefore only come from the close. The last tap, 1.1 s after the close, is
    // accepted although a refused one came 0.6 s before it, so a refused tap does not restart the
    // wait.
    note.CloseInspect();  // the tap that closed the inspection
    Seconds(0.5);
    EXPECT_FALSE(note.TouchInteract());
    Seconds(0.6);
    EXPECT_TRUE(note.TouchInteract());
}

TEST_F(InspectTest, TheTextIsTheCurrentLanguagesForItsIdentifier) {
    auto& note = MakeNote();
    // Without a language manager the text is empty rather than an error. The same note finds its
    // text below, so the lookup happens on each call and is not kept from the first.
    EXPECT_EQ(note.GetInspectText(), "");
    auto& language = engine.CreateGameObject("LanguageManager").AddComponent<LanguageManager>();
    language.languageInspectItemDictionary[InspectItemStringId::NoteChild] = "Jangan tinggalkan aku.";
    EXPECT_EQ(note.GetInspectText(), "Jangan tinggalkan aku.");
}

TEST_F(InspectTest, ACutsceneInspectPlaysItsCutsceneOnTheFirstUseAndInspectsAfterwards) {
    auto& director =
        engine.CreateGameObject("ChildMemory").AddComponent<IncludePlayerPlayableDirectorController>();
    auto& diary = MakeNote<InteractPlayableIncludePlayerInspect>("Diary");
    diary.directorController = director;

    diary.Interact(player);
    EXPECT_TRUE(diary.isHasTrigger);
    EXPECT_EQ(LinesWith("play ChildMemory"), 1);
    EXPECT_EQ(player->inspectingObject, nullptr) << "the first use does not inspect";

    diary.Interact(player);
    EXPECT_EQ(player->inspectingObject, &diary);
    // The count is still one, so the second use inspected without playing the cutscene again.
    EXPECT_EQ(LinesWith("play ChildMemory"), 1);
    player->SwitchToCloseInspect();  // "Close"
    EXPECT_EQ(player->inspectingObject, nullptr);

    auto& bare = MakeNote<InteractPlayableIncludePlayerInspect>("Bare");
    bare.Interact(player);
    EXPECT_EQ(player->inspectingObject, &bare) << "without a cutscene it inspects at once";
    // The missing director is reported once. The diary's two uses above added no warning of their
    // own.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(InspectTest, InspectingASecondObjectEndsTheFirstAndClosingReturnsToTheStateBefore) {
    auto& first = MakeNote("First");
    auto& second = MakeNote("Second");
    first.Interact(player);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "paused";
    // Both notes start at the same pose, so the first must be moved away for its return to show.
    first.transform().SetPosition({0, 1.6f, -1.8f});  // held before the camera
    second.Interact(player);
    EXPECT_EQ(player->inspectingObject, &second);
    EXPECT_EQ(player->currentState, player->inspectState.get());
    EXPECT_NEAR(glm::distance(first.transform().position(), Vector3(1, 0.8f, 2)), 0, 1e-5f) << "put back";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    // One close is enough after two inspections: the player returns to the control state, not to
    // the first note.
    player->SwitchToCloseInspect();
    EXPECT_EQ(player->currentState, player->controlState.get());
    EXPECT_EQ(player->inspectingObject, nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the game runs again";
    // Two more frames show that nothing left over from the inspections switches the state again.
    engine.RunFrames(2);
    EXPECT_EQ(player->currentState, player->controlState.get());
}

TEST_F(InspectTest, AReactableOnlyGlowsAndShowsTheIcon) {
    GameObject& poster = engine.CreateGameObject("Poster");
    ReactableController* reactable = nullptr;
    MeshRenderer* renderer = nullptr;
    {
        Engine::CreationScope batch(engine);
        renderer = &poster.AddComponent<MeshRenderer>();
        renderer->SetMaterials({Material("Paper"), Material("Frame")});
        reactable = &poster.AddComponent<ReactableController>();
        reactable->mainMeshRenderers = {*renderer};
    }
    EXPECT_EQ(reactable->GetMaterials(), renderer->materials());
    EXPECT_EQ(reactable->ContextName(), "");
    // Having no interactable component is what keeps the poster from being used, while the
    // reactable side still supplies materials and an icon.
    EXPECT_EQ(poster.GetComponent<IInteractable>(), nullptr);
    auto icon = std::make_shared<Texture>(4, 4);
    DataManager::Instance()->interactSprite = ui::Sprite(icon);
    EXPECT_EQ(reactable->ReactableImage().texture, icon);
}

}  // namespace
}  // namespace nw::game
