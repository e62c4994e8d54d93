/*
 * Turns the short call texts of bindings, such as "StickDeadzone(min=0.2)", into values the input
 * code can run. ParseCalls splits a text into names with numeric parameters; the processor,
 * interaction and composite parsers then match those names without regard to case and fill in
 * defaults through Parameters. Faults in the text end in Bad, which throws std::invalid_argument,
 * so a caller gets a complete result or none. Processor::Apply is the part that works on input
 * values, using what ParseProcessors stored in kind and a.
 */
#include "engine/input/detail/InputModifiers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace nw::detail {

namespace {

// The result is a view into the caller's text, so it lives no longer than that text. The casts
// matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void Bad(const std::string& reason) { throw std::invalid_argument(reason); }

// Reads one value; `whole` serves only to show the surrounding entry in the error message.
float ParameterValue(std::string_view text, std::string_view whole) {
    if (SameName(text, "true")) return 1;
    if (SameName(text, "false")) return 0;
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer check rejects trailing text: "0.6s" parses as 0.6 but stops before the "s".
    // std::from_chars also accepts "inf" and "nan", which the finite check turns away, so later
    // range checks see ordinary numbers.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        Bad("bad parameter value \"" + std::string(text) + "\" in \"" + std::string(whole) + "\"");
    return value;
}

// The parameters of a call, each named in `allowed` (in that order), with their defaults.
std::vector<float> Parameters(const Call& call,
                              std::initializer_list<std::pair<std::string_view, float>> allowed) {
    std::vector<float> values;
    for (const auto& [name, value] : allowed) values.push_back(value);
    // Given values overwrite the defaults by position in `allowed`, not by their order in the
    // text, so callers can index the result with fixed numbers. A parameter given twice keeps its
    // last value.
    for (const auto& [name, value] : call.parameters) {
        std::size_t i = 0;
        for (const auto& a : allowed) {
            if (SameName(a.first, name)) break;
            ++i;
        }
        // With an empty `allowed` list this rejects every parameter.
        if (i == allowed.size()) Bad("unknown parameter \"" + name + "\" of " + call.name);
        values[i] = value;
    }
    return values;
}

}  // namespace

