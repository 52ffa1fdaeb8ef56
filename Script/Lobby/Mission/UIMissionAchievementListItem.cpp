/*
 * Fills an achievement row with its mission's wording and reward tiles. SetInfo keeps the mission
 * under its achievement type for the reward columns and leaves the rest to the base row, while
 * SetTextDescription picks the format arguments from the mission's condition. A tapped tile goes
 * through OnOpenItemDescription to the callback SetEvent stored.
 */
#include "Script/Lobby/Mission/UIMissionAchievementListItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"

void UIMissionAchievementListItem::SetEvent(ShortCutCallback evtShortCut,
                                            std::function<void(UIMissionListItem*)> evtClaimMission,
                                            ItemDescriptionOpener evtOpenItemDescription) {
    UIMissionListItem::SetEvent(std::move(evtShortCut), std::move(evtClaimMission));
    EventOpenItemDescription = std::move(evtOpenItemDescription);
}

void UIMissionAchievementListItem::OnOpenItemDescription(int tile) {
    if (tile < 0 || tile >= kRewardTiles) return;
    OpenTileDescription(EventOpenItemDescription, m_arrUISimpleItem[static_cast<size_t>(tile)].Get());
}

void UIMissionAchievementListItem::SetInfo(std::shared_ptr<MissionInfo> mission) {
    // Cast before `mission` is moved away below; a mission of another kind gives null, and the row
    // then shows no tiles.
    m_MissionAchievementInfo = std::dynamic_pointer_cast<MissionAchievementInfo>(mission);
    // Rows are reused as the list scrolls, so without this a mission with fewer rewards would keep
    // tiles of the one before.
    for (auto& tile : m_arrUISimpleItem) IUITools::SetActive(tile, false);
    UIMissionListItem::SetInfo(std::move(mission));
    const auto* row = m_MissionAchievementInfo ? m_MissionAchievementInfo->GetDataMissionAchievement() : nullptr;
    if (!row) return;
    const std::pair<const qlData::rtDataItem*, int32_t> rewards[] = {
        {row->linkRewardItem1.GetData(), row->m_nRewardItemCount1},
        {row->linkRewardItem2.GetData(), row->m_nRewardItemCount2},
        {row->linkRewardItem3.GetData(), row->m_nRewardItemCount3},
        {row->linkRewardItem4.GetData(), row->m_nRewardItemCount4},
        {row->linkRewardItem5.GetData(), row->m_nRewardItemCount5}};
    for (size_t k = 0; k < m_arrUISimpleItem.size(); ++k) {
        UISimpleItem* tile = m_arrUISimpleItem[k].Get();
        // Tile k belongs to reward column k + 1, and later rewards do not move up: rewards in
        // columns 1 and 3 alone show tiles 0 and 2.
        if (!tile || !rewards[k].first) continue;
        IUITools::SetActive(tile, true);
        tile->SetInfo(rewards[k].first, rewards[k].second);
    }
}

void UIMissionAchievementListItem::SetTextDescription() {
    if (!m_MissionInfo) return;
    const Condition m = GetConditionArgs();
    const std::string format = m_MissionInfo->GetDescription();
    // These values of c leave only the count to print. A t of 10 with c 5 matches no branch below,
    // so its text stays empty.
    const bool catchAll = ((m.t == 10 || m.t == 20) && m.c == 99) || (m.t == 47 && m.c == 90);
    std::string text;
    // The order of the branches counts: t 52 with c 99 must be caught here before the grade
    // wording, and t 53 with n 6 prints c alone before the general t 53 branch prints the count
    // and then c.
    if (m.IsAnyOf({1, 2, 11, 22, 31, 43, 44, 46, 51, 62}) || catchAll || (m.t == 52 && m.c == 99))
        text = textformat::Format(format, CountUnitsText());
    else if (m.t == 21 || (m.t == 53 && m.n == 6))
        text = textformat::Format(format, std::to_string(m.c));
    else if (m.t == 53)
        text = textformat::Format(format, CountText(), std::to_string(m.c));
    else if (m.t == 52)
        text = textformat::Format(format, TamrelDataManager::ToLocalize(UIFunction::GetEquipGradeStringKey(m.c)),
                                  CountText());
    ShowDescription(std::move(text));
}
