#pragma once
// The laboratory: chemical bottles are put into the mixer one at a time, in the listed order. Each
// taken bottle rests in the holder while the mixing animation plays; then a wrong chemical ends the
// step in death, and the last right one in success.
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/shared/ItemEnums.h"
#include "game/world/flags/FlagObjectBase.h"
#include "game/world/triggers/IMixingChemicalValidator.h"

namespace nw::game {

struct ProcedureDropPickedItem {
    ObjectPickable objectPickable = ObjectPickable::SmallBodyBag;
};

class InsideLaboratoryFlagObject : public FlagObjectProcedureBase, public IMixingChemicalValidator {
public:
    // Configured.
    std::vector<ProcedureDropPickedItem> procedureChemicals;
    Ref<IncludePlayerPlayableDirectorController> successCinematic;
    Ref<IncludePlayerPlayableDirectorController> failedCinematic;
    Ref<Transform> itemChemicalHolder;
    Ref<AnimationPlayer> mixingChemicalAnimation;
    // Seconds; the mixing animation's length replaces it when the animation has one.
    float mixingDuration = 0;

    // Run-time: the chemical the next bottle must be.
    ObjectPickable currentChemical = ObjectPickable::SmallBodyBag;
    // While one bottle mixes another is refused (left where it lies, still pickable), so it cannot be
    // judged against the chemical the first one moves the procedure on to.
    bool isMixing = false;
    // Set once the step has its outcome; later bottles are ignored.
    bool isFinished = false;

    void Awake() override;
    float MixingDuration() const override;
    void Validate(Ref<InteractPickupChemicalBase> bottle) override;

private:
    Sequence Mixing(Ref<InteractPickupChemicalBase> bottle);
};

}  // namespace nw::game
