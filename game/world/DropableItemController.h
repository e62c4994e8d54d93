#pragma once
// Stand-in until the takeable items land: an item lying in the world hands over its record each time
// it is taken; its kinds add their reactions by overriding TakeItem.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/MaterialHelper.h"
#include "game/shared/contracts/IContextNameable.h"
#include "game/shared/contracts/ITakeable.h"
#include "game/shared/contracts/ItemData.h"

namespace nw::game {

class DropableItemController : public nw::Component, public ITakeable, public IContextNameable {
public:
    ItemData itemData;
    std::vector<Ref<nw::MeshRenderer>> mainMeshRenderers;

    void Awake() override {
        materials_ = MaterialHelper::GetMaterials(mainMeshRenderers);
        itemData.dropableObject = &gameObject();
    }

    ItemData TakeItem() override { return itemData; }
    ItemType GetItemType() const override { return itemData.itemType; }
    MaterialList GetMaterials() const override { return materials_; }
    std::string ContextName() const override { return std::string(EnumName(itemData.itemType)); }
    ui::Sprite ReactableImage() const { return {}; }

private:
    MaterialList materials_;
};

}  // namespace nw::game
