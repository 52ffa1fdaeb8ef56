/*
 * A tap passes the star's number to the prompt through a callback; the prompt, not the star,
 * decides which stars light up.
 */
#pragma once
// One star of the rate-us prompt.

#include <functional>

#include "framework/ui/UICheckBox.h"

class UIRateUsToggle : public UIToggle {
public:
    int m_nNum = 0;
    std::function<void(int)> EventSelectStar;

    void SetEvent(std::function<void(int)> evtSelectStar) { EventSelectStar = std::move(evtSelectStar); }
    void SetInfo(int nNum) { m_nNum = nNum; }
    void OnClickStar() {
        if (EventSelectStar) EventSelectStar(m_nNum);
    }
};
