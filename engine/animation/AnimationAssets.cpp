/*
 * Reads controllers and clips by content path and has the animation service of the current engine,
 * which must exist, check them into plans; the public loaders run the same check and return only
 * the asset.
 */
#include "engine/animation/AnimationAssets.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/AssetFiles.h"
#include "engine/animation/detail/AnimatorPlan.h"
#include "engine/content/ContentLibrary.h"

namespace nw {

namespace detail {

std::shared_ptr<const AnimatorPlan> LoadAnimatorPlan(std::string_view path) {
    auto asset = content::LoadAsset<AnimatorController>(path);
    return AnimationService::Of(*Engine::Current()).PlanOf(asset, ContentDisplayName(path));
}

std::shared_ptr<const ClipAssetPlan> LoadClipPlan(std::string_view path) {
    auto asset = content::LoadAsset<AnimationClip>(path);
    return AnimationService::Of(*Engine::Current()).PlanOf(asset, ContentDisplayName(path));
}

}  // namespace detail

// The plan itself is dropped here unless something else holds it, so a later load may compile it
// again.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path) {
    return detail::LoadAnimatorPlan(path)->source;
}

std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path) {
    return detail::LoadClipPlan(path)->source;
}

}  // namespace nw
