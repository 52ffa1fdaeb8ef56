/*
 * Collects ad unit ids, loads them once the SDK is ready and shows one ad at a time. Ids
 * registered before the SDK's initialized callback are only listed, and OnSdkInitialized loads the
 * lists; later ones load on registration. A show records its kind, id and callback, and the SDK's
 * closing events return through Finish, which passes on to Done only an event that matches the
 * running show.
 */
#include "Script/Common/Ads.h"

#include <algorithm>
#include <cmath>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "platform/AdMediation.h"
#include "platform/Log.h"

namespace {

// An empty id or one listed already is ignored; true when appended.
bool Register(std::vector<std::string>& list, const std::string& id) {
    if (id.empty() || std::find(list.begin(), list.end(), id) != list.end()) return false;
    list.push_back(id);
    return true;
}

}  // namespace

eng::IAdMediation* Ads::Sdk() {
    // Fetched on first use and then held, so later calls reach the same object.
    if (!m_mediation) m_mediation = eng::AdMediation::Current();
    return m_mediation.get();
}

void Ads::Init() {
    if (m_bInit) return;
    // Set before the SDK is touched, so a second Init returns at once even when it comes from
    // inside a callback.
    m_bInit = true;
    eng::Ref<Ads> self(this);
    // Installed before Initialize, so the event is not missed if it is raised during that call.
    // The Ref makes the callback do nothing once the component is gone.
    Sdk()->SetInitializedCallback([self] {
        if (Ads* ads = self.Get()) ads->OnSdkInitialized();
    });
    Sdk()->Initialize();
}

void Ads::Update() {
    // Tests the member instead of calling Sdk(), so frames before the first use do not fetch the
    // SDK. Unscaled time keeps it advancing while the game's time scale is zero.
    if (m_mediation) m_mediation->Update(eng::Time().unscaledDeltaTime);
}

void Ads::OnSdkInitialized() {
    eng::Log::Info("[Ads] SDK initialized");
    // From here on a newly registered id is loaded directly; the two load calls below catch up on
    // those listed earlier.
    m_bSdkReady = true;
    // Comes before the first loads, so their results find the handlers in place.
    SubscribeAdCallbacks();
    LoadRewardedAd();
    LoadInterstitial();
}

