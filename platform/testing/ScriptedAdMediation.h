#pragma once
// An ad mediation whose outcomes a test scripts: it records every call, says
// an ad is ready when the test made it so, and the test fires the callbacks
// itself (on the test's thread, which is the main thread).

#include <string>
#include <utility>
#include <vector>

#include "platform/AdMediation.h"

namespace eng::test {

class ScriptedAdMediation : public IAdMediation {
public:
    void SetInitializedCallback(std::function<void()> initialized) override {
        initializedCallback = std::move(initialized);
    }
    void SetAdCallbacks(AdCallbacks c) override { callbacks = std::move(c); }
    void Initialize() override { ++initializeCalls; }
    void LoadRewardedAd(const std::string& id) override { loads.push_back("rewarded:" + id); }
    bool IsRewardedAdReady(const std::string& id) const override { return Has(readyRewarded, id); }
    void ShowRewardedAd(const std::string& id) override { shows.push_back("rewarded:" + id); }
    void LoadInterstitial(const std::string& id) override { loads.push_back("interstitial:" + id); }
    bool IsInterstitialReady(const std::string& id) const override { return Has(readyInterstitial, id); }
    void ShowInterstitial(const std::string& id) override { shows.push_back("interstitial:" + id); }
    void Update(float) override {}

    // Fires the initialised callback (the SDK became ready).
    void FinishInitialize() {
        if (initializedCallback) initializedCallback();
    }

    int initializeCalls = 0;
    std::vector<std::string> loads;  // "rewarded:<id>" or "interstitial:<id>", in call order
    std::vector<std::string> shows;
    std::vector<std::string> readyRewarded, readyInterstitial;
    std::function<void()> initializedCallback;
    AdCallbacks callbacks;

private:
    static bool Has(const std::vector<std::string>& list, const std::string& id) {
        for (const auto& s : list)
            if (s == id) return true;
        return false;
    }
};

}  // namespace eng::test
