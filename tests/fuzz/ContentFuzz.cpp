// The content checker (`nightward --check-content`) on a content folder the input spells out.
//
// The input is files one after another, each starting with a line that names it:
//
//   //@ scenes/ward.json
//   {"objects": [{"template": "templates/bed.json"}]}
//   //@ templates/bed.json
//   {"object": {"name": "Bed"}}
//
// Bytes before the first such line (the whole input, when it has none) make a file of their own in
// the folder the input's first byte picks. Scenes and templates are read and built, files of the
// other folders go to their folder's validator or are read as the data asset their "type" names.
// Every problem must come back as a content error naming its cause; one the checker had to wrap as
// an unexpected failure (an exception the reader did not mean to throw) is a fault.
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/AllTypes.h"

namespace nw::fuzz {
namespace {

constexpr std::array<std::string_view, 11> kFolders = {"scenes",    "templates",  "levels",    "sounds",
                                                       "animators", "animations", "timelines", "input",
                                                       "text",      "wiki",       "data"};
constexpr std::string_view kMarker = "//@ ";
constexpr std::size_t kMaxFiles = 16;
constexpr std::size_t kMaxPathLength = 120;

// "<folder>/<name>.json", the folder one of kFolders, the rest plain names: nothing leaves the root.
bool IsContentPath(std::string_view path) {
    if (path.size() > kMaxPathLength || !path.ends_with(".json")) return false;
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return false;
    bool known = false;
    for (std::string_view folder : kFolders) known |= path.substr(0, slash) == folder;
    if (!known) return false;
    std::string_view rest = path.substr(slash + 1);
    while (!rest.empty()) {
        const auto end = rest.find('/');
        const std::string_view part = rest.substr(0, end);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
                return false;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return true;
}

struct File {
    std::string path;
    std::string text;
};

std::vector<File> SplitIntoFiles(std::string_view input) {
    std::vector<File> files;
    const unsigned char pick = input.empty() ? 0 : static_cast<unsigned char>(input.front());
    files.push_back({std::string(kFolders[pick % kFolders.size()]) + "/fuzz.json", {}});
    bool named = false;
    while (!input.empty()) {
        const auto newline = input.find('\n');
        const std::string_view line =
            input.substr(0, newline == std::string_view::npos ? input.size() : newline + 1);
        input.remove_prefix(line.size());
        if (line.starts_with(kMarker) && files.size() < kMaxFiles) {
            std::string_view path = line.substr(kMarker.size());
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r' || path.back() == ' '))
                path.remove_suffix(1);
            if (IsContentPath(path)) {
                if (!named && files.front().text.empty()) files.clear();
                named = true;
                files.push_back({std::string(path), {}});
                continue;
            }
        }
        files.back().text += line;
    }
    return files;
}

}  // namespace

NW_FUZZ_TARGET(Content) {
    static const bool registered = (test::RegisterAllTypes(), true);
    static const ScratchFolder scratch("content");
    (void)registered;
    scratch.Clear();
    for (const File& file : SplitIntoFiles(Text(data, size)))
        scratch.Write("content/" + file.path, file.text);
    for (const content::ContentError& e : content::CheckContent(scratch.path() / "content"))
        if (e.reason().starts_with("unexpected failure")) throw Fault(e.what());
    return 0;
}

}  // namespace nw::fuzz
