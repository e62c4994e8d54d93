/*
 * Fills the memo and to-do pages from the story steps and slides between them. Awake copies the
 * passed and the active steps; Start turns the passed ones into cards and the active ones into
 * checklists, then swipes to the to-do page. The swipes share currentType, the gesture timer and
 * one tween id, so only one slide runs at a time. Tapping a card goes through AddMemoDescription
 * to the phone, which opens the memo screen, and StartMemo fills it.
 */
#include "game/phone/IntentNoteController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

// A missing child or one without a text is skipped, so a template may leave either out.
void SetChildText(GameObject& object, std::string_view child, const std::string& value) {
    if (Transform* part = object.transform().Find(child))
        if (ui::Text* text = part->gameObject().GetComponent<ui::Text>()) text->SetText(value);
}

// Falls back to the enum's own name only when there is no language manager; an item missing from
// the dictionary gives an empty name.
std::string ItemName(ItemType item) {
    const LanguageManager* language = LanguageManager::Instance();
    if (!language) return std::string(EnumName(item));
    auto it = language->languageItemDictionary.find(item);
    return it == language->languageItemDictionary.end() ? std::string() : it->second;
}

}  // namespace

void TODOTemplate::AddChecklistTODOs(const std::string& name, bool checklistCondition) {
    if (!descriptionChecklistTemplate) return;
    GameObject& line = Instantiate(*descriptionChecklistTemplate, todoChecklistParent.Get());
    line.SetActive(true);
    // The line's mark is switched on or off here once; it doesn't follow the inventory afterwards.
    if (Transform* mark = line.transform().Find("Checklist Fill/Checklist"))
        mark->gameObject().SetActive(checklistCondition);
    SetChildText(line, "Description", name);
}

void IntentMemoDescriptionController::StartMemo(MemoFlag memoFlag) {
    const DataManager* data = DataManager::Instance();
    const FlagData* step = data ? data->GetFlagData(memoFlag) : nullptr;
    // An unknown step leaves both texts unchanged.
    if (!step) return;
    if (ui::Text* text = titleText.Get()) text->SetText(step->GetTitle());
    if (ui::Text* text = descriptionText.Get()) text->SetText(step->GetDescription());
}

void IntentNoteController::Awake() {
    IntentWithHandphoneControllerBase::Awake();
    if (const DataManager* data = DataManager::Instance()) {
        activeMemoDatas = data->GetMemoDataActives();
        passedMemoDatas = data->GetMemoDataPasses();
    }
}

void IntentNoteController::Start() {
    if (memoContentTemplate)
        for (const FlagData& step : passedMemoDatas) {
            GameObject& card = Instantiate(*memoContentTemplate, memoContentParent.Get());
            card.SetActive(true);
            SetChildText(card, "Title", step.GetTitle());
            SetChildText(card, "Description", step.GetDescription());
            // The listener outlives this loop, so it keeps the step's flag by value and a
            // reference to the screen that it checks at the tap.
            if (ui::Button* button = card.GetComponent<ui::Button>())
                button->AddListener([self = Ref<IntentNoteController>(this), flag = step.memoFlag] {
                    if (IntentNoteController* note = self.Get()) note->AddMemoDescription(flag);
                });
        }
    const HandphoneHandleController* phone = handphoneHandleController.Get();
    // Without a phone or an inventory every item below is shown as not obtained.
    const PlayerInventoryController* inventory = phone ? phone->playerInventoryController.Get() : nullptr;
    if (tODOContentTemplate)
        for (const FlagData& step : activeMemoDatas) {
            const std::vector<ItemType> items = step.GetItemRequiresActives();
            // A step that needs no items gets no block, not even its title.
            if (items.empty()) continue;
            GameObject& block = Instantiate(*tODOContentTemplate, tODOContentParent.Get());
            block.SetActive(true);
            TODOTemplate* todo = block.GetComponent<TODOTemplate>();
            if (!todo) continue;
            if (ui::Text* title = todo->titleText.Get()) title->SetText(step.GetTitle());
            for (ItemType item : items)
                todo->AddChecklistTODOs(ItemName(item), inventory && inventory->IsObtained(item));
        }
    SwipeToRight();
}

