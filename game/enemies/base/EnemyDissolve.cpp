/*
 * Moves a hierarchy's materials to a dissolve shader, then animates one float on them frame by
 * frame. ApplyDisolved comes first, as it fills the list that the other two work on.
 */
#include "game/enemies/base/EnemyDissolve.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace nw::game {

void EnemyDissolve::ApplyDisolved(const GameObject& root, const std::string& dissolveShader,
                                  std::vector<Ref<Renderer>>& renderers, MaterialList& materials) {
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
        renderers.emplace_back(renderer);
        for (const auto& material : renderer->materials()) {
            if (!material) continue;
            // Read before the shader changes, so the edge takes the colour the material had until
            // now.
            const Color edge = material->color();
            material->SetShaderName(dissolveShader);
            material->SetFloat(shader::kDissolve, 0);
            material->SetColor(shader::kEdgeColor, edge);
            materials.push_back(material);
        }
    }
}

void EnemyDissolve::SetDissolve(const MaterialList& materials, float value) {
    for (const auto& material : materials)
        if (material) material->SetFloat(shader::kDissolve, value);
}

Sequence EnemyDissolve::Run(const MaterialList& materials, float from, float to, float duration,
                            std::function<void()> callback) {
    float elapsed = 0;
    // A duration of zero skips the loop: no value is written and the callback runs at once.
    while (elapsed < duration) {
        elapsed += static_cast<float>(Time::deltaTime());
        // From 1 to 0 over 0.5 s, 0.25 s gives 0.5; the clamp makes an overshooting last frame
        // land exactly on `to`.
        SetDissolve(materials, from + (to - from) * std::clamp(elapsed / duration, 0.f, 1.f));
        co_await NextFrame();
    }
    if (callback) callback();
}

}  // namespace nw::game
