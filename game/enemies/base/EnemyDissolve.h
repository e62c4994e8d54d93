#pragma once
// The dissolve of the enemies that fade in when they appear and out when they die: every material of
// the enemy's renderers moved to the dissolve shader, edged in its own colour, and "_Dissolve" run from
// one value to another over a time ("_Dissolve" 0 whole, 1 gone).
//
//   EnemyDissolve::ApplyDisolved(gameObject(), dissolveShader, renderers, dissolveMaterialOnInstances);
//   StartSequence(EnemyDissolve::Run(dissolveMaterialOnInstances, 1, 0, 0.5f));           // fade in
//   StartSequence(EnemyDissolve::Run(dissolveMaterialOnInstances, 0, 1, 2, [this] { DisposeBody(); }));
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Renderer.h"
#include "game/shared/contracts/MaterialList.h"

namespace nw {
class GameObject;
}

namespace nw::game {

class EnemyDissolve {
public:
    // Every renderer in `root`'s hierarchy (inactive ones too) into `renderers`, and each of their
    // materials, in order, switched to `dissolveShader`, whole, edged in its main colour, into `materials`.
    static void ApplyDisolved(const GameObject& root, const std::string& dissolveShader,
                              std::vector<Ref<Renderer>>& renderers, MaterialList& materials);
    // Sets "_Dissolve" of every material.
    static void SetDissolve(const MaterialList& materials, float value);
    // Each frame until `duration` has passed: "_Dissolve" = from + (to - from) * elapsed / duration, then
    // one frame more, after which `callback` (if any) runs. The materials must outlive the sequence
    // (they belong to the component that runs it).
    static Sequence Run(const MaterialList& materials, float from, float to, float duration,
                        std::function<void()> callback = {});
};

}  // namespace nw::game
