#pragma once
// A drawer that holds items: used, it slides open or shut ("Is Closed" on its animator) with a metal
// or wood sound. While it is shut its items' colliders are off, so the take-item ray cannot reach
// them. Uses closer than defaultCooldownTimeToInteract apart are ignored.
//
//   {"type": "InteractItemSpawnerDrawerBase", "automaticItemPoint": true, "soundType": "WOOD",
//    "drawerAnimator": "Desk/Drawer1:Animator", "mainMeshRenderers": ["Desk/Drawer1/Front:MeshRenderer"]}
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TimeChecker.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"
#include "game/world/ItemSpawnerBase.h"

namespace nw::game {

class InteractItemSpawnerDrawerBase : public ItemSpawnerBase, public IInteractable, public IReactable {
public:
    static constexpr const char* kIsClosed = "Is Closed";

    float defaultCooldownTimeToInteract = 0.5f;
    DrawerSoundType soundType = DrawerSoundType::METAL;
    std::vector<Ref<nw::MeshRenderer>> mainMeshRenderers;
    bool isClosed = true;
    Ref<nw::Animator> drawerAnimator;
    TimeChecker interactTimeChecker;

    void Awake() override;

    using ItemSpawnerBase::AddItem;
    // As the plain spawner, and the copy's collider follows the drawer: off while shut.
    DropableItemController* AddItem(const TemplateRef& itemTemplate, SpawnPointData& point) override;

    void Interact(Ref<PlayerController> playerController) override;
    bool TouchInteract() override { return true; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials_; }
    std::string ContextName() const override { return {}; }

protected:
    // Opens a shut drawer, shuts an open one.
    void ToggleDrawer();

private:
    void SetItemColliders(bool enabled);

    MaterialList materials_;
};

}  // namespace nw::game