void Ads::SubscribeAdCallbacks() {
    eng::Ref<Ads> self(this);
    // Turns a handler taking Ads& into an SDK callback that looks the component up on each event
    // and drops the event when it is gone. The pack carries the extra arguments, such as an error
    // or a reward, that differ between events.
    auto with = [self](auto fn) {
        return [self, fn](const std::string& id, auto&&... rest) {
            if (Ads* ads = self.Get()) fn(*ads, id, rest...);
        };
    };
    eng::AdCallbacks c;
    c.onRewardedLoaded = with([](Ads& a, const std::string& id) {
        eng::Log::Info("[Ads] Rewarded ad loaded : " + id);
        // A successful load starts the back-off over, for interstitials too, since both kinds
        // share the counter.
        a.m_nRetryAttempt = 0;
    });
    c.onRewardedLoadFailed =
        with([](Ads& a, const std::string& id, const eng::AdErrorInfo&) { a.OnLoadFailed(true, id); });
    c.onRewardedDisplayed = with([](Ads&, const std::string&) {});
    c.onRewardedDisplayFailed = with([](Ads& a, const std::string& id, const eng::AdErrorInfo& e) {
        a.Sdk()->LoadRewardedAd(id);
        eng::Log::Warning("[Ads] Rewarded ad failed to display : " + e.message);
        a.Finish(Showing::Rewarded, id, false);
    });
    c.onRewardedClicked = with([](Ads& a, const std::string& id) { a.Sdk()->LoadRewardedAd(id); });
    c.onRewardedHidden = with([](Ads& a, const std::string& id) {
        a.Sdk()->LoadRewardedAd(id);
        // Closed before its reward: the ad reports false, once.
        a.Finish(Showing::Rewarded, id, false);
    });
    c.onRewardedReceived = with([](Ads& a, const std::string& id, const eng::AdReward& reward) {
        eng::Log::Info("[Ads] Rewarded ad received reward : " + std::to_string(reward.amount) + " " + reward.label);
        a.Sdk()->LoadRewardedAd(id);
        // Done clears m_bShowAds, so the hidden event that follows the reward is dropped and the
        // callback does not run again with false.
        a.Finish(Showing::Rewarded, id, true);
    });
    c.onRewardedRevenuePaid = with([](Ads& a, const std::string& id, const eng::AdInfo& info) {
        eng::Log::Info("[Ads] Rewarded ad revenue paid : " + info.networkName + " " + std::to_string(info.revenue));
        a.Sdk()->LoadRewardedAd(id);
    });
    c.onInterstitialLoaded = with([](Ads& a, const std::string& id) {
        eng::Log::Info("[Ads] Interstitial loaded : " + id);
        a.m_nRetryAttempt = 0;
    });
    c.onInterstitialLoadFailed =
        with([](Ads& a, const std::string& id, const eng::AdErrorInfo&) { a.OnLoadFailed(false, id); });
    c.onInterstitialDisplayed = with([](Ads&, const std::string&) {});
    c.onInterstitialDisplayFailed = with([](Ads& a, const std::string& id, const eng::AdErrorInfo& e) {
        a.Sdk()->LoadInterstitial(id);
        eng::Log::Warning("[Ads] Interstitial failed to display : " + e.message);
        a.Finish(Showing::Interstitial, id, false);
    });
    c.onInterstitialClicked = with([](Ads& a, const std::string& id) { a.Sdk()->LoadInterstitial(id); });
    c.onInterstitialHidden = with([](Ads& a, const std::string& id) {
        eng::Log::Info("[Ads] Interstitial hidden : " + id);
        a.Sdk()->LoadInterstitial(id);
        a.Finish(Showing::Interstitial, id, true);
    });
    Sdk()->SetAdCallbacks(std::move(c));
}

void Ads::OnLoadFailed(bool rewarded, const std::string& id) {
    if (rewarded)
        Sdk()->LoadRewardedAd(id);
    else
        Sdk()->LoadInterstitial(id);
    // Counted before the delay is computed: the first failure gives 2^1 = 2 seconds, the third 2^3
    // = 8, and from the sixth on min holds it at 2^6 = 64.
    ++m_nRetryAttempt;
    const float delay = std::pow(2.0f, static_cast<float>(std::min(6, m_nRetryAttempt)));
    StartRoutine(coRetry(delay, rewarded));
}

// Asks again for the whole list of that kind, not only for the unit that failed.
eng::Routine Ads::coRetry(float seconds, bool rewarded) {
    co_await eng::WaitRealSeconds(seconds);
    if (rewarded)
        LoadRewardedAd();
    else
        LoadInterstitial();
}

// Reads the placements from the game data, so those tables must be filled before the call. Calling
// it again is harmless to the lists, because Register skips empty and known ids.
void Ads::OnLoadAdForGame() {
    OnLoadRewardedAd(QLDataManager::m_listShopPlacement);
    const qlData::rtDataGameSetting& s = QLDataManager::m_GameSetting;
    for (const std::string* id :
         {&s.m_strGameChampionLeagueStarShufflePlacement, &s.m_strGameChampionLeagueShufflePlacement,
          &s.m_strRebirthAdsPlacement, &s.m_strShuffleAdsPlacement, &s.m_strDoubleSkillLevelUpPlacement,
          &s.m_strGameStageBonus2xPlacement, &s.m_strGameStageResultReward2xPlacement})
        OnLoadRewardedAd(*id);
    // The quick patrol's advert too: a unit never loaded is never ready, so that offer could not be taken.
    OnLoadRewardedAd(QLDataManager::m_PatrolSetting.m_strQuickPlacement_1);
    // Without a method the table is passed as null, which the callee accepts as nothing to
    // register.
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    OnLoadInterstitialForGameStage(method ? method->GetTable(tamrelData::rtDataEnum::TABLE::StagePrize) : nullptr);
}

