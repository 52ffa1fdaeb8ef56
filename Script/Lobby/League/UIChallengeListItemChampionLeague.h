#pragma once
// The champion league's entry of a challenge list: the own rank and the
// time to the season's start (the off look) or to its end. Before the start
// a tap only toasts when the season begins; the information button opens
// the league's information popup on its rank rewards.

#include "Script/Lobby/League/UIChallengeListItem.h"
#include "platform/UI.h"

class UIChallengeListItemChampionLeague : public UIChallengeListItem {
public:
    eng::Ref<eng::TextLabel> m_textResetRemainTime;
    eng::Ref<eng::TextLabel> m_textMyRank;

    void SetLocalize() override;
    void SetInfo(const GDChallengeInfo* challenge) override;
    void Update() override;
    void OnClickOpenInfo() override;
    void OnClickEventOpen() override;
};
