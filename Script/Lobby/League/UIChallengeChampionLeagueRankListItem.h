#pragma once
// A row of the league ranking: a medal for the first three ranks, the rank
// number for the others, the profile, the nickname (drawn as typed) and the
// score; and the player's own row under the list.

#include "platform/Object.h"
#include "platform/UI.h"

class GDRankInfo;

class UIChallengeChampionLeagueRankListItem : public eng::Component {
public:
    eng::Ref<eng::SceneObject> m_objTop3;
    eng::Ref<eng::SceneObject> m_objOther;
    eng::Ref<eng::Image> m_imgTop3Rank;
    eng::Ref<eng::TextLabel> m_textTop3Rank;  // the medal's number
    eng::Ref<eng::TextLabel> m_textRank;
    eng::Ref<eng::Image> m_imgProfile;
    eng::Ref<eng::TextLabel> m_textNickname;
    eng::Ref<eng::TextLabel> m_textScore;

    virtual ~UIChallengeChampionLeagueRankListItem() = default;
    virtual void SetInfo(const GDRankInfo* row);
};

// The own row: "-" without a rank, the player's own profile and nickname.
class UIChallengeChampionLeagueRankMy : public UIChallengeChampionLeagueRankListItem {
public:
    void SetInfo(const GDRankInfo* row) override;
};
