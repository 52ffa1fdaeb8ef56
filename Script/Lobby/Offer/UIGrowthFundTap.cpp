/*
 * Switches a page's window and its tab look together, keeping the on look visible until the off
 * clip has ended.
 */
#include "Script/Lobby/Offer/UIGrowthFundTap.h"

#include "framework/ui/IUITools.h"

void UIGrowthFundTap::Awake() {
    // A static initializer runs once, so the handler is registered a single time however many tabs
    // wake.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIGrowthFundTap>("OnTapOffDone", &UIGrowthFundTap::OnTapOffDone);
        return true;
    }();
    (void)registered;
}

void UIGrowthFundTap::OnTapOffDone() {
    // The tab may have been selected again while the clip was playing.
    if (!m_bSelected) IUITools::SetActive(m_objTapOn, false);
}

void UIGrowthFundTap::OnSelect(bool show, bool selected) {
    IUITools::SetActive(m_objWindow, selected);
    if (show) {
        IUITools::SetActive(m_objTapOff, !selected);
        IUITools::SetActive(m_objTapOn, selected);
        if (selected && !m_bSelected) {
            if (eng::Animation* ani = m_aniTapOn.Get()) ani->Play("GrowthFund_UnderMenu_On");
        } else if (!selected && m_bSelected) {
            IUITools::SetActive(m_objTapOn, true);
            if (eng::Animation* ani = m_aniTapOn.Get()) ani->Play("GrowthFund_UnderMenu_Off");
        }
    }
    m_bSelected = selected;
}
