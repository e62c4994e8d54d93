// Reading content files: JSON (comments allowed) to the checked read form of detail/ReadForm.h.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/content/detail/LibraryState.h"
#include "engine/core/LayerMask.h"

namespace nw::detail {

using content::ComponentInfo;
using content::ContentError;
using content::FieldInfo;
using content::OperationRef;
using content::RecordInfo;
using content::TypeInfo;
using content::TypeRegistry;
using content::ValueKind;
using content::ValueType;

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The outermost object of a file has depth 0 and only a depth above this fails, so 65 levels fit.
// The count starts again at 0 in each template file.
constexpr int kMaxObjectDepth = 64;
// Limits how many templates may be in the middle of loading at once: with 32 on the stack, the
// next one is refused.
constexpr std::size_t kMaxTemplateDepth = 32;

// Escapes one key for a JSON pointer, where '/' separates the steps: "a/b~c" becomes "a~1b~0c".
// Going character by character keeps the '~' written for a slash from being escaped a second time.
std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Adds one step to a pointer. Keys are escaped and indices need no escaping, so Child("/objects",
// 2) is "/objects/2" and a key "a/b" still counts as a single step.
std::string Child(const std::string& pointer, std::string_view key) { return pointer + "/" + Escape(key); }
std::string Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Words for the "got ..." part of error messages. All three number types read "a number", so a
// caller that must tell a float from an integer has to test for it first.
std::string KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// " (did you mean "points"?)" for a near miss, else nothing.
std::string Suggest(std::string_view wrong, const std::vector<std::string_view>& known) {
    const auto distance = [](std::string_view a, std::string_view b) {
        std::vector<std::size_t> row(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            // One row of the distance table is kept and overwritten in place. diagonal saves the
            // value from the previous row, one column to the left, which the loop would otherwise
            // have replaced by the time it is needed.
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const std::size_t above = row[j];
                // Case is ignored, so a name that differs only in case has distance 0. The cast is
                // needed because tolower is undefined for negative char values, which UTF-8 bytes
                // can be.
                const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                  std::tolower(static_cast<unsigned char>(b[j - 1]));
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
                diagonal = above;
            }
        }
        return row[b.size()];
    };
    std::string_view best;
    // The distance has to stay below this bound, which shrinks for short words. "pionts" has 6
    // letters, so the bound is min(3, 4) = 3 and "points" at distance 2 is offered. With a single
    // letter the bound is 1, so only a difference in case is.
    std::size_t bestDistance = std::min<std::size_t>(3, wrong.size() / 2 + 1);
    for (std::string_view k : known) {
        const std::size_t d = distance(wrong, k);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best.empty() ? "" : " (did you mean \"" + std::string(best) + "\"?)";
}

// The views do not own their characters; they stay valid only as long as the fields of the type
// do.
std::vector<std::string_view> FieldNames(const TypeInfo& type) {
    std::vector<std::string_view> names;
    for (const FieldInfo* f : type.Fields()) names.push_back(f->name);
    return names;
}

// Keeps empty parts and returns at least one: "a//b" gives "a", "" and "b", and an empty text
// gives one empty part. ResolvePath relies on this to refuse doubled, leading and trailing
// slashes.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string Join(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

std::string ReadText(const fs::path& file, const std::string& displayName) {
    // With an error code the test reports trouble as "not a regular file" instead of throwing a
    // filesystem error, so callers get a ContentError in that case too. Directories are refused
    // here as well.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw ContentError(displayName, "", "file not found");
    // Binary mode keeps the bytes as they are in the file, so byte offsets from the parser fit the
    // text.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns 0 both when the marker is absent and when no digit follows it. Parse takes a line of 0
// as "not given", which works because lines are counted from 1.
int NumberAfter(const std::string& text, std::string_view marker) {
    const auto at = text.find(marker);
    if (at == std::string::npos) return 0;
    int value = 0;
    for (std::size_t i = at + marker.size(); i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Tracks where the parser is, so a repeated key can be reported at its place.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(const std::string& displayName) : displayName_(displayName) {}

    // The parser calls this for every event in the order of the text, so frames_ always mirrors
    // the containers that are open at that point. Returning true keeps the parsed value; false
    // would drop it from the result.
    bool operator()(int /*depth*/, nlohmann::detail::parse_event_t event, Json& parsed) {
        using E = nlohmann::detail::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Counted before the new frame is pushed, because the container is an element of
                // the array around it, not of itself.
                CountElement();
                frames_.push_back({event == E::array_start, 0, {}, {}});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key: {
                Frame& top = frames_.back();
                const std::string key = parsed.get<std::string>();
                // insert reports false in second when the key is already in the set of this
                // object. The same key in another object is fine, as each frame has its own set.
                // The error passes through Parse unchanged, since that catches only the parser's
                // own exception.
                if (!top.keys.insert(key).second)
                    throw ContentError(displayName_, Pointer() + "/" + Escape(key),
                                       "duplicate key " + Quote(key));
                // Remembered for Pointer(): if the value of this key is a container, the key
                // becomes a step on the way to whatever lies inside.
                top.key = key;
                break;
            }
            case E::value:
                CountElement();
                break;
        }
        return true;
    }

private:
    // One open container. count is the number of elements begun so far and matters for arrays
    // only; key and keys are the latest key and all keys seen, and are used for objects only.
    struct Frame {
        bool array;
        std::size_t count;
        std::string key;
        std::set<std::string> keys;
    };
    void CountElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }
    // The pointer of the innermost open container.
    std::string Pointer() const {
        // Takes each frame except the innermost, whose key the caller appends. For a repeated "a"
        // in {"objects": [{"a": 1, "a": 2}]} the frames give "/objects" and then "/0": the array
        // has already counted the object it is in, hence count - 1.
        std::string out;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            out += "/" + (f.array ? std::to_string(f.count - 1) : Escape(f.key));
        }
        return out;
    }
    // A reference, so the name passed in must outlive the check. In Parse it does, as the check is
    // a local there.
    const std::string& displayName_;
    std::vector<Frame> frames_;
};

Json Parse(const std::string& text, const std::string& displayName) {
    try {
        DuplicateKeyCheck check(displayName);
        // std::ref lets the parser's callback refer to this one check, so its growing state is not
        // copied along with the callback.
        return Json::parse(text, std::ref(check), /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        const std::string what = e.what();
        int line = NumberAfter(what, "at line ");
        int column = NumberAfter(what, ", column ");
        if (line == 0) {  // not given: count from the byte offset
            // The offset can lie past the last byte when the text ends too early, so it is limited
            // to the size of the text.
            const std::size_t end = std::min<std::size_t>(e.byte, text.size());
            line = 1;
            column = 0;
            for (std::size_t i = 0; i < end; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 0;
                } else {
                    ++column;
                }
            }
        }
        std::string detail = what;
        // Drops the parser's own prefix, which ends with the position and ": ". If there is no
        // "column" in the message, the search starts at npos, finds nothing, and the whole message
        // is kept.
        const auto colon = what.find(": ", what.find("column"));
        if (colon != std::string::npos) detail = what.substr(colon + 2);
        throw ContentError(displayName, "",
                           "malformed JSON at line " + std::to_string(line) + ", column " +
                               std::to_string(column) + ": " + detail,
                           line, column);
    }
}

[[noreturn]] void Fail(const std::string& file, const std::string& pointer, std::string reason) {
    throw ContentError(file, pointer, std::move(reason));
}

void RequireObject(const Json& j, const std::string& file, const std::string& pointer, const char* what) {
    if (!j.is_object()) Fail(file, pointer, std::string("expected ") + what + ", got " + KindName(j));
}

// Gives a type in the form that accepts takes: a function that throws a null pointer of that type.
// A C++ handler for a base class pointer also catches a pointer to a derived class, so the throw
// can answer "is it a kind of" without an object. ReadReference uses this one for the transform.
void TransformThrower() { throw static_cast<Transform*>(nullptr); }

// Decides how ResolvePath reads a path: in a scene the first part names a root object, in a
// template paths start below the single root, and in an asset there are no objects to refer to.
enum class Mode { Scene, Template, Asset };

// Reads the objects and values of one file.
class FileReader {
public:
    // For scenes and templates the order is ReadObject for every root, then SetRoots, then
    // ReadValues with the same JSON. A data file needs only ReadFields.
    FileReader(LibraryState& state, std::string displayName, Mode mode)
        : state_(state), registry_(state.registry()), file_(std::move(displayName)), mode_(mode) {}

