#include "Script/Common/UITextAnimator.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Utf16.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/UI.h"

void UITextAnimator::OnPlay() {
    IUITools::SetLabelText(m_Text, std::string());
    m_nCurDialogMsgIndex = 0;
    m_bPlay = true;
    eng::Ref<UITextAnimator> self(this);
    m_fader.Start(0, 1, m_fTime, m_EaseType, [self] {
        if (UITextAnimator* me = self.Get()) me->OnFinished();
    });
}

void UITextAnimator::OnFinished() {
    m_bPlay = false;
    if (EventComplete) EventComplete();
}

void UITextAnimator::OnSkip() {
    IUITools::SetLabelText(m_Text, m_strMsg);
    m_bPlay = false;
}

void UITextAnimator::Update() {
    if (!m_bPlay) return;
    m_fader.Update(eng::Time().deltaTime);
    const int length = utf16::Length(m_strMsg);
    // An easing curve may overshoot 1 or dip below 0: the count stays within the text.
    const float share = m_fader.GetCurValue() * static_cast<float>(length);
    const int target = std::clamp(static_cast<int>(share), 0, length);
    if (target == m_nCurDialogMsgIndex) return;
    eng::TextLabel* label = m_Text.Get();
    // Written from the count so far: a curve that falls back rewrites the shorter text.
    std::string text = target > m_nCurDialogMsgIndex && label ? label->text() : utf16::Substring(m_strMsg, 0, 0);
    for (int i = target > m_nCurDialogMsgIndex ? m_nCurDialogMsgIndex : 0; i < target; ++i)
        text += utf16::Substring(m_strMsg, i, 1);
    IUITools::SetLabelText(m_Text, text);
    m_nCurDialogMsgIndex = target;
}
