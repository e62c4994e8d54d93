#pragma once
// Plays a cutscene that includes the player, and at its full black leaves an item in its place: the
// cutscene's object and this object go, a copy of `spawnItem` appears under the scene root. It never
// glows. With `isTemplate` the cutscene is a copy made from `directorControllerTemplate` at the use.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw::game {

class InteractIncludePlayableController : public nw::Component, public IInteractable, public IReactable {
public:
    Ref<IncludePlayerPlayableDirectorController> directorController;
    bool isTemplate = false;
    // The cutscene to copy when `isTemplate`.
    TemplateRef directorControllerTemplate;
    TemplateRef spawnItem;
    Vector3 itemPosition{0, 0, 0};
    Quaternion itemRotation{1, 0, 0, 0};

    void Interact(Ref<PlayerController> playerController) override;
    bool TouchInteract() override { return true; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials_; }
    std::string ContextName() const override { return {}; }

private:
    void LeaveItem();

    MaterialList materials_;
    bool played_ = false;
};

}  // namespace nw::game