    // Binds the file name for all the readers of the class. It hides the free function of the same
    // name, which is why the call below has to be qualified.
    [[noreturn]] void Fail(const std::string& pointer, std::string reason) const {
        detail::Fail(file_, pointer, std::move(reason));
    }

    // First pass: structure, types and templates.
    NodeForm ReadObject(const Json& j, const std::string& ptr, int depth);
    // Second pass, once every object of the file is known: field values, references, overrides.
    void ReadValues(NodeForm& node, const Json& j, const std::string& ptr);
    // The pointers refer to forms owned by the caller, which must not move until the last
    // ReadValues is done.
    void SetRoots(std::vector<const NodeForm*> roots) { roots_ = std::move(roots); }

    std::vector<FieldValue> ReadFields(const TypeInfo& type, const Json& object, const std::string& ptr,
                                       bool skipTypeKey);

private:
    Value ReadValue(const ValueType& type, const Json& j, const std::string& ptr);
    std::int64_t ReadInteger(const Json& j, const std::string& ptr, std::int64_t minimum,
                             std::int64_t maximum);
    double ReadNumber(const Json& j, const std::string& ptr);
    Vector4 ReadNumbers(const Json& j, const std::string& ptr, std::size_t count);
    Vector3 ReadVector3(const Json& j, const std::string& ptr) { return Vector3(ReadNumbers(j, ptr, 3)); }
    Quaternion ReadRotation(const Json& j, const std::string& ptr);
    Color ReadColor(const Json& j, const std::string& ptr);
    std::string ReadString(const Json& j, const std::string& ptr);

    // A reference path to an object of this file, and the object it names.
    struct Target {
        // The object as indices: which root, then which child at each level below it. The indices
        // count in the effective tree, so they include what a template brings in.
        RefAddress address;
        const NodeForm* node = nullptr;
        std::string path;  // without a component suffix
    };
    Target ResolvePath(std::string_view path, const std::string& ptr) const;
    Value ReadReference(const ValueType& type, const Json& j, const std::string& ptr);
    Value ReadOperation(const ValueType& type, const Json& j, const std::string& ptr);
    OperationRef ParseOperation(const Json& j, const std::string& ptr) const;
    void ReadOverrides(NodeForm& node, const Json& set, const std::string& ptr);

