// The shared contracts as their implementers meet them: one class answering several at once, found on
// its object by each; ItemData read from content and destroying its carrier.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Sprite.h"
#include "game/GameTypes.h"
#include "game/shared/contracts/IAutomaticDoorInteractable.h"
#include "game/shared/contracts/IBodybagable.h"
#include "game/shared/contracts/IContextNameable.h"
#include "game/shared/contracts/IDamageable.h"
#include "game/shared/contracts/IGlareable.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/ILockDoorable.h"
#include "game/shared/contracts/IOutOfBoundable.h"
#include "game/shared/contracts/IPickable.h"
#include "game/shared/contracts/IReactable.h"
#include "game/shared/contracts/ITakeable.h"
#include "game/shared/contracts/ITargetable.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::game {
namespace {

// A body bag's set of contracts: IsDropped answers IPickable and IBodybagable alike.
class BodyBag final : public Component,
                      public IInteractable,
                      public IReactable,
                      public IOutOfBoundable,
                      public IPickable,
                      public IBodybagable {
public:
    // This flips the flag instead of setting it, so one call turns the initial false into true and
    // a second call would turn it back. The player argument is ignored, which is why the test can
    // pass nullptr.
    void Interact(Ref<PlayerController>) override { dropped = !dropped; }
    bool TouchInteract() override { return true; }
    ui::Sprite ReactableImage() const override { return {}; }
    const MaterialList& GetMaterials() const override { return materials; }
    MaterialList materials;
    std::string ContextName() const override { return "SmallBodyBag"; }
    Vector3 GetDefaultPosition() const override { return {}; }
    Quaternion GetDefaultRotation() const override { return math::Identity(); }
    void SetDefaultPositionAndRotation() override {}
    // Both views read the same field, so a change made through IInteractable shows up whichever
    // contract the caller looked the bag up by.
    bool IsDropped() const override { return dropped; }
    float GetWeight() const override { return 40; }
    Ref<Rigidbody> GetRigidbody() const override { return {}; }

    bool dropped = false;
};

// A takeable item's set: ContextName answers IReactable and IContextNameable alike.
class Medkit final : public Component, public ITakeable, public IReactable, public IContextNameable {
public:
    // The item is handed out by value: the caller gets its own ItemData, and this component keeps
    // the one it holds.
    ItemData TakeItem() override { return itemData; }
    ItemType GetItemType() const override { return itemData.itemType; }
    const MaterialList& GetMaterials() const override { return materials; }
    MaterialList materials;
    ui::Sprite ReactableImage() const override { return {}; }
    std::string ContextName() const override { return "Medkit"; }