void Ads::OnLoadRewardedAd(const std::string& id) {
    // Register must stay the first operand: it lists the id even while the SDK is not ready, and
    // the load after initialization depends on that. With the operands swapped, early ids would be
    // lost.
    if (Register(m_listRewardedAdUnitId, id) && m_bSdkReady) Sdk()->LoadRewardedAd(id);
}
void Ads::OnLoadRewardedAd(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) OnLoadRewardedAd(id);
}
void Ads::OnLoadInterstitialAd(const std::string& id) {
    if (Register(m_listInterstitialAdUnitId, id) && m_bSdkReady) Sdk()->LoadInterstitial(id);
}
void Ads::OnLoadInterstitialAd(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) OnLoadInterstitialAd(id);
}
void Ads::OnLoadInterstitialForGameStage(const tamrelData::rtDataRowMap* table) {
    if (!table) return;
    // The cast gives null for a null row or a row of another type, and such rows are skipped.
    for (const auto& entry : *table)
        if (const auto* prize = dynamic_cast<const qlData::rtDataStagePrize*>(entry.second))
            OnLoadInterstitialAd(prize->m_strPlacement);
}

void Ads::LoadRewardedAd() {
    for (const std::string& id : m_listRewardedAdUnitId) Sdk()->LoadRewardedAd(id);
}
void Ads::LoadInterstitial() {
    for (const std::string& id : m_listInterstitialAdUnitId) Sdk()->LoadInterstitial(id);
}

bool Ads::OnShowRewardedAd(const std::string& id, std::function<void(bool)> done) {
    // On a false return the callback is dropped without being run, so the caller has to go on by
    // itself.
    if (m_bShowAds || !Sdk()->IsRewardedAdReady(id)) return false;
    // The show is recorded before the SDK call, because an event raised during that call must
    // already find a matching kind and id.
    EventDone = std::move(done);
    m_eShowing = Showing::Rewarded;
    m_strShowingId = id;
    m_bShowAds = true;
    Sdk()->ShowRewardedAd(id);
    return true;
}

bool Ads::OnShowInterstitialdAd(const std::string& id, std::function<void(bool)> done) {
    // The flag is shared by both kinds, so an interstitial is also refused while a rewarded ad
    // shows.
    if (m_bShowAds || !Sdk()->IsInterstitialReady(id)) return false;
    EventDone = std::move(done);
    m_eShowing = Showing::Interstitial;
    m_strShowingId = id;
    m_bShowAds = true;
    Sdk()->ShowInterstitial(id);
    return true;
}

bool Ads::IsRewardedAdReady(const std::string& id) const {
    // A const method cannot call Sdk(), which fills m_mediation, so before the first use it asks
    // the current SDK object without keeping it.
    return m_mediation ? m_mediation->IsRewardedAdReady(id) : eng::AdMediation::Current()->IsRewardedAdReady(id);
}

void Ads::Finish(Showing kind, const std::string& id, bool result) {
    // With rewarded "A" showing, an event for rewarded "B" or for interstitial "A" differs in one
    // field and leaves the show running.
    if (!m_bShowAds || m_eShowing != kind || m_strShowingId != id) {
        // Only a lost reward is worth a warning; a late false is the normal close after a reward.
        if (kind == Showing::Rewarded && result)
            eng::Log::Warning("[Ads] A reward for " + id + " came after its ad ended; ignored");
        return;
    }
    Done(result);
}

void Ads::Done(bool result) {
    // Cleared before the callback runs, so a callback that starts another ad passes the m_bShowAds
    // check and its new state is not wiped afterwards.
    m_bShowAds = false;
    m_eShowing = Showing::None;
    m_strShowingId.clear();
    // The callback is kept (the next show replaces it); a copy runs, so it may start another ad.
    if (std::function<void(bool)> done = EventDone) done(result);
}
