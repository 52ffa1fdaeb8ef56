/*
 * Fills the scrolling column of stage cards and brings the selected stage into view. SetInfo reads
 * the player's progress and selection, GetStages picks the normal stages, and UpdateDragList
 * reuses or makes cards before ScrollTo sets the content's height and position.
 */
#include "Script/Lobby/StagePrize/UIStageListList.h"

#include <algorithm>

#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/StagePrize/UIStageListListItem.h"
#include "Script/Lobby/UIStageProfile.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

void UIStageListList::SetEvent(std::function<void(const qlData::rtDataStage*)> evtClickStage) {
    EventClickStage = std::move(evtClickStage);
}

std::vector<const qlData::rtDataStage*> UIStageListList::GetStages() {
    std::vector<const qlData::rtDataStage*> rows;
    for (const auto* row : LobbyStageRows())
        if (row->m_eGameMode == tamrelData::CommDefine::GameModeType::GM_Stage) rows.push_back(row);
    return rows;
}

void UIStageListList::SetInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    m_infoGameStage = player ? player->GetUserGameStageInfo() : nullptr;
    m_dataGameStage = player ? player->GetSelectedStageData() : nullptr;
    // With no stage selected, the one in the player's stage info is marked instead.
    if (!m_dataGameStage && m_infoGameStage) m_dataGameStage = m_infoGameStage->GetDataStage();
    UpdateDragList(GetStages());
}

void UIStageListList::UpdateDragList(const std::vector<const qlData::rtDataStage*>& stages) {
    // Cards are only ever added: a shorter list hides the surplus below, and a longer one makes
    // just the missing cards.
    while (m_makeRow && m_listRow.size() < stages.size()) {
        UIStageListListItem* row = m_makeRow(*sceneObject());
        if (!row) break;
        eng::Ref<UIStageListList> self(this);
        // EventClickStage is read at click time, so a handler set after the cards were made still
        // works.
        row->SetEvent([self](const qlData::rtDataStage* stage) {
            if (UIStageListList* list = self.Get(); list && list->EventClickStage) list->EventClickStage(stage);
        });
        m_listRow.emplace_back(row);
    }
    int selected = 0;
    for (size_t i = 0; i < m_listRow.size(); ++i) {
        UIStageListListItem* row = m_listRow[i].Get();
        if (!row) continue;
        row->sceneObject()->SetActive(i < stages.size());
        if (i >= stages.size()) continue;
        eng::UIRect* rect = eng::UIRect::Of(row->sceneObject());
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        // Cards hang from the content's top edge, and the half row puts the first card's centre
        // half a card below it.
        rect->SetAnchoredPosition({0, -(static_cast<float>(i) + 0.5f) * kRowHeight});
        row->SetInfo(stages[i], m_infoGameStage);
        row->SetSelected(stages[i] == m_dataGameStage);
        if (stages[i] == m_dataGameStage) selected = static_cast<int>(i);
    }
    // If no card matches the selected stage, selected stays 0 and the list starts at the top.
    ScrollTo(static_cast<int>(stages.size()), selected);
}

// Say a card is 160 high, the view 800 and there are 10 cards, so the height is 1600. Card 2
// starts at 320, under half the view, and gives 0; card 4 gives 640 - 400 = 240; card 9 gives
// 1040, which passes the end check and becomes 1600 - 800 = 800.
void UIStageListList::ScrollTo(int count, int selected) {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    const eng::UIRect* view = scroll ? scroll->viewport() : nullptr;
    if (!content || !view) return;
    const float viewHeight = view->size().y;
    // The content is at least as high as the view, so the stop at the end cannot turn negative for
    // a short list.
    const float height = std::max(static_cast<float>(count) * kRowHeight, viewHeight);
    content->SetSize({content->size().x, height});
    // The selected card's top; past half the view it is brought to the
    // middle, and near the end the list stops at its last card.
    float at = kRowHeight * static_cast<float>(selected);
    if (at > viewHeight / 2) {
        at -= viewHeight / 2;
        if (at + viewHeight / 2 >= height - viewHeight / 2) at = height - viewHeight;
    } else {
        at = 0;
    }
    content->SetAnchoredPosition({0, at});
}

void UIStageListList::OnLanguageChange() {
    for (auto& row : m_listRow)
        if (UIStageListListItem* r = row.Get()) r->OnLanguageChange();
}
