#pragma once
// One attendance box of the league window: its row's play count against the
// player's plays, opened once claimed. A tap claims a box whose plays are
// reached, shows the reward tooltip of one not reached yet, and does nothing
// on a claimed one.

#include <functional>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace qlData {
class rtDataChampionLeagueAttendReward;
}

class UIChallengeChampionLeagueAttendRewardItem : public eng::Component {
public:
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::TextLabel> m_textPlayCount;
    eng::Ref<eng::Image> m_imgBox;  // lit when it can be claimed, greyed once claimed
    std::function<void(UIChallengeChampionLeagueAttendRewardItem*)> EventShowRewardInfo;
    std::function<void(UIChallengeChampionLeagueAttendRewardItem*)> EventReward;

    void SetEvent(std::function<void(UIChallengeChampionLeagueAttendRewardItem*)> evtShowRewardInfo,
                  std::function<void(UIChallengeChampionLeagueAttendRewardItem*)> evtReward) {
        EventShowRewardInfo = std::move(evtShowRewardInfo);
        EventReward = std::move(evtReward);
    }
    void SetInfo(const qlData::rtDataChampionLeagueAttendReward* row, int32_t plays, bool rewarded);
    void OnClickRewardItem();
    // Plays the opening clip of a claimed box.
    void PlayOpen();

    const qlData::rtDataChampionLeagueAttendReward* GetData() const { return m_data; }
    bool IsRewardable() const { return m_bRewardable; }
    bool IsRewarded() const { return m_bRewarded; }

private:
    const qlData::rtDataChampionLeagueAttendReward* m_data = nullptr;
    bool m_bRewardable = false;
    bool m_bRewarded = false;
};
