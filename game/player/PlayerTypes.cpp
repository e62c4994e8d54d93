#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/BloodUIManager.h"
#include "game/player/CameraShakeManager.h"
#include "game/player/InputManager.h"
#include "game/player/LookAtTrigger.h"
#include "game/player/OutOfBoundDetection.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/SplatterBloodUIManager.h"

namespace nw::game {

namespace {

// The camera and screen effects.
void RegisterViewEffectTypes(content::TypeRegistry& types) {
    types.Component<CameraShakeManager>("CameraShakeManager")
        .Field("cameraShaker", &CameraShakeManager::cameraShaker);

    using Post = PostProcessingManager;
    types.Component<Post>("PostProcessingManager")
        .Field("postProcessVolume", &Post::postProcessVolume)
        .Field("easeType", &Post::easeType)
        .FloatOperation("SetVignetteIntensity", &Post::SetVignetteIntensity)
        .FloatOperation("SetVignetteSmoothIntensity",
                        [](Post& p, float to) { p.SetVignetteSmoothIntensity(to); })
        .Operation("SetVignetteSmoothIntensityToDefault", &Post::SetVignetteSmoothIntensityToDefault)
        .FloatOperation("SetDepthOfFieldIntensity", &Post::SetDepthOfFieldIntensity)
        .Operation("SetDepthOfFieldIntensityToDefault", &Post::SetDepthOfFieldIntensityToDefault)
        .FloatOperation("SetDepthOfFieldSmoothIntensity",
                        [](Post& p, float to) { p.SetDepthOfFieldSmoothIntensity(to); })
        .Operation("SetDepthOfFieldSmoothIntensityToDefault", &Post::SetDepthOfFieldSmoothIntensityToDefault)
        .Operation("SetDepthOfFieldSmoothIntensityToBlurred",
                   [](Post& p) { p.SetDepthOfFieldSmoothIntensityToBlurred(); });

    types.Record<BloodData>("BloodData")
        .Field("image", &BloodData::image)
        .Field("bloodType", &BloodData::bloodType);
    types.Component<BloodUIManager>("BloodUIManager")
        .Field("bloodDatas", &BloodUIManager::bloodDatas)
        .Field("bloodUICanvas", &BloodUIManager::bloodUICanvas);
    types.Component<SplatterBloodUIManager>("SplatterBloodUIManager")
        .Field("bloodDatas", &SplatterBloodUIManager::bloodDatas)
        .Field("splatterUIcanvas", &SplatterBloodUIManager::splatterUIcanvas)
        .Operation("AddSplatter", &SplatterBloodUIManager::AddSplatter);

    types.Component<LookAtTrigger>("LookAtTrigger")
        .Field("tolerance", &LookAtTrigger::tolerance)
        .Field("triggerObject", &LookAtTrigger::triggerObject)
        .Field("directionPosition", &LookAtTrigger::directionPosition)
        .Field("triggerAngles", &LookAtTrigger::triggerAngles)
        .Field("mainScene", &LookAtTrigger::mainScene);
    types.Component<LookAtFrontTrigger>("LookAtFrontTrigger").Base<LookAtTrigger>();
    types.Component<LookAtBackTrigger>("LookAtBackTrigger").Base<LookAtTrigger>();
    types.Component<OutOfBoundDetection>("OutOfBoundDetection");
}

}  // namespace

void RegisterPlayerTypes(content::TypeRegistry& types) {
    types.Component<InputManager>("InputManager");
    RegisterViewEffectTypes(types);
}

}  // namespace nw::game
