/*
 * Drives the title's start-up as a fixed row of steps, each announced through SetProgressStart and
 * most of them a server request that must succeed before the next begins. coRequired sends a
 * request, waits for its flag and offers a retry on a transport failure; coLogin does the same for
 * the callback-driven sign-in. Replies go to the player model, the game data or the server clock.
 * The steps share one StartupRetry, so they must run one after another.
 */
#include "Script/Title/TitleLoading.h"

#include "Script/Common/Ads.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Title/LoginManager.h"
#include "Script/Title/MaintenanceSystem.h"
#include "Script/Title/TitleManager.h"
#include "framework/core/TimeManager.h"
#include "platform/DateTimeText.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using State = TitleLoading::TitleLoadingProgressState;

const char* TitleLoading::GetStateName(TitleLoadingProgressState state) {
    switch (state) {
        case State::TLPS_Ready: return "TLPS_Ready";
        case State::TLPS_Maintenance: return "TLPS_Maintenance";
        case State::TLPS_ServerTime: return "TLPS_ServerTime";
        case State::TLPS_Login: return "TLPS_Login";
        case State::TLPS_Push: return "TLPS_Push";
        case State::TLPS_GameInfo: return "TLPS_GameInfo";
        case State::TLPS_ShopInfo: return "TLPS_ShopInfo";
        case State::TLPS_Ads: return "TLPS_Ads";
        case State::TLPS_RankChampionLeagueHOF: return "TLPS_RankChampionLeagueHOF";
        case State::TLPS_MissionInfo: return "TLPS_MissionInfo";
        case State::TLPS_TrialsMainStageInfo: return "TLPS_TrialsMainStageInfo";
        case State::TLPS_MembershipInfo: return "TLPS_MembershipInfo";
        case State::TLPS_GrowthFundInfo: return "TLPS_GrowthFundInfo";
        case State::TLPS_Notice: return "TLPS_Notice";
        case State::TLPS_Done: return "TLPS_Done";
    }
    // A value outside the enum gives an empty text rather than null, which the log line and the
    // listener can take.
    return "";
}

void TitleLoading::Awake() {
    // While the start-up runs, an unhandled refusal's box starts the title again.
    if (WebNetworkGame* client = WebNetworkGame::Instance())
        client->SetUnhandledErrorOk([] { TitleManager::RestartTitle(); });
    m_StartupRetry.Install();
}

void TitleLoading::OnDestroy() {
    // The client is asked for only while it exists and the application is not quitting. Clearing
    // the handler keeps later refusals, outside the start-up, from restarting the title.
    if (WebNetworkGame::IsInited() && !WebNetworkGame::IsApplicationIsQuitting())
        if (WebNetworkGame* client = WebNetworkGame::Instance()) client->SetUnhandledErrorOk(nullptr);
}

void TitleLoading::SetProgressStart(TitleLoadingProgressState eState) {
    m_eProgressState = eState;
    eng::Log::Info(std::string("[TitleLoading] ") + GetStateName(eState));
    // The listener gets the state's number divided by 14, so state 7 reports 0.5.
    if (EventProgress) EventProgress(static_cast<float>(static_cast<int32_t>(eState)) / 14.0f, GetStateName(eState));
}

// send is a function and not a routine, because every retry needs a new routine. The flag must be
// the one that send's reply handler sets; otherwise this never ends.
eng::Routine TitleLoading::coRequired(std::function<eng::Routine()> send, std::shared_ptr<bool> succeeded) {
    while (true) {
        // Armed before sending, so a failure during the request is kept here instead of opening
        // the client's box. Take disarms after every try, a successful one included.
        m_StartupRetry.Arm();
        co_await send();
        std::optional<StartupRetry::Failure> failure = m_StartupRetry.Take();
        if (*succeeded) co_return;
        // Neither success nor a transport failure means the request ended some other way, such as
        // a refusal by the server. It is not sent again; the loop at the end holds the start-up
        // while that error's box is dealt with.
        if (!failure) break;
        co_await StartupRetry::coAskRetry(std::move(*failure));
    }
    while (!*succeeded) co_await eng::NextFrame{};
}

// OnLoginStart returns at once, so this cannot await the login as coRequired awaits a request. It
// looks each frame for the completion flag or a caught failure.
eng::Routine TitleLoading::coLogin() {
    auto loggedIn = std::make_shared<bool>(false);
    m_LoginManager = sceneObject()->AddComponent<LoginManager>();
    m_StartupRetry.Arm();
    m_LoginManager->OnLoginStart([loggedIn] { *loggedIn = true; });
    // The step lasts at least 0.3 seconds even when the login is quicker. A failure in that time
    // is kept, because the retry is already armed.
    co_await eng::WaitSeconds(0.3f);
    while (!*loggedIn) {
        if (std::optional<StartupRetry::Failure> failure = m_StartupRetry.Take()) {
            co_await StartupRetry::coAskRetry(std::move(*failure));
            m_StartupRetry.Arm();
            // Runs the whole sign-in again on the same component, identity check included, not
            // just the server request.
            m_LoginManager->OnLoginStart([loggedIn] { *loggedIn = true; });
            continue;
        }
        // Take has just disarmed, so the retry is armed again before the frame is given up. Arm
        // also clears the slot, which is why Take has to come first.
        m_StartupRetry.Arm();
        co_await eng::NextFrame{};
    }
    // Disarms, so a failure after the login is not held back with no step waiting for it.
    m_StartupRetry.Take();
}

