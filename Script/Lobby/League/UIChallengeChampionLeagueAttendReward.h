#pragma once
// The league window's three attendance boxes: the first unclaimed row and
// the two after it (or the last three rows), with marks telling that more
// rows lie before or after them, and the reward tooltip of a box.

#include <array>
#include <vector>

#include "Script/Lobby/League/LeagueRules.h"
#include "platform/Object.h"

class GDUserChampionLeagueInfo;
class UIChallengeChampionLeagueAttendRewardItem;
class UIItemIconDescription;

class UIChallengeChampionLeagueAttendReward : public eng::Component {
public:
    std::array<eng::Ref<UIChallengeChampionLeagueAttendRewardItem>, league::kAttendBoxes> m_arrUIAttendRewardItem;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjPreReward;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjNextReward;
    eng::Ref<UIItemIconDescription> m_UIItemIconDescription;

    void SetInfo(const GDUserChampionLeagueInfo* user);
    // The tooltip of the box's three rewards, just above the box.
    void OnClickRewardInfo(UIChallengeChampionLeagueAttendRewardItem* box);
};
