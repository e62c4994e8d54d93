// The language-specific object: both hidden at creation, the stored language's one shown on the first
// frame, and no reaction to a later change.
#include "game/presentation/LanguageLocateActiveObjectController.h"

#include "tests/unit/game/presentation/LanguageFixture.h"

namespace nw::game {
namespace {

using LanguageLocateActiveObjectControllerTest = test::LanguageFixture;

TEST_F(LanguageLocateActiveObjectControllerTest, ShowsTheStoredLanguagesObjectOnItsFirstFrameOnly) {
    struct Case {
        int stored;
        bool indonesianShown;
    };
    // Index 5 names neither language and counts as English, just as 1 does.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{5, false}}) {
        StoreLanguageIndex(c.stored);
        GameObject& id = engine.CreateGameObject("Indonesian");
        GameObject& en = engine.CreateGameObject("English");
        GameObject& holder = engine.CreateGameObject("Holder");
        // Kept inactive while it is wired, so the controller wakes with both references already
        // set.
        holder.SetActive(false);
        auto& controller = holder.AddComponent<LanguageLocateActiveObjectController>();
        controller.indonesiaObject = Ref<GameObject>(&id);
        controller.englishObject = Ref<GameObject>(&en);
        holder.SetActive(true);
        // No frame has run yet, so activation alone must have hidden both objects.
        EXPECT_FALSE(id.activeSelf()) << c.stored;
        EXPECT_FALSE(en.activeSelf()) << c.stored;

        engine.Step();
        EXPECT_EQ(id.activeSelf(), c.indonesianShown) << c.stored;
        EXPECT_EQ(en.activeSelf(), !c.indonesianShown) << c.stored;

        // Flips the choice to the other language: 0 becomes 1, while 1 and 5 become 0. A
        // controller that read the index on every frame would swap the objects in the next step.
        StoreLanguageIndex(c.stored == 0 ? 1 : 0);
        engine.Step();
        EXPECT_EQ(id.activeSelf(), c.indonesianShown) << "a later change is not followed";
    }
}

TEST_F(LanguageLocateActiveObjectControllerTest, WithoutTheStoredLanguagesObjectNothingIsShown) {
    StoreLanguageIndex(0);
    GameObject& en = engine.CreateGameObject("English");
    GameObject& holder = engine.CreateGameObject("Holder");
    holder.SetActive(false);
    // The Indonesian reference stays unset although index 0 asks for it.
    holder.AddComponent<LanguageLocateActiveObjectController>().englishObject = Ref<GameObject>(&en);
    holder.SetActive(true);
    engine.Step();
    EXPECT_FALSE(en.activeSelf()) << "the English object stays hidden under Indonesian";
    // An unset reference is a permitted setup, so it must not raise a warning either.
    EXPECT_EQ(complaints, 0);
}

}  // namespace
}  // namespace nw::game
