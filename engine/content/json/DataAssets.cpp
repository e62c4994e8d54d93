// Data assets: a registered record read from a file that names its type, once per path.
#include "engine/content/json/ContentFileReader.h"

namespace nw::detail {

using content::ContentError;
using content::RecordInfo;

namespace fs = std::filesystem;

std::shared_ptr<void> LibraryState::ReadAsset(const fs::path& file, const RecordInfo* expected) {
    const std::string displayName = DisplayName(file);
    const Json j = ParseJson(ReadText(file, displayName), displayName);
    RequireObject(j, displayName, "", "a data object");
    const RecordInfo* type = expected;
    if (auto name = j.find("type"); name != j.end()) {
        if (!name->is_string())
            Fail(displayName, "/type", "expected a record type name, got " + KindName(*name));
        type = registry_.FindRecord(name->get<std::string>());
        if (!type) Fail(displayName, "/type", "unknown record type " + Quote(name->get<std::string>()));
        if (expected && type != expected)
            Fail(displayName, "/type",
                 "expected a " + expected->name() + ", the file holds a " + type->name());
    }
    if (!type) Fail(displayName, "", "a data file names its record type in \"type\"");
    ContentFileReader reader(*this, displayName, ContentFileReader::Mode::Asset);
    const std::vector<FieldValue> fields = reader.ReadFields(*type, j, "", true);
    std::shared_ptr<void> value = type->Make();
    ApplyRecord(fields, value.get());
    return value;
}

std::shared_ptr<const void> LibraryState::LoadAsset(std::string_view path, const std::type_info& type) {
    const RecordInfo* record = registry_.FindRecord(type);
    const std::string key = NormalizeContentPath(path);
    const std::string displayName = DisplayName(root_ / fs::path(path));
    if (!record)
        throw ContentError(displayName, "", ShortTypeName(type) + " is not registered as a record type");
    if (key.empty()) throw ContentError(displayName, "", "bad data path " + Quote(path));
    if (auto it = assets_.find(key); it != assets_.end()) {
        if (it->second.type != record)
            throw ContentError(displayName, "",
                               "read as a " + it->second.type->name() + ", asked for as a " + record->name());
        return it->second.value;
    }
    std::shared_ptr<const void> value = ReadAsset(root_ / key, record);
    assets_[key] = {record, value};
    return value;
}

void LibraryState::CheckDataFile(const fs::path& file) {
    const std::string displayName = DisplayName(file);
    const Json j = ParseJson(ReadText(file, displayName), displayName);
    if (j.is_object() && j.contains("type")) ReadAsset(file, nullptr);
}

}  // namespace nw::detail
