/*
 * Runs the missions popup: it hands the player's records to the three lists, switches between
 * their tabs and keeps the tabs' dots up to date. SetEvent wires the callbacks and SetInfo fills
 * the lists and opens the daily tab. After that a tap goes from the tab through its event to
 * OnClickTap, which swaps the pages and refreshes through OnUpdateUI. The lists and tabs are held
 * by Ref and tested before use, so a missing one is skipped.
 */
#include "Script/Lobby/Mission/UIMission.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::MissionType;

// The page is switched together with the tab's selected face, so the visible page follows the tab
// without further bookkeeping.
void UIMissionTap::OnSelect(bool selected) {
    IUITools::SetActive(m_objSelected, selected);
    IUITools::SetActive(m_objPage, selected);
}

void UIMissionTap::SetNoti(bool on) { IUITools::SetActive(m_imgNoti, on); }

void UIMission::SetLocalize() {
    // Each key appears twice because every tab has a plain and a selected caption, added in that
    // order by the scene builder. The loop ends at the shorter of the two lists, so neither is
    // read past its end.
    const char* keys[] = {"$strKey_Mission_Daily",  "$strKey_Mission_Daily",       "$strKey_Mission_Weekly",
                          "$strKey_Mission_Weekly", "$strKey_Mission_Achievement", "$strKey_Mission_Achievement"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

std::string UIMission::GetMissionTitle(MissionType type) {
    switch (type) {
        case MissionType::MT_Daily: return TamrelDataManager::ToLocalize("$strKey_Mission_Title_DailyMission");
        case MissionType::MT_Weekly: return TamrelDataManager::ToLocalize("$strKey_Mission_Title_WeeklyMission");
        case MissionType::MT_Achievement: return TamrelDataManager::ToLocalize("$strKey_Mission_Title_Achievement");
        default: return "";
    }
}

// The lambdas share one Ref to the popup and test it when called, so none of them relies on a raw
// `this`.
void UIMission::SetEvent(const std::function<void()>& evtUpdateUI, const ShortCutCallback& evtShortCut) {
    eng::Ref<UIMission> self(this);
    auto block = [self](bool on) {
        if (UIMission* p = self.Get()) p->SetScreenBlock(on);
    };
    auto preview = [self](const std::vector<const qlData::rtDataItem*>& items, const std::vector<int32_t>& counts,
                          const eng::Vector3& at) {
        if (UIMission* p = self.Get()) p->OnOpenItemIconDescription(items, counts, at);
    };
    auto describe = [self](const qlData::rtDataItem* item, const eng::Vector3& at) {
        if (UIMission* p = self.Get()) p->OnOpenItemDescription(item, at);
    };
    // Gives a null transform once the popup can no longer be reached, so callers have to allow for
    // that.
    auto parent = [self]() -> eng::Transform* {
        UIMission* p = self.Get();
        return p ? p->transform() : nullptr;
    };
    // The casts give both entries one common type, which the braced list needs. These two lists
    // take the preview of several items with counts, while achievements take the single-item
    // description.
    for (UIMissionPointRewardList* list : {static_cast<UIMissionPointRewardList*>(m_UIMissionDailyList.Get()),
                                           static_cast<UIMissionPointRewardList*>(m_UIMissionWeeklyList.Get())})
        if (list) list->SetEvent(evtUpdateUI, evtShortCut, parent, preview, block);
    if (UIMissionAchievementList* list = m_UIMissionAchievementList.Get())
        list->SetEvent(evtUpdateUI, evtShortCut, parent, describe, block);
    for (auto& ref : m_arrUIMissionTap)
        if (UIMissionTap* tap = ref.Get())
            tap->EventClickTap = [self](MissionType type) {
                if (UIMission* p = self.Get()) p->OnClickTap(type);
            };
}

void UIMission::SetInfo() {
    SetLocalize();
    HideItemIconDescription();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Without a player the captions are still set and the preview hidden, but lists and tabs keep
    // their state.
    if (!player) return;
    if (UIMissionDailyList* list = m_UIMissionDailyList.Get())
        list->SetInfo(player->GetDailyMissionList(), player->GetUserDailyMissionInfo());
    if (UIMissionWeeklyList* list = m_UIMissionWeeklyList.Get())
        list->SetInfo(player->GetWeeklyMissionList(), player->GetUserWeeklyMissionInfo());
    if (UIMissionAchievementList* list = m_UIMissionAchievementList.Get())
        list->SetInfo(player->GetAchievementMissionList());
    // Comes after the lists have their data, because selecting a tab refreshes all of them.
    OnClickTap(MissionType::MT_Daily);
    UpdateTapNoti();
}

void UIMission::OnClickTap(MissionType type) {
    IUITools::SetLabelText(m_textTitle, GetMissionTitle(type));
    // A preview belongs to a chest on the page being left, so it must not stay open over the next
    // one.
    HideItemIconDescription();
    // Every tab is told its state, not just the tapped one, which turns the former tab and its
    // page off.
    for (auto& ref : m_arrUIMissionTap)
        if (UIMissionTap* tap = ref.Get()) tap->OnSelect(tap->m_eMissionType == type);
    OnUpdateUI();
}

std::array<UIMissionList*, 3> UIMission::Lists() const {
    return {m_UIMissionDailyList.Get(), m_UIMissionWeeklyList.Get(), m_UIMissionAchievementList.Get()};
}

void UIMission::OnUpdateUI() {
    // Refreshes the hidden pages too, so their contents are current when their tab is opened.
    for (UIMissionList* list : Lists())
        if (list) list->OnUpdateUI();
    UpdateTapNoti();
}

void UIMission::OnLanguageChange() {
    SetLocalize();
    for (UIMissionList* list : Lists())
        if (list) list->OnLanguageChange();
}

void UIMission::UpdateTapNoti() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    for (auto& ref : m_arrUIMissionTap) {
        UIMissionTap* tap = ref.Get();
        if (!tap) continue;
        // Stays 0 without a player or for another type, which turns the dot off rather than
        // leaving an old one lit.
        int32_t count = 0;
        if (player) {
            switch (tap->m_eMissionType) {
                case MissionType::MT_Daily: count = player->GetDailyMissionCompleteCount(); break;
                case MissionType::MT_Weekly: count = player->GetWeeklyMissionCompleteCount(); break;
                case MissionType::MT_Achievement: count = player->GetAchievementCompleteCount(); break;
                default: break;
            }
        }
        tap->SetNoti(count > 0);
    }
}
