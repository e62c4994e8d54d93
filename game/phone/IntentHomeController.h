#pragma once
// The phone's home screen: four app icons, each with a badge shown while its app has news.
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/phone/IntentBase.h"
#include "game/shared/PhoneEnums.h"

namespace nw::game {

class IntentHomeController : public IntentWithHandphoneControllerBase {
public:
    Ref<GameObject> notificationMaps;
    Ref<GameObject> notificationNote;
    Ref<GameObject> notificationGallery;
    Ref<GameObject> notificationChatter;

    void Awake() override;
    // Each badge shows exactly when its app's flag is set.
    void Start() override;

private:
    std::map<PackageName, Ref<GameObject>> notifications_;
};

}  // namespace nw::game