// Works in two levels: the outer loop cuts the text into entries, the inner one cuts an entry's
// parentheses into name=value items. Blank text gives an empty list.
std::vector<Call> ParseCalls(std::string_view text) {
    std::vector<Call> calls;
    std::size_t i = 0;
    while (i < text.size()) {
        // One entry: up to a separator outside parentheses.
        std::size_t end = i;
        int depth = 0;
        // Separators count only at depth 0, so "ScaleVector2(x=5,y=5),Invert" splits into two
        // entries, not three.
        while (end < text.size() && (depth > 0 || (text[end] != ',' && text[end] != ';'))) {
            if (text[end] == '(') ++depth;
            if (text[end] == ')' && --depth < 0)
                Bad("unbalanced parentheses in \"" + std::string(text) + "\"");
            ++end;
        }
        if (depth != 0) Bad("unbalanced parentheses in \"" + std::string(text) + "\"");
        const std::string_view entry = Trim(text.substr(i, end - i));
        // Steps over the separator; after the last entry this lies one past the end, which ends
        // the loop.
        i = end + 1;
        // Blank entries are skipped, so a trailing or doubled separator does no harm.
        if (entry.empty()) continue;
        Call call;
        const auto open = entry.find('(');
        call.name = std::string(Trim(entry.substr(0, open)));
        if (call.name.empty()) Bad("a name is missing in \"" + std::string(text) + "\"");
        if (open != std::string_view::npos) {
            if (entry.back() != ')') Bad("\"" + std::string(entry) + "\" does not end with ')'");
            // Drops the name and both parentheses. For "Hold(duration=0.6)", open is 4 and the
            // size 18, which leaves the 12 characters "duration=0.6".
            std::string_view list = entry.substr(open + 1, entry.size() - open - 2);
            while (!Trim(list).empty()) {
                const auto comma = list.find(',');
                const std::string_view item = Trim(list.substr(0, comma));
                // Advances before the item is checked; without a comma the list becomes empty and
                // the loop ends. A trailing comma is accepted, but a blank item between two commas
                // fails for want of '='.
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
                const auto eq = item.find('=');
                if (eq == std::string_view::npos)
                    Bad("parameter \"" + std::string(item) + "\" needs a value");
                call.parameters.emplace_back(std::string(Trim(item.substr(0, eq))),
                                             ParameterValue(Trim(item.substr(eq + 1)), entry));
            }
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

// Leaves the processor unchanged, so one instance can serve many values.
Vector2 Processor::Apply(Vector2 v) const {
    switch (kind) {
        case Kind::Scale:
            return v * a.x;
        case Kind::ScaleVector2:
            return v * a;
        case Kind::Invert:
            return -v;
        case Kind::InvertVector2:
            // The parameters act as flags: any nonzero value flips its axis.
            return {a.x != 0 ? -v.x : v.x, a.y != 0 ? -v.y : v.y};
        case Kind::NormalizeVector2: {
            const float length = glm::length(v);
            // A vector this short has no usable direction, and dividing by its length could give
            // infinities or NaN.
            return length > 1e-6f ? v / length : Vector2(0);
        }
        case Kind::StickDeadzone: {
            const float length = glm::length(v);
            // The second test guards the division below when the minimum is zero or negative.
            if (length <= a.x || length <= 1e-6f) return Vector2(0);
            // Rescales so output starts at 0 on the edge of the dead zone instead of jumping. With
            // 0.125 and 0.925, a length of 0.525 gives 0.4 / 0.8 = 0.5, and a length of 1 is
            // capped at 1. The floor on the divisor covers a maximum at or below the minimum.
            const float scaled = std::min(1.0f, (length - a.x) / std::max(1e-6f, a.y - a.x));
            return v / length * scaled;
        }
    }
    return v;
}

// Processors keep the order of the text, which matters to whoever applies them in turn: a scale
// before a dead zone differs from one after it.
std::vector<Processor> ParseProcessors(std::string_view text) {
    std::vector<Processor> out;
    for (const Call& call : ParseCalls(text)) {
        Processor p;
        if (SameName(call.name, "Scale")) {
            p.kind = Processor::Kind::Scale;
            p.a.x = Parameters(call, {{"factor", 1.0f}})[0];
        } else if (SameName(call.name, "ScaleVector2")) {
            p.kind = Processor::Kind::ScaleVector2;
            const auto v = Parameters(call, {{"x", 1.0f}, {"y", 1.0f}});
            p.a = {v[0], v[1]};
        } else if (SameName(call.name, "Invert")) {
            p.kind = Processor::Kind::Invert;
            // The result is dropped; the call is there to reject parameters, since Invert takes
            // none.
            Parameters(call, {});
        } else if (SameName(call.name, "InvertVector2")) {
            p.kind = Processor::Kind::InvertVector2;
            const auto v = Parameters(call, {{"invertX", 1.0f}, {"invertY", 1.0f}});
            p.a = {v[0], v[1]};
        } else if (SameName(call.name, "NormalizeVector2")) {
            p.kind = Processor::Kind::NormalizeVector2;
            Parameters(call, {});
        } else if (SameName(call.name, "StickDeadzone")) {
            p.kind = Processor::Kind::StickDeadzone;
            const auto v = Parameters(call, {{"min", 0.125f}, {"max", 0.925f}});
            p.a = {v[0], v[1]};
        } else {
            Bad("unknown processor \"" + call.name + "\"");
        }
        out.push_back(p);
    }
    return out;
}

Interaction ParseInteraction(std::string_view text) {
    const auto calls = ParseCalls(text);
    Interaction out;
    // Blank text is no error: it yields the default interaction with an empty name.
    if (calls.empty()) return out;
    if (calls.size() > 1) Bad("one interaction per binding, got \"" + std::string(text) + "\"");
    const Call& call = calls.front();
    out.name = call.name;
    if (SameName(call.name, "Hold")) {
        out.kind = Interaction::Kind::Hold;
        const auto v = Parameters(call, {{"duration", kDefaultHoldTime}, {"pressPoint", kDefaultPressPoint}});
        out.duration = v[0];
        out.pressPoint = v[1];
    } else if (SameName(call.name, "Tap")) {
        out.kind = Interaction::Kind::Tap;
        const auto v = Parameters(call, {{"duration", kDefaultTapTime}, {"pressPoint", kDefaultPressPoint}});
        out.duration = v[0];
        out.pressPoint = v[1];
    } else if (SameName(call.name, "Press")) {
        out.kind = Interaction::Kind::Press;
        const auto v = Parameters(call, {{"pressPoint", kDefaultPressPoint}, {"behavior", 0.0f}});
        out.pressPoint = v[0];
        out.behavior = static_cast<int>(v[1]);
        if (out.behavior < 0 || out.behavior > 2) Bad("Press behavior is 0, 1 or 2");
    } else {
        Bad("unknown interaction \"" + call.name + "\"");
    }
    // The range checks come after the branches so that they cover each kind once, defaults
    // included. A press point of 0 is refused because a control at rest would already reach it.
    if (out.duration < 0) Bad("an interaction's duration cannot be negative");
    if (!(out.pressPoint > 0 && out.pressPoint <= 1)) Bad("a press point lies above 0 and at most 1");
    return out;
}

Composite ParseComposite(std::string_view text) {
    const auto calls = ParseCalls(text);
    // Unlike an interaction, a composite cannot be left blank.
    if (calls.size() != 1) Bad("a composite names one kind, got \"" + std::string(text) + "\"");
    const Call& call = calls.front();
    if (!SameName(call.name, "2DVector") && !SameName(call.name, "Dpad"))
        Bad("unknown composite \"" + call.name + "\"");
    Composite out;
    const auto v = Parameters(call, {{"mode", 0.0f}});
    // Any mode other than 0 turns normalizing off.
    out.normalize = v[0] == 0;
    return out;
}

int CompositePartIndex(std::string_view role) {
    // The order is the slot numbering that callers rely on, so it must not be rearranged.
    static constexpr std::string_view kRoles[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i)
        if (SameName(kRoles[i], role)) return i;
    return -1;
}

}  // namespace nw::detail
