/*
 * Pins the names, numeric values and member counts of the game's enumerations as their reflection
 * reports them. A table of cases checks the count and a few anchor members of each listed
 * enumeration, in both directions between name and value. Another test compares the two preference
 * enumerations with full key lists, position by position, and the last one checks that unknown
 * names and out-of-range values find nothing. The tests share no state. A deliberate change to an
 * enumeration therefore has to be repeated here, in its row and, for preference keys, in the key
 * array as well.
 */
#include "game/shared/Enums.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nw::game {
namespace {

// One row of the table: what the reflection reports, and what it is expected to report.
struct EnumCase {
    // Held by reference and not copied, so it must refer to reflection data that outlives the
    // table. Info hands out such a reference.
    const EnumInfo& info;
    std::string_view typeName;
    std::size_t count;
    // Pairs of member name and expected value. They need not cover the whole enumeration.
    std::vector<std::pair<std::string_view, std::int32_t>> anchors;
};

// Qualified: inside this namespace the per-enum EnumInfoOf overloads hide the nw:: template.
template <ReflectedEnum E>
const EnumInfo& Info() {
    return ::nw::EnumInfoOf<E>();
}

// Text tables, content files and saves refer to these by value, so a dropped or shifted member breaks them.
TEST(EnumsTest, CountsAndAnchorValues) {
    // Every row anchors its first member at 0 and its last at count - 1, so a new or removed
    // member means changing both the count and the last anchor. The anchors in between catch
    // changes that cancel out: if StringId gained a member at 5 and lost one at 20, it would still
    // have 48 members and end with Toast_Lab at 47, but fileName would move from 16 to 17.
    const std::vector<EnumCase> cases = {
        {Info<SceneManagerEnum>(),
         "SceneManagerEnum",
         10,
         {{"MainMenu", 0}, {"Basement", 4}, {"Prescription", 9}}},
        {Info<GameplaySceneEnum>(), "GameplaySceneEnum", 3, {{"Floor1", 0}, {"Basement", 2}}},
        {Info<ContinueSceneEnum>(), "ContinueSceneEnum", 3, {{"Floor1Scene", 0}, {"Basement", 2}}},
        {Info<GameplayContinueMode>(), "GameplayContinueMode", 2, {{"First", 0}, {"Continue", 1}}},
        {Info<TransitionType>(), "TransitionType", 4, {{"Black", 0}, {"Loading_Game", 3}}},
        {Info<LevelMode>(), "LevelMode", 4, {{"None", 0}, {"High", 3}}},
        {Info<MemoFlag>(),
         "MemoFlag",
         24,
         {{"WakeUpAndOpenUGDDoor", 0},
          {"InsideLabolatory", 13},
          {"DoctorChaseingPlayer", 16},
          {"TheEscape", 23}}},
        {Info<ConditionFlagType>(), "ConditionFlagType", 7, {{"LiftUnlocked", 0}, {"EndingExited", 6}}},
        {Info<EndingPathType>(), "EndingPathType", 5, {{"DeadEnding", 0}, {"SecondFloorEnding", 4}}},
        {Info<IncludePlayerPlableDirectorType>(),
         "IncludePlayerPlableDirectorType",
         25,
         {{"None", 0}, {"Timeline_WakeUpAndOpenUGDDoor", 1}, {"Timeline_TheEscape", 24}}},
        {Info<ItemType>(),
         "ItemType",
         30,
         {{"Battery", 0}, {"FragmentG", 13}, {"Flashlight", 21}, {"GeneratorRoomKey", 29}}},
        {Info<ItemCategoryType>(), "ItemCategoryType", 4, {{"Common", 0}, {"None", 3}}},
        {Info<ObjectPickable>(),
         "ObjectPickable",
         23,
         {{"SmallBodyBag", 0}, {"NoteContactReceptionist2", 11}, {"NoteAnakKecil", 22}}},
        {Info<PickupPhase>(), "PickupPhase", 4, {{"Droped", 0}, {"Initial", 3}}},
        {Info<ItemPointMapsType>(), "ItemPointMapsType", 3, {{"Player", 0}, {"Fragment", 2}}},
        {Info<RewardType>(), "RewardType", 3, {{"ADDITEM_BATTERY", 0}, {"ADDITEM_ENERGYDRINK", 2}}},
        {Info<DrawerSoundType>(), "DrawerSoundType", 3, {{"METAL", 0}, {"NO_SOUND", 2}}},
        {Info<PlayerConditionAfterDurationType>(),
         "PlayerConditionAfterDurationType",
         4,
         {{"Enable", 0}, {"InjuredDying", 3}}},
        {Info<CancelButtonContextName>(),
         "CancelButtonContextName",
         2,
         {{"PickableObject", 0}, {"Inspect", 1}}},
        {Info<BloodType>(), "BloodType", 3, {{"Normal", 0}, {"Dying", 2}}},
        {Info<NeuropointUpgradeableType>(),
         "NeuropointUpgradeableType",
         4,
         {{"Stamina", 0}, {"MapItemLocation", 3}}},
        {Info<Intent>(), "Intent", 8, {{"Home_Main", 0}, {"Maps_Main", 3}, {"Chatter_OpenChat", 7}}},
        {Info<PackageName>(), "PackageName", 5, {{"Maps", 0}, {"None", 4}}},
        {Info<SenderOfChat>(), "SenderOfChat", 4, {{"Random", 0}, {"QuestionMark", 3}}},
        {Info<ChatterStringId>(),
         "ChatterStringId",
         13,
         {{"Obtain_Body_Bag", 0}, {"find_the_filing_cabinet_key", 2}, {"RUNRUNRUNRUNRUNRUN", 12}}},
        {Info<FloatPrefsEnum>(),
         "FloatPrefsEnum",
         4,
         {{"Settings_Audio_BGM_Volume", 0}, {"Settings_Control_Camera_Sensitivity", 3}}},
        {Info<IntPrefsEnum>(),
         "IntPrefsEnum",
         19,
         {{"Settings_Graphic_Quality_Index", 0},
          {"PlayerData_Gameplay_ContinueFlag_Index", 10},
          {"PlayerData_OneTimeTutorial_Phone", 18}}},
        {Info<SettingGraphicType>(), "SettingGraphicType", 3, {{"Low", 0}, {"High", 2}}},
        {Info<LanguageType>(), "LanguageType", 2, {{"Indonesia", 0}, {"English", 1}}},
        {Info<StringId>(),
         "StringId",
         48,
         {{"FirstFloorScene", 0},
          {"fileName", 16},
          {"AdsOffer_SupportGame_Button_FollowUs", 28},
          {"Phone_Maps", 29},
          {"Phone_TODO", 34},
          {"Next", 35},
          {"Toast_Lab", 47}}},
        {Info<MessageStringId>(),
         "MessageStringId",
         53,
         {{"Message_Notice_UseBattery", 0},
          {"Message_Notice_Pickup_OfficeMap", 23},
          {"Message_Notice_DoorLockedFlaged", 38},
          {"Message_Notice_UGDIntroduction", 52}}},
        {Info<SubtitleStringId>(),
         "SubtitleStringId",
         38,
         {{"Subtitle_ConsidiusEnding_1_How", 0},
          {"Subtitle_CrazyEnding_17_Hahahah", 21},
          {"Subtitle_Whisper_UseLocker", 22},
          {"Subtitle_Intro_Argh", 37}}},
        {Info<InspectItemStringId>(),
         "InspectItemStringId",
         3,
         {{"AnnouncementOfEmergencyExitRoom", 0}, {"NoteChild", 2}}},
        {Info<SubtitleColorType>(), "SubtitleColorType", 2, {{"Main_Character", 0}, {"Support", 1}}},
        {Info<CharacterWikiEnum>(), "CharacterWikiEnum", 6, {{"Anak_Kecil", 0}, {"Keranda", 5}}},
        {Info<AudioType>(), "AudioType", 3, {{"BGM", 0}, {"Voice", 2}}},
        {Info<AudioName>(),
         "AudioName",
         21,
         {{"BGM_HauntedHospital", 0}, {"SFX_Jumpscare", 10}, {"BGM_saraf", 20}}},
        {Info<MainMenuContentType>(), "MainMenuContentType", 6, {{"Disclaimer", 0}, {"Credits", 5}}},
        {Info<ModalContentType>(), "ModalContentType", 2, {{"Exit", 0}, {"Continue_And_New_Game", 1}}},
    };

    for (const auto& c : cases) {
        // All rows run through the same expectations, so without this trace a failure would not
        // say which enumeration it belongs to.
        SCOPED_TRACE(std::string(c.typeName));
        EXPECT_EQ(c.info.TypeName(), c.typeName);
        EXPECT_EQ(c.info.Count(), c.count);
        for (const auto& [name, value] : c.anchors) {
            // Both directions are checked, since a lookup by value and a lookup by name can fail
            // separately.
            EXPECT_EQ(c.info.Name(value), name);
            EXPECT_EQ(c.info.Value(name), value) << name;
        }
    }

    // The typed members agree with the reflected names.
    EXPECT_EQ(static_cast<std::int32_t>(MessageStringId::Message_Notice_UGDIntroduction), 52);
    // The rows above compare strings with numbers. These lines go through the compiled enumerators
    // instead, so they would notice a reflected table that had drifted away from the enum itself.
    EXPECT_EQ(EnumName(IntPrefsEnum::PlayerData_OneTimeTutorial_Phone), "PlayerData_OneTimeTutorial_Phone");
    EXPECT_EQ(static_cast<std::int32_t>(IntPrefsEnum::PlayerData_OneTimeTutorial_Phone), 18);

    // Each story step's cutscene sits one past it, under the step's name.
    for (const auto flag : EnumValues<MemoFlag>()) {
        // The shift by one makes room for None at 0 in the cutscene enumeration.
        // WakeUpAndOpenUGDDoor is 0 and maps to 1, and TheEscape is 23 and maps to 24, so 24 steps
        // plus None give the 25 members counted above. A step added to MemoFlag needs its
        // Timeline_ member at the matching position, or every later pair goes out of line.
        const auto cutscene =
            static_cast<IncludePlayerPlableDirectorType>(static_cast<std::int32_t>(flag) + 1);
        EXPECT_EQ(EnumName(cutscene), "Timeline_" + std::string(EnumName(flag)));
    }
}

// These names are the keys already written into players' saves; each must map to exactly one member.
TEST(EnumsTest, PrefsKeysRoundTripByExactName) {
    // The order matters: each string's index must equal the value of its enumerator, because the
    // loops below use the value as the index.
    constexpr std::array<std::string_view, 4> floatKeys = {
        "Settings_Audio_BGM_Volume", "Settings_Audio_SFX_Volume", "Settings_Audio_Voice_Volume",
        "Settings_Control_Camera_Sensitivity"};
    // The same rule holds here; for example, PlayerData_Gameplay_ContinueFlag_Index stands at
    // index 10, the value anchored in the table above. One string too many would not compile,
    // while one too few would leave an empty entry at the end that matches no member name.
    constexpr std::array<std::string_view, 19> intKeys = {
        "Settings_Graphic_Quality_Index",         "Settings_Language_Locate_Index",
        "PlayerData_Neuropoint_Valueable_Coin",   "PlayerData_Neuropoint_Store_AlreadyPurchase",
        "PlayerData_Ability_Stamina_Pip",         "PlayerData_Ability_Health_Pip",
        "PlayerData_Ability_Flashlight_Pip",      "PlayerData_Ability_MapItemLocation_Pip",
        "PlayerData_Gameplay_Continue_Condition", "PlayerData_Gameplay_ContinueScene_Index",
        "PlayerData_Gameplay_ContinueFlag_Index", "GameplayEnding_Dead_Condition",
        "GameplayEnding_Crazy_Condition",         "GameplayEnding_Conscious_Condition",
        "PlayerData_Prescription_Common",         "PlayerData_Prescription_Primary",
        "PlayerData_Prescription_Important",      "PlayerData_Gameplay_Loaded",
        "PlayerData_OneTimeTutorial_Phone"};

    // This has to stop the test rather than just record a failure: with more members than strings,
    // the loop would index past the end of the array.
    ASSERT_EQ(EnumCount<FloatPrefsEnum>(), floatKeys.size());
    for (const auto key : EnumValues<FloatPrefsEnum>()) {
        const auto i = static_cast<std::size_t>(key);
        EXPECT_EQ(EnumName(key), floatKeys[i]);
        // A name that is not found gives an empty result, which compares unequal to the key, so it
        // shows up as an ordinary failure with the name printed.
        EXPECT_EQ(EnumFromName<FloatPrefsEnum>(floatKeys[i]), key) << floatKeys[i];
    }
    // The integer keys follow the same pattern, again with the size check guarding the indexing.
    ASSERT_EQ(EnumCount<IntPrefsEnum>(), intKeys.size());
    for (const auto key : EnumValues<IntPrefsEnum>()) {
        const auto i = static_cast<std::size_t>(key);
        EXPECT_EQ(EnumName(key), intKeys[i]);
        EXPECT_EQ(EnumFromName<IntPrefsEnum>(intKeys[i]), key) << intKeys[i];
    }
}

// Names and numbers may come from content or saves, so a failed lookup has to be reported as an
// empty result and must not fall back to some member.
TEST(EnumsTest, UnknownNamesAndValuesGiveNothing) {
    // Lookups are exact: no case folding, no trimming, no borrowing another enumeration's members.
    for (const std::string_view name :
         {"", "Unknown", "settings_audio_bgm_volume", " Settings_Audio_BGM_Volume",
          "Settings_Audio_BGM_Volume ", "Settings_Audio", "Medkit"}) {
        // The rejected names are near misses: a real key in lower case, the same key with a space
        // before or after it, and a bare prefix of several keys. Medkit is a real member, but of
        // ItemType. The quotes in the message make the empty name and the stray spaces visible.
        EXPECT_FALSE(EnumFromName<FloatPrefsEnum>(name).has_value()) << '"' << name << '"';
        EXPECT_FALSE(EnumFromName<IntPrefsEnum>(name).has_value()) << '"' << name << '"';
    }
    // This name exists in the cutscene enumeration, so finding it here would mean that lookups are
    // not kept apart by type.
    EXPECT_FALSE(EnumFromName<ItemType>("Timeline_TheEscape").has_value());

    // Out-of-range values (for example a corrupted saved integer) have no name.
    EXPECT_EQ(EnumName(static_cast<ItemType>(30)), "");
    // ItemType runs from 0 to 29, so 30 is the first value past the end and -1 the first one
    // before the start. Both sides of the range need the check.
    EXPECT_EQ(EnumName(static_cast<ItemType>(-1)), "");
    // 24 is one past TheEscape in MemoFlag, though the cutscene enumeration does have a member
    // with that value. The range is therefore judged for each enumeration separately.
    EXPECT_EQ(EnumName(static_cast<MemoFlag>(24)), "");
}

}  // namespace
}  // namespace nw::game
