#pragma once
// The three pages of the league's information popup: the season's rank
// rewards (the row holding the own rank lit), the hall of fame (a
// coming-soon note while it is empty) and the guide texts.

#include <array>
#include <functional>
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"

class GDRankInfo;
namespace qlData {
class rtDataChampionLeagueReward;
}
namespace eng {
class ScrollView;
}

class UIChallengeChapmionLeagueRewardItem : public eng::Component {
public:
    static constexpr size_t kCells = 5;
    std::array<eng::Ref<eng::TextLabel>, kCells> m_UIRankRewardListItem;
    eng::Ref<eng::SceneObject> m_objOn;
    eng::Ref<eng::SceneObject> m_objOff;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextRank;

    void SetInfo(const qlData::rtDataChampionLeagueReward* row, int32_t ownRank);
    bool IsOn() const;
};

class UIChallengeChampionLeagueHOFItem : public eng::Component {
public:
    eng::Ref<eng::SceneObject> m_objTop3;
    eng::Ref<eng::SceneObject> m_objOther;
    eng::Ref<eng::Image> m_imgTop3Rank;
    eng::Ref<eng::TextLabel> m_textTop3Rank;
    eng::Ref<eng::TextLabel> m_textRank;
    eng::Ref<eng::TextLabel> m_textNickname;
    eng::Ref<eng::TextLabel> m_textRank_1;
    eng::Ref<eng::TextLabel> m_textRank_2;
    eng::Ref<eng::TextLabel> m_textRank_3;

    void SetInfo(const GDRankInfo* row);
};

// A scrolled list whose rows are made on demand from a row template.
template <class Row>
struct LeagueRowList {
    eng::Ref<eng::ScrollView> m_scrollRect;
    std::function<Row*(eng::SceneObject& content)> m_makeRow;
    float m_fRowHeight = 100;
    std::vector<eng::Ref<Row>> m_rows;

    // Makes rows up to count, places them, hides the rest; the content is count rows high plus 60.
    template <class Fill>
    void Layout(size_t count, const Fill& fill);
};

// The player's own line under the rank rewards: the rank ("-" without one) and the nickname.
class UIChallengeChampionLeagueRewardMy : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textRank;
    eng::Ref<eng::TextLabel> m_textNickname;

    void SetInfo(int32_t ownRank);
};

class UIChallengeChampionLeagueReward : public eng::Component {
public:
    LeagueRowList<UIChallengeChapmionLeagueRewardItem> m_list;
    eng::Ref<UIChallengeChampionLeagueRewardMy> m_ChampionLeagueMy;

    void SetInfo();
};

class UIChallengeChampionLeagueHOF : public eng::Component {
public:
    LeagueRowList<UIChallengeChampionLeagueHOFItem> m_list;
    eng::Ref<eng::SceneObject> m_objComingSoon;

    void SetInfo();
};

class UIChallengeChampionLeagueGuide : public eng::Component {
public:
    eng::Ref<eng::ScrollView> m_scrollRect;
    eng::Ref<eng::SceneObject> m_rectTranGrid;
    // Make a title or a body text under the grid.
    std::function<eng::TextLabel*(eng::SceneObject& grid, bool title)> m_makeText;
    std::vector<eng::Ref<eng::TextLabel>> m_listTextGuide;

    // Built once; a language change builds the texts again.
    void SetInfo();
    void OnLanguageChange();
    float GetContentHeight() const { return m_fContentHeight; }

private:
    float m_fContentHeight = 0;
};
