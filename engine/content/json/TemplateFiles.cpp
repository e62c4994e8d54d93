// Template files: each read once and shared by its instances, with cycles and over-deep nesting
// refused; and the fields an instance sets on the objects its template made ("set").
#include <algorithm>

#include "engine/content/json/ContentFileReader.h"
#include "engine/core/Limits.h"

namespace nw::detail {

using content::ComponentInfo;
using content::ContentError;
using content::FieldInfo;

namespace fs = std::filesystem;

namespace {

// Takes the template's path off the loading stack however the load ends, by return or by
// exception, so the stack holds exactly the templates being read now, outermost first.
struct LoadingGuard {
    std::vector<std::string>& stack;
    ~LoadingGuard() { stack.pop_back(); }
};

}  // namespace

// Returns the one shared template for a path, reading its file on first use. With a site, faults
// in the path, nesting and cycles are reported at the place that named the template; without one,
// at the template file itself.
std::shared_ptr<const ContentTemplate> LibraryState::LoadTemplate(std::string_view path, const Site* site,
                                                                  bool instance) {
    const auto fail = [&](const std::string& reason) {
        return site ? ContentError(site->file, site->pointer, reason)
                    : ContentError(DisplayName(root_ / fs::path(path)), "", reason);
    };
    const std::string key = NormalizeContentPath(path);
    if (key.empty()) throw fail("bad template path " + Quote(path) + " (a path inside the content folder)");
    // An entry here may be finished, failed or still being read; loading_ tells the last case
    // apart.
    if (auto it = templates_.find(key); it != templates_.end()) {
        const auto loading = std::find(loading_.begin(), loading_.end(), key);
        if (loading != loading_.end()) {
            if (!instance) return it->second;  // complete before anyone can build it
            std::string chain;
            // If a.json holds an instance of b.json and that one of a.json, the stack is a.json,
            // b.json and the message reads "a.json -> b.json -> a.json".
            for (auto i = loading; i != loading_.end(); ++i) chain += *i + " -> ";
            throw fail("template cycle: " + chain + key);
        }
        if (it->second->error()) throw *it->second->error();
        return it->second;
    }
    const fs::path file = root_ / key;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw fail("template file not found: " + key);
    // Tested before the template is entered in templates_, so one refused for its depth here is
    // not remembered as failed and can still load from a shallower place.
    if (loading_.size() >= limits::kMaxTemplateDepth)
        throw fail("templates are instances of templates more than " +
                   std::to_string(limits::kMaxTemplateDepth) + " deep");

    auto shell = std::make_shared<ContentTemplate>(key, DisplayName(file));
    // Entered before its file is read: a template that leads back to itself then finds this shell
    // above instead of reading the file again without end.
    templates_[key] = shell;
    loading_.push_back(key);
    LoadingGuard guard{loading_};
    try {
        ReadTemplateFile(file, *shell);
    } catch (const ContentError& e) {
        shell->SetError(e);  // later uses report the same error
        throw;
    } catch (const std::exception& e) {
        // Whatever it was, it is this template's fault, not its user's.
        shell->SetError(ContentError(shell->displayName(), "",
                                     std::string("the template could not be read: ") + e.what()));
        throw *shell->error();
    } catch (...) {
        shell->SetError(ContentError(shell->displayName(), "", "the template could not be read"));
        throw *shell->error();
    }
    return shell;
}

// The shell gets its root only when the whole file has been read without fault; any earlier throw
// leaves it to LoadTemplate to record the error.
void LibraryState::ReadTemplateFile(const fs::path& file, ContentTemplate& shell) {
    const std::string& displayName = shell.displayName();
    const Json j = ParseJson(ReadText(file, displayName), displayName);
    RequireObject(j, displayName, "", "a template object {\"object\": ...}");
    for (const auto& [key, value] : j.items())
        if (key != "object")
            Fail(displayName, Child("", key), "unknown key " + Quote(key) + " of a template file");
    auto object = j.find("object");
    if (object == j.end()) Fail(displayName, "", "a template file needs an \"object\"");
    ContentFileReader reader(*this, displayName, ContentFileReader::Mode::Template);
    NodeForm root = reader.ReadObject(*object, "/object", 0);
    // The reader now holds the address of this local, so root must stay in place until ReadValues
    // is done; that is why it moves into the shell last.
    reader.SetRoots({&root});
    reader.ReadValues(root, *object, "/object");
    const std::size_t objects = reader.objectCount();
    shell.SetRoot(std::move(root), objects);
}

std::shared_ptr<const ContentTemplate> LibraryState::CheckTemplateFile(const fs::path& file) {
    // A file outside the content folder yields a path that starts with ".." and LoadTemplate
    // refuses it as a bad path.
    const fs::path rel = fs::absolute(file).lexically_normal().lexically_relative(root_);
    return LoadTemplate(rel.generic_string(), nullptr, false);
}

// "set": {"Crate.weight": 5, "Lid/Hinge.angle": 30} writes fields of objects inside the instance.
void ContentFileReader::ReadOverrides(NodeForm& node, const Json& set, const std::string& ptr) {
    RequireObject(set, file_, ptr, "an object of \"Type.field\" keys");
    for (const auto& [key, value] : set.items())
        node.overrides.push_back(ReadOverride(node, key, value, Child(ptr, key)));
}

// Splits the key at its last slash and then at the first dot after it: "Lid/Hinge.angle" gives the
// path "Lid", the type "Hinge" and the field "angle". Then it walks to the child, finds the
// component there and reads the value by the field's type.
Override ContentFileReader::ReadOverride(const NodeForm& node, const std::string& key, const Json& value,
                                         const std::string& ptr) {
    const auto slash = key.rfind('/');
    const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
    const std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
    const auto dot = last.find('.');
    // Both sides of the dot must have text, so "weight", ".weight" and "Crate." are all refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == last.size())
        Fail(ptr, "expected a key \"Type.field\" or \"Child/Path/Type.field\", got " + Quote(key));
    const std::string typeName = last.substr(0, dot);
    const std::string fieldName = last.substr(dot + 1);

    Override o;
    const NodeForm* target = &node;
    std::string walked = EffectiveName(node);
    // Without a path the target is the instance's own root object, and there are no steps to walk.
    for (const std::string& part : path.empty() ? std::vector<std::string>{} : Split(path, '/')) {
        int index = -1;
        const NodeForm* found = EffectiveChild(*target, part, index);
        if (!found) Fail(ptr, Quote(walked) + " has no child " + Quote(part));
        // The steps are kept as child indices, not names; walked collects the names only for the
        // messages.
        o.children.push_back(index);
        walked += "/" + part;
        target = found;
    }
    const ComponentInfo* wanted = registry_.FindComponent(typeName);
    if (!wanted) Fail(ptr, "unknown component type " + Quote(typeName));
    std::vector<const ComponentInfo*> components;
    EffectiveComponents(*target, components);
    // The first component that the named type accepts wins. From here on o.type is that
    // component's own type, not the one named in the key, so the field is looked up among the
    // fields of the actual type.
    for (std::size_t i = 0; i < components.size() && !o.type; ++i)
        if (wanted->hooks().accepts(components[i]->hooks().throwPointer)) {
            o.type = components[i];
            // Stored one higher than the position in the list: the first component gives 1.
            o.component = static_cast<int>(i) + 1;
        }
    if (!o.type) Fail(ptr, Quote(walked) + " has no " + typeName + " component");
    const FieldInfo* field = o.type->FindField(fieldName);
    if (!field)
        Fail(ptr, "unknown field " + Quote(fieldName) + " of " + o.type->name() +
                      Suggest(fieldName, FieldNames(*o.type)));
    o.value = {field, ReadValue(*field->type, value, ptr)};
    return o;
}

}  // namespace nw::detail
