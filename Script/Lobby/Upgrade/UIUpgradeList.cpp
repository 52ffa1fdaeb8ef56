/*
 * Builds the rows of the upgrade tree, stacks them upward from the bottom and scrolls between
 * them. SetInfo reads the level data, adds the rows still lacking, places them and jumps to the
 * current position; OnRefreshList only refills them from the data already held. A tap on a node
 * comes back through the row's event and opens the shared information panel over that node. Scroll
 * offsets count up from the bottom, the negative of the content's anchored y.
 */
#include "Script/Lobby/Upgrade/UIUpgradeList.h"

#include <algorithm>

#include "Script/Lobby/Upgrade/UIUpgradeListItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItemInfo.h"
#include "platform/Engine.h"
#include "platform/UIRect.h"

void UIUpgradeList::SetInfo() {
    m_data = upgrade::LevelRows();
    eng::UIRect* content = this->content();
    if (!content) return;
    if (UIUpgradeSkillItemInfo* info = m_UIUpgradeSkillItemInfo.Get()) info->OnClose();
    // Rows are kept and reused, so later calls make only what is lacking. Without a maker, or when
    // it returns null, there are fewer rows than levels, which is why other methods check both
    // sizes.
    while (m_rows.size() < m_data.size() && m_makeRow) {
        UIUpgradeListItem* row = m_makeRow(*content->sceneObject());
        if (!row) break;
        eng::Ref<UIUpgradeList> self(this);
        row->SetEvent([self](const qlData::rtDataUpgrade* r) {
            if (UIUpgradeList* l = self.Get()) l->OnOpenConvertItemInfo(r);
        });
        m_rows.emplace_back(row);
    }
    // Ten levels give 10 * 240 + 230 = 2630.
    content->SetSize({content->size().x, static_cast<float>(m_data.size()) * m_fItemHeight + kExtraHeight});
    const size_t count = m_rows.size();
    for (size_t i = 0; i < count; ++i) {
        UIUpgradeListItem* row = m_rows[i].Get();
        if (!row) continue;
        row->sceneObject()->SetActive(i < m_data.size());
        // The position is the row's centre: slot 2 sits at 2 * 240 + 120 = 600.
        if (eng::UIRect* rect = eng::UIRect::Of(row->sceneObject()))
            rect->SetAnchoredPosition({0, static_cast<float>(i) * m_fItemHeight + m_fItemHeight / 2});
        // Lower rows draw above higher ones, so a node's line into the row above stays visible.
        row->sceneObject()->transform()->SetSiblingIndex(static_cast<int>(count - 1 - i));
    }
    // Has to follow the resize, because the offset is limited by the content's height.
    SetScrollOffset(CurrentPositionOffset());
    OnRefreshList();
}

// Fills every row before linking any, since SetNextRow finds a row's last node by the active flags
// that filling sets. The top row gets null and ends its chains.
void UIUpgradeList::OnRefreshList() {
    const size_t count = std::min(m_rows.size(), m_data.size());
    for (size_t i = 0; i < count; ++i)
        if (UIUpgradeListItem* row = m_rows[i].Get()) row->SetInfo(m_data, i);
    // The chains go on into the row of the next level.
    for (size_t i = 0; i < count; ++i)
        if (UIUpgradeListItem* row = m_rows[i].Get()) row->SetNextRow(i + 1 < count ? m_rows[i + 1].Get() : nullptr);
}

void UIUpgradeList::OnLanguageChange() {
    if (UIUpgradeSkillItemInfo* info = m_UIUpgradeSkillItemInfo.Get())
        info->SetInfo(info->GetData(), GetUIUpgradeSkillItem(info->GetData()));
    OnRefreshList();
}

// Opens the panel only when an active row shows the node; otherwise a panel already open stays as
// it is. The buy handler is copied on each opening, so one set later reaches the panel the next
// time it opens.
void UIUpgradeList::OnOpenConvertItemInfo(const qlData::rtDataUpgrade* row) {
    UIUpgradeSkillItemInfo* info = m_UIUpgradeSkillItemInfo.Get();
    UIUpgradeSkillItem* node = GetUIUpgradeSkillItem(row);
    if (!info || !node) return;
    info->OnClose();
    info->EventBuyUpgradeItem = EventBuyUpgradeItem;
    info->SetInfo(row, node);
    info->Open();
}

void UIUpgradeList::OnBeginDrag(eng::PointerEventData& e) {
    eng::ScrollView::OnBeginDrag(e);
    if (UIUpgradeSkillItemInfo* info = m_UIUpgradeSkillItemInfo.Get(); info && info->IsShown()) info->OnClose();
}

UIUpgradeSkillItem* UIUpgradeList::GetUIUpgradeSkillItem(const qlData::rtDataUpgrade* row) const {
    for (const auto& r : m_rows) {
        const UIUpgradeListItem* item = r.Get();
        // Rows beyond the data are switched off but keep their old nodes, which must not be found.
        if (!item || !item->sceneObject()->activeSelf()) continue;
        if (UIUpgradeSkillItem* node = item->GetUIUpgradeSkillItem(row)) return node;
    }
    return nullptr;
}

UIUpgradeListItem* UIUpgradeList::GetRow(size_t slot) const {
    return slot < m_rows.size() ? m_rows[slot].Get() : nullptr;
}

UIUpgradeListItem* UIUpgradeList::GetRowOfLevel(int32_t level) const {
    for (size_t i = 0; i < m_rows.size() && i < m_data.size(); ++i)
        if (m_data[i].level == level) return m_rows[i].Get();
    return nullptr;
}

float UIUpgradeList::ContentHeight() const {
    const eng::UIRect* content = this->content();
    return content ? content->size().y : 0;
}

float UIUpgradeList::ViewHeight() const {
    const eng::UIRect* view = viewport();
    return view ? view->size().y : 0;
}

float UIUpgradeList::CurrentPositionOffset() const {
    int32_t k = 0, L = 1;
    upgrade::CountBoughtNormals(k, L);
    return upgrade::CurrentScrollOffset(k, L, m_fItemHeight, ViewHeight(), ContentHeight());
}

// The content hangs from the viewport's bottom; moving it down shows higher rows.
float UIUpgradeList::ScrollOffset() const {
    const eng::UIRect* content = this->content();
    return content ? -content->anchoredPosition().y : 0;
}

void UIUpgradeList::SetScrollOffset(float offset) {
    eng::UIRect* content = this->content();
    if (!content) return;
    // With content 2630 and a view of 800 the range is 0 to 1830. The inner max keeps the upper
    // bound from falling below 0 when the content is shorter than the view, as std::clamp
    // requires.
    offset = std::clamp(offset, 0.0f, std::max(0.0f, ContentHeight() - ViewHeight()));
    content->SetAnchoredPosition({content->anchoredPosition().x, -offset});
}

float UIUpgradeList::SlotOffset(size_t slot) const { return static_cast<float>(slot) * m_fItemHeight; }

eng::Routine UIUpgradeList::coScrollTo(float offset, float seconds) {
    const float from = ScrollOffset();
    float t = 0;
    while (seconds > 0 && t < seconds) {
        co_await eng::NextFrame{};
        t += eng::Time().deltaTime;
        SetScrollOffset(from + (offset - from) * std::min(1.0f, t / seconds));
    }
    SetScrollOffset(offset);
}
