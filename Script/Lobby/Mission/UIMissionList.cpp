#include "Script/Lobby/Mission/UIMissionList.h"

#include <algorithm>
#include <cmath>

#include "Script/Common/CurrencyFlights.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::MissionType;

namespace {
// The day a seven-day mission belongs to; 0 for any other mission.
int32_t RewardDay(const MissionInfo& mission) {
    const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallenge*>(mission.GetData());
    return seven ? seven->m_nDay : 0;
}

bool RewardPopupOpen() {
    const GamePopupManager* popups = GamePopupManager::Instance();
    return popups && popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
}

bool IconsInFlight() {
    const UIGetItemManager* layer = UIGetItemManager::Instance();
    return layer && layer->IsShowGetItems();
}
}  // namespace

void UIMissionList::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                             std::function<eng::Transform*()> evtGetParentTran,
                             UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription,
                             UIMissionListItem::ItemDescriptionOpener evtOpenItemDescription,
                             std::function<void()> evtOpenStarterPack, std::function<void(bool)> evtScreenBlock) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
    EventGetParentTran = std::move(evtGetParentTran);
    EventOpenItemDescription = std::move(evtOpenItemDescription);
    EventOpenStarterPack = std::move(evtOpenStarterPack);
    EventScreenBlock = std::move(evtScreenBlock);
    for (auto& ref : m_arrRow)
        if (UIMissionListItem* row = ref.Get()) SetEventListItem(*row);
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) {
        eng::Ref<UIMissionList> self(this);
        bar->EventClaimPointReward = [self](UIMissionPointRewardItem* chest) {
            if (UIMissionList* list = self.Get()) list->OnClaimPointReward(chest);
        };
        bar->EventOpenItemIconDescription = std::move(evtOpenItemIconDescription);
    }
}

void UIMissionList::SetEventListItem(UIMissionListItem& row) {
    eng::Ref<UIMissionList> self(this);
    row.SetEvent(
        EventShortCut,
        [self](UIMissionListItem* r) {
            if (UIMissionList* list = self.Get()) list->OnClaimMission(r);
        },
        EventOpenItemDescription);
}

void UIMissionList::SortList(std::vector<std::shared_ptr<MissionInfo>>& missions) {
    std::stable_sort(missions.begin(), missions.end(), [](const auto& a, const auto& b) {
        return mission_rules::SortsBefore(a->GetStateType(), a->GetIndex(), b->GetStateType(), b->GetIndex());
    });
}

int UIMissionList::StartIndexAt(float scrolled, float rowHeight, int count, int slots) {
    if (rowHeight <= 0 || !std::isfinite(scrolled)) return 0;
    const int last = std::max(0, count - slots);
    return std::clamp(static_cast<int>(std::floor(scrolled / rowHeight)), 0, last);
}

bool UIMissionList::HoldsStarterPackItem(const std::vector<ChangeItemInfo>& changes) {
    const auto& pack = QLDataManager::m_dataShopStarterPack;
    const qlData::rtDataItem* first = pack ? pack->linkBuyItem : nullptr;
    if (!first) return false;
    return std::any_of(changes.begin(), changes.end(),
                       [first](const ChangeItemInfo& change) { return change.nIndex == first->Index; });
}

void UIMissionList::SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions, const UserMissionInfo* record) {
    m_listMissionInfo = std::move(missions);
    m_listMissionInfo.erase(std::remove(m_listMissionInfo.begin(), m_listMissionInfo.end(), nullptr),
                            m_listMissionInfo.end());
    m_UserMissionInfo = record;
    m_bRefresh = false;
    InitScroll();
    RefreshRows();
    if (UIMissionAccruPointInfo* bar = m_UIMissionAccruPointInfo.Get()) bar->SetInfo(record);
    Update();
}

void UIMissionList::InitScroll() {
    // A new list starts at its top.
    m_nStartIndex = 0;
    m_fShownScroll = 0;
    eng::UIRect* content = m_Rect.Get();
    if (!content) return;
    content->SetSize({content->size().x, m_fRowHeight * static_cast<float>(m_listMissionInfo.size())});
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
}

