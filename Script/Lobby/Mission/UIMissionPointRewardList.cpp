/*
 * Handles the server requests of a points tab: claiming missions, claiming chests and refreshing
 * after the reset. A claim sends a request whose reply starts an effect routine on the list; if
 * the list is gone by then, the reply goes straight to PlayerGameInfo. Update drives the countdown
 * and starts coRefresh once the reset time has passed. The two share m_bRefresh, which bars a
 * second refresh while one runs, and m_fRefreshWait, which spaces out the retries.
 */
#include "Script/Lobby/Mission/UIMissionPointRewardList.h"

#include "Script/Common/CurrencyFlights.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"

using tamrelData::CommDefine::MissionType;

void UIMissionPointRewardList::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                                        std::function<eng::Transform*()> evtGetParentTran,
                                        UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription,
                                        std::function<void(bool)> evtScreenBlock) {
    UIMissionList::SetEvent(std::move(evtUpdateUI), std::move(evtShortCut), std::move(evtGetParentTran),
                            std::move(evtScreenBlock));
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) {
        // The callback outlives this call, so it holds a Ref and looks the list up when a chest is
        // claimed; a null result drops the claim.
        eng::Ref<UIMissionPointRewardList> self(this);
        bar->EventClaimPointReward = [self](UIMissionPointRewardItem* chest) {
            if (UIMissionPointRewardList* list = self.Get()) list->OnClaimPointReward(chest);
        };
        bar->EventOpenItemIconDescription = std::move(evtOpenItemIconDescription);
    }
}

void UIMissionPointRewardList::SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions,
                                       const UserMissionInfo* record) {
    m_UserMissionInfo = record;
    m_bRefresh = false;
    UIMissionList::SetInfo(std::move(missions));
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) bar->SetInfo(record);
    Update();
}

eng::DateTime UIMissionPointRewardList::GetMissionRefreshTime() const {
    return m_UserMissionInfo ? m_UserMissionInfo->m_dateRefreshAt : eng::DateTime();
}

void UIMissionPointRewardList::OnUpdateUI() {
    UIMissionList::OnUpdateUI();
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->OnChangeMissionAccruPoint();
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) bar->SetInfo(m_UserMissionInfo);
    if (sceneObject() && sceneObject()->activeInHierarchy()) Update();
}

void UIMissionPointRewardList::Update() {
    // Only the tab shown scrolls, counts down and refreshes.
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) return;
    UIMissionList::Update();
    if (!m_UserMissionInfo) return;
    // Runs down only while the tab is shown and has a record, so a hidden tab's retry wait stands
    // still.
    if (m_fRefreshWait > 0) m_fRefreshWait -= eng::Time().deltaTime;
    // Blank by default: the label stays empty during a refresh and while waiting for a retry.
    IUITools::SetLabelText(m_textTime, "");
    if (m_bRefresh) return;
    const double remaining = (GetMissionRefreshTime() - ServerUtcNow()).TotalSeconds();
    if (remaining <= 0) {
        // Once the reset has passed, only an expired wait starts a refresh. A first try finds
        // m_fRefreshWait at 0 and goes out at once.
        if (m_fRefreshWait <= 0) StartRoutine(coRefresh());
        return;
    }
    IUITools::SetLabelText(m_textTime, textformat::Format(TamrelDataManager::ToLocalize("$strKey_Mission_ResetIn"),
                                                          UIFunction::FormatRemainTimeDefault(remaining)));
}

