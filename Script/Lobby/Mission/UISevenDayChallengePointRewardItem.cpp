/*
 * Gives a points chest one of two faces: the usual box, or an item tile when its row grants a
 * single piece of equipment. The full SetInfo decides the face from the table row, and the short
 * one redraws it whenever the claim state changes. Clicks and clips then follow m_bEquipReward,
 * with the box face left to the base class.
 */
#include "Script/Lobby/Mission/UISevenDayChallengePointRewardItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMission.h"
#include "framework/ui/IUITools.h"

bool UISevenDayChallengePointRewardItem::IsEquipOnly(const qlData::rtDataMissionPointReward* row) {
    const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallengePointReward*>(row);
    // The cast also yields null for a null row, so callers need not check it first.
    if (!seven) return false;
    const qlData::rtDataItem* first = seven->linkRewardItem1.GetData();
    return first && first->m_eItemType == tamrelData::CommDefine::ItemType::IT_Equip &&
           seven->linkRewardItem2.GetData() == nullptr;
}

void UISevenDayChallengePointRewardItem::SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable,
                                                 bool claimed, int32_t previous, float startFill, float endFill) {
    m_dataSevenDayReward = dynamic_cast<const qlData::rtDataSevenDayChallengePointReward*>(row);
    // Set before the base call, so that the face is known if the base goes on to the short
    // SetInfo. A true result also proves that m_dataSevenDayReward is not null, which the tile
    // below relies on.
    m_bEquipReward = IsEquipOnly(row);
    if (UISimpleItem* tile = m_UIEquipReward.Get(); tile && m_bEquipReward)
        tile->SetInfo(m_dataSevenDayReward->linkRewardItem1.GetData(), 1);
    UIMissionPointRewardItem::SetInfo(row, claimable, claimed, previous, startFill, endFill);
}

void UISevenDayChallengePointRewardItem::SetInfo(bool claimable, bool claimed) {
    UIMissionPointRewardItem::SetInfo(claimable, claimed);
    // Comes after the base call because ShowFace reads m_bReward and m_bRewarded.
    ShowFace();
}

void UISevenDayChallengePointRewardItem::ShowFace() {
    IUITools::SetActive(m_objBoxReward, !m_bEquipReward);
    IUITools::SetActive(m_UIEquipReward, m_bEquipReward);
    IUITools::SetActive(m_objEquipCheck, m_bEquipReward && m_bRewarded);
    IUITools::SetActive(m_objEquipReadyEffect, m_bEquipReward && m_bReward);
    if (eng::Animation* ani = m_aniEquip.Get(); ani && m_bEquipReward) {
        // Stop ends a ready clip left from an earlier state, for instance once the reward has been
        // claimed.
        if (m_bReward && !m_strEquipReadyAni.empty())
            ani->Play(m_strEquipReadyAni);
        else
            ani->Stop();
    }
}

void UISevenDayChallengePointRewardItem::InitListRewardInfo() {
    // Builds the list on first need; entries already there are kept, so that repeated calls do not
    // double them.
    if (!m_listRewardInfo.empty() || !m_dataSevenDayReward) return;
    AddRewardInfo(m_dataSevenDayReward->linkRewardItem1.GetData(), m_dataSevenDayReward->m_nRewardItemCount1);
    AddRewardInfo(m_dataSevenDayReward->linkRewardItem2.GetData(), m_dataSevenDayReward->m_nRewardItemCount2);
}

void UISevenDayChallengePointRewardItem::OnClick() {
    // The base handles boxes as well as chests that are claimable or claimed. What remains is an
    // equipment chest not yet reached, which can just be previewed.
    if (m_bRewarded || m_bReward || !m_bEquipReward) return UIMissionPointRewardItem::OnClick();
    // One equipment item alone previews through the equipment popup.
    if (!m_listRewardInfo.empty())
        UIFunction::OnOpenItemDescription(m_listRewardInfo.front().m_dataItem, 1, nullptr, GetDescriptionPosition(),
                                          false);
}

void UISevenDayChallengePointRewardItem::OnPlayAniOpen() {
    if (!m_bEquipReward) return UIMissionPointRewardItem::OnPlayAniOpen();
    // Shows the check mark with the claim clip, without waiting for the next SetInfo.
    IUITools::SetActive(m_objEquipCheck, true);
    if (eng::Animation* ani = m_aniEquip.Get()) {
        ani->Stop();
        if (!m_strEquipClaimAni.empty()) ani->Play(m_strEquipClaimAni);
    }
}

bool UISevenDayChallengePointRewardItem::IsPlayingAni() const {
    if (!m_bEquipReward) return UIMissionPointRewardItem::IsPlayingAni();
    // Any clip on m_aniEquip counts, the ready one included. The answer tells of the claim clip
    // once OnPlayAniOpen has stopped the ready one.
    const eng::Animation* ani = m_aniEquip.Get();
    return ani && ani->isPlaying();
}