    LibraryState& state_;
    const TypeRegistry& registry_;
    std::string file_;
    Mode mode_;
    std::vector<const NodeForm*> roots_;
};

// The tree as it will be built: a template instance has its template's objects and components first.
std::string EffectiveName(const NodeForm& n) {
    if (n.name) return *n.name;
    if (n.instanceOf && n.instanceOf->root()) return EffectiveName(*n.instanceOf->root());
    return "GameObject";
}
// Appends to out, the template's children first. If the template has two children and the instance
// adds one, the added one has index 2. References and overrides store these indices, so this order
// has to match the order of building.
void EffectiveChildren(const NodeForm& n, std::vector<const NodeForm*>& out) {
    if (n.instanceOf && n.instanceOf->root()) EffectiveChildren(*n.instanceOf->root(), out);
    for (const NodeForm& c : n.children) out.push_back(&c);
}
// Component types in build order, without the transform (which is always first).
void EffectiveComponents(const NodeForm& n, std::vector<const ComponentInfo*>& out) {
    if (n.instanceOf && n.instanceOf->root()) EffectiveComponents(*n.instanceOf->root(), out);
    for (const ComponentForm& c : n.components) out.push_back(c.type);
}

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::set<std::string, std::less<>> kInstanceKeys = {"template", "name",       "tag",      "layer",
                                                          "active",   "position",   "rotation", "scale",
                                                          "set",      "components", "children"};

NodeForm FileReader::ReadObject(const Json& j, const std::string& ptr, int depth) {
    RequireObject(j, file_, ptr, "an object");
    if (depth > kMaxObjectDepth) Fail(ptr, "objects are nested too deeply");
    NodeForm node;
    const bool instance = j.contains("template");
    // All keys are checked before any is read, so a misspelt key is an error and not a silently
    // ignored setting.
    for (const auto& [key, value] : j.items()) {
        if (!(instance ? kInstanceKeys : kObjectKeys).count(key)) {
            // "set" is a known word in the wrong place, so it gets its own message instead of
            // "unknown key".
            if (key == "set") Fail(Child(ptr, key), "\"set\" is only for template instances");
            Fail(Child(ptr, key), "unknown key " + Quote(key) + " of an object");
        }
    }
    if (instance) {
        const std::string at = Child(ptr, "template");
        const std::string path = ReadString(*j.find("template"), at);
        const LibraryState::Site site{file_, at};
        // true asks for an instance: the template must be complete, and a template that contains
        // itself in this way is refused as a cycle. From here on its names, children and
        // components can be looked up.
        node.instanceOf = state_.LoadTemplate(path, &site, true);
    }
    if (auto it = j.find("name"); it != j.end()) {
        const std::string at = Child(ptr, "name");
        node.name = ReadString(*it, at);
        if (node.name->empty()) Fail(at, "an object name cannot be empty");
        // '/' separates the parts of reference and override paths, so a name containing it could
        // not be reached by them.
        if (node.name->find('/') != std::string::npos) Fail(at, "an object name cannot contain '/'");
    }
    if (auto it = j.find("tag"); it != j.end()) node.tag = ReadString(*it, Child(ptr, "tag"));
    if (auto it = j.find("layer"); it != j.end()) {
        const std::string at = Child(ptr, "layer");
        if (it->is_string()) {
            const std::string name = it->get<std::string>();
            const int named = LayerMask::NameToLayer(name);
            if (named < 0) Fail(at, "no layer is named \"" + name + "\"");
            node.layer = named;
        } else {
            if (!it->is_number_integer())
                Fail(at, "expected a layer name or number 0..31, got " + KindName(*it));
            // The full range of the type is allowed here so that a number such as 40 gets the
            // message about layers 0..31 below, not the general one about the range of an integer.
            const std::int64_t layer = ReadInteger(*it, at, std::numeric_limits<std::int64_t>::min(),
                                                   std::numeric_limits<std::int64_t>::max());
            if (layer < 0 || layer > 31) Fail(at, "layer must be 0..31, got " + std::to_string(layer));
            node.layer = static_cast<int>(layer);
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) Fail(Child(ptr, "active"), "expected a boolean, got " + KindName(*it));
        node.active = it->get<bool>();
    }
    if (auto it = j.find("position"); it != j.end()) node.position = ReadVector3(*it, Child(ptr, "position"));
    if (auto it = j.find("rotation"); it != j.end())
        node.rotation = ReadRotation(*it, Child(ptr, "rotation"));
    if (auto it = j.find("scale"); it != j.end()) {
        const std::string at = Child(ptr, "scale");
        // A single number scales all axes alike: 2 becomes (2, 2, 2).
        node.scale =
            it->is_number() ? Vector3(static_cast<float>(ReadNumber(*it, at))) : ReadVector3(*it, at);
    }
    if (auto it = j.find("components"); it != j.end()) {
        const std::string at = Child(ptr, "components");
        if (!it->is_array()) Fail(at, "expected an array of components, got " + KindName(*it));
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            const std::string cat = Child(at, i);
            RequireObject(c, file_, cat, "a component object");
            auto type = c.find("type");
            if (type == c.end()) Fail(cat, "a component needs a \"type\"");
            const std::string name = ReadString(*type, Child(cat, "type"));
            ComponentForm form;
            // The type is settled in this pass, though the fields are not read until the second.
            // References and overrides can then find components on any object of the file, even
            // one that stands later in it.
            form.type = registry_.FindComponent(name);
            if (!form.type) {
                const std::vector<std::string> names = registry_.ComponentNames();
                Fail(Child(cat, "type"),
                     "unknown component type " + Quote(name) +
                         Suggest(name, std::vector<std::string_view>(names.begin(), names.end())));
            }
            if (form.type->abstract()) Fail(Child(cat, "type"), name + " is abstract and cannot be added");
            if (auto enabled = c.find("enabled"); enabled != c.end()) {
                if (!enabled->is_boolean())
                    Fail(Child(cat, "enabled"), "expected a boolean, got " + KindName(*enabled));
                form.enabled = enabled->get<bool>();
            }
            // One form per array element, in the same order; ReadValues pairs forms and JSON by
            // index and depends on it.
            node.components.push_back(std::move(form));
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        const std::string at = Child(ptr, "children");
        if (!it->is_array()) Fail(at, "expected an array of objects, got " + KindName(*it));
        for (std::size_t i = 0; i < it->size(); ++i)
            node.children.push_back(ReadObject((*it)[i], Child(at, i), depth + 1));
    }
    return node;
}

// Follows the same JSON that ReadObject built the node from. That pass has already checked that
// these are arrays of the right kind and length, so they are indexed here without further tests.
void FileReader::ReadValues(NodeForm& node, const Json& j, const std::string& ptr) {
    if (auto it = j.find("components"); it != j.end()) {
        const std::string at = Child(ptr, "components");
        for (std::size_t i = 0; i < node.components.size(); ++i) {
            ComponentForm& form = node.components[i];
            std::vector<FieldValue> fields = ReadFields(*form.type, (*it)[i], Child(at, i), true);
            form.fields = std::move(fields);
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        const std::string at = Child(ptr, "children");
        for (std::size_t i = 0; i < node.children.size(); ++i)
            ReadValues(node.children[i], (*it)[i], Child(at, i));
    }
    // ReadObject has refused "set" on anything but an instance, so its presence alone is enough
    // here.
    if (auto it = j.find("set"); it != j.end()) ReadOverrides(node, *it, Child(ptr, "set"));
}

// Only keys present in the file produce an entry, in the file's order. It serves components,
// nested records and data files alike, and fails at the first key the type does not have.
std::vector<FieldValue> FileReader::ReadFields(const TypeInfo& type, const Json& object,
                                               const std::string& ptr, bool skipTypeKey) {
    std::vector<FieldValue> fields;
    for (const auto& [key, value] : object.items()) {
        // With skipTypeKey the caller has already dealt with "type". "enabled" belongs to every
        // component entry, but in a data file it is an ordinary field name, hence the test of the
        // type.
        if (skipTypeKey && (key == "type" || (key == "enabled" && dynamic_cast<const ComponentInfo*>(&type))))
            continue;
        const FieldInfo* field = type.FindField(key);
        if (!field)
            Fail(Child(ptr, key),
                 "unknown field " + Quote(key) + " of " + type.name() + Suggest(key, FieldNames(type)));
        fields.push_back({field, ReadValue(*field->type, value, Child(ptr, key))});
    }
    return fields;
}

// "set": {"Crate.weight": 5, "Lid/Hinge.angle": 30} writes fields of objects inside the instance.
void FileReader::ReadOverrides(NodeForm& node, const Json& set, const std::string& ptr) {
    RequireObject(set, file_, ptr, "an object of \"Type.field\" keys");
    for (const auto& [key, value] : set.items()) {
        const std::string at = Child(ptr, key);
        // The last slash parts the object path from the rest, so dots in child names do no harm.
        // "Lid/Hinge.angle" gives the path "Lid" and "Hinge.angle", which the first dot then
        // splits into the type Hinge and the field angle.
        const auto slash = key.rfind('/');
        const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
        const auto dot = last.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == last.size())
            Fail(at, "expected a key \"Type.field\" or \"Child/Path/Type.field\", got " + Quote(key));
        const std::string typeName = last.substr(0, dot);
        const std::string fieldName = last.substr(dot + 1);

        Override o;
        const NodeForm* target = &node;
        std::string walked = EffectiveName(node);
        // An empty path means the instance itself. It needs its own case because Split would
        // return one empty part, and the search for a child without a name would fail.
        for (const std::string& part : path.empty() ? std::vector<std::string>{} : Split(path, '/')) {
            std::vector<const NodeForm*> children;
            EffectiveChildren(*target, children);
            const NodeForm* found = nullptr;
            // Stops at the first child with the name, so with duplicates only the first can be
            // reached. The index is noted along the way and becomes the stored address.
            for (std::size_t i = 0; i < children.size() && !found; ++i)
                if (EffectiveName(*children[i]) == part) {
                    found = children[i];
                    o.children.push_back(static_cast<int>(i));
                }
            if (!found) Fail(at, Quote(walked) + " has no child " + Quote(part));
            walked += "/" + part;
            target = found;
        }
        const ComponentInfo* wanted = registry_.FindComponent(typeName);
        if (!wanted) Fail(at, "unknown component type " + Quote(typeName));
        std::vector<const ComponentInfo*> components;
        EffectiveComponents(*target, components);
        // Takes the first component that is of the named type or accepted as one, in build order.
        // The stored index is one higher than the position, because 0 is the transform.
        for (std::size_t i = 0; i < components.size() && !o.type; ++i)
            if (wanted->hooks().accepts(components[i]->hooks().throwPointer)) {
                o.type = components[i];
                o.component = static_cast<int>(i) + 1;
            }
        if (!o.type) Fail(at, Quote(walked) + " has no " + typeName + " component");
        // The field is looked up in the type that was found, not the one that was named, so a key
        // that names a base type can still set a field of the derived component.
        const FieldInfo* field = o.type->FindField(fieldName);
        if (!field)
            Fail(at, "unknown field " + Quote(fieldName) + " of " + o.type->name() +
                         Suggest(fieldName, FieldNames(*o.type)));
        o.value = {field, ReadValue(*field->type, value, at)};
        node.overrides.push_back(std::move(o));
    }
}

std::string FileReader::ReadString(const Json& j, const std::string& ptr) {
    if (!j.is_string()) Fail(ptr, "expected a string, got " + KindName(j));
    return j.get<std::string>();
}

std::int64_t FileReader::ReadInteger(const Json& j, const std::string& ptr, std::int64_t minimum,
                                     std::int64_t maximum) {
    if (j.is_number_float()) Fail(ptr, "expected an integer, got " + j.dump());
    if (!j.is_number_integer()) Fail(ptr, "expected an integer, got " + KindName(j));
    // Large values are held as unsigned, and converting one above the signed maximum would wrap:
    // 18446744073709551615 would become -1. They are therefore compared as unsigned before the
    // conversion.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(maximum))
        Fail(ptr, j.dump() + " is out of range (" + std::to_string(minimum) + ".." + std::to_string(maximum) +
                      ")");
    const std::int64_t v = j.get<std::int64_t>();
    if (v < minimum || v > maximum)
        Fail(ptr, j.dump() + " is out of range (" + std::to_string(minimum) + ".." + std::to_string(maximum) +
                      ")");
    return v;
}

double FileReader::ReadNumber(const Json& j, const std::string& ptr) {
    if (!j.is_number()) Fail(ptr, "expected a number, got " + KindName(j));
    const double v = j.get<double>();
    if (!std::isfinite(v)) Fail(ptr, "the number is out of range");
    return v;
}

Vector4 FileReader::ReadNumbers(const Json& j, const std::string& ptr, std::size_t count) {
    if (!j.is_array() || j.size() != count)
        Fail(ptr, "expected an array of " + std::to_string(count) + " numbers, got " +
                      (j.is_array() ? std::to_string(j.size()) : KindName(j)));
    Vector4 v(0);
    for (std::size_t i = 0; i < count; ++i) {
        const double d = ReadNumber(j[i], Child(ptr, i));
        // Casting a double that is beyond the range of float is undefined, so the check has to
        // come before the cast below.
        if (std::fabs(d) > std::numeric_limits<float>::max())
            Fail(Child(ptr, i), "the number is out of range");
        v[static_cast<int>(i)] = static_cast<float>(d);
    }
    return v;
}

// Euler angles in degrees [x, y, z], or a quaternion {"x", "y", "z", "w"}.
Quaternion FileReader::ReadRotation(const Json& j, const std::string& ptr) {
    if (j.is_object()) {
        float c[4]{};
        const char* names[4] = {"x", "y", "z", "w"};
        // Extra keys are reported before missing ones, so a typing error is shown at the key that
        // has it.
        for (const auto& [key, value] : j.items())
            if (key != "x" && key != "y" && key != "z" && key != "w")
                Fail(Child(ptr, key), "a quaternion has only x, y, z and w");
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) Fail(ptr, std::string("a quaternion needs \"") + names[i] + "\"");
            c[i] = static_cast<float>(ReadNumber(*it, Child(ptr, names[i])));
        }
        // c is in the order x, y, z, w, but the constructor expects w first.
        const Quaternion q(c[3], c[0], c[1], c[2]);
        // Refuses lengths that normalize could not divide by: zero or nearly zero, NaN (the
        // negated comparison is true for it) and infinite.
        if (!(glm::length(q) > 1e-6f) || !std::isfinite(glm::length(q)))
            Fail(ptr, "the quaternion has no length");
        return glm::normalize(q);
    }
    if (!j.is_array())
        Fail(ptr, "expected Euler angles [x, y, z] or a quaternion object, got " + KindName(j));
    return math::Euler(Vector3(ReadNumbers(j, ptr, 3)));
}

