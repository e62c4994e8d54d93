#pragma once
// The generator repair: the parts to bring, in order, each with the cutscene of fitting it. A part is
// placed at a random point (the first by the step's trigger volume, each next one after the previous
// is fitted) and the step's to-do list reveals it; using the generator while holding the current part
// fits it. Holding a part does not use it up, so using the generator again with the same part asks for
// the next one.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/shared/ItemEnums.h"
#include "game/world/flags/FlagObjectBase.h"
#include "game/world/flags/PointLocation.h"
#include "game/world/triggers/IRepairGeneratorItemSpawner.h"

namespace nw::game {

struct ProcedureUsingItem {
    ItemType itemType = ItemType::BatteryGenerator;
    Ref<IncludePlayerPlayableDirectorController> playableIncludePlayer;
    // Shown once this entry's cutscene has played.
    Ref<GameObject> activedGameObject;
};

class RepairGeneratorFlagObject : public FlagObjectProcedureBase, public IRepairGeneratorItemSpawner {
public:
    std::vector<PointLocation> pointLocations;
    // One takeable part per procedure entry.
    std::vector<TemplateRef> dropableItemControllers;
    std::vector<ProcedureUsingItem> procedureUsingItemAndPlayables;
    Ref<GameObject> generatorObject;
    Ref<GameObject> generatorPoweredObject;

    // Reveals the current part in the step's to-do list and places it at a random point.
    void SpawnItem() override;
    // The player uses the generator.
    void Validate();

private:
    void AfterFitting(const ProcedureUsingItem& entry, bool entriesRemain);
};

}  // namespace nw::game
