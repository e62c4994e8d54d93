/*
 * Finds the overlay of a blood level by scanning the configured list and hands its template to
 * SpawnFadingBlood, keeping no record of what was shown.
 */
#include "game/player/BloodUIManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/detail/BloodFade.h"

namespace nw::game {

void BloodUIManager::AddBlood(BloodType type) {
    for (const BloodData& data : bloodDatas) {
        if (data.bloodType != type) continue;
        // Stops at the first entry of the level even if a later one has an image, and so reaches
        // the warning.
        if (!data.image) break;
        ui::RectTransform* canvas = bloodUICanvas.Get();
        detail::SpawnFadingBlood(*data.image, canvas ? &canvas->transform() : nullptr);
        return;
    }
    Log::Warning("BloodUIManager on " + gameObject().name() + ": no overlay for " +
                 std::string(EnumName(type)));
}

}  // namespace nw::game
