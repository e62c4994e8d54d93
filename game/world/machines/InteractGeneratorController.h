#pragma once
// The generator the repair procedure feeds: each use hands over to the step's repair object, which
// checks the part the player holds. The repair object lives only while its step does; left empty, the
// live one is looked up when used.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"
#include "game/world/flags/RepairGeneratorFlagObject.h"

namespace nw::game {

class InteractGeneratorController : public nw::Component, public IInteractable, public IReactable {
public:
    Ref<RepairGeneratorFlagObject> repairGeneratorFlagObject;
    std::vector<Ref<MeshRenderer>> meshRenderers;
    // Gathered from meshRenderers at creation.
    MaterialList materials;

    void Awake() override;

    void Interact(Ref<PlayerController> playerController) override;
    bool TouchInteract() override { return false; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    std::string ContextName() const override { return "Generator"; }
};

}  // namespace nw::game
