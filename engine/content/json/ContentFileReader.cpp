// Objects of a scene or template file: their keys, names, placement, component types and children
// on the first pass; their components' field values and overrides on the second.
#include "engine/content/json/ContentFileReader.h"

#include <limits>
#include <set>

#include "engine/core/LayerMask.h"
#include "engine/core/Limits.h"

namespace nw::detail {

namespace {

// The keys an ordinary object may have; CheckObjectKeys rejects the rest, so a misspelt key is an
// error and not silently skipped. A new key has to be added here as well as read below, and in
// kInstanceKeys if instances take it too.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::set<std::string, std::less<>> kInstanceKeys = {"template", "name",       "tag",      "layer",
                                                          "active",   "position",   "rotation", "scale",
                                                          "set",      "components", "children"};

}  // namespace

// First pass over one object and, by recursion, its subtree. It fills everything except component
// fields and overrides, because those may refer to objects further down the file, which are known
// only when every root has been read. Components and children are stored in file order, one entry
// per JSON element, and ReadValues later pairs the two by index.
NodeForm ContentFileReader::ReadObject(const Json& j, const std::string& ptr, int depth) {
    RequireObject(j, file_, ptr, "an object");
    // Checked on entry, before any child is read, so the recursion itself is bounded by the limit
    // and not just the finished tree.
    if (depth > limits::kMaxObjectDepth)
        Fail(ptr, "objects are nested more than " + std::to_string(limits::kMaxObjectDepth) + " deep");
    NodeForm node;
    const bool instance = j.contains("template");
    // Comes before anything is read, so a wrong key is reported ahead of a fault in a value or in
    // the template it names.
    CheckObjectKeys(j, ptr, instance);
    if (instance) {
        const std::string at = Child(ptr, "template");
        const std::string path = ReadString(*j.find("template"), at);
        // The site makes a missing template or a cycle an error of this file's "template" key. The
        // final true marks an instance, for which a template still being read is a cycle.
        const LibraryState::Site site{file_, at};
        node.instanceOf = state_.LoadTemplate(path, &site, true);
    }
    // Counted as they are met, so a file that would make too many objects stops before reading them.
    objects_ += 1 + (node.instanceOf ? node.instanceOf->objectCount() : 0);
    // objects_ belongs to the reader, not to this call, so the limit covers all roots and subtrees
    // of the file together.
    if (objects_ > limits::kMaxObjectsPerFile)
        Fail(ptr, "the file makes more than " + std::to_string(limits::kMaxObjectsPerFile) +
                      " objects (an instance counts its template's objects)");
    ReadIdentity(node, j, ptr);
    ReadPlacement(node, j, ptr);
    if (auto it = j.find("components"); it != j.end())
        ReadComponentTypes(node, *it, Child(ptr, "components"));
    if (auto it = j.find("children"); it != j.end()) {
        const std::string at = Child(ptr, "children");
        if (!it->is_array()) Fail(at, "expected an array of objects, got " + KindName(*it));
        for (std::size_t i = 0; i < it->size(); ++i)
            node.children.push_back(ReadObject((*it)[i], Child(at, i), depth + 1));
    }
    return node;
}

// The presence of "template" picks the set of allowed keys. "set" on a plain object gets its own
// message, since the key exists but has nothing to override there.
void ContentFileReader::CheckObjectKeys(const Json& j, const std::string& ptr, bool instance) const {
    for (const auto& [key, value] : j.items()) {
        if (!(instance ? kInstanceKeys : kObjectKeys).count(key)) {
            if (key == "set") Fail(Child(ptr, key), "\"set\" is only for template instances");
            Fail(Child(ptr, key), "unknown key " + Quote(key) + " of an object");
        }
    }
}

// "name", "tag", "layer" and "active".
void ContentFileReader::ReadIdentity(NodeForm& node, const Json& j, const std::string& ptr) {
    // A missing key leaves its optional unset, which differs from any written value: an unnamed
    // instance, for example, takes its template's name in EffectiveName.
    if (auto it = j.find("name"); it != j.end()) {
        const std::string at = Child(ptr, "name");
        node.name = ReadString(*it, at);
        if (node.name->empty()) Fail(at, "an object name cannot be empty");
        // ResolvePath splits reference paths at '/', so an object called "A/B" would be looked up
        // as a child "B" of "A".
        if (node.name->find('/') != std::string::npos) Fail(at, "an object name cannot contain '/'");
    }
    if (auto it = j.find("tag"); it != j.end()) node.tag = ReadString(*it, Child(ptr, "tag"));
    if (auto it = j.find("layer"); it != j.end()) node.layer = ReadLayer(*it, Child(ptr, "layer"));
    if (auto it = j.find("active"); it != j.end()) node.active = ReadBool(*it, Child(ptr, "active"));
}

