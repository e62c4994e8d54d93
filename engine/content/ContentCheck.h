#pragma once
// The content checker: reads every .json file under a content folder and reports every problem, at
// least one per broken file.
//
//   scenes/**     read and built (into a scratch engine whose objects never wake)
//   templates/**  likewise
//   elsewhere     a data asset (an object naming its record "type"), then the folder's registered
//                 validator, if any
//
// Then every asset path those files hold (fields registered with AssetField) is opened: a missing
// file, or a file of another kind, is reported against the file and JSON path that name it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"

namespace nw::content {

// Freezes `types` (see TypeRegistry).
std::vector<ContentError> CheckContent(const std::filesystem::path& root,
                                       const TypeRegistry& types = TypeRegistry::Program());

// Checks the .json files of `folder` (relative to the content root, e.g. "text") that no other rule
// covers; the validator throws ContentError on a problem.
void RegisterValidator(std::string folder, TypeRegistry::Validator validator,
                       TypeRegistry& types = TypeRegistry::Program());

}  // namespace nw::content
