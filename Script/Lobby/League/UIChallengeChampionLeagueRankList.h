#pragma once
// The league window's ranking: one row per ranked player, in the server's
// order, the content at least as high as its view.

#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"

namespace eng {
class ScrollView;
}
class GDRankChampionLeagueInfo;
class UIChallengeChampionLeagueRankListItem;

// Marks the league window's ranking area (column heads, list and own row);
// it carries no behaviour of its own.
class UIChallengeChampionLeagueRank : public eng::Component {};

class UIChallengeChampionLeagueRankList : public eng::Component {
public:
    eng::Ref<eng::ScrollView> m_scrollRect;
    // Makes one row under the list's content (the template's row).
    std::function<UIChallengeChampionLeagueRankListItem*(eng::SceneObject& content)> m_makeRow;
    float m_fRowHeight = 90;
    std::vector<std::shared_ptr<GDRankChampionLeagueInfo>> m_listRankInfo;

    // Shows the ranking from its top.
    void SetInfo(const std::vector<std::shared_ptr<GDRankChampionLeagueInfo>>& ranks);
    int GetDataCount() const { return static_cast<int>(m_listRankInfo.size()); }
    size_t GetRowCount() const { return m_rows.size(); }
    UIChallengeChampionLeagueRankListItem* GetRow(size_t i) const;

private:
    void UpdateDragList();
    std::vector<eng::Ref<UIChallengeChampionLeagueRankListItem>> m_rows;
};