eng::Routine TitleLoading::coMaintenance() {
    SetProgressStart(State::TLPS_Maintenance);
    MaintenanceSystem* maintenance = MaintenanceSystem::Instance();
    if (!maintenance) co_return;
    co_await maintenance->coLoadMaintenanceInfo();
    // With false, OK on the running-maintenance box quits the app instead of restarting the title.
    // This returns only when the gate lets the game go on.
    co_await maintenance->coCheckMaintenance(false);
}

eng::Routine TitleLoading::coInitLoading() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Without the client or the player model nothing is loaded, and the routine ends without
    // reporting any step.
    if (!client || !player) co_return;
    // The replies arrive later, so they reach the model through a Ref that is tested at each use.
    eng::Ref<PlayerGameInfo> model(player);
    // Each step takes a new flag. Reusing the last one, already true, would let coRequired return
    // before the new reply came.
    auto ok = [] { return std::make_shared<bool>(false); };
    // The reply handler of a step: marks it done and hands the data on.
    auto into = [](std::shared_ptr<bool> done, std::function<void(const JsonPtr&)> apply) {
        // The data is applied before the flag is set, so the next step finds it in place. The flag
        // is set even if apply had no target left.
        return [done = std::move(done), apply = std::move(apply)](const JsonPtr& data) {
            apply(data);
            *done = true;
        };
    };
    // Turns a setter of PlayerGameInfo into a reply handler, which is how most steps below hand
    // their data on.
    auto toModel = [model](void (PlayerGameInfo::*set)(const JsonPtr&)) {
        return [model, set](const JsonPtr& data) {
            if (PlayerGameInfo* p = model.Get()) (p->*set)(data);
        };
    };

    co_await eng::NextFrame{};

    SetProgressStart(State::TLPS_ServerTime);
    // The lambda copies the pointer, so giving step a new flag for a later request does not touch
    // the one an earlier handler holds.
    auto step = ok();
    co_await coRequired(
        [client, into, step] {
            return client->coSendGetServerTime(into(step, [](const JsonPtr& data) {
                if (TimeManager* time = TimeManager::Instance()) time->SetTime(data);
            }));
        },
        step);
    if (TimeManager* time = TimeManager::Instance()) {
        eng::Log::Info("[TitleLoading] server UTC " + eng::ToIsoString(time->GetCurUtcTime()) + " device UTC " +
                       eng::ToIsoString(eng::Engine::Get().clock().NowUtc()));
    }

    SetProgressStart(State::TLPS_Login);
    // Comes before the game data steps, since the login reply is what first fills the player
    // model.
    co_await coLogin();

    SetProgressStart(State::TLPS_GameInfo);
    step = ok();
    co_await coRequired(
        [client, into, step] {
            return client->coSendGetGameInfo(into(step, [](const JsonPtr& data) { QLDataManager::SetGameInfo(data); }));
        },
        step);

    SetProgressStart(State::TLPS_ShopInfo);
    step = ok();
    co_await coRequired(
        [into, toModel, step] {
            // The shop data is requested through QLDataManager and not the client, but its reply
            // sets the step's flag in the same way.
            return QLDataManager::coStartShopInfo(into(step, toModel(&PlayerGameInfo::UpdateUserShop)), nullptr);
        },
        step);

    SetProgressStart(State::TLPS_Ads);
    // Not a required step: nothing waits for the ads to load, and without the ads service the
    // start-up simply goes on.
    if (Ads* ads = Ads::Instance()) ads->OnLoadAdForGame();
    SetProgressStart(State::TLPS_RankChampionLeagueHOF);
    step = ok();
    co_await coRequired(
        [client, into, toModel, step] {
            return client->coSendGetRankChampionLeagueHOF(
                into(step, toModel(&PlayerGameInfo::SetRankChampionLeagueInfo)));
        },
        step);

    SetProgressStart(State::TLPS_MissionInfo);
    step = ok();
    co_await coRequired(
        [client, into, toModel, step] {
            return client->coSendGetMissionInfo(into(step, toModel(&PlayerGameInfo::SetMissionInfo)));
        },
        step);

    SetProgressStart(State::TLPS_TrialsMainStageInfo);
    step = ok();
    co_await coRequired(
        [client, into, toModel, step] {
            return client->coSendTrialsMainStageInfo(into(step, toModel(&PlayerGameInfo::SetTrialsMainStageInfo)));
        },
        step);

    SetProgressStart(State::TLPS_MembershipInfo);
    step = ok();
    co_await coRequired([client, into, toModel,
                         step] { return client->coSendMembershipGet(into(step, toModel(&PlayerGameInfo::SetBMInfo))); },
                        step);

    SetProgressStart(State::TLPS_GrowthFundInfo);
    step = ok();
    co_await coRequired(
        [client, into, toModel, step] {
            return client->coSendGetGrowthFundInfo(into(step, toModel(&PlayerGameInfo::SetGrowthFundInfo)));
        },
        step);

    SetProgressStart(State::TLPS_Notice);
    step = ok();
    co_await coRequired(
        [client, into, toModel, step] {
            return client->coSendGetNoticeInfo(into(step, toModel(&PlayerGameInfo::SetNoticeInfo)));
        },
        step);

    // Announced before the last pause, so the listener has the final state for 0.3 seconds before
    // the routine ends.
    SetProgressStart(State::TLPS_Done);
    co_await eng::WaitSeconds(0.3f);
}
