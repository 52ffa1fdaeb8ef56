#pragma once
// The one gateway to the ad-mediation SDK: the registered rewarded and
// interstitial ad units, kept loaded (reloaded after every use; a failed load
// retried after 2, 4, 8 ... 64 seconds of real time, one counter for both
// kinds), one ad shown at a time, and one done callback per shown ad: true
// when a rewarded ad gave its reward or an interstitial was closed, false
// when it failed to show or a rewarded ad was closed before its reward.
//
// Done runs at most once per shown ad and always clears the showing flag, so
// a lost reward never blocks later ads; a reward arriving after its ad was
// closed is ignored. The SDK's callbacks reach this component on the main
// thread, handed out in its frame step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "platform/Routine.h"

namespace eng {
class IAdMediation;
}

namespace tamrelData {
class rtData;
template <class K, class V>
class rtDataOrderedMap;
using rtDataRowMap = rtDataOrderedMap<int32_t, const rtData*>;
}  // namespace tamrelData

class Ads : public ComponentSingleton<Ads> {
public:
    std::vector<std::string> m_listRewardedAdUnitId;
    std::vector<std::string> m_listInterstitialAdUnitId;
    int32_t m_nRetryAttempt = 0;
    bool m_bShowAds = false;
    bool m_bInit = false;
    std::function<void(bool)> EventDone;

    void Init();
    void OnLoadAdForGame();
    void OnLoadRewardedAd(const std::string& adUnitId);
    void OnLoadRewardedAd(const std::vector<std::string>& adUnitIds);
    void OnLoadInterstitialAd(const std::string& adUnitId);
    void OnLoadInterstitialAd(const std::vector<std::string>& adUnitIds);
    void OnLoadInterstitialForGameStage(const tamrelData::rtDataRowMap* stagePrizeTable);
    void LoadRewardedAd();
    void LoadInterstitial();
    // False, changing nothing, while an ad shows or none is ready for the id.
    bool OnShowRewardedAd(const std::string& adUnitId, std::function<void(bool)> done);
    bool OnShowInterstitialdAd(const std::string& adUnitId, std::function<void(bool)> done);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    bool IsShowAds() const { return m_bShowAds; }
    void DoneRewardedAd(bool result) { Done(result); }
    void DoneInterstitialAd(bool result) { Done(result); }
    // Whether the SDK's initialised callback came.
    bool IsSdkReady() const { return m_bSdkReady; }

    void Update() override;

private:
    enum class Showing { None, Rewarded, Interstitial };
    void OnSdkInitialized();
    void SubscribeAdCallbacks();
    void OnLoadFailed(bool rewarded, const std::string& adUnitId);
    eng::Routine coRetry(float seconds, bool rewarded);
    // Ends the shown ad of that kind and id: done once, the flag cleared.
    void Finish(Showing kind, const std::string& adUnitId, bool result);
    void Done(bool result);
    eng::IAdMediation* Sdk();

    std::shared_ptr<eng::IAdMediation> m_mediation;
    bool m_bSdkReady = false;
    Showing m_eShowing = Showing::None;
    std::string m_strShowingId;
};
