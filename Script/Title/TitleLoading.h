#pragma once
// The start-up's loading steps: the maintenance and version gate, then, in a
// fixed order, server time, sign-in and login, game and shop configuration,
// ads, and the player's league, mission, trials, membership, growth-fund and
// notice data. Each step is reported as a progress value (its number / 14).
// A step begins only when the one before succeeded. A step whose server
// cannot be reached asks for Retry (StartupRetry) and is sent again on the
// tap; a step the server refused stays behind the error box, whose OK starts
// the title again.

#include <functional>
#include <string>

#include "Script/Title/StartupRetry.h"
#include "framework/core/SerializerJson.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class LoginManager;

class TitleLoading : public eng::Component {
public:
    enum class TitleLoadingProgressState : int32_t {
        TLPS_Ready = 0,
        TLPS_Maintenance = 1,
        TLPS_ServerTime = 2,
        TLPS_Login = 3,
        TLPS_Push = 4,
        TLPS_GameInfo = 5,
        TLPS_ShopInfo = 6,
        TLPS_Ads = 7,
        TLPS_RankChampionLeagueHOF = 8,
        TLPS_MissionInfo = 9,
        TLPS_TrialsMainStageInfo = 10,
        TLPS_MembershipInfo = 11,
        TLPS_GrowthFundInfo = 12,
        TLPS_Notice = 13,
        TLPS_Done = 14,
    };
    static const char* GetStateName(TitleLoadingProgressState state);

    using ProgressEvent = std::function<void(float rate, const std::string& state)>;

    void SetEvent(ProgressEvent evtProgress) { EventProgress = std::move(evtProgress); }
    void Init() {}
    void SetProgressStart(TitleLoadingProgressState eState);

    eng::Routine coMaintenance();
    eng::Routine coInitLoading();

    // Runs the request routine that `send` makes until its success has set
    // `succeeded`: after a transport failure it asks for Retry and sends again;
    // after a refusal (the error box is up) it waits for ever.
    eng::Routine coRequired(std::function<eng::Routine()> send, std::shared_ptr<bool> succeeded);

    LoginManager* m_LoginManager = nullptr;
    TitleLoadingProgressState m_eProgressState = TitleLoadingProgressState::TLPS_Ready;
    ProgressEvent EventProgress;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine coLogin();

    StartupRetry m_StartupRetry;
};
