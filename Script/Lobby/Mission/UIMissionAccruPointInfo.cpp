/*
 * Drives a points bar: the number on the medal, the gauge and the reward chests along it. SetInfo
 * takes the player's record, creates the chests from the reward table the first time, refreshes
 * their states and then sets the points. Later counts arrive through SetCount, which moves the
 * number and gauge and plays the medal once. The gauge is computed from the fill range stored in
 * each chest, so the chests have to exist before the points are shown.
 */
#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"

#include <algorithm>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/ui/IUITools.h"

void UIMissionAccruPointInfo::SetInfo(const UserMissionInfo* record) {
    // Only the pointer is kept, so the record has to outlive its use here. The chest steps below
    // read it without a test, which is why a null record returns first.
    m_UserMissionInfo = record;
    // Lets the medal play again, once, for the counts that follow this call.
    m_bEffectPlayed = false;
    if (!record) return;
    CreateRewardItem();
    InitPointRewardItem();
    UpdateAccruPoint(record->m_AccruPoint.GetOrgValue());
}

void UIMissionAccruPointInfo::Start() { Register(); }

void UIMissionAccruPointInfo::SetCount(int64_t count) {
    PlayPointAnimation();
    // The bar works in 32 bits, so the count is limited before the cast: -5 becomes 0 and
    // 3000000000 becomes 2147483647.
    UpdateAccruPoint(static_cast<int32_t>(std::clamp<int64_t>(count, 0, INT32_MAX)));
}

eng::Vector3 UIMissionAccruPointInfo::GetTargetPos() {
    const eng::SceneObject* at = m_rectTranMissionPoint.Get();
    return at ? at->transform()->position() : transform()->position();
}

void UIMissionAccruPointInfo::PlayPointAnimation() {
    // Points counted while the bar's page is hidden (a reward flown from
    // another screen) only update it; the medal plays once it is seen.
    if (m_bEffectPlayed || !sceneObject()->activeInHierarchy()) return;
    m_bEffectPlayed = true;
    StartRoutine(coPointAnimation());
}

eng::Routine UIMissionAccruPointInfo::coPointAnimation() {
    eng::Ref<eng::Animation> ani = m_aniPoint;
    IUITools::SetActive(m_objPointEffect, true);
    if (eng::Animation* a = ani.Get()) a->Play("Medal_Action");
    // The animation is looked up again on each frame, so the wait also ends if it goes away; with
    // none at all the glow is switched off at once.
    while (eng::Animation* a = ani.Get()) {
        if (!a->isPlaying()) break;
        co_await eng::NextFrame{};
    }
    IUITools::SetActive(m_objPointEffect, false);
}

void UIMissionAccruPointInfo::CreateRewardItem(tamrelData::rtDataEnum::TABLE table,
                                               UIMissionPointRewardItem* lastChest) {
    // Chests are made once. On later calls the list is filled and InitPointRewardItem alone brings
    // them up to date.
    if (!m_listUIMissionPointRewardItem.empty() || !m_buildChest || !m_tranParent.Get()) return;
    const auto* method = QLDataManager::GetMethod();
    const auto* rowsOfTable = method ? method->GetTable(table) : nullptr;
    if (!rowsOfTable) return;
    const int32_t points = m_UserMissionInfo->m_AccruPoint.GetOrgValue();
    std::vector<const qlData::rtDataMissionPointReward*> rows;
    // Rows keep the table's order and are not sorted, so thresholds must rise along it for
    // `previous` and the fill ranges to make sense.
    for (const auto& [index, r] : *rowsOfTable)
        if (const auto* row = dynamic_cast<const qlData::rtDataMissionPointReward*>(r)) rows.push_back(row);
    int i = 0;
    int32_t previous = 0;
    float previousEnd = 0;
    for (const auto* row : rows) {
        m_nMaxAcrruPoint = std::max(m_nMaxAcrruPoint, row->m_nMissionPoint);
        const bool last = lastChest && row == rows.back();
        UIMissionPointRewardItem* chest = last ? lastChest : m_buildChest(*m_tranParent.Get(), i);
        if (!chest) break;
        float x = m_fStartOffSet + m_fGap * static_cast<float>(i);
        if (last) {
            // The fixed chest keeps its place and draws over the others.
            x = chest->transform()->localPosition().x;
            chest->transform()->SetAsLastSibling();
        } else {
            chest->transform()->SetLocalPosition({x, 0, 0});
        }
        PlaceRewardBox(*chest, row->m_nPointNum, last);
        const bool claimed = m_UserMissionInfo->IsRewarded(row->m_nPointNum);
        // With a threshold of 40 and 50 points the chest can be claimed; once it is rewarded this
        // turns false whatever the points are.
        const bool claimable = !claimed && points >= row->m_nMissionPoint;
        const float start = i == 0 ? 0 : previousEnd / m_fGaugeWidth;
        // Fill runs between chest edges, not centres. With a width of 500, chests 70 wide and
        // centres at 110 and 250, the first covers 0 to 0.15 and the second 0.29 to 0.43.
        const float end = (x - chest->m_fImageWidth / 2) / m_fGaugeWidth;
        // Handlers are copied into the chest, so they must be set on the bar before SetInfo;
        // setting them afterwards does not reach chests already made.
        chest->EventClaimPointReward = EventClaimPointReward;
        chest->EventOpenItemIconDescription = EventOpenItemIconDescription;
        chest->SetInfo(row, claimable, claimed, previous, start, end);
        m_listUIMissionPointRewardItem.emplace_back(chest);
        previous = row->m_nMissionPoint;
        previousEnd = x + chest->m_fImageWidth / 2;
        ++i;
    }
}

// Recomputes only the claim state; thresholds and fill ranges stay as they were given at creation.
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
    // Stored before the gauge is touched, because GaugeFill reads this field and would otherwise
    // use the old points.
    m_nCurAccruPoint = count;
    IUITools::SetLabelText(m_textPoint, std::to_string(count));
    if (eng::Image* gauge = m_imgGauge.Get()) gauge->SetFillAmount(GaugeFill());
}
