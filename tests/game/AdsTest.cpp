/*
 * Drives the Ads singleton through loading, showing and rewarding, with a scripted mediation
 * object standing where the ad SDK would be. Requests go from Ads into the script's recorded loads
 * and shows, and answers come back when a test calls one of the script's callbacks by hand. Time
 * moves in 0.25 s frames, so retry delays are counted in steps. Ids asked for before
 * FinishInitialize are listed first and loaded once the SDK reports ready. The last test swaps the
 * script for the local mediation, which is timed by engine settings.
 */
#include <gtest/gtest.h>

#include "Script/Common/Ads.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "platform/testing/ScriptedAdMediation.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// The engine is declared first, so it is built before the other members and destroyed after them.
struct AdsTest : ::testing::Test {
    test::TestEngine t{test::WithFrameStep(0.25f)};
    std::shared_ptr<test::ScriptedAdMediation> sdk = std::make_shared<test::ScriptedAdMediation>();
    Ads* ads = nullptr;
    std::vector<bool> results;

    void SetUp() override {
        // Installed before Ads is fetched, so whatever Ads sends from here on lands in this test's
        // script.
        AdMediation::Install(sdk);
        ads = Ads::Instance();
    }
    void Ready() {
        ads->Init();
        sdk->FinishInitialize();
    }
    // The returned callback captures the fixture and appends to results, so the vector shows how
    // often an ad reported as well as what it reported.
    std::function<void(bool)> Record() {
        return [this](bool r) { results.push_back(r); };
    }
    // Entries have the form kind:id, for example rewarded:revive, and must match in full.
    int Loads(const std::string& entry) {
        return static_cast<int>(std::count(sdk->loads.begin(), sdk->loads.end(), entry));
    }
};

TEST_F(AdsTest, IdsAreListedOnceAndLoadedWhenTheSdkIsReady) {
    ads->Init();
    ads->Init();
    EXPECT_EQ(sdk->initializeCalls, 1);
    ads->OnLoadRewardedAd("revive");
    // Of these three ids one is empty and one is already listed, so the list grows by shuffle
    // alone.
    ads->OnLoadRewardedAd(std::vector<std::string>{"", "shuffle", "revive"});
    ads->OnLoadInterstitialAd("prize");
    EXPECT_EQ(ads->m_listRewardedAdUnitId, (std::vector<std::string>{"revive", "shuffle"}));
    EXPECT_TRUE(sdk->loads.empty());  // before the SDK is ready: only listed

    sdk->FinishInitialize();
    // On readiness the rewarded ids go out first, in listing order, and the interstitial follows.
    EXPECT_EQ(sdk->loads, (std::vector<std::string>{"rewarded:revive", "rewarded:shuffle", "interstitial:prize"}));
    ads->OnLoadRewardedAd("double");  // after: loaded at once
    ads->OnLoadRewardedAd("double");
    EXPECT_EQ(Loads("rewarded:double"), 1);
    EXPECT_EQ(ads->m_listRewardedAdUnitId.size(), 3u);
}

TEST_F(AdsTest, TheGamesIdsIncludeTheQuickPatrolsAdvert) {
    Ready();
    // These are static fields that outlive the test, which is why they are cleared again right
    // after the call under test.
    QLDataManager::m_listShopPlacement = {"shop_gold"};
    QLDataManager::m_GameSetting.m_strRebirthAdsPlacement = "revive";
    QLDataManager::m_PatrolSetting.m_strQuickPlacement_1 = "quick_patrol";
    ads->OnLoadAdForGame();
    QLDataManager::m_listShopPlacement.clear();
    QLDataManager::m_GameSetting.m_strRebirthAdsPlacement.clear();
    QLDataManager::m_PatrolSetting.m_strQuickPlacement_1.clear();
    EXPECT_EQ(ads->m_listRewardedAdUnitId, (std::vector<std::string>{"shop_gold", "revive", "quick_patrol"}));
    EXPECT_EQ(Loads("rewarded:quick_patrol"), 1);
}

