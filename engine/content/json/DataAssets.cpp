// Data assets: a registered record read from a file that names its type, once per path; and what
// the content checker asks of the files asset fields name.
#include <algorithm>
#include <fstream>

#include "engine/content/json/ContentFileReader.h"

namespace nw::detail {

using content::ContentError;
using content::RecordInfo;

namespace fs = std::filesystem;

// Parses the file and settles its record type before reading a field: a "type" key is looked up in
// the registry and must match `expected` when the caller gave one. Without the key, `expected`
// alone decides, so a typed load accepts a file that leaves it out.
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
        // Both pointers come from the same registry, so comparing them compares the records
        // themselves. The match is exact.
        if (expected && type != expected)
            Fail(displayName, "/type",
                 "expected a " + expected->name() + ", the file holds a " + type->name());
    }
    // Reached with null only when the caller passed no expected type and the file has no "type"
    // key.
    if (!type) Fail(displayName, "", "a data file names its record type in \"type\"");
    ContentFileReader reader(*this, displayName, ContentFileReader::Mode::Asset);
    // All fields are read before the object is made, so a throw while reading leaves no
    // half-filled record behind.
    const std::vector<FieldValue> fields = reader.ReadFields(*type, j, "", true);
    std::shared_ptr<void> value = type->Make();
    ApplyRecord(fields, value.get());
    return value;
}

// Returns the one shared value kept for a normalized path, reading the file through ReadAsset on
// the first request. Spellings that normalize to the same key share an entry.
std::shared_ptr<const void> LibraryState::LoadAsset(std::string_view path, const std::type_info& type) {
    const RecordInfo* record = registry_.FindRecord(type);
    const std::string key = NormalizeContentPath(path);
    const std::string displayName = DisplayName(root_ / fs::path(path));
    if (!record)
        throw ContentError(displayName, "", ShortTypeName(type) + " is not registered as a record type");
    if (key.empty()) throw ContentError(displayName, "", "bad data path " + Quote(path));
    if (auto it = assets_.find(key); it != assets_.end()) {
        // The value is held as void, so this check keeps a caller from getting one record type's
        // memory under another type.
        if (it->second.type != record)
            throw ContentError(displayName, "",
                               "read as a " + it->second.type->name() + ", asked for as a " + record->name());
        return it->second.value;
    }
    std::shared_ptr<const void> value = ReadAsset(root_ / key, record);
    // Stored only after ReadAsset returns; a read that throws leaves no entry, and the next
    // request tries the file again.
    assets_[key] = {record, value};
    return value;
}

void LibraryState::CheckDataFile(const fs::path& file) {
    const std::string displayName = DisplayName(file);
    const Json j = ParseJson(ReadText(file, displayName), displayName);
    RequireObject(j, displayName, "", "a data object {\"type\": ...}");
    if (!j.contains("type")) Fail(displayName, "", "a data file names its record type in \"type\"");
    // With no expected type, the file's own "type" picks the record. The value is dropped and
    // never enters assets_, so checking a file does not affect later loads.
    ReadAsset(file, nullptr);
}

namespace {

// The first bytes of a file, for telling its form.
std::string Head(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(content::AssetKind::kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than kHeadBytes sets the stream's fail state, and gcount then tells how many
    // bytes arrived. A file that cannot be opened gives an empty string.
    head.resize(in ? head.size() : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// "a floor plan", "an animator controller".
std::string WithArticle(const std::string& noun) {
    const bool vowel =
        !noun.empty() && std::string_view("aeiouAEIOU").find(noun[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

// Joins the extensions for a message: three give "x, y or z", two give "x or y", one stands alone.
std::string Extensions(const content::AssetKind& kind) {
    std::string out;
    for (std::size_t i = 0; i < kind.files().size(); ++i)
        out += (i == 0 ? "" : i + 1 == kind.files().size() ? " or " : ", ") + kind.files()[i].extension;
    return out;
}

}  // namespace

// Checks a reference from cheapest test to dearest: path, extension, existence, then contents. A
// template is handed to LoadTemplate instead.
void LibraryState::CheckAssetReference(const AssetReference& reference) {
    const content::AssetKind& kind = *reference.kind;
    const std::string& path = reference.path;
    // Blames the file and field holding the reference, not the file it names. It always throws, so
    // the code below relies on the failed condition being ruled out.
    const auto fail = [&](const std::string& reason) {
        throw ContentError(reference.file, reference.pointer, reason);
    };
    if (kind.isTemplate()) {
        const Site site{reference.file, reference.pointer};
        (void)LoadTemplate(path, &site, false);
        return;
    }
    const std::string key = NormalizeContentPath(path);
    if (key.empty())
        fail("bad " + kind.noun() + " path " + Quote(path) + " (a path inside the content folder)");
    const content::AssetKind::FileForm* form = kind.FormOf(key);
    // A kind with a record type goes on without a matching extension, since its file is judged by
    // its "type" further down.
    if (!form && !kind.record())
        fail(path + " is not " + WithArticle(kind.noun()) + " (a " + Extensions(kind) + " file)");
    const fs::path file = root_ / key;
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be queried counts as not
    // found.
    if (!fs::is_regular_file(file, ec)) {
        // Comes after the path and extension tests, so even an optional file must be named
        // properly.
        if (kind.mayBeMissing()) return;
        fail(kind.noun() + " file not found: " + path);
    }
    if (form) {
        // A form without a recognise function is accepted on its extension alone.
        if (form->recognise && !form->recognise(Head(file)))
            fail(path + " is not " + WithArticle(kind.noun()) + ": its bytes are not those of a " +
                 form->extension + " file");
        return;
    }
    // kind.record() is set here: with no form, the test above has already failed kinds that lack
    // one.
    const RecordInfo* expected = registry_.FindRecord(*kind.record());
    if (!expected) fail(ShortTypeName(*kind.record()) + " is not registered as a record type");
    // The named file's own faults are its own errors; only its kind is the referrer's business.
    const std::string displayName = DisplayName(file);
    const Json j = ParseJson(ReadText(file, displayName), displayName);
    const auto type = j.is_object() ? j.find("type") : j.end();
    if (!j.is_object() || type == j.end() || !type->is_string())
        fail(path + " is not " + WithArticle(kind.noun()) + ": it names no record \"type\"");
    if (type->get<std::string>() != expected->name())
        fail(path + " is not " + WithArticle(kind.noun()) + ": it holds a " +
             Quote(type->get<std::string>()));
}

}  // namespace nw::detail
