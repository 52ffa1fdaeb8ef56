#include "Script/Common/UIRewardPopups.h"

#include "framework/ui/IUITools.h"

void UIRewardPopupBase::Fill(const std::vector<ChangeItemInfo>& items, bool skip) {
    m_listItem = items;
    m_bSkip = skip;
    IUITools::SetLabelText(m_textCount, static_cast<int32_t>(m_listItem.size()));
}

void UIRewardPopupBase::CloseWindow() {
    UIPopup::CloseWindow();
    // A copy runs: the callback may open this popup again with a new close callback.
    if (std::function<void()> close = EventClose) close();
}

void UIRewardItem::SetInfo(const std::vector<ChangeItemInfo>& items, bool skip, bool sort) {
    Fill(items, skip);
    m_bSort = sort;
}