void UIMissionPointRewardList::OnClaimMission(UIMissionListItem* row) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !row || !row->m_MissionInfo) return;
    eng::Ref<UIMissionPointRewardList> self(this);
    // The request names the row's mission type and reward day, not the single mission.
    const bool sent = client->sendMissionReward(
        row->m_MissionInfo->GetMissionType(), row->GetRewardDay(),
        [self](const JsonPtr& data) {
            if (UIMissionPointRewardList* list = self.Get())
                list->StartRoutine(list->coStartMissionClaimEffect(data));
            else if (PlayerGameInfo* player = PlayerGameInfo::Instance())
                player->UpdateGameInfo(data);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // Shown only if the request went out, because the request's last callback is what hides it
    // again.
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIMissionPointRewardList::FlyPointsToBar(const std::vector<eng::Ref<UIMissionListItem>>& rows, GetItemType type,
                                              GetItemTargetType target, const std::string& icon) {
    UIGetItemManager* layer = UIGetItemManager::Instance();
    const eng::Transform* parent = EventGetParentTran ? EventGetParentTran() : nullptr;
    bool asked = false;
    if (layer && parent) {
        for (const auto& ref : rows) {
            const UIMissionListItem* row = ref.Get();
            if (!row || !row->m_MissionInfo) continue;
            const int64_t points = row->m_MissionInfo->GetPoint();
            // The points are divided as a double, so 10 points pass about 1.43 rather than 1.
            // EventUpdateUI goes along with each flight.
            layer->OnShowGetItems(type, target, icon, points, EventUpdateUI, parent->position(),
                                  static_cast<double>(points) / 7.0, 45, 0.05f, 0.6f, 1.0f, 1.5f, 0.15f);
            asked = true;
        }
    }
    // With no icon to land, the lobby refreshes now rather than never.
    if (!asked && EventUpdateUI) EventUpdateUI();
}

void UIMissionPointRewardList::OnClaimPointReward(UIMissionPointRewardItem* chest) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !chest || !chest->m_data) return;
    eng::Ref<UIMissionPointRewardList> self(this);
    // The chest gets its own Ref since it may be gone when the reply arrives; the effect then
    // skips only its opening animation.
    eng::Ref<UIMissionPointRewardItem> target(chest);
    const bool sent = client->sendMissionPointReward(
        static_cast<MissionType>(chest->GetMissionType()), chest->m_data->Index,
        [self, target](const JsonPtr& data) {
            if (UIMissionPointRewardList* list = self.Get())
                list->StartRoutine(list->coStartPointRewardEffect(data, target));
            else if (PlayerGameInfo* player = PlayerGameInfo::Instance())
                player->UpdateGameInfo(data);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

// Order matters: the player data is updated first because that yields the changes for the popup
// and the flights. The screen block stays on from the start until OnUpdateUI has redrawn the list
// and the bar. Both arguments are taken by value, as the routine resumes after its caller has
// returned.
eng::Routine UIMissionPointRewardList::coStartPointRewardEffect(JsonPtr reply,
                                                                eng::Ref<UIMissionPointRewardItem> chest) {
    if (EventScreenBlock) EventScreenBlock(true);
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    if (UIMissionPointRewardItem* c = chest.Get()) c->OnPlayAniOpen();
    co_await eng::WaitSeconds(0.25f);
    if (!changes.empty()) {
        GamePopupManager::OnRewardItem(changes, nullptr, true);
        co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
    }
    // With a parent callback set, EventUpdateUI is handed to the flights; without one it is called
    // here, so the update is not lost.
    if (EventGetParentTran)
        FlyCurrencyToTopBar(changes, true, EventUpdateUI);
    else if (EventUpdateUI)
        EventUpdateUI();
    OnUpdateUI();
    if (EventScreenBlock) EventScreenBlock(false);
}

// Runs three requests in order: mission init, mission login, then mission info. If the first is
// sent and fails, failed becomes true and the other two are not sent.
eng::Routine UIMissionPointRewardList::coRefresh() {
    m_bRefresh = true;
    GamePopupManager::ShowLoading(true);
    WebNetworkGame* client = WebNetworkGame::Instance();
    // No client counts as a failure: the loop is skipped and the retry wait applies.
    bool failed = client == nullptr;
    // Each step waits for its answer, whichever it is; a failure ends the chain.
    for (int step = 0; step < 3 && !failed; ++step) {
        // Shared ownership keeps the flags alive for as long as a callback holds them, even if the
        // routine goes first.
        auto ok = std::make_shared<bool>(false);
        auto done = std::make_shared<bool>(false);
        auto onDone = [done] { *done = true; };
        bool sent = false;
        if (step == 0) sent = client->sendMissionInit([ok](const JsonPtr&) { *ok = true; }, nullptr, onDone);
        if (step == 1) sent = client->sendMissionLogin([ok](const JsonPtr&) { *ok = true; }, nullptr, onDone);
        if (step == 2)
            sent = client->sendGetMissionInfo(
                [ok](const JsonPtr& data) {
                    *ok = true;
                    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->SetMissionInfo(data);
                },
                nullptr, onDone);
        // A step that was not sent moves on without waiting and leaves failed as it was.
        if (!sent) continue;  // one of its type is in flight already
        co_await eng::WaitUntil([done] { return *done; });
        failed = !*ok;
    }
    GamePopupManager::HideLoading();
    m_bRefresh = false;
    // A refresh that leaves the reset time behind the clock (a server that
    // did not move it) waits like a failed one instead of asking every frame.
    const bool stale = !failed && m_UserMissionInfo && (GetMissionRefreshTime() - ServerUtcNow()).TotalSeconds() <= 0;
    if (failed || stale) {
        // The count is raised before the wait is computed, so the first failure asks for
        // RefreshRetrySeconds(1).
        ++m_nRefreshFailures;
        m_fRefreshWait = mission_rules::RefreshRetrySeconds(m_nRefreshFailures);
        eng::Log::Warning(std::string("[UIMissionPointRewardList] the mission reset refresh ") +
                          (failed ? "failed" : "left the reset time passed") + "; next try in " +
                          std::to_string(static_cast<int>(m_fRefreshWait)) + " s");
        // A stale refresh goes on to EventUpdateUI, since its requests did not fail; a failed one
        // ends here.
        if (failed) co_return;
    } else {
        m_nRefreshFailures = 0;
        m_fRefreshWait = 0;
    }
    if (EventUpdateUI) EventUpdateUI();
}
