/*
 * Turns a value into a ratio of the maximum and shows it at once or through the fader that Update
 * steps. SetInfo must come first, as it supplies the maximum.
 */
#include "framework/ui/UIProgress.h"

#include <algorithm>

#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"

void UIProgress::SetInfo(float maximum) {
    float ratio = m_bInverse ? 1.0f : 0.0f;
    m_fGage = ratio;
    m_fader.SetCurValue(ratio);
    m_fMax = maximum;
    SetGageFill(ratio);
}

void UIProgress::SetProgress(float value, bool animate) {
    // 30 of 40 gives 0.75, and 50 of 40 is held at 1.
    float ratio = value <= 0 ? 0.0f : std::min(value / m_fMax, 1.0f);
    m_fGage = ratio;
    if (animate) {
        // Starts from the ratio now shown, so a new target in mid-move causes no jump.
        m_fader.Start(m_fader.GetCurValue(), ratio, kMoveTime, EaseType::linear, nullptr);
        return;
    }
    m_fader.SetCurValue(ratio);
    SetGageFill(ratio);
    UpdateProgress(ratio);
}

void UIProgress::Update() {
    if (!m_fader.IsDoing()) return;
    m_fader.Update(eng::Time().deltaTime);
    float v = m_fader.GetCurValue();
    SetGageFill(v);
    UpdateProgress(v);
    if (EventChangeValue) EventChangeValue(v, v * m_fMax);
}

void UIProgress::UpdateProgress(float ratio) {
    // Truncated, so 0.999 still reads 99.
    const int percent = static_cast<int>(ratio * 100);
    const std::string text = TamrelFunction::Format(m_strValueFormat.empty() ? "{0}%" : m_strValueFormat, percent);
    IUITools::SetLabelText(m_tmpPercent, text);
    IUITools::SetLabelText(m_textPercent, text);
}

void UIProgress::SetGageFill(float ratio) { IUITools::SetFillAmount(m_imageGage, ratio); }
