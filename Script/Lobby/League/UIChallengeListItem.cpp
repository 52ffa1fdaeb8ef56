/*
 * Hands the stored challenge, null or not, to EventOpen if set.
 */
#include "Script/Lobby/League/UIChallengeListItem.h"

void UIChallengeListItem::OnClickEventOpen() {
    if (EventOpen) EventOpen(m_infoChallenge);
}
