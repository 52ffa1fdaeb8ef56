#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"

#include <algorithm>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/UICountAnimation.h"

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
    m_bEffectPlayed = false;
    if (!record) return;
    CreateRewardItem();
    InitPointRewardItem();
    const int32_t points = record->m_AccruPoint.GetOrgValue();
    UpdateAccruPoint(points);
    if (UICountAnimation* counter = m_UICountPoint.Get())
        counter->SetInfo(static_cast<int64_t>(points), CountAniType::CAT_Up, 0.7f, CreditType::NONE);
}

void UIMissionAccruPointInfo::Start() { Register(); }

void UIMissionAccruPointInfo::Register() {
    GetItemTargetType target{};
    if (m_eMissionType == 1)
        target = GetItemTargetType::GITT_MissionDailyPoint;
    else if (m_eMissionType == 2)
        target = GetItemTargetType::GITT_MissionWeeklyPoint;
    else
        return;  // no icons fly to the seven-day bar
    if (UIGetItemManager* manager = UIGetItemManager::Instance()) manager->OnRegisterGetItemTarget(target, this);
}

void UIMissionAccruPointInfo::SetCount(int64_t count) {
    PlayPointAnimation();
    UpdateAccruPoint(static_cast<int32_t>(std::clamp<int64_t>(count, 0, INT32_MAX)));
}

eng::Vector3 UIMissionAccruPointInfo::GetTargetPos() {
    const eng::SceneObject* at = m_rectTranMissionPoint.Get();
    return at ? at->transform()->position() : transform()->position();
}

void UIMissionAccruPointInfo::PlayPointAnimation() {
    if (m_bEffectPlayed) return;
    m_bEffectPlayed = true;
    StartRoutine(coPointAnimation());
}

eng::Routine UIMissionAccruPointInfo::coPointAnimation() {
    eng::Ref<eng::Animation> ani = m_aniPoint;
    IUITools::SetActive(m_objPointEffect, true);
    if (eng::Animation* a = ani.Get()) a->Play("Medal_Action");
    while (eng::Animation* a = ani.Get()) {
        if (!a->isPlaying()) break;
        co_await eng::NextFrame{};
    }
    IUITools::SetActive(m_objPointEffect, false);
}

void UIMissionAccruPointInfo::OnGaugeEffect() {
    UICountAnimation* counter = m_UICountPoint.Get();
    if (!counter || !m_UserMissionInfo) return;
    counter->OnUpdateCount(static_cast<double>(m_UserMissionInfo->m_AccruPoint.GetOrgValue()), nullptr);
}

bool UIMissionAccruPointInfo::IsDoingGaugeEffect() const {
    const UICountAnimation* counter = m_UICountPoint.Get();
    return counter && counter->IsDoingAni();
}

void UIMissionAccruPointInfo::Update() {
    iUIObject::Update();
    const UICountAnimation* counter = m_UICountPoint.Get();
    if (!counter) return;
    // The label and the gauge follow the count-up, to its last value too (the
    // counter may reach it after this frame's look).
    const bool counting = counter->IsDoingAni();
    if (counting || m_bCounting) UpdateAccruPoint(static_cast<int32_t>(counter->GetCurCount()));
    m_bCounting = counting;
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
            eng::SceneObject* spot = chest->m_rectTranReward ? chest->m_rectTranReward.Get() : chest->m_objBox.Get();
            if (spot) spot->transform()->SetLocalPosition({0, mission_rules::SevenDayBoxY(row->m_nPointNum, last), 0});
            // The threshold goes under the lowest box.
            if (eng::TextLabel* label = chest->m_textPoint.Get()) label->transform()->SetLocalPosition({0, -100, 0});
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
