// Field values by their kind: numbers, booleans, strings, enum members, vectors, rotations, colours,
// lists, optionals, records and templates; the fields of a record or component.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/json/ContentFileReader.h"
#include "engine/core/Limits.h"

namespace nw::detail {

using content::ComponentInfo;
using content::FieldInfo;
using content::RecordInfo;
using content::TypeInfo;
using content::ValueKind;
using content::ValueType;

// Walks the keys of the JSON object, not the fields of the type, so the result keeps the file's
// order and a field left out of the file has no entry. Each entry points at the type's own
// FieldInfo, and the first unknown key ends the read with an error at that key.
std::vector<FieldValue> ContentFileReader::ReadFields(const TypeInfo& type, const Json& object,
                                                      const std::string& ptr, bool skipTypeKey) {
    std::vector<FieldValue> fields;
    for (const auto& [key, value] : object.items()) {
        // "enabled" is passed over for components alone; in a record it is looked up like any
        // other key, so a record may have a field of that name.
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

// The kind decides which member of the Value is filled; the others keep their defaults. The Value
// keeps a pointer to the type it was read with, so the ValueType has to outlive it.
Value ContentFileReader::ReadValue(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    switch (type.kind) {
        case ValueKind::Int:
            v.integer = ReadInteger(j, ptr, type.minimum, type.maximum);
            break;
        case ValueKind::Float:
            v.number = ReadFloat(j, ptr);
            break;
        case ValueKind::Double:
            v.number = ReadNumber(j, ptr);
            break;
        case ValueKind::Bool:
            v.boolean = ReadBool(j, ptr);
            break;
        case ValueKind::String:
            v.text = ReadString(j, ptr);
            // An empty choices list means that any text is allowed. The choice is tested before
            // the asset path, so a text that breaks both rules is reported as a wrong choice.
            if (!type.choices.empty()) CheckChoice(type, v.text, ptr);
            if (type.asset) NoteAssetPath(*type.asset, v.text, ptr);
            break;
        case ValueKind::Enum:
            v.integer = ReadEnum(type, j, ptr);
            break;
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
            // The kinds from here on return a Value that their own method builds, type pointer
            // included, so they bypass the one made above. Lists, optionals and records come back
            // to ReadValue for what they contain.
            return ReadList(type, j, ptr);
        case ValueKind::Optional:
            return ReadOptional(type, j, ptr);
        case ValueKind::Record:
            return ReadRecord(type, j, ptr);
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            return ReadReference(type, j, ptr);
        case ValueKind::Template:
            return ReadTemplateRef(type, j, ptr);
        case ValueKind::Operation:
            return ReadOperation(type, j, ptr);
    }
    return v;
}

std::string ContentFileReader::ReadString(const Json& j, const std::string& ptr) {
    if (!j.is_string()) Fail(ptr, "expected a string, got " + KindName(j));
    return j.get<std::string>();
}

void ContentFileReader::CheckChoice(const ValueType& type, const std::string& text,
                                    const std::string& ptr) const {
    if (std::find(type.choices.begin(), type.choices.end(), text) != type.choices.end()) return;
    std::string expected;
    // Joins the choices as a sentence would: with a, b and c the separators are "", ", " and " or
    // ", which gives "a", "b" or "c"; with two choices it is just "a" or "b".
    for (std::size_t i = 0; i < type.choices.size(); ++i)
        expected += (i == 0 ? "" : i + 1 == type.choices.size() ? " or " : ", ") + Quote(type.choices[i]);
    std::vector<std::string_view> known(type.choices.begin(), type.choices.end());
    Fail(ptr, "expected " + expected + ", got " + Quote(text) + Suggest(text, known));
}

// The path is checked for its form now; the content checker opens it once every file is read.
void ContentFileReader::NoteAssetPath(const content::AssetKind& kind, const std::string& path,
                                      const std::string& ptr) {
    // This has to come before the form check, because NormalizeContentPath also answers an empty
    // path with an empty string, and "no asset" would then be reported as a bad path.
    if (path.empty()) return;  // none
    if (NormalizeContentPath(path).empty())
        Fail(ptr, "bad " + kind.noun() + " path " + Quote(path) + " (a path inside the content folder)");
    // The path is noted as it was written, not in its normalized form, together with the place it
    // came from, so a later error can point at this value.
    state_.NoteAssetReference({file_, ptr, path, &kind});
}

bool ContentFileReader::ReadBool(const Json& j, const std::string& ptr) {
    if (!j.is_boolean()) Fail(ptr, "expected a boolean, got " + KindName(j));
    return j.get<bool>();
}

std::int64_t ContentFileReader::ReadInteger(const Json& j, const std::string& ptr, std::int64_t minimum,
                                            std::int64_t maximum) {
    // Floats are caught first so that the message shows the number itself: 2.5 gives "got 2.5",
    // where KindName would only say "a number". A whole float such as 2.0 is refused too.
    if (j.is_number_float()) Fail(ptr, "expected an integer, got " + j.dump());
    if (!j.is_number_integer()) Fail(ptr, "expected an integer, got " + KindName(j));
    // Must come before the signed conversion below. With a range of -10..10, the value
    // 18446744073709551615 would turn into -1 there and pass as valid; compared as unsigned it is
    // refused.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(maximum))
        Fail(ptr, j.dump() + " is out of range (" + std::to_string(minimum) + ".." + std::to_string(maximum) +
                      ")");
    const std::int64_t v = j.get<std::int64_t>();
    if (v < minimum || v > maximum)
        Fail(ptr, j.dump() + " is out of range (" + std::to_string(minimum) + ".." + std::to_string(maximum) +
                      ")");
    return v;
}

double ContentFileReader::ReadNumber(const Json& j, const std::string& ptr) {
    if (!j.is_number()) Fail(ptr, "expected a number, got " + KindName(j));
    const double v = j.get<double>();
    if (!std::isfinite(v)) Fail(ptr, "the number is out of range");
    return v;
}

// A number a float can hold.
double ContentFileReader::ReadFloat(const Json& j, const std::string& ptr) {
    const double v = ReadNumber(j, ptr);
    // The value stays a double, but this check makes a later cast to float well defined. 1e39 is a
    // finite double and passes ReadNumber, yet it is beyond the largest float, about 3.4e38, and
    // fails here.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        Fail(ptr, "the number " + j.dump() + " is out of range for a float");
    return v;
}

std::int64_t ContentFileReader::ReadEnum(const ValueType& type, const Json& j, const std::string& ptr) {
    if (!j.is_string()) Fail(ptr, "expected a " + type.name + " member name, got " + KindName(j));
    const std::string name = j.get<std::string>();
    const auto value = type.enumInfo->Value(name);
    if (!value)
        Fail(ptr, "unknown " + type.name + " member " + Quote(name) + " (expected one of " +
                      Join(type.enumInfo->Names()) + ")");
    return *value;
}

Vector4 ContentFileReader::ReadNumbers(const Json& j, const std::string& ptr, std::size_t count) {
    if (!j.is_array() || j.size() != count)
        Fail(ptr, "expected an array of " + std::to_string(count) + " numbers, got " +
                      (j.is_array() ? std::to_string(j.size()) : KindName(j)));
    // Components past count stay 0, so a Vector2 read from [3, 4] is held as (3, 4, 0, 0). An
    // error in one element carries its index in the pointer.
    Vector4 v(0);
    for (std::size_t i = 0; i < count; ++i)
        v[static_cast<int>(i)] = static_cast<float>(ReadFloat(j[i], Child(ptr, i)));
    return v;
}

// Euler angles in degrees [x, y, z], or a quaternion {"x", "y", "z", "w"}.
Quaternion ContentFileReader::ReadRotation(const Json& j, const std::string& ptr) {
    if (j.is_object()) {
        float c[4]{};
        const char* names[4] = {"x", "y", "z", "w"};
        // Unknown keys are looked for before missing ones, so a misspelt "W" is reported at its
        // own place and not as a missing "w".
        for (const auto& [key, value] : j.items())
            if (key != "x" && key != "y" && key != "z" && key != "w")
                Fail(Child(ptr, key), "a quaternion has only x, y, z and w");
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) Fail(ptr, std::string("a quaternion needs \"") + names[i] + "\"");
            c[i] = static_cast<float>(ReadFloat(*it, Child(ptr, names[i])));
        }
        // The constructor takes w first, while c holds the numbers in the order x, y, z, w.
        const Quaternion q(c[3], c[0], c[1], c[2]);
        // Written as a negated "greater than" so that a NaN length fails as well. Very large
        // components can make the length infinite, and dividing by it would not give a unit
        // rotation.
        if (!(glm::length(q) > 1e-6f) || !std::isfinite(glm::length(q)))
            Fail(ptr, "the quaternion has no length");
        return glm::normalize(q);
    }
    if (!j.is_array())
        Fail(ptr, "expected Euler angles [x, y, z] or a quaternion object, got " + KindName(j));
    return math::Euler(Vector3(ReadNumbers(j, ptr, 3)));
}

// [r, g, b], [r, g, b, a] with channels 0..1, or "#rrggbb" / "#rrggbbaa".
Color ContentFileReader::ReadColor(const Json& j, const std::string& ptr) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (std::size_t i = 1; ok && i < s.size(); ++i) ok = hex(s[i]) >= 0;
        if (!ok) Fail(ptr, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Quote(s));
        float c[4] = {0, 0, 0, 1};
        // Each channel takes two digits after the '#'. For "#ff8000" the loop runs three times; at
        // i = 1 it reads '8' and '0', so 8 * 16 + 0 = 128 and 128 / 255 is about 0.502. Alpha
        // keeps its 1 unless there are nine characters.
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

Value ContentFileReader::ReadList(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    if (!j.is_array()) Fail(ptr, "expected an array, got " + KindName(j));
    // The size is checked before memory is reserved and before any element is read.
    if (j.size() > limits::kMaxListItems)
        Fail(ptr, "a list has at most " + std::to_string(limits::kMaxListItems) + " elements, this one has " +
                      std::to_string(j.size()));
    v.items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        v.items.push_back(ReadValue(*type.element, j[i], Child(ptr, i)));
    return v;
}

// null for none, else the element's value.
Value ContentFileReader::ReadOptional(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    // null is taken here and never reaches the element type. For an optional template, null
    // therefore means an empty optional, while "" gives a present element that is itself none.
    if (j.is_null()) {
        v.none = true;
    } else {
        v.items.push_back(ReadValue(*type.element, j, ptr));
    }
    return v;
}

Value ContentFileReader::ReadRecord(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    const RecordInfo* record = registry_.FindRecord(*type.recordType);
    if (!record) Fail(ptr, type.name + " is not registered as a record type");
    RequireObject(j, file_, ptr, ("a " + record->name() + " object").c_str());
    // fields and items grow together, so fields[i] always describes items[i]. The vector returned
    // by ReadFields lives until the loop ends, which allows its values to be moved out.
    for (FieldValue& f : ReadFields(*record, j, ptr, false)) {
        v.fields.push_back(f.field);
        v.items.push_back(std::move(f.value));
    }
    return v;
}

// A template file's path; null or "" for none.
Value ContentFileReader::ReadTemplateRef(const ValueType& type, const Json& j, const std::string& ptr) {
    Value v;
    v.type = &type;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.none = true;
        return v;
    }
    const std::string path = ReadString(j, ptr);
    const LibraryState::Site site{file_, ptr};
    // false marks a mere reference, not an instance to build in place, so LoadTemplate may return
    // a template that is still being read. That lets a template hold a reference to itself.
    v.templ = state_.LoadTemplate(path, &site, false);
    return v;
}

}  // namespace nw::detail
