#pragma once
// One binding of an action map, as the asset's text form holds it. A composite binding (its path
// names the composite, such as "2DVector") is followed by its parts, which carry the controls.
#include <string>
#include <string_view>

namespace nw {

struct InputBinding {
    std::string name;          // a composite's own name, or a part's role ("up", "down"...)
    std::string path;          // "<Keyboard>/e"; for a composite its kind and parameters
    std::string action;        // the name of the action it drives
    std::string groups;        // binding groups separated by ';'; empty: it belongs to every scheme
    std::string interactions;  // "Hold", "Hold(duration=0.6)", "Tap", "Press(behavior=1)"
    std::string processors;    // "ScaleVector2(x=5,y=5)", several separated by ','
    bool isComposite = false;
    bool isPartOfComposite = false;

    // A mask that matches the bindings of a group (and those without a group).
    static InputBinding MaskByGroup(std::string group);
    // Used as a mask: every field set here agrees with `binding` (names and paths without regard to
    // case; a group in the mask matches a binding that lists it or lists none).
    bool Matches(const InputBinding& binding) const;
    // The binding lists `group`, or lists none.
    bool InGroup(std::string_view group) const;

    friend bool operator==(const InputBinding&, const InputBinding&) = default;
};

}  // namespace nw
