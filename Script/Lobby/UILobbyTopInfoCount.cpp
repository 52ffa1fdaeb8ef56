/*
 * Draws the running value in unit form for the money style and leaves other styles to the base
 * class, while the flying-icon interface is mapped onto the same count animation.
 */
#include "Script/Lobby/UILobbyTopInfoCount.h"

#include <cmath>

#include "Script/Common/UIFunction.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"

void UILobbyTopInfoCount::UpdateAniCount() {
    if (m_eCreditType != CreditType::MONEY) {
        UICountAnimation::UpdateAniCount();
        return;
    }
    // Floor hides the fraction while counting: 1234.9 is written as 1234.
    const std::string text =
        TamrelFunction::Format(m_strFormat, UIFunction::GetNumberUnitString(std::floor(m_dCurCount)));
    IUITools::SetLabelText(m_tmpCount, text);
    IUITools::SetLabelText(m_textCount, text);
}

void UILobbyTopInfoCount::SetCount(int64_t count) { OnUpdateCount(static_cast<double>(count), nullptr); }

int64_t UILobbyTopInfoCount::GetCount() { return static_cast<int64_t>(GetTargetCount()); }

eng::Vector3 UILobbyTopInfoCount::GetTargetPos() { return transform()->position(); }
