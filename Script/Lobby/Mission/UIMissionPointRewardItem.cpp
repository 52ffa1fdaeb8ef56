/*
 * Drives one chest through its locked, claimable and claimed looks and decides what a click does.
 * The long SetInfo takes the row, sets the state through the short one, then has the derived
 * chest's InitListRewardInfo fill m_listRewardInfo, which OnClick later reads for the preview. The
 * two flags the short SetInfo stores choose between claiming, previewing and ignoring the click.
 */
#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"

#include <algorithm>

#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/ui/IUITools.h"

namespace {
// Equipment passes its grade and currency its type; the part that does not apply stays 0, as both
// do for other items.
int32_t OrderNumber(const qlData::rtDataItem* item) {
    if (!item) return 0;
    int32_t grade = 0, currency = 0;
    if (const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(item))
        grade = static_cast<int32_t>(equip->m_eEquipGrade);
    if (const auto* money = dynamic_cast<const qlData::rtDataItemCurrency*>(item))
        currency = static_cast<int32_t>(money->m_eCurrencyType);
    return mission_rules::RewardOrderNumber(static_cast<int32_t>(item->m_eItemType), grade, currency);
}
}  // namespace

void UIMissionPointRewardItem::SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed,
                                       int32_t previous, float startFill, float endFill) {
    m_data = row;
    SetInfo(claimable, claimed);
    m_nPrePoint = previous;
    m_fStartFill = startFill;
    m_fEndFill = endFill;
    // A null row still updates the state and fills, but the point label and reward list keep what
    // they held.
    if (!row) return;
    IUITools::SetLabelText(m_textPoint, std::to_string(row->m_nMissionPoint));
    InitListRewardInfo();
    // Highest order number first. Being stable, the sort keeps slot order among equals: numbers 5,
    // 9, 5 become 9, 5, 5 with the first slot's 5 still ahead.
    std::stable_sort(
        m_listRewardInfo.begin(), m_listRewardInfo.end(),
        [](const stPointRewardInfo& a, const stPointRewardInfo& b) { return a.m_nOrderNum > b.m_nOrderNum; });
}

void UIMissionPointRewardItem::SetInfo(bool claimable, bool claimed) {
    m_bReward = claimable;
    m_bRewarded = claimed;
    IUITools::SetActive(m_objReward, !claimed);
    IUITools::SetActive(m_objRewarded, claimed);
    // Hides the opening effect that OnPlayAniOpen may have left on.
    IUITools::SetActive(m_objEffectOpen, false);
    IUITools::SetActive(m_objEffectReady, claimable);
    if (eng::Animation* ani = m_aniBox.Get()) {
        if (claimable)
            ani->Play("Daily_Chest_Ready");
        else
            ani->Stop();
    }
}

void UIMissionPointRewardItem::AddRewardInfo(const qlData::rtDataItem* item, int32_t count) {
    if (item && count > 0) m_listRewardInfo.push_back({item, count, OrderNumber(item)});
}

void UIMissionPointRewardItem::AddRewardInfo(const qlData::rtDataMissionRotatePointReward* row) {
    // SetInfo can run again on the same chest; filling only an empty list keeps the rewards from
    // doubling.
    if (!m_listRewardInfo.empty() || !row) return;
    AddRewardInfo(row->linkRewardItem1.GetData(), row->m_nRewardItemCount1);
    AddRewardInfo(row->linkRewardItem2.GetData(), row->m_nRewardItemCount2);
    AddRewardInfo(row->linkRewardItem3.GetData(), row->m_nRewardItemCount3);
}

void UIMissionPointRewardItem::OnClick() {
    // Claimed is tested first, so it wins should both flags be set.
    if (m_bRewarded) return;
    if (m_bReward) {
        ClaimPointReward();
        return;
    }
    if (!EventOpenItemIconDescription) return;
    std::vector<const qlData::rtDataItem*> items;
    std::vector<int32_t> counts;
    for (const auto& reward : m_listRewardInfo) {
        // The two lists stay parallel: counts[i] belongs to items[i].
        items.push_back(reward.m_dataItem);
        counts.push_back(reward.m_nCount);
    }
    EventOpenItemIconDescription(items, counts, GetDescriptionPosition());
}

void UIMissionPointRewardItem::ClaimPointReward() {
    if (EventClaimPointReward) EventClaimPointReward(this);
}

eng::Vector3 UIMissionPointRewardItem::GetRewardPosition() const {
    const eng::SceneObject* spot = m_rectTranReward.Get();
    return spot ? spot->transform()->position() : transform()->position();
}

eng::Vector3 UIMissionPointRewardItem::GetRewardPositionRaised(float y) const {
    eng::Vector3 at = GetRewardPosition();
    at.y += y;
    return at;
}

void UIMissionPointRewardItem::OnPlayAniOpen() {
    IUITools::SetActive(m_objEffectOpen, true);
    if (eng::Animation* ani = m_aniBox.Get()) {
        // Ends the ready animation that a claimable chest plays before starting the opening one.
        ani->Stop();
        ani->Play("Daily_Chest_Open");
    }
}

bool UIMissionPointRewardItem::IsPlayingAni() const {
    const eng::Animation* ani = m_aniBox.Get();
    return ani && ani->isPlaying();
}