// [r, g, b], [r, g, b, a] with channels 0..1, or "#rrggbb" / "#rrggbbaa".
Color FileReader::ReadColor(const Json& j, const std::string& ptr) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // The length is tested before s[0] is read, so an empty string is refused without touching
        // a character. The digits are tested next, which means that hex cannot return -1 in the
        // conversion below.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (std::size_t i = 1; ok && i < s.size(); ++i) ok = hex(s[i]) >= 0;
        if (!ok) Fail(ptr, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Quote(s));
        float c[4] = {0, 0, 0, 1};
        // Runs three or four times, two digits per channel. In "#00ff0080" the fourth pair is 8 *
        // 16 + 0 = 128, an alpha of about 0.502; without a fourth pair alpha stays 1.
        for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i)
            c[i] = static_cast<float>(hex(s[1 + 2 * i]) * 16 + hex(s[2 + 2 * i])) / 255.0f;
        return {c[0], c[1], c[2], c[3]};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        Fail(ptr, "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", got " +
                      (j.is_array() ? "an array of " + std::to_string(j.size()) : KindName(j)));
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        const double d = ReadNumber(j[i], Child(ptr, i));
        if (d < 0 || d > 1) Fail(Child(ptr, i), "colour channels are 0..1, got " + j[i].dump());
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

