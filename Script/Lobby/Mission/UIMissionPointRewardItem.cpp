#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"

#include <algorithm>

#include "Script/Common/UIFunction.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/ui/IUITools.h"

namespace {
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

bool UIMissionPointRewardItem::IsEquipOnly(const qlData::rtDataMissionPointReward* row) {
    const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallengePointReward*>(row);
    if (!seven) return false;
    const qlData::rtDataItem* first = seven->linkRewardItem1.GetData();
    return first && first->m_eItemType == tamrelData::CommDefine::ItemType::IT_Equip &&
           seven->linkRewardItem2.GetData() == nullptr;
}

void UIMissionPointRewardItem::SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed,
                                       int32_t previous, float startFill, float endFill) {
    m_data = row;
    m_bEquipReward = IsEquipOnly(row);
    if (UISimpleItem* tile = m_UIEquipReward.Get(); tile && m_bEquipReward)
        if (const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallengePointReward*>(row))
            tile->SetInfo(seven->linkRewardItem1.GetData(), 1);
    SetInfo(claimable, claimed);
    m_nPrePoint = previous;
    m_fStartFill = startFill;
    m_fEndFill = endFill;
    if (!row) return;
    IUITools::SetLabelText(m_textPoint, std::to_string(row->m_nMissionPoint));
    InitListRewardInfo();
    std::stable_sort(
        m_listRewardInfo.begin(), m_listRewardInfo.end(),
        [](const stPointRewardInfo& a, const stPointRewardInfo& b) { return a.m_nOrderNum > b.m_nOrderNum; });
}

void UIMissionPointRewardItem::SetInfo(bool claimable, bool claimed) {
    m_bReward = claimable;
    m_bRewarded = claimed;
    IUITools::SetActive(m_objReward, !claimed);
    IUITools::SetActive(m_objRewarded, claimed);
    IUITools::SetActive(m_objEffectOpen, false);
    IUITools::SetActive(m_objEffectReady, claimable);
    if (eng::Animation* ani = m_aniBox.Get()) {
        if (claimable)
            ani->Play("Daily_Chest_Ready");
        else
            ani->Stop();
    }
    ShowFace();
}

void UIMissionPointRewardItem::ShowFace() {
    IUITools::SetActive(m_objBox, !m_bEquipReward);
    IUITools::SetActive(m_UIEquipReward, m_bEquipReward);
    IUITools::SetActive(m_objEquipCheck, m_bEquipReward && m_bRewarded);
    IUITools::SetActive(m_objEquipReadyEffect, m_bEquipReward && m_bReward);
    if (eng::Animation* ani = m_aniEquip.Get(); ani && m_bEquipReward) {
        if (m_bReward && !m_strEquipReadyAni.empty())
            ani->Play(m_strEquipReadyAni);
        else
            ani->Stop();
    }
}

void UIMissionPointRewardItem::InitListRewardInfo() {
    if (!m_listRewardInfo.empty() || !m_data) return;
    auto add = [this](const qlData::rtDataItem* item, int32_t count) {
        // A row holding fewer rewards previews only those it has.
        if (item && count > 0) m_listRewardInfo.push_back({item, count, OrderNumber(item)});
    };
    if (const auto* rotate = dynamic_cast<const qlData::rtDataMissionRotatePointReward*>(m_data)) {
        add(rotate->linkRewardItem1.GetData(), rotate->m_nRewardItemCount1);
        add(rotate->linkRewardItem2.GetData(), rotate->m_nRewardItemCount2);
        add(rotate->linkRewardItem3.GetData(), rotate->m_nRewardItemCount3);
    } else if (const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallengePointReward*>(m_data)) {
        add(seven->linkRewardItem1.GetData(), seven->m_nRewardItemCount1);
        add(seven->linkRewardItem2.GetData(), seven->m_nRewardItemCount2);
    }
}

void UIMissionPointRewardItem::OnClick() {
    if (m_bRewarded) return;
    if (m_bReward) {
        if (EventClaimPointReward) EventClaimPointReward(this);
        return;
    }
    if (m_bEquipReward) {
        // One equipment item alone previews through the equipment popup.
        if (!m_listRewardInfo.empty())
            UIFunction::OnOpenItemDescription(m_listRewardInfo.front().m_dataItem, 1, nullptr, GetDescriptionPosition(),
                                              false);
        return;
    }
    if (!EventOpenItemIconDescription) return;
    std::vector<const qlData::rtDataItem*> items;
    std::vector<int32_t> counts;
    for (const auto& reward : m_listRewardInfo) {
        items.push_back(reward.m_dataItem);
        counts.push_back(reward.m_nCount);
    }
    EventOpenItemIconDescription(items, counts, GetDescriptionPosition());
}

eng::Vector3 UIMissionPointRewardItem::GetDescriptionPosition() const {
    const eng::SceneObject* spot = m_rectTranReward ? m_rectTranReward.Get() : m_objBox.Get();
    eng::Vector3 at = spot ? spot->transform()->position() : transform()->position();
    at.y += m_eMissionType == 1 ? 0.31f : m_eMissionType == 2 ? 0.3f : 0.27f;
    return at;
}

void UIMissionPointRewardItem::OnPlayAniOpen() {
    if (m_bEquipReward) {
        IUITools::SetActive(m_objEquipCheck, true);
        if (eng::Animation* ani = m_aniEquip.Get()) {
            ani->Stop();
            if (!m_strEquipClaimAni.empty()) ani->Play(m_strEquipClaimAni);
        }
        return;
    }
    IUITools::SetActive(m_objEffectOpen, true);
    if (eng::Animation* ani = m_aniBox.Get()) {
        ani->Stop();
        ani->Play("Daily_Chest_Open");
    }
}

bool UIMissionPointRewardItem::IsPlayingAni() const {
    const eng::Animation* ani = m_bEquipReward ? m_aniEquip.Get() : m_aniBox.Get();
    return ani && ani->isPlaying();
}
