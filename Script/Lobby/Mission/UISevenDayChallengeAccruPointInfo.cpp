/*
 * Drives the seven-day points bar from a counter that climbs, in place of icons landing on it.
 * SetInfo primes the counter with the record's points, OnGaugeEffect sends it on to the points the
 * record holds by then, and Update copies the running count into the gauge. A claim effect can
 * poll IsDoingGaugeEffect to learn when the climb has ended.
 */
#include "Script/Lobby/Mission/UISevenDayChallengeAccruPointInfo.h"

#include "Script/Info/GDMissionInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "Script/Lobby/Mission/UISevenDayChallengePointRewardItem.h"
#include "framework/ui/UICountAnimation.h"

void UISevenDayChallengeAccruPointInfo::SetInfo(const UserMissionInfo* record) {
    UIMissionAccruPointInfo::SetInfo(record);
    if (!record) return;
    if (UICountAnimation* counter = m_UICountPoint.Get())
        counter->SetInfo(static_cast<int64_t>(record->m_AccruPoint.GetOrgValue()), CountAniType::CAT_Up, 0.7f,
                         CreditType::NONE);
}

void UISevenDayChallengeAccruPointInfo::CreateRewardItem() {
    UIMissionAccruPointInfo::CreateRewardItem(tamrelData::rtDataEnum::TABLE::MissionSevenDayChallengePointReward,
                                              m_UISevenChallengeLastReward.Get());
}

void UISevenDayChallengeAccruPointInfo::PlaceRewardBox(UIMissionPointRewardItem& chest, int32_t pointNum, bool last) {
    if (eng::SceneObject* spot = chest.m_rectTranReward.Get())
        spot->transform()->SetLocalPosition({0, mission_rules::SevenDayBoxY(pointNum, last), 0});
    // The threshold goes under the lowest box.
    if (eng::TextLabel* label = chest.m_textPoint.Get()) label->transform()->SetLocalPosition({0, -100, 0});
}

void UISevenDayChallengeAccruPointInfo::OnGaugeEffect() {
    UICountAnimation* counter = m_UICountPoint.Get();
    // The total is read at call time, so the claim's reply must already be in the player model;
    // called earlier, this would count to the old points.
    if (!counter || !m_UserMissionInfo) return;
    counter->OnUpdateCount(static_cast<double>(m_UserMissionInfo->m_AccruPoint.GetOrgValue()), nullptr);
}

bool UISevenDayChallengeAccruPointInfo::IsDoingGaugeEffect() const {
    const UICountAnimation* counter = m_UICountPoint.Get();
    return counter && counter->IsDoingAni();
}

void UISevenDayChallengeAccruPointInfo::Update() {
    UIMissionAccruPointInfo::Update();
    const UICountAnimation* counter = m_UICountPoint.Get();
    if (!counter) return;
    // The label and the gauge follow the count-up, to its last value too (the
    // counter may reach it after this frame's look).
    const bool counting = counter->IsDoingAni();
    // m_bCounting still holds the last frame's state, which gives one more pass after the counter
    // stops. If the last look saw 57.8 (shown as 57) and the counter then ends at 60, this pass
    // writes 60.
    if (counting || m_bCounting) UpdateAccruPoint(static_cast<int32_t>(counter->GetCurCount()));
    m_bCounting = counting;
}
