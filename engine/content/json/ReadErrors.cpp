// The pieces of the reader's error messages: JSON pointers to the place, what was found there, and
// the name that was probably meant.
#include <algorithm>
#include <cctype>

#include "engine/content/json/ContentFileReader.h"
#include "engine/core/Limits.h"

namespace nw::detail {

using content::ContentError;

namespace {

// Names and keys in messages: a message stays one readable line, so a very long one shows its start.
constexpr std::size_t kShownBytes = 60;

// The 20 bytes of slack keep a name whole when cutting would save little: 80 bytes are shown in
// full, 81 are cut to about 60. It also guarantees that ShownStart has a byte at the cut to look
// at.
bool TooLongToShow(std::string_view s) { return s.size() > kShownBytes + 20; }

// Needs a text longer than kShownBytes, which callers establish with TooLongToShow.
std::string_view ShownStart(std::string_view s) {
    std::size_t cut = kShownBytes;
    // Bytes of the form 10xxxxxx continue a letter. If the first byte left out is one of them, the
    // cut moves back to the letter's first byte, so the whole letter is left out.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 letter
    return s.substr(0, cut);
}

}  // namespace

// Makes one step of a JSON pointer: "a/b~c" becomes "a~1b~0c", so a slash inside a key is not
// taken for a separator. A long key is cut before it is escaped, so the cut cannot split an
// escape.
std::string Escape(std::string_view key) {
    const std::size_t length = key.size();
    if (TooLongToShow(key)) key = ShownStart(key);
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
    // By now key may view only the shown start; length still holds the full size, which is what
    // the message gives.
    if (key.size() < length) out += "...(" + std::to_string(length) + " bytes)";
    return out;
}

std::string Child(const std::string& pointer, std::string_view key) { return pointer + "/" + Escape(key); }
std::string Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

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

std::string Quote(std::string_view s) {
    if (!TooLongToShow(s)) return "\"" + std::string(s) + "\"";
    return "\"" + std::string(ShownStart(s)) + "...\" (" + std::to_string(s.size()) + " bytes)";
}

// Picks the known name with the smallest edit distance to the wrong one, ignoring case, and
// returns a ready phrase to append to a message, or an empty string when nothing is near enough.
std::string Suggest(std::string_view wrong, const std::vector<std::string_view>& known) {
    if (wrong.size() > limits::kMaxSuggestedNameLength) return "";  // no near miss is that long
    const auto distance = [](std::string_view a, std::string_view b) {
        // One row of the edit distance table is enough: after round i, row[j] is the distance
        // between the first i letters of a and the first j of b.
        std::vector<std::size_t> row(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                // The old row[j] is saved before it is overwritten, because the next column needs
                // it as its diagonal.
                const std::size_t above = row[j];
                const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                  std::tolower(static_cast<unsigned char>(b[j - 1]));
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
                diagonal = above;
            }
        }
        return row[b.size()];
    };
    std::string_view best;
    // The bound is exclusive and grows with the word: one letter allows only a difference of case,
    // two or three letters allow one edit, four or more allow two.
    std::size_t bestDistance = std::min<std::size_t>(3, wrong.size() / 2 + 1);
    for (std::string_view k : known) {
        const std::size_t gap = wrong.size() > k.size() ? wrong.size() - k.size() : k.size() - wrong.size();
        if (gap >= bestDistance) continue;  // the distance is at least the difference in length
        const std::size_t d = distance(wrong, k);
        // Strictly less, so of equally near names the first in the list stays.
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best.empty() ? "" : " (did you mean \"" + std::string(best) + "\"?)";
}

std::vector<std::string_view> FieldNames(const content::TypeInfo& type) {
    std::vector<std::string_view> names;
    for (const content::FieldInfo* f : type.Fields()) names.push_back(f->name);
    return names;
}

std::string Join(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

[[noreturn]] void Fail(const std::string& file, const std::string& pointer, std::string reason) {
    throw ContentError(file, pointer, std::move(reason));
}

void RequireObject(const Json& j, const std::string& file, const std::string& pointer, const char* what) {
    if (!j.is_object()) Fail(file, pointer, std::string("expected ") + what + ", got " + KindName(j));
}

}  // namespace nw::detail
