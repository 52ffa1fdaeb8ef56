#include "Script/Lobby/Mission/UIMissionList.h"

#include <algorithm>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"

using tamrelData::CommDefine::MissionType;

namespace {
// The day a seven-day mission belongs to; 0 for any other mission.
int32_t RewardDay(const MissionInfo& mission) {
    const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallenge*>(mission.GetData());
    return seven ? seven->m_nDay : 0;
}
}  // namespace

void UIMissionList::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                             std::function<void(bool)> evtScreenBlock,
                             UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
    EventScreenBlock = std::move(evtScreenBlock);
    eng::Ref<UIMissionList> self(this);
    for (auto& ref : m_arrRow)
        if (UIMissionListItem* row = ref.Get())
            row->SetEvent(EventShortCut, [self](UIMissionListItem* r) {
                if (UIMissionList* list = self.Get()) list->OnClaimMission(r);
            });
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) {
        bar->EventClaimPointReward = [self](UIMissionPointRewardItem* chest) {
            if (UIMissionList* list = self.Get()) list->OnClaimPointReward(chest);
        };
        bar->EventOpenItemIconDescription = std::move(evtOpenItemIconDescription);
    }
}

void UIMissionList::SortList(std::vector<std::shared_ptr<MissionInfo>>& missions) {
    std::stable_sort(missions.begin(), missions.end(), [](const auto& a, const auto& b) {
        return mission_rules::SortsBefore(a->GetStateType(), a->GetIndex(), b->GetStateType(), b->GetIndex());
    });
}

void UIMissionList::SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions, const UserMissionInfo* record) {
    m_listMissionInfo = std::move(missions);
    m_listMissionInfo.erase(std::remove(m_listMissionInfo.begin(), m_listMissionInfo.end(), nullptr),
                            m_listMissionInfo.end());
    m_UserMissionInfo = record;
    m_bRefresh = false;
    RefreshRows();
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) bar->SetInfo(record);
    Update();
}

void UIMissionList::RefreshRows() {
    SortList(m_listMissionInfo);
    for (size_t i = 0; i < m_arrRow.size(); ++i) {
        UIMissionListItem* row = m_arrRow[i].Get();
        if (!row) continue;
        const bool shown = i < m_listMissionInfo.size();
        IUITools::SetActive(row, shown);
        if (shown) row->SetInfo(m_listMissionInfo[i]);
    }
}

void UIMissionList::OnUpdateUI() {
    if (m_eMissionType == MissionType::MT_Achievement) {
        // A claimed group shows its next mission.
        if (PlayerGameInfo* player = PlayerGameInfo::Instance())
            m_listMissionInfo = player->GetAchievementMissionList();
    }
    RefreshRows();
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->OnChangeMissionAccruPoint();
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) bar->SetInfo(m_UserMissionInfo);
}

void UIMissionList::OnLanguageChange() {
    for (auto& ref : m_arrRow)
        if (UIMissionListItem* row = ref.Get(); row && row->m_MissionInfo) row->SetInfo(row->m_MissionInfo);
}

void UIMissionList::Update() {
    // Only the tab shown counts down and refreshes.
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) return;
    if (!m_UserMissionInfo || m_eMissionType == MissionType::MT_Achievement) return;
    if (m_fRefreshWait > 0) m_fRefreshWait -= eng::Time().deltaTime;
    IUITools::SetLabelText(m_textTime, "");
    if (m_bRefresh) return;
    const double remaining = (m_UserMissionInfo->m_dateRefreshAt - ServerUtcNow()).TotalSeconds();
    if (remaining <= 0) {
        if (m_fRefreshWait <= 0) StartRoutine(coRefresh());
        return;
    }
    IUITools::SetLabelText(m_textTime, textformat::Format(TamrelDataManager::ToLocalize("$strKey_Mission_ResetIn"),
                                                          UIFunction::FormatRemainTimeDefault(remaining)));
}