// A layer by name, or by number 0..31.
int ContentFileReader::ReadLayer(const Json& j, const std::string& ptr) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        const int named = LayerMask::NameToLayer(name);
        // NameToLayer gives a negative number for an unknown name, which must not reach
        // node.layer.
        if (named < 0) Fail(ptr, "no layer is named \"" + name + "\"");
        return named;
    }
    if (!j.is_number_integer()) Fail(ptr, "expected a layer name or number 0..31, got " + KindName(j));
    // The full 64-bit range is passed so that the check below reports a wrong layer in its own
    // words: -1 gives "layer must be 0..31, got -1". It also has to precede the cast to int, which
    // could turn a huge number into a valid layer.
    const std::int64_t layer = ReadInteger(j, ptr, std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max());
    if (layer < 0 || layer > 31) Fail(ptr, "layer must be 0..31, got " + std::to_string(layer));
    return static_cast<int>(layer);
}

// "position", "rotation" and "scale" (one number scales evenly).
void ContentFileReader::ReadPlacement(NodeForm& node, const Json& j, const std::string& ptr) {
    if (auto it = j.find("position"); it != j.end()) node.position = ReadVector3(*it, Child(ptr, "position"));
    if (auto it = j.find("rotation"); it != j.end())
        node.rotation = ReadRotation(*it, Child(ptr, "rotation"));
    if (auto it = j.find("scale"); it != j.end()) {
        const std::string at = Child(ptr, "scale");
        // A single number fills all three axes, so 2 becomes (2, 2, 2); anything else has to be a
        // list of three.
        node.scale = it->is_number() ? Vector3(static_cast<float>(ReadFloat(*it, at))) : ReadVector3(*it, at);
    }
}

void ContentFileReader::ReadComponentTypes(NodeForm& node, const Json& list, const std::string& ptr) {
    if (!list.is_array()) Fail(ptr, "expected an array of components, got " + KindName(list));
    // Counts only what this object lists itself; components an instance gets from its template are
    // not included.
    if (list.size() > limits::kMaxComponentsPerObject)
        Fail(ptr, "an object has at most " + std::to_string(limits::kMaxComponentsPerObject) +
                      " components, this one lists " + std::to_string(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        node.components.push_back(ReadComponentType(list[i], Child(ptr, i)));
}

// A component's "type" and "enabled"; its fields wait for the second pass.
ComponentForm ContentFileReader::ReadComponentType(const Json& c, const std::string& ptr) {
    RequireObject(c, file_, ptr, "a component object");
    auto type = c.find("type");
    if (type == c.end()) Fail(ptr, "a component needs a \"type\"");
    const std::string name = ReadString(*type, Child(ptr, "type"));
    ComponentForm form;
    // The type is settled in the first pass so that references read in the second can search the
    // components of any object, including ones later in the file.
    form.type = registry_.FindComponent(name);
    if (!form.type) {
        const std::vector<std::string> names = registry_.ComponentNames();
        Fail(Child(ptr, "type"),
             "unknown component type " + Quote(name) +
                 Suggest(name, std::vector<std::string_view>(names.begin(), names.end())));
    }
    if (form.type->abstract()) Fail(Child(ptr, "type"), name + " is abstract and cannot be added");
    // Stays unset when the key is missing, so "not written" remains distinct from true and false.
    if (auto enabled = c.find("enabled"); enabled != c.end())
        form.enabled = ReadBool(*enabled, Child(ptr, "enabled"));
    return form;
}

// Second pass. It must get the same JSON and pointer that ReadObject got for this node, after
// SetRoots has been given all roots. It changes fields and overrides but never adds nodes or
// components, so the node pointers that path lookups use stay valid.
void ContentFileReader::ReadValues(NodeForm& node, const Json& j, const std::string& ptr) {
    if (auto it = j.find("components"); it != j.end()) {
        const std::string at = Child(ptr, "components");
        for (std::size_t i = 0; i < node.components.size(); ++i) {
            ComponentForm& form = node.components[i];
            // Indexing the JSON by i works because ReadComponentTypes stored one form for each
            // array element. The true tells ReadFields to pass over "type", which is not a field
            // of the component.
            std::vector<FieldValue> fields = ReadFields(*form.type, (*it)[i], Child(at, i), true);
            form.fields = std::move(fields);
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        const std::string at = Child(ptr, "children");
        for (std::size_t i = 0; i < node.children.size(); ++i)
            ReadValues(node.children[i], (*it)[i], Child(at, i));
    }
    // Only instances can get here with a "set", as CheckObjectKeys has refused it on other
    // objects.
    if (auto it = j.find("set"); it != j.end()) ReadOverrides(node, *it, Child(ptr, "set"));
}

}  // namespace nw::detail
