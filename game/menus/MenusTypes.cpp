#include "game/menus/MenusTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/menus/AdsManager.h"
#include "game/menus/PrescriptionTypes.h"
#include "game/menus/WikiTypes.h"

namespace nw::game {

void RegisterMenusTypes(content::TypeRegistry& types) {
    RegisterPrescriptionTypes(types);
    RegisterWikiTypes(types);
    types.Component<AdsManager>("AdsManager");
}

}  // namespace nw::game