// Central step of the second pass: scalar kinds fill one member of v, while lists, optionals and
// records call back into this method for their elements. Value keeps only a pointer to the type,
// which must therefore stay alive.
Value FileReader::ReadValue(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    switch (type.kind) {
        case ValueKind::Int:
            v.integer = ReadInteger(j, ptr, type.minimum, type.maximum);
            break;
        case ValueKind::Float: {
            v.number = ReadNumber(j, ptr);
            if (std::fabs(v.number) > std::numeric_limits<float>::max())
                Fail(ptr, "the number is out of range");
            break;
        }
        case ValueKind::Double:
            v.number = ReadNumber(j, ptr);
            break;
        case ValueKind::Bool:
            if (!j.is_boolean()) Fail(ptr, "expected a boolean, got " + KindName(j));
            v.boolean = j.get<bool>();
            break;
        case ValueKind::String:
            v.text = ReadString(j, ptr);
            break;
        case ValueKind::Enum: {
            if (!j.is_string()) Fail(ptr, "expected a " + type.name + " member name, got " + KindName(j));
            const std::string name = j.get<std::string>();
            const auto value = type.enumInfo->Value(name);
            if (!value)
                Fail(ptr, "unknown " + type.name + " member " + Quote(name) + " (expected one of " +
                              Join(type.enumInfo->Names()) + ")");
            v.integer = *value;
            break;
        }
        case ValueKind::Vector2:
            v.vector = ReadNumbers(j, ptr, 2);
            break;
        case ValueKind::Vector3:
            v.vector = ReadNumbers(j, ptr, 3);
            break;
        case ValueKind::Vector4:
            v.vector = ReadNumbers(j, ptr, 4);
            break;
        case ValueKind::Quaternion:
            v.rotation = ReadRotation(j, ptr);
            break;
        case ValueKind::Color:
            v.color = ReadColor(j, ptr);
            break;
        case ValueKind::List:
            if (!j.is_array()) Fail(ptr, "expected an array, got " + KindName(j));
            v.items.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i)
                v.items.push_back(ReadValue(*type.element, j[i], Child(ptr, i)));
            break;
        case ValueKind::Optional:
            if (j.is_null()) {
                v.none = true;
            } else {
                // The element is read with the same pointer, since an optional adds no level to
                // the JSON.
                v.items.push_back(ReadValue(*type.element, j, ptr));
            }
            break;
        case ValueKind::Record: {
            const RecordInfo* record = registry_.FindRecord(*type.recordType);
            if (!record) Fail(ptr, type.name + " is not registered as a record type");
            RequireObject(j, file_, ptr, ("a " + record->name() + " object").c_str());
            // Fields and values are stored side by side, so fields[i] belongs to items[i]. false
            // leaves "type" an ordinary key here: the kind of a nested record is fixed by the
            // field it is in.
            for (FieldValue& f : ReadFields(*record, j, ptr, false)) {
                v.fields.push_back(f.field);
                v.items.push_back(std::move(f.value));
            }
            break;
        }
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            return ReadReference(type, j, ptr);
        case ValueKind::Template: {
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                v.none = true;
                break;
            }
            const std::string path = ReadString(j, ptr);
            const LibraryState::Site site{file_, ptr};
            // Only a reference is wanted, so a template that is still loading is an acceptable
            // answer, and a template may hold a reference to itself.
            v.templ = state_.LoadTemplate(path, &site, false);
            break;
        }
        case ValueKind::Operation:
            return ReadOperation(type, j, ptr);
    }
    return v;
}

