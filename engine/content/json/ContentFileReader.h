#pragma once
// What the parts of the content reader share: the JSON text of a file, the pieces of its error
// messages, the tree a file's objects will build, and the reader that turns one file's objects and
// values into the read form of detail/ReadForm.h. Private to engine/content/json.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/detail/LibraryState.h"

namespace nw::detail {

using Json = nlohmann::ordered_json;

// --- JSON text (JsonText.cpp) --------------------------------------------------------------------

// The whole file; "file not found" or "cannot read the file" otherwise.
std::string ReadText(const std::filesystem::path& file, const std::string& displayName);
// Comments allowed; malformed text and repeated keys are reported at their place.
Json ParseJson(const std::string& text, const std::string& displayName);

// --- Error messages (ReadErrors.cpp) -------------------------------------------------------------

// A key as one step of a JSON pointer ("~" and "/" escaped).
std::string Escape(std::string_view key);
std::string Child(const std::string& pointer, std::string_view key);
std::string Child(const std::string& pointer, std::size_t index);
// "a string", "an array", ... for "expected X, got Y".
std::string KindName(const Json& j);
std::string Quote(std::string_view s);
// " (did you mean "points"?)" for a near miss, else nothing.
std::string Suggest(std::string_view wrong, const std::vector<std::string_view>& known);
std::vector<std::string_view> FieldNames(const content::TypeInfo& type);
std::string Join(const std::vector<std::string_view>& names);
[[noreturn]] void Fail(const std::string& file, const std::string& pointer, std::string reason);
void RequireObject(const Json& j, const std::string& file, const std::string& pointer, const char* what);

// --- The tree as it will be built (ContentFileReaderReferences.cpp) ------------------------------
// A template instance has its template's objects and components first.

std::string EffectiveName(const NodeForm& n);
void EffectiveChildren(const NodeForm& n, std::vector<const NodeForm*>& out);
// Component types in build order, without the transform (which is always first).
void EffectiveComponents(const NodeForm& n, std::vector<const content::ComponentInfo*>& out);
// The first child of `n` called `name`, and its index among the children; null when there is none.
const NodeForm* EffectiveChild(const NodeForm& n, std::string_view name, int& index);
std::vector<std::string> Split(std::string_view text, char separator);

// --- One file's objects and values ---------------------------------------------------------------

class ContentFileReader {
public:
    enum class Mode { Scene, Template, Asset };

    ContentFileReader(LibraryState& state, std::string displayName, Mode mode)
        : state_(state), registry_(state.registry()), file_(std::move(displayName)), mode_(mode) {}

    [[noreturn]] void Fail(const std::string& pointer, std::string reason) const {
        detail::Fail(file_, pointer, std::move(reason));
    }

    // First pass: structure, types and templates.
    NodeForm ReadObject(const Json& j, const std::string& ptr, int depth);
    // Second pass, once every object of the file is known: field values, references, overrides.
    void ReadValues(NodeForm& node, const Json& j, const std::string& ptr);
    void SetRoots(std::vector<const NodeForm*> roots) { roots_ = std::move(roots); }
    // The objects the file's objects read so far make, their template instances' included.
    std::size_t objectCount() const { return objects_; }

    std::vector<FieldValue> ReadFields(const content::TypeInfo& type, const Json& object,
                                       const std::string& ptr, bool skipTypeKey);

private:
    // Objects (ContentFileReader.cpp).
    void CheckObjectKeys(const Json& j, const std::string& ptr, bool instance) const;
    void ReadIdentity(NodeForm& node, const Json& j, const std::string& ptr);
    int ReadLayer(const Json& j, const std::string& ptr);
    void ReadPlacement(NodeForm& node, const Json& j, const std::string& ptr);
    void ReadComponentTypes(NodeForm& node, const Json& list, const std::string& ptr);
    ComponentForm ReadComponentType(const Json& component, const std::string& ptr);

    // Values (ContentFileReaderValues.cpp).
    Value ReadValue(const content::ValueType& type, const Json& j, const std::string& ptr);
    std::int64_t ReadInteger(const Json& j, const std::string& ptr, std::int64_t minimum,
                             std::int64_t maximum);
    double ReadNumber(const Json& j, const std::string& ptr);
    double ReadFloat(const Json& j, const std::string& ptr);
    bool ReadBool(const Json& j, const std::string& ptr);
    std::int64_t ReadEnum(const content::ValueType& type, const Json& j, const std::string& ptr);
    Vector4 ReadNumbers(const Json& j, const std::string& ptr, std::size_t count);
    Vector3 ReadVector3(const Json& j, const std::string& ptr) { return Vector3(ReadNumbers(j, ptr, 3)); }
    Quaternion ReadRotation(const Json& j, const std::string& ptr);
    Color ReadColor(const Json& j, const std::string& ptr);
    std::string ReadString(const Json& j, const std::string& ptr);
    void CheckChoice(const content::ValueType& type, const std::string& text, const std::string& ptr) const;
    void NoteAssetPath(const content::AssetKind& kind, const std::string& path, const std::string& ptr);
    Value ReadList(const content::ValueType& type, const Json& j, const std::string& ptr);
    Value ReadOptional(const content::ValueType& type, const Json& j, const std::string& ptr);
    Value ReadRecord(const content::ValueType& type, const Json& j, const std::string& ptr);
    Value ReadTemplateRef(const content::ValueType& type, const Json& j, const std::string& ptr);

    // References and operations (ContentFileReaderReferences.cpp).
    // A reference path to an object of this file, and the object it names.
    struct Target {
        RefAddress address;
        const NodeForm* node = nullptr;
        std::string path;  // without a component suffix
    };
    Target ResolvePath(std::string_view path, const std::string& ptr) const;
    Value ReadReference(const content::ValueType& type, const Json& j, const std::string& ptr);
    Value ReadOperation(const content::ValueType& type, const Json& j, const std::string& ptr);
    content::OperationRef ParseOperation(const Json& j, const std::string& ptr) const;

    // Template instances' overrides (TemplateFiles.cpp).
    void ReadOverrides(NodeForm& node, const Json& set, const std::string& ptr);
    Override ReadOverride(const NodeForm& node, const std::string& key, const Json& value,
                          const std::string& ptr);

    LibraryState& state_;
    const content::TypeRegistry& registry_;
    std::string file_;
    Mode mode_;
    std::vector<const NodeForm*> roots_;
    std::size_t objects_ = 0;
};

}  // namespace nw::detail
