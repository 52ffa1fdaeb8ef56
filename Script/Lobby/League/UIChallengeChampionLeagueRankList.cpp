/*
 * Keeps the ranking entries and draws them with a pool of row components under a scroll view's
 * content. SetInfo stores the list, and UpdateDragList does the rest: it adds rows until each
 * entry has one, sizes the content, returns it to the top and fills or hides each row.
 */
#include "Script/Lobby/League/UIChallengeChampionLeagueRankList.h"

#include <algorithm>

#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueRankListItem.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {
// Room under the last row.
constexpr float kExtraHeight = 50;
}  // namespace

UIChallengeChampionLeagueRankListItem* UIChallengeChampionLeagueRankList::GetRow(size_t i) const {
    return i < m_rows.size() ? m_rows[i].Get() : nullptr;
}

void UIChallengeChampionLeagueRankList::SetInfo(const std::vector<std::shared_ptr<GDRankChampionLeagueInfo>>& ranks) {
    m_listRankInfo = ranks;
    UpdateDragList();
}

void UIChallengeChampionLeagueRankList::UpdateDragList() {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    const size_t count = m_listRankInfo.size();
    // The pool only grows; a shorter ranking hides its surplus rows below. Without a maker, or
    // when it returns null, the remaining entries go undrawn.
    while (m_rows.size() < count && m_makeRow) {
        UIChallengeChampionLeagueRankListItem* row = m_makeRow(*content->sceneObject());
        if (!row) break;
        m_rows.emplace_back(row);
    }
    const eng::UIRect* view = scroll->viewport();
    const float height = static_cast<float>(count) * m_fRowHeight + kExtraHeight;
    content->SetSize({content->size().x, std::max(height, view ? view->size().y : 0.0f)});
    content->SetAnchoredPosition({0, 0});
    for (size_t i = 0; i < m_rows.size(); ++i) {
        UIChallengeChampionLeagueRankListItem* row = m_rows[i].Get();
        if (!row) continue;
        const bool used = i < count;
        row->sceneObject()->SetActive(used);
        if (!used) continue;
        // Offsets run down from the top to the row's middle: at 90 high, row 0 sits at -45 and row
        // 1 at -135.
        eng::UIRect::Of(row->sceneObject())->SetAnchoredPosition({0, -(static_cast<float>(i) + 0.5f) * m_fRowHeight});
        row->SetInfo(m_listRankInfo[i].get());
    }
}
