// The JSON text of a content file: read whole, parsed with comments allowed, and every fault of the
// text reported at its line and column or, for a repeated key, a number out of range or nesting
// beyond the limit, at its JSON pointer.
#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "engine/content/json/ContentFileReader.h"
#include "engine/core/Limits.h"

namespace nw::detail {

using content::ContentError;

namespace fs = std::filesystem;

namespace {

int NumberAfter(const std::string& text, std::string_view marker) {
    const auto at = text.find(marker);
    if (at == std::string::npos) return 0;
    int value = 0;
    for (std::size_t i = at + marker.size(); i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Builds the tree as nlohmann's own DOM parser does, and on the way refuses nesting beyond the limit
// (before it is deep enough to hurt anything that walks the tree), repeated keys and numbers beyond
// double range, each at its JSON pointer.
class CheckedDomParser {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    CheckedDomParser(Json& result, const std::string& text, const std::string& displayName)
        : dom_(result, true), text_(text), displayName_(displayName) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) {
        return Value() && dom_.number_float(v, s);
    }
    bool string(std::string& v) { return Value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    bool key(std::string& key) {
        Frame& top = frames_.back();
        if (!top.keys.insert(key).second)
            throw ContentError(displayName_, Pointer(frames_.size() - 1) + "/" + Escape(key),
                               "duplicate key " + Quote(key));
        top.key = key;
        return dom_.key(key);
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (const auto* malformed = dynamic_cast<const Json::parse_error*>(&e))
            throw MalformedJson(*malformed);
        const auto [line, column] = LineAndColumn(position);
        // The value that failed was not counted: it goes where the next value would.
        std::string pointer;
        if (!frames_.empty()) {
            const Frame& top = frames_.back();
            pointer =
                Pointer(frames_.size() - 1) + "/" + (top.array ? std::to_string(top.count) : Escape(top.key));
        }
        if (e.id == 406)
            throw ContentError(displayName_, pointer, "the number " + Clip(token) + " is out of range", line,
                               column);
        throw ContentError(displayName_, pointer,
                           "malformed JSON at line " + std::to_string(line) + ", column " +
                               std::to_string(column) + ": " + e.what(),
                           line, column);
    }

private:
    struct Frame {
        bool array;
        std::size_t count;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };

    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
        return true;
    }
    bool Open(bool array) {
        Value();
        // Named by an ancestor near the top: the whole path would be hundreds of steps long.
        if (frames_.size() >= limits::kMaxJsonDepth)
            throw ContentError(displayName_, Pointer(std::min<std::size_t>(frames_.size(), 8)),
                               "arrays and objects here are nested more than " +
                                   std::to_string(limits::kMaxJsonDepth) + " deep");
        frames_.push_back({array, 0, {}, {}});
        return true;
    }
    // The JSON pointer made of the current members of the outermost `count` open containers: with
    // every one of them, the place of the value being read.
    std::string Pointer(std::size_t count) const {
        std::string out;
        for (std::size_t i = 0; i < count && i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            out += "/" + (f.array ? std::to_string(f.count - 1) : Escape(f.key));
        }
        return out;
    }
    std::pair<int, int> LineAndColumn(std::size_t byte) const {
        const std::size_t end = std::min(byte, text_.size());
        int line = 1, column = 0;
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
        return {line, column};
    }
    ContentError MalformedJson(const Json::parse_error& e) const {
        const std::string what = e.what();
        int line = NumberAfter(what, "at line ");
        int column = NumberAfter(what, ", column ");
        if (line == 0)
            std::tie(line, column) = LineAndColumn(e.byte);  // not given: count from the byte offset
        std::string detail = what;
        const auto colon = what.find(": ", what.find("column"));
        if (colon != std::string::npos) detail = what.substr(colon + 2);
        return ContentError(displayName_, "",
                            "malformed JSON at line " + std::to_string(line) + ", column " +
                                std::to_string(column) + ": " + detail,
                            line, column);
    }
    static std::string Clip(const std::string& token) {
        return token.size() > 40 ? token.substr(0, 40) + "..." : token;
    }

    Dom dom_;
    const std::string& text_;
    const std::string& displayName_;
    std::vector<Frame> frames_;
};

}  // namespace

std::string ReadText(const fs::path& file, const std::string& displayName) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw ContentError(displayName, "", "file not found");
    const auto size = fs::file_size(file, ec);
    const auto tooLarge = [&](std::uintmax_t bytes) {
        return ContentError(displayName, "",
                            "the file has " + std::to_string(bytes) + " bytes, more than the " +
                                std::to_string(limits::kMaxContentFileBytes) + " a content file may have");
    };
    if (!ec && size > limits::kMaxContentFileBytes) throw tooLarge(size);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "cannot read the file");
    // Never more than the limit, even should the file grow while it is read.
    std::string text;
    if (!ec) text.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limits::kMaxContentFileBytes) throw tooLarge(text.size());
    }
    if (in.bad()) throw ContentError(displayName, "", "cannot read the file");
    return text;
}

Json ParseJson(const std::string& text, const std::string& displayName) {
    Json result;
    CheckedDomParser parser(result, text, displayName);
    if (!Json::sax_parse(text, &parser, Json::input_format_t::json, /*strict=*/true,
                         /*ignore_comments=*/true))
        throw ContentError(displayName, "", "malformed JSON");
    return result;
}

}  // namespace nw::detail
