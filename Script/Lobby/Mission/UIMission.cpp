#include "Script/Lobby/Mission/UIMission.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::MissionType;

void UIMissionTap::OnSelect(bool selected) {
    IUITools::SetActive(m_objSelected, selected);
    IUITools::SetActive(m_objPage, selected);
}

void UIMissionTap::SetNoti(bool on) { IUITools::SetActive(m_imgNoti, on); }

void UIMission::SetLocalize() {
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

void UIMission::SetEvent(const std::function<void()>& evtUpdateUI, const ShortCutCallback& evtShortCut) {
    eng::Ref<UIMission> self(this);
    auto block = [self](bool on) {
        if (UIMission* p = self.Get()) p->SetScreenBlock(on);
    };
    auto preview = [self](const std::vector<const qlData::rtDataItem*>& items, const std::vector<int32_t>& counts,
                          const eng::Vector3& at) {
        if (UIMission* p = self.Get()) p->OnOpenItemIconDescription(items, counts, at);
    };
    for (auto* list : {m_UIMissionDailyList.Get(), m_UIMissionWeeklyList.Get(), m_UIMissionAchievementList.Get()})
        if (list) list->SetEvent(evtUpdateUI, evtShortCut, block, preview);
    for (auto& ref : m_arrUIMissionTap)
        if (UIMissionTap* tap = ref.Get())
            tap->EventClickTap = [self](MissionType type) {
                if (UIMission* p = self.Get()) p->OnClickTap(type);
            };
}

void UIMission::SetInfo() {
    SetLocalize();
    IUITools::SetActive(m_objPreview, false);
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    if (UIMissionList* list = m_UIMissionDailyList.Get())
        list->SetInfo(player->GetDailyMissionList(), player->GetUserDailyMissionInfo());
    if (UIMissionList* list = m_UIMissionWeeklyList.Get())
        list->SetInfo(player->GetWeeklyMissionList(), player->GetUserWeeklyMissionInfo());
    if (UIMissionList* list = m_UIMissionAchievementList.Get())
        list->SetInfo(player->GetAchievementMissionList(), nullptr);
    OnClickTap(MissionType::MT_Daily);
    UpdateTapNoti();
}

void UIMission::OnClickTap(MissionType type) {
    IUITools::SetLabelText(m_textTitle, GetMissionTitle(type));
    IUITools::SetActive(m_objPreview, false);
    for (auto& ref : m_arrUIMissionTap)
        if (UIMissionTap* tap = ref.Get()) tap->OnSelect(tap->m_eMissionType == type);
    OnUpdateUI();
}

void UIMission::OnUpdateUI() {
    for (auto* list : {m_UIMissionDailyList.Get(), m_UIMissionWeeklyList.Get(), m_UIMissionAchievementList.Get()})
        if (list) list->OnUpdateUI();
    UpdateTapNoti();
}

void UIMission::OnLanguageChange() {
    SetLocalize();
    for (auto* list : {m_UIMissionDailyList.Get(), m_UIMissionWeeklyList.Get(), m_UIMissionAchievementList.Get()})
        if (list) list->OnLanguageChange();
}

void UIMission::UpdateTapNoti() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    for (auto& ref : m_arrUIMissionTap) {
        UIMissionTap* tap = ref.Get();
        if (!tap) continue;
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

void UIMission::OnOpenItemIconDescription(const std::vector<const qlData::rtDataItem*>& items,
                                          const std::vector<int32_t>& counts, const eng::Vector3& position) {
    if (items.empty() || !m_objPreview.Get()) return;
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        if (!text.empty()) text += "\n";
        text += TamrelDataManager::ToLocalize(items[i]->m_strViewName) + " x" +
                std::to_string(i < counts.size() ? counts[i] : 0);
    }
    IUITools::SetLabelText(m_textPreview, text);
    eng::Vector3 at = m_objPreview->transform()->position();
    at.x = position.x;
    m_objPreview->transform()->SetPosition(at);
    IUITools::SetActive(m_objPreview, true);
}
