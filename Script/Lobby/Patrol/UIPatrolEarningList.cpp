/*
 * Lays out reward tiles in centred rows and sizes the scroll content to fit them. SetInfo copies
 * and sorts the entries, UpdateDragList fills a pool of cells that grows but never shrinks, and
 * FitContent then decides whether the view scrolls.
 */
#include "Script/Lobby/Patrol/UIPatrolEarningList.h"

#include <algorithm>

#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/PatrolRules.h"
#include "Script/Lobby/Patrol/UIPatrolEarningListItem.h"
#include "framework/core/TamrelMath.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::MembershipAbilityType;

// Sorting works on the copy, so the caller's list keeps its order. An empty list, unlike a null
// one, hides all the tiles.
void UIPatrolEarningList::SetInfo(const std::vector<GDPatrolRewardItemInfo>* list) {
    if (!list) return;
    m_listPatrolItemInfo = *list;
    patrol::SortRewards(m_listPatrolItemInfo);
    UpdateDragList();
}

void UIPatrolEarningList::UpdateDragList() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const int64_t bonus = player ? player->GetMembershipAbility(MembershipAbilityType::MAT_PatrolGoldAndExp) : 0;
    const size_t count = m_listPatrolItemInfo.size();
    while (m_listCell.size() < count && m_makeCell) {
        UIPatrolEarningListItem* cell = m_makeCell(*sceneObject());
        if (!cell) break;
        m_listCell.emplace_back(cell);
    }
    const int columns = std::max(1, m_nColumns);
    for (size_t i = 0; i < m_listCell.size(); ++i) {
        UIPatrolEarningListItem* cell = m_listCell[i].Get();
        if (!cell) continue;
        const bool used = i < count;
        cell->sceneObject()->SetActive(used);
        if (!used) continue;
        const int row = static_cast<int>(i) / columns;
        const int col = static_cast<int>(i) % columns;
        // The last row may be short and is centred by its own length: with 6 entries in 4 columns,
        // row 1 has min(4, 6 - 4) = 2 tiles.
        const int inRow = std::min<int>(columns, static_cast<int>(count) - row * columns);
        eng::UIRect* rect = eng::UIRect::Of(cell->sceneObject());
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetAnchoredPosition(
            {TamrelMath::GetPosForCenterSort(inRow, col, m_fCellGap), -(static_cast<float>(row) + 0.5f) * m_fCellGap});
        cell->SetInfo(m_listPatrolItemInfo[i], bonus);
    }
    // Rounds up: 6 entries give (6 + 3) / 4 = 2 rows, 0 entries give 0.
    FitContent((static_cast<int>(count) + columns - 1) / columns);
}

void UIPatrolEarningList::FitContent(int rows) {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    const eng::UIRect* view = scroll ? scroll->viewport() : nullptr;
    if (!content || !view) return;
    const float height = static_cast<float>(rows) * m_fCellGap;
    // Rows that fit exactly do not scroll.
    SetScroll(height > view->size().y);
    // Never smaller than the view, and put back to the top after each fill.
    content->SetSize({content->size().x, std::max(height, view->size().y)});
    content->SetAnchoredPosition({0, 0});
}

void UIPatrolEarningList::SetScroll(bool scroll) {
    m_bScroll = scroll;
    if (eng::ScrollView* view = m_scrollRect.Get()) view->SetVertical(scroll);
}
