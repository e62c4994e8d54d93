#pragma once
// Content registration of everything in menus/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The prescription record and manager (RegisterPrescriptionTypes), the wiki and name-generator records
// (RegisterWikiTypes), AdsManager.
void RegisterMenusTypes(content::TypeRegistry& types);
}  // namespace nw::game
