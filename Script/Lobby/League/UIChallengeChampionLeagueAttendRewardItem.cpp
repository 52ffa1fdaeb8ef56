/*
 * Turns a row, the player's plays and the claimed flag into a box's clip, colour and count label,
 * then routes taps by that state. Claimed wins over reached in clip, colour and tap alike. Nothing
 * here claims a reward: a tap only calls the handlers given to SetEvent, and the claimed state
 * changes at the next SetInfo.
 */
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendRewardItem.h"

#include <algorithm>

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"

void UIChallengeChampionLeagueAttendRewardItem::SetInfo(const qlData::rtDataChampionLeagueAttendReward* row,
                                                        int32_t plays, bool rewarded) {
    m_data = row;
    const int32_t need = row ? row->m_nPlayCount : 0;
    m_bRewardable = row && plays >= need;
    m_bRewarded = rewarded;
    if (eng::Animation* ani = m_ani.Get()) {
        if (m_bRewardable) ani->Play("Box_Idle");
        // For a claimed box whose plays are reached, this clip replaces the Box_Idle just started;
        // an unclaimed box with 2 plays of 3 gets Box_NotOpen_Idle.
        if (m_bRewarded)
            ani->Play("Box_Open_Idle");
        else if (!m_bRewardable)
            ani->Play("Box_NotOpen_Idle");
    }
    if (eng::Image* box = m_imgBox.Get())
        box->SetColor(m_bRewarded     ? eng::Color(0.30f, 0.30f, 0.32f)
                      : m_bRewardable ? eng::Color(0.95f, 0.70f, 0.15f)
                                      : eng::Color(0.45f, 0.34f, 0.18f));
    // A box already reached reads full ("3/3"), not past its goal ("4/3").
    IUITools::SetLabelText(
        m_textPlayCount,
        TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_Challenge_Champion_League_Attend_Reward_Play"),
                               std::min(plays, need), need));
}

void UIChallengeChampionLeagueAttendRewardItem::OnClickRewardItem() {
    if (!m_data || m_bRewarded) return;
    if (m_bRewardable) {
        if (EventReward) EventReward(this);
    } else if (EventShowRewardInfo) {
        EventShowRewardInfo(this);
    }
}

// Only the clip changes; m_bRewarded stays as it was.
void UIChallengeChampionLeagueAttendRewardItem::PlayOpen() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Box_Open");
}