    ItemData itemData;
};

// The player's set: hunted and hurt by enemies, let through automatic doors, put back when it falls.
class Player final : public Component,
                     public ITargetable,
                     public IDamageable,
                     public IAutomaticDoorInteractable,
                     public IOutOfBoundable {
public:
    bool EnableTargetable() const override { return enableTargetable; }
    // A fixed point whose x and z differ and are not zero, so the test can tell this answer from a
    // default vector or from swapped axes.
    Vector3 TargetPosition() const override { return {1, 0, 2}; }
    bool IsTargetMove() const override { return false; }
    // There is no lower limit here, so enough damage takes health below zero. In the test 100 - 5
    // gives 95, which a float holds exactly, so plain equality is fine.
    void TakeDamage(float damage) override { health -= damage; }
    void InteractDoor(Ref<InteractDoorBase>) override {}
    Vector3 GetDefaultPosition() const override { return {}; }
    Quaternion GetDefaultRotation() const override { return math::Identity(); }
    void SetDefaultPositionAndRotation() override {}

    bool enableTargetable = true;
    float health = 100;
};

// A glare-sensitive enemy and a locked door.
class Patient final : public Component, public IDamageable, public IGlareable {
public:
    void TakeDamage(float) override {}
    // A counter rather than a flag, so the test can tell one call from two.
    void Glare() override { ++glares; }
    int glares = 0;
};
class LockedDoor final : public Component, public IInteractable, public ILockDoorable {
public:
    void Interact(Ref<PlayerController>) override {}
    bool TouchInteract() override { return false; }
    bool UseKey(Ref<PlayerController>) override { return false; }
    // The result is true just when the reference is empty, so a passing test shows both that the
    // call reached this override and that nullptr arrived as an empty Ref.
    bool TryOpenLock(Ref<PlayerController> playerController) override { return playerController == nullptr; }
};

TEST(Contracts, OneClassAnswersEveryContractItImplementsAndIsFoundByEach) {
    Engine engine;
    GameObject& bagObject = engine.CreateGameObject("BodyBag");
    auto& bag = bagObject.AddComponent<BodyBag>();
    GameObject& medkitObject = engine.CreateGameObject("Medkit");
    auto& medkit = medkitObject.AddComponent<Medkit>();

    // The lookups name only a contract, never BodyBag, yet each must lead back to the very
    // component that was added above.
    EXPECT_EQ(bagObject.GetComponent<IPickable>(), &bag);
    EXPECT_EQ(bagObject.GetComponent<IBodybagable>(), &bag);
    EXPECT_EQ(bagObject.GetComponent<IOutOfBoundable>(), &bag);
    // The negative case: the bag does not implement ITakeable, so the lookup has to come back
    // empty instead of returning some other component of the object.
    EXPECT_EQ(bagObject.GetComponent<ITakeable>(), nullptr);
    Ref<IInteractable> interactable = bagObject.GetComponent<IInteractable>();
    // The call goes in through one contract and is observed through two others. It moves dropped
    // from false to true, so the two checks below fail if either lookup reached a different
    // component or if this line ran twice.
    interactable->Interact(nullptr);
    EXPECT_TRUE(bagObject.GetComponent<IPickable>()->IsDropped());
    EXPECT_TRUE(bagObject.GetComponent<IBodybagable>()->IsDropped());

    EXPECT_EQ(medkitObject.GetComponent<IContextNameable>()->ContextName(),
              medkitObject.GetComponent<IReactable>()->ContextName());
    EXPECT_EQ(medkitObject.GetComponent<ITakeable>(), &medkit);

    GameObject& playerObject = engine.CreateGameObject("Player");
    auto& player = playerObject.AddComponent<Player>();
    // The damage is dealt through the contract and read from the concrete player, which ties the
    // looked-up interface to the same instance.
    playerObject.GetComponent<IDamageable>()->TakeDamage(5);
    EXPECT_EQ(player.health, 95);
    EXPECT_EQ(playerObject.GetComponent<ITargetable>()->TargetPosition(), Vector3(1, 0, 2));
    EXPECT_EQ(playerObject.GetComponent<IAutomaticDoorInteractable>(), &player);
    EXPECT_EQ(playerObject.GetComponent<IGlareable>(), nullptr);

    GameObject& patientObject = engine.CreateGameObject("Patient");
    auto& patient = patientObject.AddComponent<Patient>();
    patientObject.GetComponent<IGlareable>()->Glare();
    EXPECT_EQ(patient.glares, 1);
    EXPECT_EQ(patientObject.GetComponent<IDamageable>(), &patient);

    GameObject& doorObject = engine.CreateGameObject("Door");
    doorObject.AddComponent<LockedDoor>();
    EXPECT_TRUE(doorObject.GetComponent<ILockDoorable>()->TryOpenLock(nullptr))
        << "the story passes no player";

    // The Ref has to be taken before Destroy, because the point is what happens to one that a
    // caller already holds. The check follows Step, which carries the requested destruction
    // through. The plain medkit reference has no such tracking, so it must not be used from here
    // on.
    Ref<ITakeable> takeable = medkitObject.GetComponent<ITakeable>();
    engine.Destroy(&medkitObject);
    engine.Step();
    EXPECT_EQ(takeable, nullptr) << "a contract's Ref empties with its object";
}

TEST(ItemData, DestroyOnUseDestroysTheCarrierOnceAndToleratesItsAbsence) {
    Engine engine;
    GameObject& carrier = engine.CreateGameObject("Battery");
    // The values are given by position: item type, category, stack, then the object that carries
    // the item. Reordering the fields of ItemData would break this line.
    ItemData data{ItemType::Battery, ItemCategoryType::Common, 1, carrier};
    const ItemData copy = data;  // a value: the inventory and the item each hold one

    // Using the item only marks the carrier. The object is still there for the next line to query,
    // and it is gone after the Step that follows.
    data.DestroyOnUse();
    EXPECT_TRUE(carrier.IsMarkedForDestroy());
    engine.Step();
    // The destruction was asked for through data, yet the copy's reference empties too, since both
    // pointed at the same carrier.
    EXPECT_EQ(copy.dropableObject, nullptr);
    copy.DestroyOnUse();  // the second of the player's two asks finds nothing left
    // A default ItemData never had a carrier. There is nothing to expect afterwards; the call just
    // has to return without failing.
    ItemData{}.DestroyOnUse();
}

// A minimal component whose one field gives the content loader an ItemData to fill in.
struct ItemHolder final : Component {
    ItemData itemData;
};

TEST(ItemData, ContentSetsEveryFieldByItsOwnNameAndPointsAtTheCarrier) {
    content::TypeRegistry types;
    RegisterGameTypes(types);
    // Both strings must match the JSON below, where "ItemHolder" is the component's type and
    // "itemData" its key. The test describes none of the keys inside ItemData itself, so
    // RegisterGameTypes has to run on the same registry first.
    types.Component<ItemHolder>("ItemHolder").Field("itemData", &ItemHolder::itemData);
    test::ScratchContentFolder folder("itemdata");
    // The item sits on a child object, and dropableObject names that same child by its path from
    // the root, "Shelf/Medkit". Medkit, Primary and 2 are all non-zero values, so a field the
    // loader skipped and left at zero would not pass.
    folder.Write("scenes/items.json", R"({"objects": [
        {"name": "Shelf", "children": [{"name": "Medkit", "components": [{"type": "ItemHolder",
            "itemData": {"itemType": "Medkit", "ItemCategoryType": "Primary", "stack": 2,
                         "dropableObject": "Shelf/Medkit"}}]}]}]})");
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, folder.root(), types);
    library.BuildSceneFile("scenes/items.json");

    const auto* holder = engine.FindObjectOfType<ItemHolder>();
    // An assertion that stops the test, because the lines below dereference holder.
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->itemData.itemType, ItemType::Medkit);
    EXPECT_EQ(holder->itemData.ItemCategoryType, ItemCategoryType::Primary);
    EXPECT_EQ(holder->itemData.stack, 2);
    // The path in the content must resolve to the object the component itself sits on, not to the
    // parent Shelf.
    EXPECT_EQ(holder->itemData.dropableObject, &holder->gameObject());
}

}  // namespace
}  // namespace nw::game
