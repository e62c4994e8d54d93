/*
 * Walks a loaded language asset and gathers its faults as pairs of JSON pointer and reason.
 * CheckLanguageLocate runs one Checker over the Indonesian tables, the English tables and then the
 * subtitles, so one pass reports them together. CheckLanguageFile loads the asset from disk and
 * turns the gathered problems into a single ContentError, and RegisterLanguageValidator hooks that
 * into the content checker.
 */
#include "game/presentation/LanguageContentCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"

namespace nw::game {

namespace {

// Points into the row it was made from, so it must not outlive that row.
struct TextField {
    std::string_view field;  // pointer suffix, e.g. "text" or "flagStringData/titleText"
    const std::string* text;
    std::string_view language;
};

// An empty string counts as blank too, since all_of holds for an empty range. The lambda takes
// unsigned char because isspace is undefined for negative values, which UTF-8 bytes can be as
// plain char.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Whether the text holds a numbered place such as "{0}" or "{12}".
bool HasAnyPlace(std::string_view text) {
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // At least one digit is required, so "{}" and "{a}" do not count; the search then goes on
        // from the next brace.
        if (end > at + 1 && end < text.size() && text[end] == '}') return true;
    }
    return false;
}

// Counts code points, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx): "é" takes
// two bytes and counts as one.
std::size_t Characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

// Only message identifiers can be filled. The comparison sits in an if constexpr because another
// enumeration's id could not be compared with the MessageStringId list and would not compile.
template <class E>
bool CallerFillsNumber(E id) {
    if constexpr (std::is_same_v<E, MessageStringId>) {
        return std::find(std::begin(kMessagesFilledWithNumber), std::end(kMessagesFilledWithNumber), id) !=
               std::end(kMessagesFilledWithNumber);
    } else {
        (void)id;
        return false;
    }
}

template <class E>
std::string Name(E id) {
    return std::string(EnumInfoOf<E>().TypeName()) + " " + std::string(EnumName(id));
}

// Collects problems instead of stopping at the first, so the author of the texts can mend them in
// one go.
class Checker {
public:
    // One table: `rows` at `table`, keyed by `key` (named `keyField` in the file); `textsOf` gives each
    // row's texts.
    template <class E, class Row, class TextsOf>
    void Table(const std::string& table, const std::vector<Row>& rows, E Row::*key, std::string_view keyField,
               std::string_view language, TextsOf textsOf) {
        // Indexed by the enumeration value, which therefore has to run from 0 to the count less
        // one.
        std::vector<bool> seen(EnumCount<E>(), false);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const E id = rows[i].*key;
            // Row 3 of the Indonesian items, for instance, becomes
            // "/indonesiaLanguageLocateData/languageItemDatas/3", to which the field name is
            // added.
            const std::string at = table + "/" + std::to_string(i);
            const auto index = static_cast<std::size_t>(id);
            if (index >= seen.size()) continue;  // the reader accepts member names only
            if (seen[index]) {
                Add(at + "/" + std::string(keyField), "a second " + std::string(language) + " entry for " +
                                                          Name(id) + "; only the first one counts");
                // The texts of a repeated row are not checked, as the game does not use them.
                continue;
            }
            seen[index] = true;
            for (const TextField& t : textsOf(rows[i]))
                Text(at + "/" + std::string(t.field), *t.text, id, t.language);
        }
        // A missing member has no row to point at, so the problem names the table itself.
        for (E member : EnumValues<E>())
            if (!seen[static_cast<std::size_t>(member)])
                Add(table, "no " + std::string(language) + " text for " + Name(member));
    }

    // Reports a blank text once and stops, so that it is not also blamed for lacking "{0}".
    // Otherwise the rule depends on the identifier: a filled text must hold "{0}", while another
    // must hold no numbered place, since the player would see the braces.
    template <class E>
    void Text(const std::string& at, const std::string& text, E id, std::string_view language) {
        const std::string what = std::string(language) + " text for " + Name(id);
        if (IsBlank(text)) {
            Add(at, "empty " + what);
            return;
        }
        const bool filled = CallerFillsNumber(id);
        if (filled && text.find("{0}") == std::string::npos)
            Add(at, "the " + what + " has no {0}, which its caller fills with a number");
        if (!filled && HasAnyPlace(text)) Add(at, "the " + what + " has a {n} place, which no caller fills");
    }

    void Add(std::string pointer, std::string reason) {
        problems.push_back({std::move(pointer), std::move(reason)});
    }

    std::vector<LanguageProblem> problems;
};

std::vector<TextField> Plain(const std::string& text, std::string_view language) {
    return {{"text", &text, language}};
}

void CheckLanguage(Checker& c, const std::string& base, const LanguageLocateData& data,
                   std::string_view language) {
    // Generic, so it serves the row types that keep their text in a member called `text`; the flag
    // rows have two texts and need a lambda of their own below.
    const auto plain = [language](const auto& row) { return Plain(row.text, language); };
    c.Table(base + "/languageItemDatas", data.languageItemDatas, &LanguageItemData::itemType, "itemType",
            language, plain);
    c.Table(base + "/languageDatas", data.languageDatas, &LanguageData::stringId, "stringId", language,
            plain);
    c.Table(base + "/languageMessageDatas", data.languageMessageDatas, &LanguageMessageData::messageStringId,
            "messageStringId", language, plain);
    c.Table(base + "/languageObjectPickableDatas", data.languageObjectPickableDatas,
            &LanguageObjectPickableData::objectPickableStringId, "objectPickableStringId", language, plain);
    c.Table(base + "/languageChatterDatas", data.languageChatterDatas, &LanguageChatterData::chatterStringId,
            "chatterStringId", language, plain);
    c.Table(base + "/languageFlagDatas", data.languageFlagDatas, &LanguageFlagData::flagStringId,
            "flagStringId", language, [language](const LanguageFlagData& row) {
                return std::vector<TextField>{
                    {"flagStringData/titleText", &row.flagStringData.titleText, language},
                    {"flagStringData/descriptionText", &row.flagStringData.descriptionText, language}};
            });
    c.Table(base + "/languageInspectItemDatas", data.languageInspectItemDatas,
            &LanguageInspectItemData::inspectItemStringId, "inspectItemStringId", language, plain);
}

