#pragma once
// Hangs its object on a bone of the figure it belongs to, so that a template instance can dress a
// shared skeleton with pieces that move with its limbs (a cap on the head, a coat tail on the hips):
//
//   {"name": "Cap", "position": [0, 0.2, 0],
//    "components": [{"type": "BoneAttachment", "bone": "Hips/Spine/Neck/Head"}], "children": [...]}
//
// When it wakes, the object moves under the descendant of its parent that `bone` names, keeping its
// local position, rotation and scale as written, now relative to that bone. A bone that does not exist
// leaves the object where it is, with a warning.
#include <string>

#include "engine/core/Component.h"

namespace nw {

class BoneAttachment : public Component {
public:
    std::string bone;  // path from the object's parent, e.g. "Hips/Spine/Neck/Head"

    void Awake() override;
};

}  // namespace nw
