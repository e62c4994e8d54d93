// The completeness check of content/text: the shipped asset passes, and a copy with one fault fails
// naming the file, the place, the identifier and the language.
#include "game/presentation/LanguageContentCheck.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "tests/support/AllTypes.h"

namespace nw::game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Counts the bytes that begin a character. In UTF-8 every later byte of a character has the bits
// 10 in front, so it gives 0x80 under the mask and is left out: "é" is C3 A9, where C3 counts and
// A9 does not, giving 1. The cast keeps the test independent of whether char is signed.
std::size_t Characters(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Keeps the text of the shipped language asset in memory and runs the content check on a temporary
// folder that holds just one version of it. Each test passes Check the text it wants judged, so
// the shipped file is read but never written.
class LanguageContentCheckTest : public ::testing::Test {
protected:
    LanguageContentCheckTest() {
        test::RegisterAllTypes();
        // The process id keeps test programs running at the same time out of each other's folder.
        // The last part has to be "content", because the expected messages begin with
        // "content/text/".
        root = fs::temp_directory_path() / ("nw-text-" + std::to_string(::getpid())) / "content";
        fs::remove_all(root.parent_path());
        fs::create_directories(root / "text");
        std::ifstream in(fs::path(NIGHTWARD_CONTENT_DIR) / LanguageLocateScriptableObject::kAsset);
        std::ostringstream text;
        text << in.rdbuf();
        original = text.str();
    }
    ~LanguageContentCheckTest() override { fs::remove_all(root.parent_path()); }

    // The content check of a folder holding only this language asset.
    std::vector<std::string> Check(const std::string& text) {
        // The stream is a temporary that is closed at the end of this statement, so the whole text
        // is on disk before the check reads it. Truncating removes the previous case's text.
        std::ofstream(root / LanguageLocateScriptableObject::kAsset, std::ios::trunc) << text;
        std::vector<std::string> messages;
        for (const content::ContentError& e : content::CheckContent(root)) messages.emplace_back(e.what());
        return messages;
    }

    fs::path root;
    std::string original;
};

// The cases of the next test rest on this: each of them expects only its own fault, which needs an
// original without any.
TEST_F(LanguageContentCheckTest, TheShippedAssetIsComplete) {
    EXPECT_THAT(Check(original), ::testing::IsEmpty());
}

TEST_F(LanguageContentCheckTest, ACopyWithOneFaultFailsNamingIdentifierAndLanguage) {
    struct Case {
        const char* what;
        std::string from, to;
        std::vector<std::string> says;
    };
    // Each case replaces one piece of the shipped text and lists what the error has to say. One
    // edit can cause two complaints: giving a subtitle another line's identifier leaves its own
    // without a record and makes a second one for the other. The short subtitle has 28 characters
    // and needs 2.3 s, so its shipped 2.5 s passes and 1.5 s does not.
    const std::vector<Case> cases = {
        {"a notice removed in Indonesian",
         R"({"messageStringId": "Message_Notice_FullItem", "text": "Kamu tidak bisa membawa lebih banyak lagi."},)",
         "",
         {"/indonesiaLanguageLocateData/languageMessageDatas: no Indonesian text for MessageStringId "
          "Message_Notice_FullItem"}},
        {"an interface text removed in English",
         R"({"stringId": "Close", "text": "Close"},)",
         "",
         {"/englishLanguageLocateData/languageDatas: no English text for StringId Close"}},
        {"a memo title emptied",
         R"("titleText": "Pelarian")",
         R"("titleText": "")",
         {"/flagStringData/titleText: empty Indonesian text for MemoFlag TheEscape"}},
        {"a subtitle record given another line's identifier",
         R"("subtitleStringId": "Subtitle_Intro_Oh")",
         R"("subtitleStringId": "Subtitle_Intro_Argh")",
         {"/subtitleLocateDatas: no record for SubtitleStringId Subtitle_Intro_Oh",
          "a second record for SubtitleStringId Subtitle_Intro_Argh; only the first one counts"}},
        {"the weight notice without its place",
         R"("Weight: {0} kg")",
         R"("Weight in kg")",
         {"the English text for MessageStringId Message_Notice_WeightIs has no {0}"}},
        {"a place no caller fills",
         R"("text": "Tutup"})",
         R"("text": "Tutup {0}"})",
         {"the Indonesian text for StringId Close has a {n} place, which no caller fills"}},
        {"a subtitle too short to read",
         R"("englishText": "Stay calm... just stay calm."},
         "duration": 2.5)",
         R"("englishText": "Stay calm... just stay calm."},
         "duration": 1.5)",
         {"/duration: SubtitleStringId Subtitle_Intro_StacCalm stays 1.5 s, too short to read 28 characters "
          "(needs 2.3 s)"}},
        {"a misspelt identifier",
         R"("stringId": "Skip")",
         R"("stringId": "Skipp")",
         {"/indonesiaLanguageLocateData/languageDatas/5/stringId: unknown StringId member \"Skipp\""}},
    };
    for (const Case& c : cases) {
        // A fresh copy for every case, so that faults do not add up.
        std::string text = original;
        const auto at = text.find(c.from);
        // The piece has to occur exactly as written, including spaces and line breaks. Rewording
        // or reformatting the asset stops the test here, with the name of the case, instead of
        // checking an unchanged text.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        const std::vector<std::string> messages = Check(text);
        // All problems of a file are gathered into one message, which is why a case with two
        // complaints still expects a single error and looks for both in it.
        ASSERT_EQ(messages.size(), 1u) << c.what << ": one error for the one file";
        EXPECT_THAT(messages[0], HasSubstr("content/text/language-locate.json: ")) << c.what;
        for (const std::string& says : c.says) EXPECT_THAT(messages[0], HasSubstr(says)) << c.what;
    }
}

