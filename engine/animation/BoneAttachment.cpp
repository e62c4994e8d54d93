/*
 * Looks its bone up from the parent's transform, once, on waking; an empty bone name counts as not
 * found.
 */
#include "engine/animation/BoneAttachment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace nw {

void BoneAttachment::Awake() {
    Transform* owner = transform().parent();
    Transform* target = owner && !bone.empty() ? owner->Find(bone) : nullptr;
    if (!target) {
        Log::Warning("BoneAttachment on " + gameObject().name() + ": no bone \"" + bone + "\"" +
                     (owner ? " under " + owner->gameObject().name() : std::string(" (it has no parent)")));
        return;
    }
    // False keeps the local values, so the object lands relative to the bone.
    transform().SetParent(target, false);
}

}  // namespace nw