FileReader::Target FileReader::ResolvePath(std::string_view path, const std::string& ptr) const {
    if (mode_ == Mode::Asset) Fail(ptr, "references to objects are only possible in scenes and templates");
    Target t;
    t.path = std::string(path);
    std::vector<std::string> parts;
    // "." stands for the root of the template and leaves no parts to walk, so the loop further
    // down is skipped. In a scene it is refused as a bad path.
    if (!(mode_ == Mode::Template && path == ".")) {
        parts = Split(path, '/');
        for (const std::string& part : parts)
            if (part.empty() || part == ".") Fail(ptr, "bad reference path " + Quote(path));
    }
    std::size_t first = 0;
    std::string walked;
    if (mode_ == Mode::Template) {
        t.address.root = 0;
        t.node = roots_.at(0);
        walked = "the template's root";
    } else {
        // The first root with the name wins. For "Room/Door" with Room as root 0 and Door as its
        // third child, the address becomes root 0, children {2}.
        for (std::size_t i = 0; i < roots_.size() && !t.node; ++i)
            if (EffectiveName(*roots_[i]) == parts[0]) {
                t.address.root = static_cast<int>(i);
                t.node = roots_[i];
            }
        if (!t.node)
            Fail(ptr,
                 "dangling reference " + Quote(path) + ": no object " + Quote(parts[0]) + " in this file");
        first = 1;
        walked = parts[0];
    }
    for (std::size_t p = first; p < parts.size(); ++p) {
        std::vector<const NodeForm*> children;
        EffectiveChildren(*t.node, children);
        const NodeForm* found = nullptr;
        for (std::size_t i = 0; i < children.size() && !found; ++i)
            if (EffectiveName(*children[i]) == parts[p]) {
                found = children[i];
                t.address.children.push_back(static_cast<int>(i));
            }
        // p is 0 only in a template, where walked is still a description of the root and not a
        // name, so it is left unquoted.
        if (!found)
            Fail(ptr, "dangling reference " + Quote(path) + ": " + (p == 0 ? walked : Quote(walked)) +
                          " has no child " + Quote(parts[p]));
        t.node = found;
        walked = p == 0 ? parts[p] : walked + "/" + parts[p];
    }
    return t;
}

// "Room/Door" for an object; "Room/Door:Door" picks a component by type when the field's type could
// match more than one. The field's type decides which component is taken.
Value FileReader::ReadReference(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.none = true;
        return v;
    }
    if (!j.is_string()) Fail(ptr, "expected a reference path (a string), got " + KindName(j));
    const std::string text = j.get<std::string>();
    // A trailing ":Type" names a component type; a colon before anything else is part of a name.
    const auto colon = text.rfind(':');
    std::string path = text, suffix;
    if (colon != std::string::npos) {
        const std::string tail = text.substr(colon + 1);
        // The suffix counts only if it is a type. "Door:12" keeps its colon and is searched for as
        // an object name, whereas "Door:Door" splits if Door is a registered component.
        if (tail == "Transform" || registry_.FindComponent(tail)) {
            path = text.substr(0, colon);
            suffix = tail;
        }
    }
    const Target target = ResolvePath(path, ptr);
    v.ref = target.address;
    if (type.kind == ValueKind::ObjectRef) {
        if (!suffix.empty())
            Fail(ptr, "a reference to an object takes no component type (" + Quote(text) + ")");
        // -1 stands for the object itself, as opposed to 0 for its transform and 1 upwards for the
        // other components.
        v.ref.component = -1;
        return v;
    }
    const ComponentInfo* wanted = suffix.empty() ? nullptr : registry_.FindComponent(suffix);
    std::vector<const ComponentInfo*> components;
    EffectiveComponents(*target.node, components);
    const std::string targetName =
        type.name.size() > 5 ? type.name.substr(4, type.name.size() - 5) : type.name;
    // The transform is always the first component.
    if ((suffix.empty() || suffix == "Transform") && type.accepts(&TransformThrower)) {
        v.ref.component = 0;
        return v;
    }
    if (suffix == "Transform") Fail(ptr, "the transform of " + Quote(path) + " is not a " + targetName);
    // A component has to satisfy both the suffix, if there is one, and the type of the field; the
    // first that does is taken. If it is the second in the list, the stored index is 2.
    for (std::size_t i = 0; i < components.size(); ++i) {
        void (*thrower)() = components[i]->hooks().throwPointer;
        if (wanted && !wanted->hooks().accepts(thrower)) continue;
        if (!type.accepts(thrower)) continue;
        v.ref.component = static_cast<int>(i) + 1;
        return v;
    }
    if (wanted) Fail(ptr, Quote(path) + " has no " + suffix + " component that is a " + targetName);
    Fail(ptr, Quote(path) + " has no " + targetName + " component");
}

