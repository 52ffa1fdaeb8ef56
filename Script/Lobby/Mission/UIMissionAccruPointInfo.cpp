#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"

#include <algorithm>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/ui/IUITools.h"

using tamrelData::rtDataEnum::TABLE;

namespace {
TABLE TableOf(int32_t missionType) {
    switch (missionType) {
        case 1: return TABLE::MissionDailyPointReward;
        case 2: return TABLE::MissionWeeklyPointReward;
        default: return TABLE::MissionSevenDayChallengePointReward;
    }
}
}  // namespace

void UIMissionAccruPointInfo::SetInfo(const UserMissionInfo* record) {
    m_UserMissionInfo = record;
    if (!record) return;
    CreateRewardItem();
    InitPointRewardItem();
    UpdateAccruPoint(record->m_AccruPoint.GetOrgValue());
}

void UIMissionAccruPointInfo::CreateRewardItem() {
    if (!m_listUIMissionPointRewardItem.empty() || !m_buildChest || !m_tranParent.Get()) return;
    const auto* method = QLDataManager::GetMethod();
    const auto* table = method ? method->GetTable(TableOf(m_eMissionType)) : nullptr;
    if (!table) return;
    const int32_t points = m_UserMissionInfo->m_AccruPoint.GetOrgValue();
    std::vector<const qlData::rtDataMissionPointReward*> rows;
    for (const auto& [index, r] : *table)
        if (const auto* row = dynamic_cast<const qlData::rtDataMissionPointReward*>(r)) rows.push_back(row);
    const bool sevenDay = m_eMissionType == 4;
    int i = 0;
    int32_t previous = 0;
    float previousEnd = 0;
    for (const auto* row : rows) {
        m_nMaxAcrruPoint = std::max(m_nMaxAcrruPoint, row->m_nMissionPoint);
        const bool last = sevenDay && row == rows.back() && m_UISevenChallengeLastReward.Get();
        UIMissionPointRewardItem* chest =
            last ? m_UISevenChallengeLastReward.Get() : m_buildChest(*m_tranParent.Get(), i);
        if (!chest) break;
        float x = m_fStartOffSet + m_fGap * static_cast<float>(i);
        if (last) {
            // The fixed chest keeps its place and draws over the others.
            x = chest->transform()->localPosition().x;
            chest->transform()->SetAsLastSibling();
        } else {
            chest->transform()->SetLocalPosition({x, 0, 0});
        }
        if (sevenDay) {
            if (eng::SceneObject* box = chest->m_objBox.Get())
                box->transform()->SetLocalPosition({0, mission_rules::SevenDayBoxY(row->m_nPointNum, last), 0});
            // The threshold goes under the lowest box.
            if (eng::TextLabel* label = chest->m_textPoint.Get()) label->transform()->SetLocalPosition({0, -84, 0});
        }
        chest->m_eMissionType = m_eMissionType;
        const bool claimed = m_UserMissionInfo->IsRewarded(row->m_nPointNum);
        const bool claimable = !claimed && points >= row->m_nMissionPoint;
        const float start = i == 0 ? 0 : previousEnd / m_fGaugeWidth;
        const float end = (x - chest->m_fImageWidth / 2) / m_fGaugeWidth;
        chest->EventClaimPointReward = EventClaimPointReward;
        chest->EventOpenItemIconDescription = EventOpenItemIconDescription;
        chest->SetInfo(row, claimable, claimed, previous, start, end);
        m_listUIMissionPointRewardItem.emplace_back(chest);
        previous = row->m_nMissionPoint;
        previousEnd = x + chest->m_fImageWidth / 2;
        ++i;
    }
}

void UIMissionAccruPointInfo::InitPointRewardItem() {
    const int32_t points = m_UserMissionInfo->m_AccruPoint.GetOrgValue();
    for (auto& ref : m_listUIMissionPointRewardItem) {
        UIMissionPointRewardItem* chest = ref.Get();
        if (!chest || !chest->m_data) continue;
        chest->EventClaimPointReward = EventClaimPointReward;
        chest->EventOpenItemIconDescription = EventOpenItemIconDescription;
        const bool claimed = m_UserMissionInfo->IsRewarded(chest->m_data->m_nPointNum);
        chest->SetInfo(!claimed && points >= chest->m_data->m_nMissionPoint, claimed);
    }
}

float UIMissionAccruPointInfo::GaugeFill() const {
    std::vector<mission_rules::ChestFill> fills;
    for (const auto& ref : m_listUIMissionPointRewardItem)
        if (const UIMissionPointRewardItem* chest = ref.Get(); chest && chest->m_data)
            fills.push_back(
                {chest->m_nPrePoint, chest->m_data->m_nMissionPoint, chest->m_fStartFill, chest->m_fEndFill});
    return mission_rules::BarFill(m_nCurAccruPoint, fills);
}

void UIMissionAccruPointInfo::UpdateAccruPoint(int32_t count) {
    m_nCurAccruPoint = count;
    IUITools::SetLabelText(m_textPoint, std::to_string(count));
    if (eng::Image* gauge = m_imgGauge.Get()) gauge->SetFillAmount(GaugeFill());
}
