/*
 * Tells the content registry the names under which the phone apps' components, records and fields
 * are known. RegisterPhoneAppTypes is the one entry point and calls a helper per app. The strings
 * are the names used by content and the member pointers say where the values go, so a member can
 * be renamed freely while a changed string no longer matches existing content.
 */
#include "game/phone/PhoneAppTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/phone/CharacterPortraitsScriptableObject.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/phone/IntentChatterController.h"
#include "game/phone/IntentGalleryController.h"
#include "game/phone/IntentMapsController.h"
#include "game/phone/IntentNoteController.h"

namespace nw::game {
namespace {

void RegisterChatter(content::TypeRegistry& types) {
    types.Component<ChatterItemTemplate>("ChatterItemTemplate")
        .Field("titleText", &ChatterItemTemplate::titleText)
        .Field("dateText", &ChatterItemTemplate::dateText)
        .Field("chatText", &ChatterItemTemplate::chatText)
        .Field("button", &ChatterItemTemplate::button);
    using C = IntentChatterController;
    // interactTime and handphoneHandleController are inherited, yet they are listed with each
    // screen that offers them; a new screen has to list them as well.
    types.Component<C>("IntentChatterController")
        .Field("interactTime", &C::interactTime)
        .Field("handphoneHandleController", &C::handphoneHandleController)
        .Field("chatterItemTemplate", &C::chatterItemTemplate)
        .Field("ChatterItemParent", &C::ChatterItemParent);
    // Derives from Component directly, so it has no gesture time or phone to list.
    types.Component<IntentChatterOpenChatController>("IntentChatterOpenChatController")
        .Field("senderNameText", &IntentChatterOpenChatController::senderNameText)
        .Field("chatMessageText", &IntentChatterOpenChatController::chatMessageText);
}

void RegisterGallery(content::TypeRegistry& types) {
    // A plain record, not a component: it is one entry of the table below. The sample in its
    // header gives no fieldOfView or background, for which the struct has initial values.
    types.Record<CharacterPortraitData>("CharacterPortraitData")
        .Field("characterWikiEnum", &CharacterPortraitData::characterWikiEnum)
        .Field("figure", &CharacterPortraitData::figure)
        .Field("eye", &CharacterPortraitData::eye)
        .Field("target", &CharacterPortraitData::target)
        .Field("fieldOfView", &CharacterPortraitData::fieldOfView)
        .Field("background", &CharacterPortraitData::background);
    // The type that CharacterPortraits loads as an asset; its list must be registered for Find to
    // have records to search.
    types.Record<CharacterPortraitsScriptableObject>("CharacterPortraitsScriptableObject")
        .Field("characterPortraitDatas", &CharacterPortraitsScriptableObject::characterPortraitDatas);
    using G = IntentGalleryController;
    // characterWikiDatas is left out because Awake fills it from the story manager.
    types.Component<G>("IntentGalleryController")
        .Field("interactTime", &G::interactTime)
        .Field("handphoneHandleController", &G::handphoneHandleController)
        .Field("thumbnailTemplate", &G::thumbnailTemplate)
        .Field("thumbnailParent", &G::thumbnailParent);
    using O = IntentGalleryOpenImageController;
    // This screen has no phone field; it looks for the phone among its parents when it shows a
    // picture.
    types.Component<O>("IntentGalleryOpenImageController")
        .Field("image", &O::image)
        .Field("fileNameText", &O::fileNameText)
        .Field("fileNameInfoText", &O::fileNameInfoText)
        .Field("dateInfoText", &O::dateInfoText)
        .Field("informationText", &O::informationText);
}

void RegisterMaps(content::TypeRegistry& types) {
    // The marker's starting rotation is not a field here, as Awake reads it from the transform.
    types.Component<ItemPointMapsUI>("ItemPointMapsUI")
        .Field("camTransform", &ItemPointMapsUI::camTransform)
        .Field("itemPointMapsType", &ItemPointMapsUI::itemPointMapsType)
        .Field("isDisableOnAwake", &ItemPointMapsUI::isDisableOnAwake);
    // Built on IntentBase alone, so there is no phone field. The marker list is collected in Start
    // and is not content either.
    types.Component<IntentMapsController>("IntentMapsController")
        .Field("interactTime", &IntentMapsController::interactTime)
        .Field("titleText", &IntentMapsController::titleText)
        .Field("mapImage", &IntentMapsController::mapImage);
}

void RegisterNotes(content::TypeRegistry& types) {
    types.Component<TODOTemplate>("TODOTemplate")
        .Field("titleText", &TODOTemplate::titleText)
        .Field("descriptionChecklistTemplate", &TODOTemplate::descriptionChecklistTemplate)
        .Field("todoChecklistParent", &TODOTemplate::todoChecklistParent);
    types.Component<IntentMemoDescriptionController>("IntentMemoDescriptionController")
        .Field("titleText", &IntentMemoDescriptionController::titleText)
        .Field("descriptionText", &IntentMemoDescriptionController::descriptionText);
    using N = IntentNoteController;
    types.Component<N>("IntentNoteController")
        .Field("interactTime", &N::interactTime)
        .Field("handphoneHandleController", &N::handphoneHandleController)
        .Field("memoContent", &N::memoContent)
        .Field("memoContentTemplate", &N::memoContentTemplate)
        .Field("memoContentParent", &N::memoContentParent)
        .Field("TODOContent", &N::TODOContent)
        .Field("tODOContentTemplate", &N::tODOContentTemplate)
        .Field("tODOContentParent", &N::tODOContentParent)
        .Operation("SwipeToRight", &N::SwipeToRight)
        .Operation("SwipeToLeft", &N::SwipeToLeft);
}

}  // namespace

// A new app's helper has to be called here, since the helpers are private to this source and
// nothing else can reach them.
void RegisterPhoneAppTypes(content::TypeRegistry& types) {
    RegisterChatter(types);
    RegisterGallery(types);
    RegisterMaps(types);
    RegisterNotes(types);
}

}  // namespace nw::game