void UIMissionList::RefreshRows() {
    SortList(m_listMissionInfo);
    const int count = static_cast<int>(m_listMissionInfo.size());
    const eng::ScrollView* view = m_ScrollRect.Get();
    const eng::UIRect* viewport = view ? view->viewport() : nullptr;
    const float height = viewport ? viewport->size().y : m_fRowHeight * static_cast<float>(m_arrRow.size());
    for (size_t k = 0; k < m_arrRow.size(); ++k) {
        UIMissionListItem* row = m_arrRow[k].Get();
        if (!row) continue;
        const int index = m_nStartIndex + static_cast<int>(k);
        // The window does not clip: a slot shows only while it lies wholly inside the view.
        const float top = m_fRowHeight * static_cast<float>(index) - m_fShownScroll;
        const bool shown = index < count && top >= -0.5f && top + m_fRowHeight <= height + 0.5f;
        if (eng::UIRect* rect = row->GetRectTransform())
            rect->SetAnchoredPosition({0, -m_fRowHeight * (static_cast<float>(index) + 0.5f)});
        IUITools::SetActive(row, shown);
        if (shown) row->SetInfo(m_listMissionInfo[static_cast<size_t>(index)]);
    }
}

void UIMissionList::FollowScroll() {
    eng::UIRect* content = m_Rect.Get();
    const eng::ScrollView* view = m_ScrollRect.Get();
    const eng::UIRect* viewport = view ? view->viewport() : nullptr;
    if (!content || !viewport) return;
    const int count = static_cast<int>(m_listMissionInfo.size());
    const float range = std::max(0.0f, m_fRowHeight * static_cast<float>(count) - viewport->size().y);
    eng::Vector2 at = content->anchoredPosition();
    const float kept = std::clamp(at.y, 0.0f, range);
    if (kept != at.y) {
        at.y = kept;
        content->SetAnchoredPosition(at);
    }
    if (kept == m_fShownScroll) return;
    m_fShownScroll = kept;
    m_nStartIndex = StartIndexAt(kept, m_fRowHeight, count, static_cast<int>(m_arrRow.size()));
    RefreshRows();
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
    if (sceneObject() && sceneObject()->activeInHierarchy()) Update();
}

void UIMissionList::OnLanguageChange() {
    for (auto& ref : m_arrRow)
        if (UIMissionListItem* row = ref.Get(); row && row->m_MissionInfo) row->SetInfo(row->m_MissionInfo);
}

void UIMissionList::Update() {
    // Only the tab shown scrolls, counts down and refreshes.
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) return;
    FollowScroll();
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
    auto success = [self, type](const JsonPtr& data) {
        UIMissionList* list = self.Get();
        if (!list) {
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateGameInfo(data);
            return;
        }
        if (type == MissionType::MT_Achievement)
            list->StartRoutine(list->coStartAchievementClaimEffect(data));
        else if (type == MissionType::MT_SevenDayChallenge)
            list->StartRoutine(list->coStartSevenDayClaimEffect(data));
        else
            list->StartRoutine(list->coStartMissionClaimEffect(data));
    };
    const bool sent =
        type == MissionType::MT_Achievement
            ? client->sendMissionAchievementReward(success, nullptr, [] { GamePopupManager::HideLoading(); })
            : client->sendMissionReward(type, RewardDay(*row->m_MissionInfo), success, nullptr,
                                        [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

std::vector<eng::Ref<UIMissionListItem>> UIMissionList::PlayCompleteRows() {
    std::vector<eng::Ref<UIMissionListItem>> rows;
    for (auto& ref : m_arrRow) {
        UIMissionListItem* row = ref.Get();
        if (!row || !row->sceneObject()->activeInHierarchy() || !row->m_MissionInfo) continue;
        if (row->m_MissionInfo->GetStateType() != MissionInfo::MissionStateType::MST_Complete) continue;
        row->PlayComplete();
        rows.push_back(ref);
    }
    return rows;
}

void UIMissionList::GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>& rows) {
    UIGetItemManager* layer = UIGetItemManager::Instance();
    const eng::Transform* parent = EventGetParentTran ? EventGetParentTran() : nullptr;
    const bool daily = m_eMissionType == MissionType::MT_Daily;
    bool asked = false;
    if (layer && parent) {
        for (const auto& ref : rows) {
            const UIMissionListItem* row = ref.Get();
            if (!row || !row->m_MissionInfo) continue;
            const int64_t points = row->m_MissionInfo->GetPoint();
            layer->OnShowGetItems(
                daily ? GetItemType::GIT_MissionDailyPoint : GetItemType::GIT_MissionWeeklyPoint,
                daily ? GetItemTargetType::GITT_MissionDailyPoint : GetItemTargetType::GITT_MissionWeeklyPoint,
                daily ? "icon_dailymission_silver" : "icon_dailymission_gold", points, EventUpdateUI,
                parent->position(), static_cast<double>(points) / 7.0, 45, 0.05f, 0.6f, 1.0f, 1.5f, 0.15f);
            asked = true;
        }
    }
    // With no icon to land, the lobby refreshes now rather than never.
    if (!asked && EventUpdateUI) EventUpdateUI();
}

eng::Routine UIMissionList::coStartMissionClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    const std::vector<eng::Ref<UIMissionListItem>> rows = PlayCompleteRows();
    // The model takes the reply before any icon can land and refresh the
    // lobby from it; the bar keeps showing the old points until they do.
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    GetItemEffect(rows);
    eng::Ref<UIMissionListItem> last = rows.empty() ? eng::Ref<UIMissionListItem>() : rows.back();
    while (UIMissionListItem* row = last.Get()) {
        if (!row->IsPlayingAni()) break;
        co_await eng::NextFrame{};
    }
    co_await eng::WaitSeconds(0.1f);
    SortList(m_listMissionInfo);
    size_t slot = 0;
    for (size_t i = static_cast<size_t>(std::max(0, m_nStartIndex)); i < m_listMissionInfo.size(); ++i) {
        if (slot >= m_arrRow.size()) break;
        UIMissionListItem* row = m_arrRow[slot++].Get();
        if (!row || !row->sceneObject()->activeInHierarchy()) continue;
        row->PlayCloseOpen(m_listMissionInfo[i]);
        co_await eng::WaitSeconds(0.06f);
    }
    co_await eng::WaitUntil([] { return !IconsInFlight(); });
    if (!changes.empty()) {
        GamePopupManager::OnRewardItem(changes, nullptr, true);
        co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
    }
    if (EventScreenBlock) EventScreenBlock(false);
}

