#include "game/menus/MenusTypes.h"

#include "game/menus/PrescriptionTypes.h"
#include "game/menus/WikiTypes.h"

namespace nw::game {

void RegisterMenusTypes(content::TypeRegistry& types) {
    RegisterPrescriptionTypes(types);
    RegisterWikiTypes(types);
}

}  // namespace nw::game