// Both texts of every line, and time enough on screen to read the longer one.
void CheckSubtitles(Checker& c, const std::vector<SubtitleLocateData>& lines) {
    // Does not go through Checker::Table, because a subtitle's key lies inside a nested struct and
    // its row holds both languages and a duration.
    const std::string table = "/subtitleLocateDatas";
    std::vector<bool> seen(EnumCount<SubtitleStringId>(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SubtitleLocateData& line = lines[i];
        const SubtitleStringId id = line.subtitleMessageData.subtitleStringId;
        const std::string at = table + "/" + std::to_string(i);
        const auto index = static_cast<std::size_t>(id);
        if (index >= seen.size()) continue;
        if (seen[index]) {
            c.Add(at + "/subtitleMessageData/subtitleStringId",
                  "a second record for " + Name(id) + "; only the first one counts");
            continue;
        }
        seen[index] = true;
        c.Text(at + "/subtitleMessageData/indonesiaText", line.subtitleMessageData.indonesiaText, id,
               "Indonesian");
        c.Text(at + "/subtitleMessageData/englishText", line.subtitleMessageData.englishText, id, "English");
        // One duration serves both languages, so the longer text decides.
        const std::size_t longest = std::max(Characters(line.subtitleMessageData.indonesiaText),
                                             Characters(line.subtitleMessageData.englishText));
        // With 12 characters a second, 36 characters need 3 s; 12 characters would need 1 s and
        // are raised to the minimum of 2 s.
        const float needed =
            std::max(kMinimumSubtitleSeconds, static_cast<float>(longest) / kSubtitleCharactersPerSecond);
        // The small tolerance keeps float rounding from failing a line that is exactly long
        // enough. Written as a negated >= so that a NaN duration is reported as well, which a
        // plain < would let through.
        if (!(line.duration >= needed - 1e-4f))
            c.Add(at + "/duration", Name(id) + " stays " + Seconds(line.duration) + ", too short to read " +
                                        std::to_string(longest) + " characters (needs " + Seconds(needed) +
                                        ")");
    }
    for (SubtitleStringId member : EnumValues<SubtitleStringId>())
        if (!seen[static_cast<std::size_t>(member)]) c.Add(table, "no record for " + Name(member));
}

}  // namespace

std::vector<LanguageProblem> CheckLanguageLocate(const LanguageLocateScriptableObject& asset) {
    Checker c;
    CheckLanguage(c, "/indonesiaLanguageLocateData", asset.indonesiaLanguageLocateData, "Indonesian");
    CheckLanguage(c, "/englishLanguageLocateData", asset.englishLanguageLocateData, "English");
    CheckSubtitles(c, asset.subtitleLocateDatas);
    // A member of a local is not moved implicitly on return; without std::move the list would be
    // copied.
    return std::move(c.problems);
}

void CheckLanguageFile(const std::filesystem::path& file, const std::string& displayName,
                       const content::TypeRegistry& types) {
    // Declared outside the block so that the asset outlives the library and engine that loaded it.
    std::shared_ptr<const LanguageLocateScriptableObject> asset;
    {
        // A library of its own, rooted at the file's folder; errors are renamed to the checker's name.
        Engine scratch;
        // Read errors reach the caller as exceptions, so the scratch engine need not print them
        // too.
        scratch.log.echoToStderr = false;
        try {
            content::ContentLibrary library(scratch, file.parent_path(), types);
            asset = library.Asset<LanguageLocateScriptableObject>(file.filename().generic_string());
        } catch (const content::ContentError& e) {
            // Keeps the pointer, reason, line and column and changes only the file name shown.
            throw content::ContentError(displayName, e.pointer(), e.reason(), e.line(), e.column());
        }
    }
    const std::vector<LanguageProblem> problems = CheckLanguageLocate(*asset);
    if (problems.empty()) return;
    // A lone problem keeps its own pointer in the error. Several cannot share one, so the pointer
    // is left empty and each line of the reason carries its own.
    if (problems.size() == 1)
        throw content::ContentError(displayName, problems[0].pointer, problems[0].reason);
    std::string reason = std::to_string(problems.size()) + " problems in the language asset:";
    for (const LanguageProblem& p : problems) reason += "\n  " + p.pointer + ": " + p.reason;
    throw content::ContentError(displayName, "", reason);
}

// The lambda holds `types` by reference, so the registry must still exist whenever the check runs.
void RegisterLanguageValidator(content::TypeRegistry& types) {
    content::RegisterValidator(
        "text",
        [&types](const std::filesystem::path& file, const std::string& displayName) {
            CheckLanguageFile(file, displayName, types);
        },
        types);
}

}  // namespace nw::game
