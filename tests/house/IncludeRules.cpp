/*
 * Judges the include directives of a SourceTree against the tables below and returns breaches as
 * Violations that carry the including file, the line and the name as spelled. The layer, backend
 * and contract checks look at one include at a time, while the cycle check walks the graph of
 * resolved includes. TargetPath tells the layer and contract checks whether an include is ours,
 * and IndexOf turns a table's order into numbers, a smaller one meaning higher up. Unexpected then
 * takes the temporary allowances out of such a list and adds the stale ones, and Report turns a
 * list into text.
 */
#include "tests/house/IncludeRules.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace nw::house {

// ---------------------------------------------------------------------------------------------
// The rules' tables.

// Layers from the top: a file includes its own layer and those below it.
constexpr std::array<std::string_view, 4> kLayers{"app", "tools", "game", "engine"};

// Engine modules from the top; the files directly in engine/ (the engine's type registration) sit
// above them all.
constexpr std::array<std::string_view, 13> kEngineModules{
    "platform", "level",      "ui",      "render", "timeline", "animation", "audio",
    "input",    "navigation", "physics", "tween",  "content",  "core"};

// Holds views only, so rows must be made of literals or other text that outlives the table.
struct Backend {
    std::string_view library;
    std::vector<std::string_view> headers;  // beginnings of the included name
    std::vector<std::string_view> homes;    // the folders that may include them; * is any one folder
};

// The first row with a matching prefix settles an include, so order matters once prefixes overlap.
// Prefixes count from the start of the name: "imstb_truetype.h" falls to Dear ImGui, not to stb.
const std::vector<Backend> kBackends{
    {"SDL", {"SDL"}, {"engine/*/sdl/"}},
    {"OpenGL", {"epoxy/", "GL/", "GLES"}, {"engine/*/gl/"}},
    {"Bullet", {"bt", "BulletCollision/", "BulletDynamics/", "LinearMath/"}, {"engine/physics/bullet/"}},
    {"Recast/Detour", {"Recast", "Detour"}, {"engine/navigation/recast/"}},
    {"SQLite", {"sqlite3"}, {"engine/*/sqlite/"}},
    // ui/gl draws our own draw lists, not ImGui's, so ImGui stays in its folder alone.
    {"Dear ImGui", {"imgui", "imstb_"}, {"engine/*/imgui/"}},
    {"stb", {"stb_", "stb/"}, {"engine/*/stb/"}},
    {"nlohmann-json", {"nlohmann/"}, {"engine/content/json/"}},
    {"ALSA", {"alsa/"}, {"engine/audio/sdl/"}},
};

// What a header in a contracts/ folder may include besides the standard library.
constexpr std::array<std::string_view, 2> kContractIncludes{"engine/core/", "game/shared/"};

// An entry matches on family, file and included name but not on the line, so it survives edits
// that move the include.
const std::vector<TemporaryAllowance> kTemporaryAllowances{};

// ---------------------------------------------------------------------------------------------

namespace {

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const auto slash = path.find('/');
        out.push_back(path.substr(0, slash));
        // Must come before the removal below: npos + 1 wraps to 0, which would remove nothing and
        // loop forever.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return out;
}

// Gives -1 for an unknown name, which compares as higher than every known one, so a caller has to
// rule it out before comparing positions.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& order, std::string_view name) {
    const auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

template <std::size_t N>
std::string Listed(const std::array<std::string_view, N>& order, std::string_view separator) {
    std::string out;
    for (std::string_view name : order)
        out += (out.empty() ? "" : std::string(separator)) + std::string(name);
    return out;
}

// The file of the tree an include names, or, for a name of ours that is missing, the name itself;
// empty for a library's header.
std::string TargetPath(const Include& include) {
    if (!include.resolved.empty()) return include.resolved;
    const auto first = Segments(include.spelled).front();
    // A missing "game/x.h" is still ours by its first folder and gets judged, while "vector" comes
    // back empty.
    return IndexOf(kLayers, first) >= 0 ? include.spelled : std::string();
}

Violation Broken(RuleFamily family, const Include& include, std::string why) {
    return {family, include.file, include.line, include.spelled, std::move(why)};
}

// The engine module a path lies in: "" for the top of engine/.
std::string_view ModuleOf(std::string_view path) {
    const auto parts = Segments(path);
    // Two parts are just a folder and a file, as in "engine/Types.h". Deeper folders count for
    // their module: "engine/ui/gl/x.cpp" is in "ui".
    return parts.size() > 2 ? parts[1] : std::string_view();
}