void UIMissionList::OnClaimMission(UIMissionListItem* row) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !row || !row->m_MissionInfo) return;
    const MissionType type = row->m_MissionInfo->GetMissionType();
    eng::Ref<UIMissionList> self(this);
    auto success = [self](const JsonPtr& data) {
        if (UIMissionList* list = self.Get())
            list->StartRoutine(list->coStartMissionClaimEffect(data));
        else if (PlayerGameInfo* player = PlayerGameInfo::Instance())
            player->UpdateGameInfo(data);
    };
    const bool sent =
        type == MissionType::MT_Achievement
            ? client->sendMissionAchievementReward(success, nullptr, [] { GamePopupManager::HideLoading(); })
            : client->sendMissionReward(type, RewardDay(*row->m_MissionInfo), success, nullptr,
                                        [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

eng::Routine UIMissionList::coStartMissionClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    eng::Ref<UIMissionListItem> last;
    for (auto& ref : m_arrRow) {
        UIMissionListItem* row = ref.Get();
        if (!row || !row->sceneObject()->activeInHierarchy() || !row->m_MissionInfo) continue;
        if (row->m_MissionInfo->GetStateType() != MissionInfo::MissionStateType::MST_Complete) continue;
        row->PlayComplete();
        last = ref;
    }
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    while (UIMissionListItem* row = last.Get()) {
        if (!row->IsPlayingAni()) break;
        co_await eng::NextFrame{};
    }
    co_await eng::WaitSeconds(0.1f);
    OnUpdateUI();
    if (EventUpdateUI) EventUpdateUI();
    if (!changes.empty()) {
        GamePopupManager::OnRewardItem(changes, nullptr, true);
        co_await eng::WaitUntil([] {
            const GamePopupManager* popups = GamePopupManager::Instance();
            return !popups || !popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
        });
    }
    if (EventScreenBlock) EventScreenBlock(false);
}

void UIMissionList::OnClaimPointReward(UIMissionPointRewardItem* chest) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !chest || !chest->m_data) return;
    eng::Ref<UIMissionList> self(this);
    eng::Ref<UIMissionPointRewardItem> target(chest);
    const bool sent = client->sendMissionPointReward(
        static_cast<MissionType>(chest->GetMissionType()), chest->m_data->Index,
        [self, target](const JsonPtr& data) {
            if (UIMissionList* list = self.Get())
                list->StartRoutine(list->coStartPointRewardEffect(data, target));
            else if (PlayerGameInfo* player = PlayerGameInfo::Instance())
                player->UpdateGameInfo(data);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

eng::Routine UIMissionList::coStartPointRewardEffect(JsonPtr reply, eng::Ref<UIMissionPointRewardItem> chest) {
    if (EventScreenBlock) EventScreenBlock(true);
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    if (UIMissionPointRewardItem* c = chest.Get()) c->OnPlayAniOpen();
    co_await eng::WaitSeconds(0.25f);
    if (!changes.empty()) {
        GamePopupManager::OnRewardItem(changes, nullptr, true);
        co_await eng::WaitUntil([] {
            const GamePopupManager* popups = GamePopupManager::Instance();
            return !popups || !popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
        });
    }
    OnUpdateUI();
    // The top bar's counters take the new totals at once.
    if (EventUpdateUI) EventUpdateUI();
    if (EventScreenBlock) EventScreenBlock(false);
}

eng::Routine UIMissionList::coRefresh() {
    m_bRefresh = true;
    GamePopupManager::ShowLoading(true);
    WebNetworkGame* client = WebNetworkGame::Instance();
    bool failed = client == nullptr;
    // Each step waits for its answer, whichever it is; a failure ends the chain.
    for (int step = 0; step < 3 && !failed; ++step) {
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
        if (!sent) continue;  // one of its type is in flight already
        co_await eng::WaitUntil([done] { return *done; });
        failed = !*ok;
    }
    GamePopupManager::HideLoading();
    m_bRefresh = false;
    if (failed) {
        ++m_nRefreshFailures;
        m_fRefreshWait = mission_rules::RefreshRetrySeconds(m_nRefreshFailures);
        eng::Log::Warning("[UIMissionList] the mission reset refresh failed; next try in " +
                          std::to_string(static_cast<int>(m_fRefreshWait)) + " s");
        co_return;
    }
    m_nRefreshFailures = 0;
    m_fRefreshWait = 0;
    if (EventUpdateUI) EventUpdateUI();
}
