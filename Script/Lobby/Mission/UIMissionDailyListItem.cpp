/*
 * Keeps a row's mission under its daily type and words its description from the mission's
 * condition.
 */
#include "Script/Lobby/Mission/UIMissionDailyListItem.h"

#include "framework/core/TextFormat.h"

void UIMissionDailyListItem::SetInfo(std::shared_ptr<MissionInfo> mission) {
    m_MissionDailyInfo = std::dynamic_pointer_cast<MissionDailyInfo>(mission);
    UIMissionListItem::SetInfo(std::move(mission));
}

void UIMissionDailyListItem::SetTextDescription() {
    if (!m_MissionInfo) return;
    const Condition m = GetConditionArgs();
    const std::string format = m_MissionInfo->GetDescription();
    // A t of 1 shows its text with no arguments. A t of 10 takes the count only with c 99, so t 10
    // with c 5 ends in an empty description.
    if (m.t == 1)
        ShowDescription(format);
    else if (((m.t == 10 || m.t == 20) && m.c == 99) || (m.t == 47 && m.c == 90) || m.IsAnyOf({11, 44, 55, 60, 61, 43}))
        ShowDescription(textformat::Format(format, CountText()));
    else
        ShowDescription({});
}