// Returns the reason the include is refused, or nullopt when it is allowed.
std::optional<std::string> EngineModuleProblem(std::string_view from, std::string_view to) {
    const std::string_view fromModule = ModuleOf(from), toModule = ModuleOf(to);
    if (fromModule.empty()) return std::nullopt;
    if (toModule.empty()) return "the top of engine/ sits above every module";
    // Both names are checked before positions are compared, since the -1 of an unknown module
    // would pass for the highest place.
    for (std::string_view module : {fromModule, toModule})
        if (IndexOf(kEngineModules, module) < 0)
            return "engine/" + std::string(module) + "/ has no place in the module order (" +
                   Listed(kEngineModules, ", ") + ")";
    // core (12) including ui (2) is refused and ui including core is allowed. Equal positions,
    // meaning the same module, pass.
    if (IndexOf(kEngineModules, toModule) < IndexOf(kEngineModules, fromModule))
        return std::string(fromModule) + " sits below " + std::string(toModule) + " in the module order (" +
               Listed(kEngineModules, ", ") + ")";
    return std::nullopt;
}

bool InHome(std::string_view file, std::string_view home) {
    const auto fileParts = Segments(file), homeParts = Segments(home);
    // A file needs at least one segment beyond the home's, its own name, which also keeps the
    // indexing below in range.
    if (fileParts.size() <= homeParts.size()) return false;
    for (std::size_t i = 0; i < homeParts.size(); ++i)
        if (homeParts[i] != "*" && homeParts[i] != fileParts[i]) return false;
    return true;
}

bool IsHeader(std::string_view file) { return file.ends_with(".h") || file.ends_with(".hpp"); }

}  // namespace

std::vector<Violation> LayerViolations(const SourceTree& tree) {
    std::vector<Violation> found;
    for (const Include& include : tree.includes) {
        const std::string target = TargetPath(include);
        if (target.empty()) continue;
        const std::string_view fromLayer = Segments(include.file).front(), toLayer = Segments(target).front();
        const int from = IndexOf(kLayers, fromLayer), to = IndexOf(kLayers, toLayer);
        // Only a resolved file gets here, for instance one under tests/, because TargetPath
        // returns an unresolved name only when its first folder is a layer.
        if (to < 0) {
            // The separator puts a slash after each name but the last, and the final "/" supplies
            // that one.
            found.push_back(Broken(RuleFamily::Layers, include,
                                   "the product includes nothing outside " + Listed(kLayers, "/, ") + "/"));
        } else if (to < from) {
            found.push_back(Broken(RuleFamily::Layers, include,
                                   std::string(fromLayer) + "/ sits below " + std::string(toLayer) + "/ (" +
                                       Listed(kLayers, " → ") + ")"));
        } else if (fromLayer == "engine" && toLayer == "engine") {
            // Of the four layers only engine has an order inside it; includes within another layer
            // pass.
            if (auto problem = EngineModuleProblem(include.file, target))
                found.push_back(Broken(RuleFamily::Layers, include, *problem));
        }
    }
    return found;
}

std::vector<Violation> BackendViolations(const SourceTree& tree) {
    std::vector<Violation> found;
    for (const Include& include : tree.includes) {
        // A resolved include is a file of the tree, so it is no library header even if its name
        // begins like one.
        if (!include.resolved.empty()) continue;
        for (const Backend& backend : kBackends) {
            const bool matches =
                std::any_of(backend.headers.begin(), backend.headers.end(),
                            [&](std::string_view h) { return include.spelled.starts_with(h); });
            if (!matches) continue;
            const bool home = std::any_of(backend.homes.begin(), backend.homes.end(),
                                          [&](std::string_view h) { return InHome(include.file, h); });
            if (!home) {
                std::string homes;
                for (std::string_view h : backend.homes)
                    homes += (homes.empty() ? "" : " or ") + std::string(h);
                found.push_back(Broken(RuleFamily::Backends, include,
                                       std::string(backend.library) + " headers belong in " + homes));
            }
            break;
        }
    }
    return found;
}

