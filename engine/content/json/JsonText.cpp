// The JSON text of a content file: read whole, parsed with comments allowed, and every fault of the
// text reported at its line and column or, for a repeated key, at its JSON pointer.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/json/ContentFileReader.h"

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

// Tracks where the parser is, so a repeated key can be reported at its place.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(const std::string& displayName) : displayName_(displayName) {}

    bool operator()(int /*depth*/, nlohmann::detail::parse_event_t event, Json& parsed) {
        using E = nlohmann::detail::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                CountElement();
                frames_.push_back({event == E::array_start, 0, {}, {}});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key: {
                Frame& top = frames_.back();
                const std::string key = parsed.get<std::string>();
                if (!top.keys.insert(key).second)
                    throw ContentError(displayName_, Pointer() + "/" + Escape(key),
                                       "duplicate key " + Quote(key));
                top.key = key;
                break;
            }
            case E::value:
                CountElement();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t count;
        std::string key;
        std::set<std::string> keys;
    };
    void CountElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }
    // The pointer of the innermost open container.
    std::string Pointer() const {
        std::string out;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            out += "/" + (f.array ? std::to_string(f.count - 1) : Escape(f.key));
        }
        return out;
    }
    const std::string& displayName_;
    std::vector<Frame> frames_;
};

ContentError MalformedJson(const Json::parse_error& e, const std::string& text,
                           const std::string& displayName) {
    const std::string what = e.what();
    int line = NumberAfter(what, "at line ");
    int column = NumberAfter(what, ", column ");
    if (line == 0) {  // not given: count from the byte offset
        const std::size_t end = std::min<std::size_t>(e.byte, text.size());
        line = 1;
        column = 0;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
    }
    std::string detail = what;
    const auto colon = what.find(": ", what.find("column"));
    if (colon != std::string::npos) detail = what.substr(colon + 2);
    return ContentError(displayName, "",
                        "malformed JSON at line " + std::to_string(line) + ", column " +
                            std::to_string(column) + ": " + detail,
                        line, column);
}

}  // namespace

std::string ReadText(const fs::path& file, const std::string& displayName) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw ContentError(displayName, "", "file not found");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ParseJson(const std::string& text, const std::string& displayName) {
    try {
        DuplicateKeyCheck check(displayName);
        return Json::parse(text, std::ref(check), /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        throw MalformedJson(e, text, displayName);
    }
}

}  // namespace nw::detail