// The clamp matters because the easing used by the swipes runs below 0 and above 1: 0.5 gives 250,
// while 1.1 gives 500 and not 550, so a page never passes its end position.
float IntentNoteController::SwipeValue(float v) { return kSwipeDistance * std::clamp(v, 0.0f, 1.0f); }

// The pages stay 500 apart and move left together. At v = 0 the memo is at 0 and the to-do page at
// 500; at 0.5 they are at -250 and 250; at 1 they are at -500 and 0.
void IntentNoteController::AnimateSwipeRight(float v) {
    if (ui::RectTransform* memo = memoContent.Get()) memo->SetAnchoredPosition({-SwipeValue(v), 0});
    if (ui::RectTransform* todo = TODOContent.Get()) todo->SetAnchoredPosition({SwipeValue(1 - v), 0});
}

// The same path backwards: at v = 0.25 the memo is at -375 and the to-do page at 125, and at 1
// they are at 0 and 500.
void IntentNoteController::AnimateSwipeLeft(float v) {
    if (ui::RectTransform* memo = memoContent.Get()) memo->SetAnchoredPosition({-SwipeValue(1 - v), 0});
    if (ui::RectTransform* todo = TODOContent.Get()) todo->SetAnchoredPosition({SwipeValue(v), 0});
}

void IntentNoteController::SwipeToRight() {
    // The page is tested first, so a swipe toward the page already shown returns without asking
    // the timer.
    if (currentType == NoteContentType::TODO || !lastInteractChecker.IsUpdatingTime()) return;
    currentType = NoteContentType::TODO;
    // The incoming page must be active before the slide or it would move in unseen.
    if (ui::RectTransform* todo = TODOContent.Get()) todo->gameObject().SetActive(true);
    // Two running slides would both write the pages' positions. With interactTime at its default
    // the last slide is about over by now, but a shorter time lets a swipe arrive in the middle of
    // one.
    Tween::Cancel(swipeTweenId_);
    const Ref<IntentNoteController> self(this);
    swipeTweenId_ = Tween::Value(0.f, 1.f, kSwipeSeconds,
                                 [self](float v) {
                                     if (IntentNoteController* note = self.Get()) note->AnimateSwipeRight(v);
                                 })
                        .Ease(EaseType::easeInOutBack)
                        .Unscaled()
                        .Target(*this)
                        .OnComplete([self] {
                            // The outgoing page is hidden only when the slide is over, since it is
                            // in view until then.
                            if (IntentNoteController* note = self.Get())
                                if (ui::RectTransform* memo = note->memoContent.Get())
                                    memo->gameObject().SetActive(false);
                        })
                        .Id();
}

// Mirror of SwipeToRight: the memo page is shown first, and the to-do page is hidden at the end.
void IntentNoteController::SwipeToLeft() {
    if (currentType == NoteContentType::Memo || !lastInteractChecker.IsUpdatingTime()) return;
    currentType = NoteContentType::Memo;
    if (ui::RectTransform* memo = memoContent.Get()) memo->gameObject().SetActive(true);
    Tween::Cancel(swipeTweenId_);
    const Ref<IntentNoteController> self(this);
    swipeTweenId_ = Tween::Value(0.f, 1.f, kSwipeSeconds,
                                 [self](float v) {
                                     if (IntentNoteController* note = self.Get()) note->AnimateSwipeLeft(v);
                                 })
                        .Ease(EaseType::easeInOutBack)
                        .Unscaled()
                        .Target(*this)
                        .OnComplete([self] {
                            if (IntentNoteController* note = self.Get())
                                if (ui::RectTransform* todo = note->TODOContent.Get())
                                    todo->gameObject().SetActive(false);
                        })
                        .Id();
}

void IntentNoteController::AddMemoDescription(MemoFlag memoFlag) {
    // Nothing happens without a phone, or when the phone returns no memo screen to fill.
    if (HandphoneHandleController* phone = handphoneHandleController.Get())
        if (auto* memo = phone->ChangeScreen<IntentMemoDescriptionController>(Intent::Note_MemoDescription))
            memo->StartMemo(memoFlag);
}

}  // namespace nw::game
