/*
 * Compares bindings with a mask, field by field, and decides whether a binding belongs to a group.
 * Group lists are cut at semicolons in place, without copying, and spaces around an entry are
 * ignored. An empty mask field sets no condition, so a default-constructed mask matches every
 * binding.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/detail/InputNames.h"

#include <algorithm>
#include <cctype>

namespace nw {

namespace {

using detail::SameName;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

InputBinding InputBinding::MaskByGroup(std::string group) {
    InputBinding mask;
    mask.groups = std::move(group);
    return mask;
}

bool InputBinding::InGroup(std::string_view group) const {
    if (Trim(groups).empty()) return true;
    std::string_view rest = groups;
    while (true) {
        const auto semicolon = rest.find(';');
        // The last entry has no semicolon: find returns npos and substr takes all that is left.
        // For "Keyboard; Gamepad" and the group "Gamepad" the first pass fails and the second
        // matches after trimming.
        if (SameName(Trim(rest.substr(0, semicolon)), Trim(group))) return true;
        if (semicolon == std::string_view::npos) return false;
        rest = rest.substr(semicolon + 1);
    }
}

bool InputBinding::Matches(const InputBinding& binding) const {
    if (!name.empty() && !SameName(name, binding.name)) return false;
    if (!path.empty() && !SameName(path, binding.path)) return false;
    if (!action.empty() && !SameName(action, binding.action)) return false;
    if (!interactions.empty() && !SameName(interactions, binding.interactions)) return false;
    if (!processors.empty() && !SameName(processors, binding.processors)) return false;
    if (!groups.empty()) {
        // Any group of the mask will do.
        std::string_view rest = groups;
        bool any = false;
        while (!any) {
            const auto semicolon = rest.find(';');
            const std::string_view g = Trim(rest.substr(0, semicolon));
            // Blank entries are skipped, so a mask whose groups are just ";" matches no binding,
            // not even one without groups.
            if (!g.empty() && binding.InGroup(g)) any = true;
            if (semicolon == std::string_view::npos) break;
            rest = rest.substr(semicolon + 1);
        }
        if (!any) return false;
    }
    return true;
}

}  // namespace nw
