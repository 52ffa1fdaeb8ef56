/*
 * Keeps a reward's data for the popup's tooltip and draws it as one coloured text label.
 */
#include "Script/Lobby/Trials/UITrialsMainStageRewardItem.h"

#include <string>

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "platform/UI.h"

void UITrialsMainStageRewardItem::SetInfo(const qlData::rtDataItem* item, int32_t count, bool rewarded) {
    m_dataItem = item;
    m_nCount = count;
    m_bRewarded = rewarded;
    // The fields are stored first, so a tap still reports the right item when no label is
    // assigned.
    eng::TextLabel* label = m_textItem.Get();
    if (!label || !item) return;
    // A claimed reward of three reads as the name followed by " x3 (v)".
    label->SetText(TamrelDataManager::ToLocalize(item->m_strViewName) + " x" + std::to_string(count) +
                   (rewarded ? " (v)" : ""));
    label->SetColor(rewarded ? eng::Color(0.5f, 0.5f, 0.5f, 1) : eng::Color(1, 1, 1, 1));
}

void UITrialsMainStageRewardItem::OnClickItem() {
    if (EventClickItem) EventClickItem(this);
}
