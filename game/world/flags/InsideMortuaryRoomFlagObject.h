#pragma once
// The mortuary: identical body bags are laid out at shuffled points and only the child's, the
// lightest, is the right one to deliver. The first bag spawned keeps the template's mass; every other
// is made 2 to 9 units heavier, so the scale tells them apart. The delivery spot hands over one bag:
// the child's plays the success cutscene and the story goes on, any other the failing one and death.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/world/flags/FlagObjectBase.h"
#include "game/world/flags/PointLocation.h"
#include "game/world/triggers/IBodyBagSelector.h"

namespace nw::game {

class InsideMortuaryRoomFlagObject : public FlagObjectBase, public IBodyBagSelector {
public:
    // Configured; totalBodyBags is at most the number of points (extra bags have nowhere to lie).
    std::vector<PointLocation> pointLocations;
    TemplateRef bodyBags;
    std::int32_t totalBodyBags = 0;
    Ref<IncludePlayerPlayableDirectorController> successfulPlayable;
    Ref<IncludePlayerPlayableDirectorController> failingPlayable;
    Ref<GameObject> kidOnTableObject;

    // Run-time.
    float childrenBodyBagWeight = 0;
    bool isCorrectBodySpawned = false;

    void Start() override;
    void SetBodybags();
    void SelectedObject(Ref<Rigidbody> bodyBag) override;
};

}  // namespace nw::game