std::vector<Violation> ContractViolations(const SourceTree& tree) {
    std::vector<Violation> found;
    for (const Include& include : tree.includes) {
        const auto parts = Segments(include.file);
        // The last segment is left out of the search because it is the file's name; finding
        // nothing therefore yields end() - 1, not end().
        if (!IsHeader(include.file) ||
            std::find(parts.begin(), parts.end() - 1, "contracts") == parts.end() - 1)
            continue;
        const std::string target = TargetPath(include);
        // A library header passes as standard by its form alone: angle brackets with no dot or
        // slash. <vector> passes, <unistd.h> and <sys/types.h> do not.
        const bool allowed = target.empty()
                                 ? include.angled && include.spelled.find_first_of("./") == std::string::npos
                                 : std::any_of(kContractIncludes.begin(), kContractIncludes.end(),
                                               [&](std::string_view p) { return target.starts_with(p); });
        if (!allowed)
            found.push_back(Broken(
                RuleFamily::Contracts, include,
                "a contract includes only " + Listed(kContractIncludes, ", ") + " and the standard library"));
    }
    return found;
}

// Walks depth first; an include of a file still on the current path closes a cycle.
std::vector<Violation> CycleViolations(const SourceTree& tree) {
    std::map<std::string_view, std::vector<const Include*>> edges;
    for (const Include& include : tree.includes)
        if (!include.resolved.empty()) edges[include.file].push_back(&include);

    std::vector<Violation> found;
    // Keyed by the set of members, so a second cycle through exactly the same files is not
    // reported again.
    std::set<std::set<std::string_view>> reported;
    std::map<std::string_view, int> state;  // 1 on the path being walked, 2 done
    std::vector<const Include*> path;
    std::function<void(std::string_view)> walk = [&](std::string_view file) {
        state[file] = 1;
        // Deeper calls may insert into `edges` while this loop runs, which is fine because a
        // std::map keeps references to its values valid on insertion.
        for (const Include* include : edges[file]) {
            const std::string_view next = include->resolved;
            if (state[next] == 0) {
                path.push_back(include);
                walk(next);
                path.pop_back();
            } else if (state[next] == 1) {
                // Drops the steps that led to the cycle. With a → b → c → b the path holds a→b and
                // b→c; the search for b starts at b→c, and the closing c→b is added. A file
                // including itself finds nothing on the path and leaves just the closing include.
                auto start =
                    std::find_if(path.begin(), path.end(), [&](const Include* i) { return i->file == next; });
                std::vector<const Include*> cycle(start, path.end());
                cycle.push_back(include);
                std::set<std::string_view> members;
                for (const Include* i : cycle) members.insert(i->file);
                if (!reported.insert(members).second) continue;
                // Starts the cycle at its smallest file name, so the file blamed does not depend
                // on where the walk entered.
                std::rotate(
                    cycle.begin(),
                    std::min_element(cycle.begin(), cycle.end(),
                                     [](const Include* a, const Include* b) { return a->file < b->file; }),
                    cycle.end());
                std::string why = "leads back to itself: ";
                for (const Include* i : cycle) why += i->file + ":" + std::to_string(i->line) + " → ";
                why += cycle.front()->file;
                found.push_back(Broken(RuleFamily::Cycles, *cycle.front(), why));
            }
        }
        // Marked only after all its includes are walked; later arrivals skip the file, which keeps
        // the walk from repeating whole subtrees.
        state[file] = 2;
    };
    for (const std::string& file : tree.files)
        if (state[file] == 0) walk(file);
    return found;
}

// `found` should hold the results of the one family named, since an allowance of that family with
// no match in it is reported as stale.
std::vector<Violation> Unexpected(const std::vector<Violation>& found, RuleFamily family) {
    std::vector<Violation> unexpected;
    std::set<const TemporaryAllowance*> used;
    for (const Violation& v : found) {
        const auto allowance = std::find_if(
            kTemporaryAllowances.begin(), kTemporaryAllowances.end(), [&](const TemporaryAllowance& a) {
                return a.family == v.family && a.file == v.file && a.included == v.included;
            });
        if (allowance == kTemporaryAllowances.end()) {
            unexpected.push_back(v);
        } else {
            // The address identifies the entry, and one entry may cover several identical includes
            // of a file.
            used.insert(&*allowance);
        }
    }
    for (const TemporaryAllowance& a : kTemporaryAllowances)
        if (a.family == family && !used.count(&a))
            unexpected.push_back({family, std::string(a.file), 0, std::string(a.included),
                                  "no longer happens: remove its entry from kTemporaryAllowances"});
    return unexpected;
}

// Gives one line per violation, in list order, and an empty string when there are none.
std::string Report(const std::vector<Violation>& violations) {
    std::ostringstream out;
    for (const Violation& v : violations)
        out << v.file << ":" << v.line << ": includes " << v.included << ": " << v.why << "\n";
    return out.str();
}

}  // namespace nw::house
