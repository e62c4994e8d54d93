#pragma once
// Shows the one of two scene objects made for the stored language (a picture with baked-in text, say).
// It chooses once, on its first frame; a later change of language leaves it as it is.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace nw::game {

class LanguageLocateActiveObjectController : public nw::Component {
public:
    Ref<GameObject> indonesiaObject;
    Ref<GameObject> englishObject;

    void Awake() override;
    void Start() override;
};

}  // namespace nw::game