TEST(LanguageLocateCheck, AnEmptyAssetMissesEveryMemberInBothLanguagesAndEverySubtitle) {
    // The sum of the enums that need a text in each language. An enum added to the check has to be
    // added here as well.
    const std::size_t perLanguage = EnumCount<StringId>() + EnumCount<ItemType>() +
                                    EnumCount<MessageStringId>() + EnumCount<ObjectPickable>() +
                                    EnumCount<ChatterStringId>() + EnumCount<MemoFlag>() +
                                    EnumCount<InspectItemStringId>();
    // Subtitles are counted once and not per language, because a missing subtitle is reported as
    // one missing record that would have held both texts.
    EXPECT_EQ(CheckLanguageLocate({}).size(), 2 * perLanguage + EnumCount<SubtitleStringId>());
}

// Notices fit on one line; whispers are the child's (support colour), the intro the player's.
TEST_F(LanguageContentCheckTest, ShippedNoticesAreShortAndWhispersAreTheChildsLines) {
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    const auto asset = library.Asset<LanguageLocateScriptableObject>(LanguageLocateScriptableObject::kAsset);
    // Walks both languages by pointer, so the asset's tables are not copied. The limit of 70 is in
    // characters and not bytes, so accented letters do not count twice.
    for (const LanguageLocateData* language :
         {&asset->indonesiaLanguageLocateData, &asset->englishLanguageLocateData})
        for (const LanguageMessageData& notice : language->languageMessageDatas)
            EXPECT_LE(Characters(notice.text), 70u)
                << EnumName(notice.messageStringId) << ": " << notice.text;
    for (const SubtitleLocateData& line : asset->subtitleLocateDatas) {
        const std::string_view name = EnumName(line.subtitleMessageData.subtitleStringId);
        // The identifier's prefix decides which colour is required. Lines with neither prefix are
        // not checked, so a new whisper or intro line is covered only if its name follows the
        // pattern.
        if (name.starts_with("Subtitle_Whisper_")) {
            EXPECT_EQ(line.subtitleColorType, SubtitleColorType::Support) << name;
        }
        if (name.starts_with("Subtitle_Intro_")) {
            EXPECT_EQ(line.subtitleColorType, SubtitleColorType::Main_Character) << name;
        }
    }
}

}  // namespace
}  // namespace nw::game
