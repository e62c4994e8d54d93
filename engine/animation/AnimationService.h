#pragma once
// Steps the animators and clip players of one engine in the update phase, after component updates,
// sequences, tweens and navigation, on the frame's scaled delta. Also keeps the checked form of each
// controller and clip shared by all that play it.
//
// Animators and players enabled during the step are stepped in it too when they come after the one
// being stepped; those disabled during it are skipped from then on.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/EngineService.h"
#include "engine/core/ServiceOrder.h"

namespace nw {

class Animator;
class AnimationPlayer;
class Engine;

namespace detail {
struct AnimatorPlan;
struct ClipAssetPlan;
}  // namespace detail

class AnimationService final : public EngineService {
public:
    explicit AnimationService(Engine& engine);
    // The service app/EngineSetup composed. An engine built bare (unit tests) gets one on first use: a
    // convenience, since its place in the frame comes from ServiceOrder.h.
    static AnimationService& Of(Engine& engine);

    int order() const override { return service_order::kAnimation; }
    void OnUpdate() override;

    // The checked form of a controller or clip; throws ContentError naming `file` on a fault.
    std::shared_ptr<const detail::AnimatorPlan> PlanOf(const std::shared_ptr<const AnimatorController>& asset,
                                                       const std::string& file);
    std::shared_ptr<const detail::ClipAssetPlan> PlanOf(const std::shared_ptr<const AnimationClip>& asset,
                                                        const std::string& file);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(AnimationPlayer& player);
    void Remove(AnimationPlayer& player);
    std::size_t animatorCount() const { return animators_.size() - animatorGaps_; }

private:
    template <class T>
    static void Compact(std::vector<T*>& list, std::size_t& gaps);

    Engine& engine_;
    std::vector<Animator*> animators_;
    std::vector<AnimationPlayer*> players_;
    std::size_t animatorGaps_ = 0, playerGaps_ = 0;
    std::unordered_map<const void*, std::weak_ptr<const void>> plans_;
};

}  // namespace nw