eng::Routine UIMissionList::coRowCheck() {
    const std::vector<eng::Ref<UIMissionListItem>> rows = PlayCompleteRows();
    eng::Ref<UIMissionListItem> last = rows.empty() ? eng::Ref<UIMissionListItem>() : rows.back();
    do {
        co_await eng::NextFrame{};
    } while (last.Get() && last->IsPlayingAni());
    if (m_eMissionType == MissionType::MT_Achievement)
        OnUpdateUI();  // a claimed group shows its next mission
    else
        RefreshRows();
}

eng::Routine UIMissionList::coStartAchievementClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    StartRoutine(coRowCheck());
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    if (changes.empty()) {
        if (EventUpdateUI) EventUpdateUI();
        if (EventScreenBlock) EventScreenBlock(false);
        co_return;
    }
    co_await eng::WaitSeconds(0.2f);
    GamePopupManager::OnRewardItem(changes, nullptr, true);
    co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
    FlyCurrencyToTopBar(changes, false, EventUpdateUI);
    if (EventScreenBlock) EventScreenBlock(false);
}

eng::Routine UIMissionList::coStartSevenDayClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    StartRoutine(coRowCheck());
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    bool starter = false;
    if (!changes.empty()) {
        co_await eng::WaitSeconds(0.2f);
        GamePopupManager::OnRewardItem(changes, nullptr, true);
        co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
        starter = HoldsStarterPackItem(changes);
        // The refresh below comes in any case; the icons need none of their own.
        FlyCurrencyToTopBar(changes, false, nullptr);
    }
    eng::Ref<UIMissionAccruPointInfo> bar = m_UIMissionAccruPointInfo;
    if (UIMissionAccruPointInfo* b = bar.Get()) b->OnGaugeEffect();
    co_await eng::WaitUntil([bar] { return !(bar.Get() && bar->IsDoingGaugeEffect()) && !IconsInFlight(); });
    co_await eng::WaitSeconds(0.1f);
    if (EventUpdateUI) EventUpdateUI();
    if (starter && EventOpenStarterPack) EventOpenStarterPack();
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
        co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
    }
    if (EventGetParentTran)
        FlyCurrencyToTopBar(changes, true, EventUpdateUI);
    else if (EventUpdateUI)
        EventUpdateUI();
    OnUpdateUI();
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
    // A refresh that leaves the reset time behind the clock (a server that
    // did not move it) waits like a failed one instead of asking every frame.
    const bool stale =
        !failed && m_UserMissionInfo && (m_UserMissionInfo->m_dateRefreshAt - ServerUtcNow()).TotalSeconds() <= 0;
    if (failed || stale) {
        ++m_nRefreshFailures;
        m_fRefreshWait = mission_rules::RefreshRetrySeconds(m_nRefreshFailures);
        eng::Log::Warning(std::string("[UIMissionList] the mission reset refresh ") +
                          (failed ? "failed" : "left the reset time passed") + "; next try in " +
                          std::to_string(static_cast<int>(m_fRefreshWait)) + " s");
        if (failed) co_return;
    } else {
        m_nRefreshFailures = 0;
        m_fRefreshWait = 0;
    }
    if (EventUpdateUI) EventUpdateUI();
}
