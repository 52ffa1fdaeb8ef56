/*
 * Keeps a weekly-typed pointer to the mission beside the base row's own and puts the target count
 * into the description in units.
 */
#include "Script/Lobby/Mission/UIMissionWeeklyListItem.h"

#include "framework/core/TextFormat.h"

void UIMissionWeeklyListItem::SetInfo(std::shared_ptr<MissionInfo> mission) {
    // The cast comes before the move below empties the pointer; another mission kind leaves it
    // null.
    m_MissionWeeklyInfo = std::dynamic_pointer_cast<MissionWeeklyInfo>(mission);
    UIMissionListItem::SetInfo(std::move(mission));
}

void UIMissionWeeklyListItem::SetTextDescription() {
    if (!m_MissionInfo) return;
    const Condition m = GetConditionArgs();
    if (m.IsAnyOf({11, 22, 43, 51}) || (m.t == 10 && m.c == 99) || (m.t == 47 && m.c == 90))
        ShowDescription(textformat::Format(m_MissionInfo->GetDescription(), CountUnitsText()));
    else
        ShowDescription({});
}
