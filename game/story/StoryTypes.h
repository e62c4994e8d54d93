#pragma once
// Content registration of the story's components and records.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// DataManager and its shared values.
void RegisterStoryTypes(content::TypeRegistry& types);
}  // namespace nw::game
