#pragma once
// Controllers and clips read from content files through the current engine's library, checked: a
// fault is a ContentError naming the file and the JSON path of the value ("content/animators/door.json:
// /states/1/transitions/0/to: no state \"Opne\" in this controller").
#include <memory>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace nw {

namespace detail {
struct AnimatorPlan;
struct ClipAssetPlan;
std::shared_ptr<const AnimatorPlan> LoadAnimatorPlan(std::string_view path);
std::shared_ptr<const ClipAssetPlan> LoadClipPlan(std::string_view path);
}  // namespace detail

std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path);
std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path);

}  // namespace nw
