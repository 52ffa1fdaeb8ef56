/*
 * Fills the attendance boxes from the reward table and the player's record, and shows a box's
 * rewards on request. SetInfo gathers the table's play counts, lets league::PickAttendBoxes choose
 * which rows to show and hands each chosen row to its box. The tooltip goes the other way: it
 * reads the row back from the box, so a box needs its SetInfo before OnClickRewardInfo can show
 * anything.
 */
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendReward.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendRewardItem.h"
#include "framework/ui/IUITools.h"

void UIChallengeChampionLeagueAttendReward::SetInfo(const GDUserChampionLeagueInfo* user) {
    const int32_t plays = user ? user->m_nPlayCount : 0;
    const int32_t rewarded = user ? user->m_nRewardedPlayCount : 0;
    // Both lists skip the same null rows and so stay in step: an index picked from counts fits
    // rows, but not necessarily the table itself.
    std::vector<const qlData::rtDataChampionLeagueAttendReward*> rows;
    std::vector<int32_t> counts;
    for (const auto& row : QLDataManager::m_listChampionLeagueAttendReward) {
        if (!row) continue;
        rows.push_back(row.get());
        counts.push_back(row->m_nPlayCount);
    }
    const league::AttendBoxes picked = league::PickAttendBoxes(counts, rewarded);
    for (const auto& mark : m_arrObjPreReward) IUITools::SetActive(mark, picked.showBefore);
    for (const auto& mark : m_arrObjNextReward) IUITools::SetActive(mark, picked.showAfter);
    for (size_t i = 0; i < m_arrUIAttendRewardItem.size(); ++i) {
        UIChallengeChampionLeagueAttendRewardItem* box = m_arrUIAttendRewardItem[i].Get();
        if (!box) continue;
        // With fewer picks than boxes, say two for three, the last box is hidden and keeps its old
        // row.
        const bool used = i < picked.boxes.size();
        box->sceneObject()->SetActive(used);
        if (used) box->SetInfo(rows[picked.boxes[i].row], plays, picked.boxes[i].rewarded);
    }
}

void UIChallengeChampionLeagueAttendReward::OnClickRewardInfo(UIChallengeChampionLeagueAttendRewardItem* box) {
    UIItemIconDescription* tip = m_UIItemIconDescription.Get();
    const qlData::rtDataChampionLeagueAttendReward* row = box ? box->GetData() : nullptr;
    if (!tip || !row) return;
    std::vector<const qlData::rtDataItem*> items{row->linkRewardItem_1, row->linkRewardItem_2, row->linkRewardItem_3};
    std::vector<int64_t> counts{row->m_nRewardItemCount_1, row->m_nRewardItemCount_2, row->m_nRewardItemCount_3};
    eng::Vector3 at = box->sceneObject()->transform()->position();
    at.y += 0.5f;
    tip->SetInfo(items, counts, at);
}
