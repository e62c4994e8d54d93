// References to objects and components of the same file by path ("Room/Door", "Room/Door:Door"),
// operations with an optional target object, and the tree as it will be built that both look into.
#include <algorithm>

#include "engine/content/json/ContentFileReader.h"

namespace nw::detail {

using content::ComponentInfo;
using content::ContentError;
using content::OperationRef;
using content::ValueKind;
using content::ValueType;

namespace {

// Throws a null Transform pointer for the accepts tests, which judge a component by the type of
// pointer thrown. A C++ handler for a base class pointer also catches a derived one, so this
// answers "is it a kind of" without an object. Components have their own such function in
// hooks().throwPointer.
void TransformThrower() { throw static_cast<Transform*>(nullptr); }

}  // namespace

// The name the built object will have: its own, else that of its template's root, followed through
// nested templates, else the default. An unnamed instance of a template whose root is "Crate" is
// therefore found as "Crate".
std::string EffectiveName(const NodeForm& n) {
    if (n.name) return *n.name;
    if (n.instanceOf && n.instanceOf->root()) return EffectiveName(*n.instanceOf->root());
    return "GameObject";
}

// Template children come first, so an index here is the child's position in the built object: with
// two children from the template, the instance's first own child has index 2. The pointers refer
// into the nodes and last only while those child lists are unchanged.
void EffectiveChildren(const NodeForm& n, std::vector<const NodeForm*>& out) {
    if (n.instanceOf && n.instanceOf->root()) EffectiveChildren(*n.instanceOf->root(), out);
    for (const NodeForm& c : n.children) out.push_back(&c);
}

// Same order rule as EffectiveChildren. As the transform is left out, entry i is component i + 1
// of the built object.
void EffectiveComponents(const NodeForm& n, std::vector<const ComponentInfo*>& out) {
    if (n.instanceOf && n.instanceOf->root()) EffectiveComponents(*n.instanceOf->root(), out);
    for (const ComponentForm& c : n.components) out.push_back(c.type);
}

// Siblings may share a name; the first in build order wins and the others cannot be reached by
// path. index is written only on success.
const NodeForm* EffectiveChild(const NodeForm& n, std::string_view name, int& index) {
    std::vector<const NodeForm*> children;
    EffectiveChildren(n, children);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (EffectiveName(*children[i]) == name) {
            index = static_cast<int>(i);
            return children[i];
        }
    return nullptr;
}

// Keeps empty parts, so "a//b" gives "a", "" and "b", and an empty text gives one empty part. The
// result thus has at least one element, which lets ResolvePath use parts[0].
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

// Turns a path into indices. In a scene the first part names a root: "Room/Door" gives the root
// index of Room and the child index of Door. A template has one root, which paths leave out: "Lid"
// is a child of it and "." is the root itself. SetRoots must have been called first.
ContentFileReader::Target ContentFileReader::ResolvePath(std::string_view path,
                                                         const std::string& ptr) const {
    if (mode_ == Mode::Asset) Fail(ptr, "references to objects are only possible in scenes and templates");
    Target t;
    t.path = std::string(path);
    std::vector<std::string> parts;
    if (!(mode_ == Mode::Template && path == ".")) {
        parts = Split(path, '/');
        // Refuses "Room/", "/Door" and "A//B", and "." as part of a longer path or anywhere in a
        // scene.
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
    // p is 0 only in a template, where walked is still a phrase and not a path. It is then shown
    // without quotes in the error and replaced, not extended, by the first part.
    for (std::size_t p = first; p < parts.size(); ++p) {
        int index = -1;
        const NodeForm* found = EffectiveChild(*t.node, parts[p], index);
        if (!found)
            Fail(ptr, "dangling reference " + Quote(path) + ": " + (p == 0 ? walked : Quote(walked)) +
                          " has no child " + Quote(parts[p]));
        t.address.children.push_back(index);
        t.node = found;
        walked = p == 0 ? parts[p] : walked + "/" + parts[p];
    }
    return t;
}

// "Room/Door" for an object; "Room/Door:Door" picks a component by type when the field's type could
// match more than one. The field's type decides which component is taken.
Value ContentFileReader::ReadReference(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    // Null and "" both mean an explicitly empty reference, which is valid and skips the path
    // lookup.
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
        // "Room/Door:Door" splits into path "Room/Door" and suffix "Door". With "Box:2" the text
        // stays whole unless a component type is called "2", so names may contain colons.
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
        v.ref.component = -1;
        return v;
    }
    const ComponentInfo* wanted = suffix.empty() ? nullptr : registry_.FindComponent(suffix);
    std::vector<const ComponentInfo*> components;
    EffectiveComponents(*target.node, components);
    // For error messages only: drops the four characters before the target type's name and the one
    // after it. Shorter names are kept whole, which also keeps substr in range.
    const std::string targetName =
        type.name.size() > 5 ? type.name.substr(4, type.name.size() - 5) : type.name;
    // The transform is always the first component.
    if ((suffix.empty() || suffix == "Transform") && type.accepts(&TransformThrower)) {
        // A field whose type accepts a Transform takes it at once when there is no suffix, even if
        // other components would match too; a suffix is needed to choose one of those.
        v.ref.component = 0;
        return v;
    }
    if (suffix == "Transform") Fail(ptr, "the transform of " + Quote(path) + " is not a " + targetName);
    for (std::size_t i = 0; i < components.size(); ++i) {
        void (*thrower)() = components[i]->hooks().throwPointer;
        // Both tests must pass: the component is of the suffix's type or derived from it, and the
        // field can hold it. The first match in build order wins, so a second component of the
        // same type cannot be picked.
        if (wanted && !wanted->hooks().accepts(thrower)) continue;
        if (!type.accepts(thrower)) continue;
        // Component 0 is the transform, which the list omits, so list index 2 becomes component 3.
        v.ref.component = static_cast<int>(i) + 1;
        return v;
    }
    if (wanted) Fail(ptr, Quote(path) + " has no " + suffix + " component that is a " + targetName);
    Fail(ptr, Quote(path) + " has no " + targetName + " component");
}

OperationRef ContentFileReader::ParseOperation(const Json& j, const std::string& ptr) const {
    if (!j.is_string()) Fail(ptr, "expected an operation \"Type.Operation\", got " + KindName(j));
    try {
        return OperationRef::Parse(j.get<std::string>(), registry_);
    } catch (const ContentError& e) {
        // Parse is given only the text and the registry, so its reason is raised again with this
        // file and pointer.
        Fail(ptr, e.reason());
    }
}

// "Type.Operation", or {"target": "Path/To/Object", "call": "Type.Operation"}.
Value ContentFileReader::ReadOperation(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.none = true;
        return v;
    }
    // The short form has no target, so hasTarget stays false. Numbers and arrays come this way too
    // and are refused by ParseOperation.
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
    // A null target counts as none, but an empty string does not: ResolvePath refuses it as a bad
    // path.
    if (auto target = j.find("target"); target != j.end() && !target->is_null()) {
        const std::string at = Child(ptr, "target");
        const std::string path = ReadString(*target, at);
        const Target t = ResolvePath(path, at);
        // Looked up in the same registry that ParseOperation used; the code below relies on
        // finding the type there.
        const ComponentInfo* wanted = registry_.FindComponent(v.operation.componentType());
        std::vector<const ComponentInfo*> components;
        EffectiveComponents(*t.node, components);
        const bool has = std::any_of(components.begin(), components.end(), [&](const ComponentInfo* c) {
            return wanted->hooks().accepts(c->hooks().throwPointer);
        });
        if (!has) Fail(at, Quote(path) + " has no " + wanted->name() + " component");
        // The address stops at the object, with component left at -1. The check above has only
        // made sure that a component of the operation's type, or one derived from it, is there.
        v.ref = t.address;
        v.hasTarget = true;
    }
    return v;
}

}  // namespace nw::detail
