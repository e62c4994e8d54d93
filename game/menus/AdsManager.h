#pragma once
// Rewarded and interstitial advertisements. This first slice has no advertising provider behind it,
// so no advertisement is ever ready: a reward request answers as a request made while ads are still
// loading, and says so in the log. The provider, the cooldown and the rewards come with the ads issue.
#include <string>

#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/shared/ItemEnums.h"

namespace nw::game {

class AdsManager : public SingletonWithDontDestroyOnLoad<AdsManager> {
public:
    // Created with the run's other persistent managers, before the scene's own managers look for it.
    static constexpr int kExecutionOrder = -850;
    static constexpr const char* adsLoadingMessage = "Ads are loading, please try again later";

    // True when a rewarded advertisement started; `message` is the text to show either way.
    bool TryShowAdsReward(ItemType itemType, std::string& message);
    // Asked for by every gameplay scene as it starts; with no provider nothing shows.
    void ShowInterstitialAd();
};

}  // namespace nw::game
