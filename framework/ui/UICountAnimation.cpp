/*
 * Drives number labels from a start value to a target through a fader that runs from 0 to 1.
 * SetInfo fixes the direction, time and style and shows a first value; OnUpdateCount then sets
 * targets, and Update moves the shown value each frame. Redraws go through the virtual
 * UpdateAniCount, which lets the gauge form refill its images at the same moments.
 */
#include "framework/ui/UICountAnimation.h"

#include <cmath>

#include "framework/core/TamrelFunction.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"

void UICountAnimation::Init() {
    IUITools::SetLabelText(m_tmpCount, "");
    IUITools::SetLabelText(m_textCount, "");
    m_dCurCount = 0;
}

void UICountAnimation::SetInfo(int64_t value, CountAniType type, float seconds, CreditType credit) {
    SetInfo(static_cast<double>(value), type, seconds, credit);
}

void UICountAnimation::SetInfo(double value, CountAniType type, float seconds, CreditType credit) {
    m_eCountAniType = type;
    m_eCreditType = credit;
    m_fCountTime = seconds;
    SetInitCount(value);
}

void UICountAnimation::SetInitCount(double value) {
    // Start, target and shown value all become equal, so a following OnUpdateCount with the same
    // value does nothing.
    m_dStartCount = m_dTargetCount = m_dCurCount = value;
    m_faderCount.ForceEnd();
    UpdateAniCount();
}

void UICountAnimation::OnUpdateCount(double value, Callback callback) {
    if (value == m_dTargetCount) return;
    m_dTargetCount = value;
    // The direction is judged from the shown value, not the old target. Counting up at 40 toward
    // 100, a new target of 60 counts on from 40, while 30 is shown at once.
    bool counts = (m_eCountAniType == CountAniType::CAT_Up && value > m_dCurCount) ||
                  (m_eCountAniType == CountAniType::CAT_Down && value < m_dCurCount);
    if (!counts) {
        m_dCurCount = value;
        m_faderCount.ForceEnd();
        UpdateAniCount();
        return;
    }
    m_dStartCount = m_dCurCount;
    m_dAniCount = value - m_dCurCount;
    const double size = std::fabs(m_dAniCount);
    // Changes above 10 take the full time, whatever their size. A change of 5 gives easeOutCubic a
    // share of 0.5, so 0.875 of the time, and a change of exactly 1 gets no duration.
    float duration = m_fCountTime;
    if (size == 1) {
        duration = 0;
    } else if (size <= 10) {
        // Small changes count faster: the ease-out share of the time.
        duration = TamrelMath::EasingCurves(0, m_fCountTime, static_cast<float>(size / 10), EaseType::easeOutCubic);
    }
    m_faderCount.Start(0, 1, duration, EaseType::linear, std::move(callback));
}

void UICountAnimation::Update() {
    if (!m_faderCount.IsDoing()) return;
    m_faderCount.Update(eng::Time().deltaTime);
    const double shown = m_dCurCount;
    // Counting from 10 to 15, a fader value of 0.5 gives 12.5, shown as 12.
    m_dCurCount = std::floor(m_dStartCount + m_dAniCount * m_faderCount.GetCurValue());
    // Redrawn when the whole number changes and on the last step: a count
    // over many frames would otherwise write the same text every frame.
    if (m_dCurCount != shown || !m_faderCount.IsDoing()) UpdateAniCount();
}

void UICountAnimation::UpdateAniCount() {
    std::string text;
    switch (m_eCreditType) {
        case CreditType::MONEY:
            text = TamrelFunction::Format(m_strFormat, TamrelFunction::GetNumberUnitString(m_dCurCount, 3));
            break;
        case CreditType::NONE:
            text = TamrelFunction::FormatNumber(static_cast<int64_t>(std::floor(m_dCurCount)));
            // The plain placeholder gives the number's own text (a counter redraws at every kill).
            if (m_strFormat != "{0}") text = TamrelFunction::Format(m_strFormat, text);
            break;
        // An unknown credit type leaves both labels as they were.
        default: return;
    }
    IUITools::SetLabelText(m_tmpCount, text);
    IUITools::SetLabelText(m_textCount, text);
}

void UIGaugeAnimation::Init() {
    UICountAnimation::Init();
    for (auto& img : m_arrImg) IUITools::SetFillAmount(img, 1.0f);
}

void UIGaugeAnimation::OnUpdateCount(double maximum, double value, Callback callback) {
    UICountAnimation::OnUpdateCount(value, std::move(callback));
    m_dMaxCount = maximum;
}

void UIGaugeAnimation::UpdateAniCount() {
    UICountAnimation::UpdateAniCount();
    // Filled by the shown value, not the target, so images and number move together: 30 of 120
    // fills 0.25.
    for (auto& img : m_arrImg) IUITools::SetFillAmount(img, static_cast<float>(m_dCurCount / m_dMaxCount));
}
