// The character wiki and the name generator: first page wins, empty pages for missing characters,
// uniform name draws, and the shipped assets.
#include "game/menus/WikiScriptableObject.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "game/menus/NameGeneratorScriptableObject.h"
#include "tests/support/AllTypes.h"

namespace nw::game {
namespace {

// Derives the image, thumbnail and file name from one word, so a check on a single one of them
// tells which page was returned: "keranda" gives images/keranda.png and images/keranda_thumb.png.
// The date is the same on each page and tells nothing apart.
CharacterWikiData Page(CharacterWikiEnum character, std::string fileName, StringId text) {
    CharacterWikiData page;
    page.characterWikiEnum = character;
    page.image = "images/" + fileName + ".png";
    page.thumbnailImage = "images/" + fileName + "_thumb.png";
    page.informationWikiData = {fileName, "12/04/2019", text};
    return page;
}

// The list holds two pages for Pasien and none for Kadaver, although the second Pasien page
// carries Kadaver's text id. A lookup must therefore go by characterWikiEnum and not by the text.
TEST(WikiScriptableObject, TheFirstPageWinsAndAMissingCharacterGetsAnEmptyPage) {
    WikiScriptableObject wiki;
    wiki.characterWikiDatas = {
        Page(CharacterWikiEnum::Pasien, "first", StringId::Wiki_Information_Pasien),
        Page(CharacterWikiEnum::Pasien, "second", StringId::Wiki_Information_Kadaver),
        Page(CharacterWikiEnum::Keranda, "keranda", StringId::Wiki_Information_Keranda)};

    EXPECT_EQ(wiki.GetCharacterWikiData(CharacterWikiEnum::Pasien).informationWikiData.fileName, "first");

    // An empty page still carries the character that was asked for, so a caller can tell whose
    // page is missing.
    const CharacterWikiData missing = wiki.GetCharacterWikiData(CharacterWikiEnum::Kadaver);
    EXPECT_EQ(missing.characterWikiEnum, CharacterWikiEnum::Kadaver);
    EXPECT_EQ(missing.image, "");
    EXPECT_EQ(missing.thumbnailImage, "");
    EXPECT_EQ(missing.informationWikiData.fileName, "");
    EXPECT_EQ(missing.informationWikiData.date, "");
    EXPECT_FALSE(missing.informationWikiData.stringId.has_value()) << "an empty page names no text";

    // The map has an entry for each enum value, so three pages covering two characters still give
    // a full map, with empty pages in the gaps.
    const auto pages = wiki.GetDictionarys();
    ASSERT_EQ(pages.size(), EnumCount<CharacterWikiEnum>());
    for (const auto& [character, page] : pages) EXPECT_EQ(page.characterWikiEnum, character);
    EXPECT_EQ(pages.at(CharacterWikiEnum::Pasien).informationWikiData.stringId,
              StringId::Wiki_Information_Pasien);
    EXPECT_EQ(pages.at(CharacterWikiEnum::Keranda).thumbnailImage, "images/keranda_thumb.png");
    EXPECT_EQ(pages.at(CharacterWikiEnum::Anak_Kecil).image, "");
}

TEST(NameGeneratorScriptableObject, EveryNameCanBeDrawnAndTheNameIsFirstBlankSecond) {
    Engine engine;
    NameGeneratorScriptableObject names;
    names.firstName = {"Budi", "Dewi"};
    names.secondName = {"Siregar", "Lubis", "Halim", "Wijaya", "Tanjung"};
    std::set<std::string> firsts, seconds;
    // With a uniform draw from five second names, one given name is missed in 400 draws with a
    // chance of 0.8^400, about 10^-39, so the set checks below do not fail by bad luck.
    for (int i = 0; i < 400; ++i) {
        const std::string name = names.GetRandomName();
        // Splitting at the first blank is sound because no name in either list contains one.
        const auto blank = name.find(' ');
        ASSERT_NE(blank, std::string::npos) << name;
        firsts.insert(name.substr(0, blank));
        seconds.insert(name.substr(blank + 1));
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"Budi", "Dewi"}));
    EXPECT_EQ(seconds, (std::set<std::string>(names.secondName.begin(), names.secondName.end())));
}

TEST(NameGeneratorScriptableObject, AnEmptyListLeavesOnlyTheOtherPart) {
    Engine engine;
    NameGeneratorScriptableObject names;
    EXPECT_EQ(names.GetRandomName(), "");
    // Exact equality also shows that no blank is left before or after the single part.
    names.firstName = {"Budi"};
    EXPECT_EQ(names.GetRandomName(), "Budi");
    names.firstName.clear();
    names.secondName = {"Halim"};
    EXPECT_EQ(names.GetRandomName(), "Halim");
}

TEST(ShippedWiki, SixPagesWithTheirOwnTextsAndEnoughNames) {
    // The types have to be known before the library loads the assets by type.
    nw::test::RegisterAllTypes();
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    const auto wiki = library.Asset<WikiScriptableObject>(WikiScriptableObject::kAsset);
    // Lookups below use at(), which throws for an unlisted character, so a new CharacterWikiEnum
    // value needs a line here as well as a page.
    const std::map<CharacterWikiEnum, StringId> texts = {
        {CharacterWikiEnum::Anak_Kecil, StringId::Wiki_Information_AnakKecil},
        {CharacterWikiEnum::Pasien, StringId::Wiki_Information_Pasien},
        {CharacterWikiEnum::Suster_Siska, StringId::Wiki_Information_SusterSiska},
        {CharacterWikiEnum::Kadaver, StringId::Wiki_Information_Kadaver},
        {CharacterWikiEnum::Dokter_Andes, StringId::Wiki_Information_DokterAndes},
        {CharacterWikiEnum::Keranda, StringId::Wiki_Information_Keranda}};
    // The count alone would accept a duplicate page. That duplicate would leave another character
    // with an empty page, which the text check in the loop then catches.
    ASSERT_EQ(wiki->characterWikiDatas.size(), EnumCount<CharacterWikiEnum>()) << "one page each, no spare";
    for (const auto& [character, page] : wiki->GetDictionarys()) {
        EXPECT_EQ(page.informationWikiData.stringId, texts.at(character)) << EnumName(character);
        EXPECT_FALSE(page.informationWikiData.fileName.empty()) << EnumName(character);
        EXPECT_FALSE(page.informationWikiData.date.empty()) << EnumName(character);
        EXPECT_FALSE(page.image.empty()) << EnumName(character);
        EXPECT_FALSE(page.thumbnailImage.empty()) << EnumName(character);
    }

    const auto names = library.Asset<NameGeneratorScriptableObject>(NameGeneratorScriptableObject::kAsset);
    EXPECT_GE(names->firstName.size(), 20u);
    EXPECT_GE(names->secondName.size(), 20u);
    // These names belong to the cast and must not be generated, neither as a first nor as a second
    // name.
    for (const char* cast : {"Siti", "Mei", "Siska", "Andes"}) {
        EXPECT_EQ(std::count(names->firstName.begin(), names->firstName.end(), cast), 0) << cast;
        EXPECT_EQ(std::count(names->secondName.begin(), names->secondName.end(), cast), 0) << cast;
    }
}

}  // namespace
}  // namespace nw::game
