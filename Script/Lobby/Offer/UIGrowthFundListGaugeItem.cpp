/*
 * Hides the gauge half that would point past either end of the ladder, and shows the fill through
 * alpha alone, so both halves fill together.
 */
#include "Script/Lobby/Offer/UIGrowthFundListGaugeItem.h"

#include <string>

#include "framework/ui/IUITools.h"

void UIGrowthFundListGaugeItem::SetInfo(int32_t level, bool reached, bool first, bool last) {
    IUITools::SetLabelText(m_textLevel, std::to_string(level));
    IUITools::SetActive(m_objGaugeUP, !first);
    IUITools::SetActive(m_objGaugeDown, !last);
    IUITools::SetAlpha(m_imageGaugeUp, reached ? 1.0f : 0.0f);
    IUITools::SetAlpha(m_imageGaugeDown, reached ? 1.0f : 0.0f);
}
