/*
 * Answers advertisement requests with a log line and no advertisement.
 */
#include "game/menus/AdsManager.h"

#include "engine/core/Log.h"

namespace nw::game {

bool AdsManager::TryShowAdsReward(ItemType itemType, std::string& message) {
    Log::Info("Rewarded ad for " + std::string(EnumName(itemType)) +
              " asked; no advertising provider is attached, so none is ready");
    // Filled in although the result is false, so the caller has a text to show.
    message = adsLoadingMessage;
    return false;
}

void AdsManager::ShowInterstitialAd() { Log::Info("Ads: interstitial asked for (no provider: none shown)"); }

}  // namespace nw::game
