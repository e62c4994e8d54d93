#pragma once
// Content registration of the doctor: DokterAndesController and its dokterCloneObject (the template
// of the copy shown in a doorway he opened).
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
void RegisterDoctorTypes(content::TypeRegistry& types);
}  // namespace nw::game
