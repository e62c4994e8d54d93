#include "engine/EngineTypes.h"

#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/input/InputContentTypes.h"
#include "engine/level/RegisterLevelTypes.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "engine/ui/RegisterUiTypes.h"

namespace nw::content {

// Each engine service adds its content-facing components here as it gains them (renderers, lights,
// colliders, audio sources...). The transform is not listed: every object has one.
void RegisterEngineTypes(TypeRegistry& types) {
    RegisterNavigationTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAudioTypes(types);
    RegisterInputTypes(types);
    RegisterRenderTypes(types);
    RegisterAnimationTypes(types);
    RegisterTimelineTypes(types);
    ui::RegisterUiTypes(types);
    RegisterLevelTypes(types);
}

}  // namespace nw::content