OperationRef FileReader::ParseOperation(const Json& j, const std::string& ptr) const {
    if (!j.is_string()) Fail(ptr, "expected an operation \"Type.Operation\", got " + KindName(j));
    try {
        return OperationRef::Parse(j.get<std::string>(), registry_);
    } catch (const ContentError& e) {
        // Keeps only the reason and raises it again with the file and pointer of this value, so
        // the message leads to the place in the content.
        Fail(ptr, e.reason());
    }
}

// "Type.Operation", or {"target": "Path/To/Object", "call": "Type.Operation"}.
Value FileReader::ReadOperation(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.none = true;
        return v;
    }
    if (!j.is_object()) {
        v.operation = ParseOperation(j, ptr);
        return v;
    }
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "call")
            Fail(Child(ptr, key), "an operation has only \"target\" and \"call\"");
    auto call = j.find("call");
    if (call == j.end()) Fail(ptr, "an operation needs \"call\": \"Type.Operation\"");
    v.operation = ParseOperation(*call, Child(ptr, "call"));
    if (auto target = j.find("target"); target != j.end() && !target->is_null()) {
        const std::string at = Child(ptr, "target");
        const std::string path = ReadString(*target, at);
        const Target t = ResolvePath(path, at);
        const ComponentInfo* wanted = registry_.FindComponent(v.operation.componentType());
        std::vector<const ComponentInfo*> components;
        EffectiveComponents(*t.node, components);
        // The target must have a component that can take the call, of the named type or one
        // accepted as it. Finding this out now gives an error with a place in the file.
        const bool has = std::any_of(components.begin(), components.end(), [&](const ComponentInfo* c) {
            return wanted->hooks().accepts(c->hooks().throwPointer);
        });
        if (!has) Fail(at, Quote(path) + " has no " + wanted->name() + " component");
        // Only the object is addressed here; which component was matched is not stored.
        v.ref = t.address;
        v.hasTarget = true;
    }
    return v;
}

// Takes the key off the stack however LoadTemplate ends, by return or by exception. Left behind,
// it would make a finished template look as if it were still loading.
struct LoadingGuard {
    std::vector<std::string>& stack;
    ~LoadingGuard() { stack.pop_back(); }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// LibraryState

std::string NormalizeContentPath(std::string_view path) {
    if (path.empty()) return {};
    const fs::path p(path);
    // The root name is tested as well, since on Windows a path such as "C:x" has one without being
    // absolute.
    if (p.is_absolute() || p.has_root_name()) return {};
    const fs::path normal = p.lexically_normal();
    const std::string s = normal.generic_string();
    if (s.empty() || s == "." || s == ".." || s.rfind("../", 0) == 0) return {};
    return s;
}

LibraryState::LibraryState(fs::path root, const TypeRegistry& registry) : registry_(registry) {
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    root_ = (ec ? root : absolute).lexically_normal();
    // A path with a trailing slash has an empty file name, and its parent is the same folder
    // without the slash. Without this step, the parent_path in DisplayName would not go up a
    // level.
    if (root_.has_parent_path() && root_.filename().empty()) root_ = root_.parent_path();
}

std::string LibraryState::DisplayName(const fs::path& file) const {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    // Measured from the parent of the root, so the name starts with the content folder: with the
    // root /game/content, the file /game/content/a.json is shown as "content/a.json". A file
    // outside that parent keeps the path it was given.
    const fs::path rel = absolute.lexically_normal().lexically_relative(root_.parent_path());
    const std::string s = rel.generic_string();
    if (s.empty() || s.rfind("..", 0) == 0) return file.generic_string();
    return s;
}

std::shared_ptr<const ContentTemplate> LibraryState::LoadTemplate(std::string_view path, const Site* site,
                                                                  bool instance) {
    // Errors about the path itself are placed where the template is used, if that is known. Errors
    // inside the template carry the template's own place instead.
    const auto fail = [&](const std::string& reason) {
        return site ? ContentError(site->file, site->pointer, reason)
                    : ContentError(DisplayName(root_ / fs::path(path)), "", reason);
    };
    const std::string key = NormalizeContentPath(path);
    if (key.empty()) throw fail("bad template path " + Quote(path) + " (a path inside the content folder)");
    if (auto it = templates_.find(key); it != templates_.end()) {
        // A known key can be in three states: still on the loading stack, failed, or ready. The
        // stack is checked first, because an unfinished template has no root and no error yet.
        const auto loading = std::find(loading_.begin(), loading_.end(), key);
        if (loading != loading_.end()) {
            if (!instance) return it->second;  // complete before anyone can build it
            std::string chain;
            // Lists the stack from the first use of the key onwards. If a loads b and b has an
            // instance of a, the stack is a, b and the message reads "a -> b -> a".
            for (auto i = loading; i != loading_.end(); ++i) chain += *i + " -> ";
            throw fail("template cycle: " + chain + key);
        }
        if (it->second->error()) throw *it->second->error();
        return it->second;
    }
    const fs::path file = root_ / key;
    std::error_code ec;
    // Thrown before anything is stored, so a missing file is not remembered as a failed template,
    // and each use reports it at its own place.
    if (!fs::is_regular_file(file, ec)) throw fail("template file not found: " + key);
    if (loading_.size() >= kMaxTemplateDepth) throw fail("templates are nested too deeply");

    auto shell = std::make_shared<ContentTemplate>(key, DisplayName(file));
    // Stored before the file is read, so that a reference back to this template from inside it
    // finds the shell instead of starting to read the file again.
    templates_[key] = shell;
    loading_.push_back(key);
    LoadingGuard guard{loading_};
    try {
        shell->SetRoot(ReadTemplateFile(file, shell->displayName()));
    } catch (const ContentError& e) {
        // An error in a nested template passes through here at each level, so the templates around
        // it are marked as failed too, with the place of the original error.
        shell->SetError(e);  // later uses report the same error
        throw;
    } catch (...) {
        shell->SetError(ContentError(shell->displayName(), "", "the template could not be read"));
        throw;
    }
    return shell;
}

NodeForm LibraryState::ReadTemplateFile(const fs::path& file, const std::string& displayName) {
    const Json j = Parse(ReadText(file, displayName), displayName);
    RequireObject(j, displayName, "", "a template object {\"object\": ...}");
    for (const auto& [key, value] : j.items())
        if (key != "object")
            Fail(displayName, Child("", key), "unknown key " + Quote(key) + " of a template file");
    auto object = j.find("object");
    if (object == j.end()) Fail(displayName, "", "a template file needs an \"object\"");
    FileReader reader(*this, displayName, Mode::Template);
    NodeForm root = reader.ReadObject(*object, "/object", 0);
    // The pointer to the local root is used only while this reader runs. References are kept as
    // indices, not pointers, so the form can be returned without breaking them.
    reader.SetRoots({&root});
    reader.ReadValues(root, *object, "/object");
    return root;
}

std::shared_ptr<const ContentTemplate> LibraryState::CheckTemplateFile(const fs::path& file) {
    // Made relative to the root so that the check shares its key, and thus its result, with uses
    // of the template from other files. A file outside the folder yields a path starting with
    // "..", which LoadTemplate refuses.
    const fs::path rel = fs::absolute(file).lexically_normal().lexically_relative(root_);
    return LoadTemplate(rel.generic_string(), nullptr, false);
}

SceneForm LibraryState::ReadScene(const fs::path& file) {
    const std::string displayName = DisplayName(file);
    const Json j = Parse(ReadText(file, displayName), displayName);
    RequireObject(j, displayName, "", "a scene object {\"name\": ..., \"objects\": [...]}");
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "objects")
            Fail(displayName, Child("", key), "unknown key " + Quote(key) + " of a scene file");
    FileReader reader(*this, displayName, Mode::Scene);
    SceneForm scene;
    // The file name without its extension serves until the file gives a name of its own.
    scene.name = file.stem().string();
    if (auto name = j.find("name"); name != j.end()) {
        if (!name->is_string() || name->get<std::string>().empty())
            Fail(displayName, "/name", "expected a scene name, got " + KindName(*name));
        scene.name = name->get<std::string>();
    }
    auto objects = j.find("objects");
    if (objects == j.end()) return scene;
    if (!objects->is_array())
        Fail(displayName, "/objects", "expected an array of objects, got " + KindName(*objects));
    // Every root is read before any address is taken: the vector may move its elements while it
    // grows, which would leave the pointers given to SetRoots dangling. It also lets a reference
    // name a root that comes later in the file.
    for (std::size_t i = 0; i < objects->size(); ++i)
        scene.roots.push_back(reader.ReadObject((*objects)[i], Child("/objects", i), 0));
    std::vector<const NodeForm*> roots;
    for (const NodeForm& r : scene.roots) roots.push_back(&r);
    reader.SetRoots(std::move(roots));
    for (std::size_t i = 0; i < objects->size(); ++i)
        reader.ReadValues(scene.roots[i], (*objects)[i], Child("/objects", i));
    return scene;
}

