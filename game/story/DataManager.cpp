/*
 * Sets up the run's shared state and keeps its conditions, chat and character pages. Awake
 * prepares what needs no player: sprites, wiki pages, name lists and the sender table. Start then
 * spawns or adopts the player, clears the conditions and asks for the prescription. AddChatter
 * draws on the sender table from Awake and the phone reference from Start, so messages are best
 * added after both. Managers are looked up at each use, and an absent one just drops its part of
 * the work.
 */
#include "game/story/DataManager.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiService.h"
#include "game/core/GameplayManager.h"
#include "game/menus/NameGeneratorScriptableObject.h"
#include "game/menus/PrescriptionManager.h"
#include "game/menus/WikiScriptableObject.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/MessageManager.h"

namespace nw::game {
namespace {

// The interface's shared copy of a generated texture (a copy of its own without an interface); no
// sprite for none.
ui::Sprite SpriteOf(GeneratedTexture kind) {
    // Tested before the interface is asked, so None never reaches the generator.
    if (kind == GeneratedTexture::None) return {};
    Engine* engine = Engine::Current();
    if (ui::UiService* ui = engine ? engine->GetService<ui::UiService>() : nullptr)
        return ui::Sprite(ui->GeneratedSprite(kind));
    return ui::Sprite(texturegen::Generate(kind));
}

}  // namespace

void DataManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    // A duplicate stops here and loads nothing; the surviving instance already holds the run's
    // state.
    if (IsDuplicate()) return;
    MakeSprites();
    LoadWikiAndNames();
}

void DataManager::MakeSprites() {
    // A sprite that is already set wins; the texture name only fills an empty one.
    if (interactSprite.empty()) interactSprite = SpriteOf(interactSpriteTexture);
    if (takeItemSprite.empty()) takeItemSprite = SpriteOf(takeItemSpriteTexture);
}

void DataManager::LoadWikiAndNames() {
    if (content::HasLibrary()) {
        // Both loads share one try: if the wiki fails, the name lists are not attempted either.
        // The sender table below is still built.
        try {
            if (!wikiAsset.empty())
                characterWikiDictionary =
                    content::LoadAsset<WikiScriptableObject>(wikiAsset)->GetDictionarys();
            if (!nameGeneratorAsset.empty())
                nameGenerator_ = content::LoadAsset<NameGeneratorScriptableObject>(nameGeneratorAsset);
        } catch (const content::ContentError& e) {
            Log::Error(std::string("DataManager: wiki or name lists not loaded: ") + e.what());
        }
    }
    // Must follow the load above, because the Random sender takes its copy of the nameGenerator_
    // pointer here and would not notice a later assignment. That pointer is null when no list was
    // loaded.
    senderChatterNameDictionary.clear();
    senderChatterNameDictionary[SenderOfChat::Random] = std::make_shared<OtherSenderBase>(nameGenerator_);
    senderChatterNameDictionary[SenderOfChat::Anak_Kecil] = std::make_shared<KnownSenderBase>("Siti");
    senderChatterNameDictionary[SenderOfChat::Mei] = std::make_shared<KnownSenderBase>("Mei");
    senderChatterNameDictionary[SenderOfChat::QuestionMark] = std::make_shared<KnownSenderBase>("????");
}

void DataManager::Start() {
    SpawnPlayer();
    conditionFlagDictionarys.clear();
    for (ConditionFlagType type : EnumValues<ConditionFlagType>()) conditionFlagDictionarys[type] = false;
    if (PrescriptionManager* prescription = PrescriptionManager::Instance())
        prescription->CreatePrescription();
}

void DataManager::SpawnPlayer() {
    // A player already named in the scene is kept and the template ignored, so a run never gets a
    // second one from here.
    if (!playerController && playerTemplate) {
        const GameplayManager* gameplay = GameplayManager::Instance();
        Transform* parent = gameplay ? gameplay->mainScene.Get() : nullptr;
        GameObject& player = Instantiate(*playerTemplate, parent);
        playerController = player.GetComponent<PlayerController>();
        if (!playerController)
            Log::Error("DataManager: the player template has no PlayerController; the run has no player");
    }
    // Runs for a placed player as well as a spawned one. The phone reference is copied once, so a
    // phone assigned to the player later is not picked up.
    if (const PlayerController* player = playerController.Get())
        handphoneHandleController = player->handphoneHandleController;
}

// ---- Conditions, chat and pages -------------------------------------------------------------------

void DataManager::SetActiveConditionFlag(ConditionFlagType type) { conditionFlagDictionarys[type] = true; }

// A type without an entry, as before Start has filled the map, counts as not set.
bool DataManager::IsConditionFlag(ConditionFlagType type) const {
    auto it = conditionFlagDictionarys.find(type);
    return it != conditionFlagDictionarys.end() && it->second;
}

void DataManager::AddChatter(ChatterStringId chatterStringId, SenderOfChat sender,
                             std::function<void()> action) {
    ChatterData chatter;
    chatter.chatterStringId = chatterStringId;
    chatter.sender = sender;
    chatter.openingAction = std::move(action);
    // The name is settled now and stored with the message. A sender missing from the table leaves
    // it empty, and the message is still added.
    if (auto it = senderChatterNameDictionary.find(sender);
        it != senderChatterNameDictionary.end() && it->second)
        chatter.senderName = it->second->GetName();
    chatterDatas.push_back(chatter);
    // Stored first, so the bubble is given the kept element and not the local one. The reference
    // holds only until another message makes the vector grow.
    if (MessageManager* messages = MessageManager::Instance())
        messages->AddBubbleNotificationOfChatter(chatterDatas.back());
    if (HandphoneHandleController* phone = handphoneHandleController.Get())
        phone->SetActiveNotification(PackageName::Chatter);
}

// Safe to repeat: a page already unlocked is not added twice, which matters because a story step
// can unlock its page more than once during a load.
void DataManager::UnlockCharacterWiki(CharacterWikiEnum character) {
    if (std::find(characterWikiActives.begin(), characterWikiActives.end(), character) ==
        characterWikiActives.end())
        characterWikiActives.push_back(character);
}

std::vector<CharacterWikiData> DataManager::GetCharacterWikiActives() const {
    std::vector<CharacterWikiData> pages;
    for (CharacterWikiEnum character : characterWikiActives) {
        // Pages come out in unlock order. An unlocked character without a wiki entry is skipped,
        // so the result can be shorter than characterWikiActives.
        auto it = characterWikiDictionary.find(character);
        if (it != characterWikiDictionary.end()) pages.push_back(it->second);
    }
    return pages;
}

}  // namespace nw::game
