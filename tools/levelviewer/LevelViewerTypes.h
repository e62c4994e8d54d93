#pragma once
// The level viewer's content names: its fields and the operations its panel's buttons call.
namespace nw::content {
class TypeRegistry;
}

namespace nw::levelviewer {

void RegisterLevelViewerTypes(content::TypeRegistry& types);

}  // namespace nw::levelviewer
