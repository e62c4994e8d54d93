#pragma once
// The notes app: a memo page with a card per story step passed, and a to-do page with, for each step
// reached, the items it needs, each checked once the player holds it (IntentNoteController); a to-do
// block (TODOTemplate) and the screen of one memo (IntentMemoDescriptionController). The two pages
// slide 500 units past each other; a swipe is taken at most once per half second of real time.
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/phone/IntentBase.h"
#include "game/shared/StoryEnums.h"
#include "game/story/FlagData.h"

namespace nw::game {

NW_ENUM(NoteContentType, Memo, TODO)

class TODOTemplate : public nw::Component {
public:
    Ref<ui::Text> titleText;
    // A checklist line: a child "Checklist Fill/Checklist" (the check mark) and a text "Description".
    TemplateRef descriptionChecklistTemplate;
    Ref<Transform> todoChecklistParent;

    void AddChecklistTODOs(const std::string& name, bool checklistCondition);
};

class IntentMemoDescriptionController : public nw::Component {
public:
    Ref<ui::Text> titleText;
    Ref<ui::Text> descriptionText;

    void StartMemo(MemoFlag memoFlag);
};

class IntentNoteController : public IntentWithHandphoneControllerBase {
public:
    static constexpr float kSwipeSeconds = 0.5f;
    static constexpr float kSwipeDistance = 500;

    Ref<ui::RectTransform> memoContent;
    // A card: a button with children "Title" and "Description" (texts).
    TemplateRef memoContentTemplate;
    Ref<Transform> memoContentParent;
    Ref<ui::RectTransform> TODOContent;
    // A block whose root has a TODOTemplate.
    TemplateRef tODOContentTemplate;
    Ref<Transform> tODOContentParent;
    std::vector<FlagData> activeMemoDatas;
    std::vector<FlagData> passedMemoDatas;
    NoteContentType currentType = NoteContentType::Memo;

    void Awake() override;
    // Fills both pages and shows the to-do page.
    void Start() override;

    // To the to-do page and to the memo page: ignored on the page already shown and within half a
    // second of the last swipe.
    void SwipeToRight();
    void SwipeToLeft();
    void AnimateSwipeRight(float v);
    void AnimateSwipeLeft(float v);
    static float SwipeValue(float v);
    void AddMemoDescription(MemoFlag memoFlag);

private:
    int swipeTweenId_ = 0;
};

}  // namespace nw::game