// Parses the whole file just for the name and does not check the rest of the scene. A name that is
// missing, empty or not a string falls back to the file name, as does a file that fails to parse.
std::string LibraryState::SceneName(const fs::path& file) const {
    try {
        const std::string displayName = DisplayName(file);
        const Json j = Parse(ReadText(file, displayName), displayName);
        if (j.is_object())
            if (auto name = j.find("name");
                name != j.end() && name->is_string() && !name->get<std::string>().empty())
                return name->get<std::string>();
    } catch (const ContentError&) {
        // Reading the scene reports it; by then it is known by its file name.
    }
    return file.stem().string();
}

std::shared_ptr<void> LibraryState::ReadAsset(const fs::path& file, const RecordInfo* expected) {
    const std::string displayName = DisplayName(file);
    const Json j = Parse(ReadText(file, displayName), displayName);
    RequireObject(j, displayName, "", "a data object");
    // The type comes from the caller, from the file, or from both. If both give one, they must be
    // the very same record, so a derived type is no substitute; if neither does, the read fails.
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
    FileReader reader(*this, displayName, Mode::Asset);
    const std::vector<FieldValue> fields = reader.ReadFields(*type, j, "", true);
    // The object is made only after all fields have been read, so a bad file fails before anything
    // is created. Fields missing from the file are not in the list that is applied.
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
        // One file can be held as one type only. The type is compared before the value is
        // returned, because the value is a pointer to void and the caller has to be able to rely
        // on what it points to.
        if (it->second.type != record)
            throw ContentError(displayName, "",
                               "read as a " + it->second.type->name() + ", asked for as a " + record->name());
        return it->second.value;
    }
    std::shared_ptr<const void> value = ReadAsset(root_ / key, record);
    // Stored only after a successful read, so a file that failed is read again the next time,
    // unlike a template, which remembers its error. Later calls share this same object.
    assets_[key] = {record, value};
    return value;
}

void LibraryState::CheckDataFile(const fs::path& file) {
    const std::string displayName = DisplayName(file);
    const Json j = Parse(ReadText(file, displayName), displayName);
    // A file that does not name a type cannot be checked against one, so for it only the JSON
    // syntax is tested. Otherwise the file is read in full and the result thrown away, without
    // entering it in assets_.
    if (j.is_object() && j.contains("type")) ReadAsset(file, nullptr);
}

}  // namespace nw::detail