TEST_F(AdsTest, FailedLoadsBackOffTwoFourEightAndASuccessResets) {
    Ready();
    ads->OnLoadRewardedAd("revive");
    // Drops the load made by listing the id, so the first failure starts counting from zero.
    sdk->loads.clear();
    auto fail = [&] { sdk->callbacks.onRewardedLoadFailed("revive", {1, "no fill"}); };
    // Each failure reloads at once, then all rewarded ids after the delay.
    for (float delay : {2.0f, 4.0f, 8.0f}) {
        SCOPED_TRACE(delay);
        fail();
        EXPECT_EQ(Loads("rewarded:revive"), 1);
        // Stops one frame short of the delay. For 2 s that is 1.75 s, or seven frames, and the
        // count must still be 1. The next half second carries the clock to 2.25 s, past the delay,
        // and the second load appears.
        t.StepSeconds(delay - 0.25f);
        EXPECT_EQ(Loads("rewarded:revive"), 1);
        t.StepSeconds(0.5f);
        EXPECT_EQ(Loads("rewarded:revive"), 2);
        sdk->loads.clear();
    }
    EXPECT_EQ(ads->m_nRetryAttempt, 3);
    sdk->callbacks.onInterstitialLoaded("prize");  // a success of either kind
    EXPECT_EQ(ads->m_nRetryAttempt, 0);
    fail();
    // Removes the immediate reload, so the single load counted below is the delayed one. Its
    // arrival within 2.25 s shows that the delay is back at 2 s and did not go on to 16 s.
    sdk->loads.clear();
    t.StepSeconds(2.25f);
    EXPECT_EQ(Loads("rewarded:revive"), 1);
}

TEST_F(AdsTest, OneAdAtATimeAndTheRewardReportsTrueOnce) {
    Ready();
    sdk->readyRewarded = {"revive"};
    sdk->readyInterstitial = {"prize"};
    EXPECT_FALSE(ads->OnShowRewardedAd("shuffle", Record()));  // not ready
    EXPECT_FALSE(ads->IsShowAds());

    ASSERT_TRUE(ads->OnShowInterstitialdAd("prize", Record()));
    // This callback fails the test if it runs. Had the refused request replaced the pending
    // callback, hiding the interstitial on the next line would call it.
    EXPECT_FALSE(ads->OnShowRewardedAd("revive", [](bool) { FAIL() << "a refused ad's callback"; }));
    sdk->callbacks.onInterstitialHidden("prize");
    EXPECT_EQ(results, std::vector<bool>{true});  // the interstitial kept its callback
    EXPECT_FALSE(ads->IsShowAds());

    ASSERT_TRUE(ads->OnShowRewardedAd("revive", Record()));
    sdk->callbacks.onRewardedDisplayed("revive");
    sdk->callbacks.onRewardedReceived("revive", {"coin", 1});
    sdk->callbacks.onRewardedHidden("revive");
    // Reward and hide both arrive for the same ad, yet just one more true is added.
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ads->IsShowAds());
    EXPECT_EQ(sdk->shows, (std::vector<std::string>{"interstitial:prize", "rewarded:revive"}));
}

TEST_F(AdsTest, ARewardedAdClosedBeforeItsRewardReportsFalseAndFreesTheNextAd) {
    Ready();
    sdk->readyRewarded = {"revive"};
    ASSERT_TRUE(ads->OnShowRewardedAd("revive", Record()));
    sdk->callbacks.onRewardedHidden("revive");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(ads->IsShowAds());
    sdk->callbacks.onRewardedReceived("revive", {"coin", 1});  // too late: ignored
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "came after its ad ended"));

    EXPECT_TRUE(ads->OnShowRewardedAd("revive", Record()));  // not refused for the rest of the run
    // A display failure ends the ad with false. The hide that follows belongs to an ad that has
    // already reported, so it adds nothing.
    sdk->callbacks.onRewardedDisplayFailed("revive", {2, "broken"});
    sdk->callbacks.onRewardedHidden("revive");
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST(LocalAdsTest, TheProgramsStandInGrantsTheRewardAfterAShortWait) {
    test::TestEngineOptions o = test::WithFrameStep(0.25f);
    // Half a second to load and one second to show. The first wait of 1 s covers the load. Half a
    // second into the show nothing is reported yet, and at 1.5 s the reward has come.
    o.settings.Set("/ads/loadSeconds", 0.5);
    o.settings.Set("/ads/showSeconds", 1.0);
    test::TestEngine t(o);
    AdMediation::Install(nullptr);  // the local stand-in from the settings
    Ads* ads = Ads::Instance();
    ads->Init();
    ads->OnLoadRewardedAd("revive");
    t.StepSeconds(1.0f);
    ASSERT_TRUE(ads->IsRewardedAdReady("revive"));
    std::vector<bool> results;
    ASSERT_TRUE(ads->OnShowRewardedAd("revive", [&](bool r) { results.push_back(r); }));
    t.StepSeconds(0.5f);
    EXPECT_TRUE(results.empty());
    t.StepSeconds(1.0f);
    EXPECT_EQ(results, std::vector<bool>{true});
    t.StepSeconds(1.0f);
    EXPECT_TRUE(ads->IsRewardedAdReady("revive"));  // reloaded after use
}

}  // namespace
