/*
 * Pops its notice each time the pickup phase is initialised, after the base setup; without a
 * MessageManager it logs a warning instead.
 */
#include "game/world/NoticeInteractPickupBase.h"

#include "engine/core/Log.h"
#include "game/presentation/MessageManager.h"

namespace nw::game {

void NoticeInteractPickupBase::InitializePickupPhase() {
    InteractPickupBase::InitializePickupPhase();
    if (MessageManager* messages = MessageManager::Instance())
        messages->PopMessage(messageStringId);
    else
        Log::Warning(DebugName() + ": no MessageManager in the scene for its notice");
}

}  // namespace nw::game
