/*
 * Ties the names used in content files to the prescription types, so that loaded values land in
 * the members given by pointer. The piece record and the coin table are registered first, then the
 * manager component, whose four category fields are such piece records.
 */
#include "game/menus/PrescriptionTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/menus/PrescriptionManager.h"

namespace nw::game {

void RegisterPrescriptionTypes(content::TypeRegistry& types) {
    types.Record<PrescriptionItemObtained>("PrescriptionItemObtained")
        .Field("total", &PrescriptionItemObtained::total)
        .Field("unitCoin", &PrescriptionItemObtained::unitCoin);
    types.Record<PrescriptionUnitCoins>("PrescriptionUnitCoins")
        .Field("common", &PrescriptionUnitCoins::common)
        .Field("primary", &PrescriptionUnitCoins::primary)
        .Field("important", &PrescriptionUnitCoins::important)
        .Field("none", &PrescriptionUnitCoins::none);
    // The run's record, prescriptionItemObtainedDictionary, has no field here, as
    // CreatePrescription starts it during play.
    types.Component<PrescriptionManager>("PrescriptionManager")
        .AssetField("unitCoinsAsset", &PrescriptionManager::unitCoinsAsset,
                    content::AssetKind::Data<PrescriptionUnitCoins>("prescription coin table"))
        .Field("common", &PrescriptionManager::common)
        .Field("primary", &PrescriptionManager::primary)
        .Field("important", &PrescriptionManager::important)
        .Field("none", &PrescriptionManager::none)
        .Field("endingPathType", &PrescriptionManager::endingPathType);
}

}  // namespace nw::game
