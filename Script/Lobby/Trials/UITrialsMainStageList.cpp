/*
 * Lays out the stage groups as rows in a scroll view and picks the scroll position to open at.
 * SetInfo fills the groups, and UpdateDragList makes missing rows, places them and hands each a
 * pointer to its group. Taps on a row's buttons pass through the list's two callbacks to whoever
 * set them. Positions all derive from m_fItemHeight, so rows, closing line and scrolling stay in
 * step.
 */
#include "Script/Lobby/Trials/UITrialsMainStageList.h"

#include <algorithm>

#include "Script/Data/rtDataMode.h"
#include "Script/Lobby/Trials/UITrialsMainStageDifficultyItem.h"
#include "Script/Lobby/Trials/UITrialsMainStageListItem.h"
#include "Script/Lobby/Trials/UITrialsMainStageListItemNext.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

void UITrialsMainStageList::SetEvent(std::function<void(UITrialsMainStageDifficultyItem*)> evtClick,
                                     std::function<void(UITrialsMainStageDifficultyItem*)> evtReward) {
    EventClickTrialsMainStage = std::move(evtClick);
    EventRewardTrialsMainStage = std::move(evtReward);
}

void UITrialsMainStageList::SetInfo() {
    // Built once per lobby visit, when the list has none yet.
    if (m_listTrialsMainStage.empty()) m_listTrialsMainStage = TrialsMainStageGroupInfo::CreateStageList();
    UpdateDragList();
}

void UITrialsMainStageList::SetLocalize() {
    if (UITrialsMainStageListItemNext* next = m_UITrialsMainStageListItemNext.Get()) next->SetLocalize();
}

void UITrialsMainStageList::UpdateDragList() {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    eng::Ref<UITrialsMainStageList> self(this);
    // Rows are made only when there are fewer than groups, and are reused on later updates. A
    // factory that returns null ends the loop instead of spinning.
    while (m_rows.size() < m_listTrialsMainStage.size() && m_makeRow) {
        UITrialsMainStageListItem* row = m_makeRow(*content->sceneObject());
        if (!row) break;
        for (const auto& button : row->m_arrDiffiicultyItem) {
            UITrialsMainStageDifficultyItem* b = button.Get();
            if (!b) continue;
            // Looks up the list's callback at tap time, so SetEvent may be called after the rows
            // were made and still take effect.
            b->EventClickDifficultyItem = [self](UITrialsMainStageDifficultyItem* item) {
                if (UITrialsMainStageList* l = self.Get(); l && l->EventClickTrialsMainStage)
                    l->EventClickTrialsMainStage(item);
            };
            b->EventRewardTrialsMainStage = [self](UITrialsMainStageDifficultyItem* item) {
                if (UITrialsMainStageList* l = self.Get(); l && l->EventRewardTrialsMainStage)
                    l->EventRewardTrialsMainStage(item);
            };
        }
        m_rows.emplace_back(row);
    }
    // One slot past the groups for the closing line.
    content->SetSize({content->size().x, static_cast<float>(GetDataCount()) * m_fItemHeight});
    for (size_t i = 0; i < m_rows.size(); ++i) {
        UITrialsMainStageListItem* row = m_rows[i].Get();
        if (!row) continue;
        const bool used = i < m_listTrialsMainStage.size();
        row->sceneObject()->SetActive(used);
        if (!used) continue;
        // Half a slot is added to reach the slot's middle: row 0 sits at -125 and row 1 at -375
        // with height 250.
        eng::UIRect::Of(row->sceneObject())->SetAnchoredPosition({0, -(static_cast<float>(i) + 0.5f) * m_fItemHeight});
        // The row keeps this pointer, so the group vector must not be resized or replaced without
        // updating the rows.
        row->SetInfo(&m_listTrialsMainStage[i]);
    }
    if (UITrialsMainStageListItemNext* next = m_UITrialsMainStageListItemNext.Get())
        eng::UIRect::Of(next->sceneObject())
            ->SetAnchoredPosition({0, -(static_cast<float>(m_listTrialsMainStage.size()) + 0.5f) * m_fItemHeight});
}

float UITrialsMainStageList::ScrollOffset() const {
    const eng::ScrollView* scroll = m_scrollRect.Get();
    const eng::UIRect* content = scroll ? scroll->content() : nullptr;
    return content ? content->anchoredPosition().y : 0;
}

void UITrialsMainStageList::OpenMoveScrollView(const qlData::rtDataTrialsMainStage* row) {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    if (!content || m_listTrialsMainStage.empty()) return;
    // The list's size stands for "not found", and the loop stops at the first match.
    size_t target = m_listTrialsMainStage.size();
    for (size_t i = 0; i < m_listTrialsMainStage.size() && target == m_listTrialsMainStage.size(); ++i) {
        const auto& group = m_listTrialsMainStage[i];
        if (row ? row->linkStage.m_linkData == group.GetDataStage() : !group.IsAllDifficultyDone()) target = i;
    }
    if (target == m_listTrialsMainStage.size()) {
        // A played stage without a group leaves the scroll where it is; with no stage given and
        // every group done, the last group is shown.
        if (row) return;
        target = m_listTrialsMainStage.size() - 1;
    }
    const float H = m_fItemHeight, C = content->size().y;
    const eng::UIRect* view = scroll->viewport();
    const float V = view ? view->size().y : 0;
    float y = static_cast<float>(target) * H;
    // Keeps the view from running past the end. With height 250, six groups and a view of 1000, C
    // is 1750: target 2 stays at 500, but target 4 would start at 1000, since 2000 > 1710 it
    // becomes 750.
    if (V + y > C - 40) y = C - V;
    // Content shorter than the view makes C - V negative, so it is held at the top.
    content->SetAnchoredPosition({0, std::max(0.0f, y)});
}
