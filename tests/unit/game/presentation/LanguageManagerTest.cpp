// The language maps: built for every identifier from the chosen language's tables, rebuilt on a
// switch, and the sentence that names missing items.
#include "game/presentation/LanguageManager.h"

#include <memory>

#include "engine/content/ContentLibrary.h"
#include "tests/support/AllTypes.h"
#include "tests/unit/game/presentation/LanguageFixture.h"

namespace nw::game {
namespace {

using test::LanguageFixture;

// A small asset: a few texts per table, one identifier twice, one only in English.
std::shared_ptr<LanguageLocateScriptableObject> SmallAsset() {
    // Tests rely on the gaps as much as on the texts: Skip is absent from the Indonesian table,
    // and KeyCard is absent from both item tables.
    auto asset = std::make_shared<LanguageLocateScriptableObject>();
    LanguageLocateData& id = asset->indonesiaLanguageLocateData;
    // Close is listed twice with different texts, so a lookup shows which entry won: "Tutup" is
    // the first, "Tutup lagi" the second.
    id.languageDatas = {{StringId::YouNeed, "Kamu butuh:"},
                        {StringId::And, "dan"},
                        {StringId::Close, "Tutup"},
                        {StringId::Close, "Tutup lagi"}};
    id.languageItemDatas = {{ItemType::Battery, "Baterai"},
                            {ItemType::Medkit, "Kotak P3K"},
                            {ItemType::Flashlight, "Senter"},
                            {ItemType::Handphone, "Ponsel"}};
    id.languageMessageDatas = {{MessageStringId::Message_Notice_FullItem, "Penuh"}};
    id.languageObjectPickableDatas = {{ObjectPickable::NoteLunch, "Catatan Makan Siang"}};
    id.languageChatterDatas = {{ChatterStringId::Go_to_office_room, "Ke kantor"}};
    id.languageFlagDatas = {{MemoFlag::GotoPharmacy, {"Ke Apotek", "Ambil P3K"}}};
    id.languageInspectItemDatas = {{InspectItemStringId::Newspaper, "Koran"}};

    // Fills the same tables with different words, so a text left over from the other language
    // cannot pass for the right one.
    LanguageLocateData& en = asset->englishLanguageLocateData;
    en.languageDatas = {{StringId::YouNeed, "You need:"},
                        {StringId::And, "and"},
                        {StringId::Close, "Close"},
                        {StringId::Skip, "Skip"}};
    en.languageItemDatas = {{ItemType::Battery, "Battery"},
                            {ItemType::Medkit, "Medkit"},
                            {ItemType::Flashlight, "Flashlight"},
                            {ItemType::Handphone, "Phone"}};
    en.languageMessageDatas = {{MessageStringId::Message_Notice_FullItem, "Full"}};
    en.languageObjectPickableDatas = {{ObjectPickable::NoteLunch, "Lunch Note"}};
    en.languageChatterDatas = {{ChatterStringId::Go_to_office_room, "To the office"}};
    en.languageFlagDatas = {{MemoFlag::GotoPharmacy, {"To the Pharmacy", "Take a medkit"}}};
    en.languageInspectItemDatas = {{InspectItemStringId::Newspaper, "Newspaper"}};

    // Derives both languages' texts from one word, so "oh" becomes "id oh" and "en oh" within a
    // single record.
    const auto line = [](SubtitleStringId id_, const char* text, float seconds) {
        return SubtitleLocateData{
            {id_, std::string("id ") + text, std::string("en ") + text}, seconds, SubtitleColorType::Support};
    };
    // The two records for Subtitle_Intro_Oh differ in text and in duration, 2 against 9 seconds,
    // so either field tells which one was kept.
    asset->subtitleLocateDatas = {line(SubtitleStringId::Subtitle_Intro_Oh, "oh", 2.f),
                                  line(SubtitleStringId::Subtitle_Intro_Argh, "argh", 3.f),
                                  line(SubtitleStringId::Subtitle_Intro_Oh, "second oh", 9.f)};
    return asset;
}

// Adds only the creation of the manager. The language index has to be stored before Create is
// called if the first maps are to use it.
class LanguageManagerTest : public LanguageFixture {
protected:
    // Created the way a scene creates it: configured first, then woken.
    LanguageManager& Create(std::shared_ptr<const LanguageLocateScriptableObject> asset = SmallAsset()) {
        GameObject& go = engine.CreateGameObject("LanguageManager");
        // An active object would wake the component inside AddComponent, before the asset below is
        // assigned, and the maps would be built without it.
        go.SetActive(false);
        auto& manager = go.AddComponent<LanguageManager>();
        // A null asset is allowed here: the manager then has to find its texts through a content
        // library, or do without.
        manager.languageLocate = std::move(asset);
        go.SetActive(true);
        return manager;
    }
};

TEST_F(LanguageManagerTest, SwitchingTheStoredLanguageFromZeroToOneRebuildsEveryMapInEnglish) {
    // Stored before creation, because the maps are first built while the manager wakes.
    StoreLanguageIndex(0);
    LanguageManager& m = Create();
    EXPECT_EQ(m.currentLanguage(), LanguageType::Indonesia);
    EXPECT_EQ(m.languageDictionary[StringId::Close], "Tutup");
    EXPECT_EQ(m.languageFlagDictionary[MemoFlag::GotoPharmacy].titleText, "Ke Apotek");

    // Storing the index is only half of a switch; the call without an argument reads it back and
    // rebuilds the maps.
    StoreLanguageIndex(1);
    m.SetLanguages();
    EXPECT_EQ(m.currentLanguage(), LanguageType::English);
    // Applying the language also writes its index, and for English that is the same 1 that was
    // read.
    EXPECT_EQ(StoredLanguageIndex(), 1);
    EXPECT_EQ(m.languageDictionary[StringId::Close], "Close");
    EXPECT_EQ(m.languageItemDictionary[ItemType::Medkit], "Medkit");
    EXPECT_EQ(m.languageMessageDictionary[MessageStringId::Message_Notice_FullItem], "Full");
    EXPECT_EQ(m.languageObjectPickableDictionary[ObjectPickable::NoteLunch], "Lunch Note");
    EXPECT_EQ(m.languageChatterDictionary[ChatterStringId::Go_to_office_room], "To the office");
    EXPECT_EQ(m.languageFlagDictionary[MemoFlag::GotoPharmacy].titleText, "To the Pharmacy");
    EXPECT_EQ(m.languageFlagDictionary[MemoFlag::GotoPharmacy].descriptionText, "Take a medkit");
    EXPECT_EQ(m.languageInspectItemDictionary[InspectItemStringId::Newspaper], "Newspaper");
    // Skip had no Indonesian text, so this entry goes from empty to filled and shows that the
    // switch covers more than the texts both languages share.
    EXPECT_EQ(m.languageDictionary[StringId::Skip], "Skip");
    EXPECT_EQ(complaints, 0);
}

TEST_F(LanguageManagerTest, TheStoredIndexChoosesTheLanguageAndAnyIndexButZeroIsEnglish) {
    // The index after the call is listed apart from the one before it, since applying a language
    // normalizes the store: 7 and -1 both select English and are written back as 1.
    struct Case {
        int stored;
        LanguageType language;
        int storedAfter;
        const char* close;
    };
    // One manager serves all cases, so each case also tests a switch from whatever language the
    // case before it left behind.
    LanguageManager& m = Create();
    for (const Case& c :
         {Case{0, LanguageType::Indonesia, 0, "Tutup"}, Case{1, LanguageType::English, 1, "Close"},
          Case{7, LanguageType::English, 1, "Close"}, Case{-1, LanguageType::English, 1, "Close"}}) {
        // Written straight to the store, past the manager, so that out-of-range values reach it.
        StoreLanguageIndex(c.stored);
        m.SetLanguages();
        EXPECT_EQ(m.currentLanguage(), c.language) << c.stored;
        EXPECT_EQ(StoredLanguageIndex(), c.storedAfter) << c.stored;
        EXPECT_EQ(m.languageDictionary[StringId::Close], c.close) << c.stored;
    }
    // The last case left 1 in the store, so the 0 checked next can only come from this call.
    m.SetLanguages(LanguageType::Indonesia);
    EXPECT_EQ(StoredLanguageIndex(), 0) << "applying a language stores it";
}

TEST_F(LanguageManagerTest, EveryMemberHasAKeyTheFirstEntryWinsAndMissingTextStaysEmpty) {
    StoreLanguageIndex(0);
    LanguageManager& m = Create();
    // The Indonesian table has just three different identifiers, yet the map has to hold one key
    // per enumerator. Code that looks up a text can therefore count on finding its key.
    EXPECT_EQ(m.languageDictionary.size(), EnumCount<StringId>());
    EXPECT_EQ(m.languageItemDictionary.size(), EnumCount<ItemType>());
    EXPECT_EQ(m.languageMessageDictionary.size(), EnumCount<MessageStringId>());
    EXPECT_EQ(m.languageObjectPickableDictionary.size(), EnumCount<ObjectPickable>());
    EXPECT_EQ(m.languageFlagDictionary.size(), EnumCount<MemoFlag>());
    EXPECT_EQ(m.languageChatterDictionary.size(), EnumCount<ChatterStringId>());
    EXPECT_EQ(m.languageInspectItemDictionary.size(), EnumCount<InspectItemStringId>());
    EXPECT_EQ(m.languageSubtitleDictionary.size(), EnumCount<SubtitleStringId>());

    EXPECT_EQ(m.languageDictionary[StringId::Close], "Tutup") << "the first of two entries";
    EXPECT_EQ(m.languageDictionary[StringId::Skip], "") << "no fallback to the English text";
    // KeyCard has no name in either language, so unlike Skip it would be empty even with a
    // fallback.
    EXPECT_EQ(m.languageItemDictionary[ItemType::KeyCard], "");
    // A missing flag gives a record with both texts empty, not a missing record, so title and
    // description can be read without a check.
    const FlagStringData& missing = m.languageFlagDictionary[MemoFlag::TheEscape];
    EXPECT_EQ(missing.titleText, "");
    EXPECT_EQ(missing.descriptionText, "");
    EXPECT_EQ(complaints, 0) << "a missing text is not logged";
}

TEST_F(LanguageManagerTest, SubtitlesAreSharedByBothLanguagesFirstRecordWinsMissingIsNone) {
    StoreLanguageIndex(0);
    LanguageManager& m = Create();
    m.SetLanguages(LanguageType::English);  // leaves the subtitle map alone
    // The record carries both languages' texts at once, which is why the switch to English has no
    // need to rebuild this map.
    const auto& oh = m.languageSubtitleDictionary[SubtitleStringId::Subtitle_Intro_Oh];
    ASSERT_TRUE(oh.has_value());
    EXPECT_EQ(oh->subtitleMessageData.indonesiaText, "id oh");
    EXPECT_EQ(oh->subtitleMessageData.englishText, "en oh");
    // 2 seconds belongs to the first record; the duplicate further down the list has 9.
    EXPECT_FLOAT_EQ(oh->duration, 2.f);
    EXPECT_EQ(oh->subtitleColorType, SubtitleColorType::Support);
    EXPECT_TRUE(m.languageSubtitleDictionary[SubtitleStringId::Subtitle_Intro_Argh].has_value());
    // A missing subtitle has its key but no value. It differs from the text maps, where missing
    // means an empty string, so callers must test for a value before reading it.
    EXPECT_FALSE(m.languageSubtitleDictionary[SubtitleStringId::Subtitle_CrazyEnding_1_Take].has_value());
}

// The sentence is the YouNeed text, a space and the names. The last name is preceded by the And
// text with a space on each side, the earlier ones are parted by a comma and a space. Battery,
// Medkit and Flashlight thus give "Battery, Medkit and Flashlight". An empty list leaves the
// trailing space, repeated items are not merged, and a nameless item keeps its place as an empty
// name.
TEST_F(LanguageManagerTest, TheMissingItemsSentenceJoinsNamesWithCommasAndTheAndText) {
    struct Case {
        std::vector<ItemType> items;
        const char* english;
        const char* indonesian;
    };
    using I = ItemType;
    LanguageManager& m = Create();
    for (const Case& c : {
             Case{{}, "You need: ", "Kamu butuh: "},
             Case{{I::Battery}, "You need: Battery", "Kamu butuh: Baterai"},
             Case{{I::Battery, I::Medkit},
                  "You need: Battery and Medkit",
                  "Kamu butuh: Baterai dan Kotak P3K"},
             Case{{I::Battery, I::Medkit, I::Flashlight},
                  "You need: Battery, Medkit and Flashlight",
                  "Kamu butuh: Baterai, Kotak P3K dan Senter"},
             Case{{I::Battery, I::Medkit, I::Flashlight, I::Handphone},
                  "You need: Battery, Medkit, Flashlight and Phone",
                  "Kamu butuh: Baterai, Kotak P3K, Senter dan Ponsel"},
             Case{{I::Medkit, I::Medkit},
                  "You need: Medkit and Medkit",
                  "Kamu butuh: Kotak P3K dan Kotak P3K"},
             Case{{I::KeyCard, I::Battery},
                  "You need:  and Battery",
                  "Kamu butuh:  dan Baterai"},  // no name: empty
         }) {
        // Both languages are applied within each case, because prefix, names and joining word all
        // come from the current maps.
        m.SetLanguages(LanguageType::English);
        EXPECT_EQ(m.GetRemainingRequireItemsInMemoFlag(c.items), c.english);
        m.SetLanguages(LanguageType::Indonesia);
        EXPECT_EQ(m.GetRemainingRequireItemsInMemoFlag(c.items), c.indonesian);
    }
    // Relies on the loop having ended in Indonesian. The single-item call gives the same sentence
    // as a list of one.
    EXPECT_EQ(m.GetTextNeedItemInMemoFlag(ItemType::Flashlight), "Kamu butuh: Senter");
}

TEST_F(LanguageManagerTest, WithoutAssetOrSaveStoreEveryTextIsEmptyAndTheLanguageEnglish) {
    // Destruction takes effect at the end of a frame, so the step below is needed before the
    // manager is created. From then on prefs points at a dead object and must not be used in this
    // test.
    Destroy(&prefs->gameObject());
    engine.Step();
    LanguageManager& m = Create(nullptr);
    // Without a store there is no index to read, and the choice falls to English although no asset
    // is there to supply its texts.
    EXPECT_EQ(m.currentLanguage(), LanguageType::English);
    EXPECT_EQ(m.languageDictionary.size(), EnumCount<StringId>());
    EXPECT_EQ(m.languageDictionary[StringId::Close], "");
    // Prefix and item name are both empty, so just the space between them is left.
    EXPECT_EQ(m.GetTextNeedItemInMemoFlag(ItemType::Battery), " ");
    // The absent asset adds no warning of its own when neither an asset nor a content library is
    // there.
    EXPECT_EQ(complaints, 1) << "one warning for the missing save store";
}

TEST_F(LanguageManagerTest, TheShippedAssetLoadsThroughTheContentLibrary) {
    nw::test::RegisterAllTypes();
    // Has to exist before the manager, which loads its texts while waking; the first check follows
    // without a frame in between.
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    StoreLanguageIndex(0);
    // No asset is handed over, so the manager loads the one its own asset path names.
    LanguageManager& m = Create(nullptr);
    EXPECT_EQ(m.languageDictionary[StringId::Close], "Tutup");
    EXPECT_EQ(m.GetRemainingRequireItemsInMemoFlag({ItemType::OfficeKey, ItemType::MortuaryKey}),
              "Kamu butuh: Kunci Ruang Kantor dan Kunci Kamar Jenazah");
    m.SetLanguages(LanguageType::English);
    EXPECT_EQ(m.GetRemainingRequireItemsInMemoFlag(
                  {ItemType::Flashlight, ItemType::Handphone, ItemType::CommonKey}),
              "You need: Flashlight, Phone and Door Key");
    // The shipped text carries the place for the number and the unit, so the caller passes the
    // bare value.
    EXPECT_EQ(LanguageManager::FormatText(
                  m.languageMessageDictionary[MessageStringId::Message_Notice_WeightIs], "23"),
              "Weight: 23 kg");
    EXPECT_EQ(complaints, 0);
}

TEST_F(LanguageManagerTest, AnAssetThatCannotBeReadIsLoggedAndLeavesTextsEmpty) {
    nw::test::RegisterAllTypes();
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    // Built by hand instead of through Create, because the asset path has to be changed before the
    // manager wakes.
    GameObject& go = engine.CreateGameObject("LanguageManager");
    go.SetActive(false);
    auto& m = go.AddComponent<LanguageManager>();
    m.languageLocateAsset = "text/no-such-file.json";
    go.SetActive(true);
    // One complaint for the whole asset, not one for each text that stays empty as a result.
    EXPECT_EQ(complaints, 1);
    EXPECT_EQ(m.languageDictionary[StringId::Close], "");
}

// Only "{0}" is a place, and each occurrence is replaced. Text without one comes back unchanged,
// and so does a place with another number. The function is static, so no engine is needed here.
TEST(LanguageManagerFormat, PutsTheValueInEveryPlace) {
    EXPECT_EQ(LanguageManager::FormatText("Berat: {0} kg", "12.5"), "Berat: 12.5 kg");
    EXPECT_EQ(LanguageManager::FormatText("{0}/{0}", "3"), "3/3");
    EXPECT_EQ(LanguageManager::FormatText("no place", "3"), "no place");
    EXPECT_EQ(LanguageManager::FormatText("{1} stays", "3"), "{1} stays");
}

}  // namespace
}  // namespace nw::game
