#pragma once
// Writes a label's text one character at a time over a time span (characters
// counted as UTF-16 units, never past the end, whatever the easing curve does).

#include <functional>
#include <string>

#include "framework/core/EaseType.h"
#include "framework/ui/Fader.h"
#include "platform/Object.h"

namespace eng {
class TextLabel;
}

class UITextAnimator : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_Text;
    float m_fTime = 1.0f;
    EaseType m_EaseType = EaseType::linear;
    std::string m_strMsg;
    Fader m_fader;
    int m_nCurDialogMsgIndex = 0;
    bool m_bPlay = false;
    std::function<void()> EventComplete;
    float m_fFrame = -1;
    float m_fIntervalBetweenCharacters = 0;
    float m_fElapsedTime = 0;

    void SetMessage(const std::string& message) { m_strMsg = message; }
    void SetEvent(std::function<void()> complete) { EventComplete = std::move(complete); }
    void OnPlay();
    void OnPause() { m_bPlay = false; }
    void OnStop() { m_bPlay = false; }
    // The whole text at once, without the completion callback.
    void OnSkip();
    bool IsPlaying() const { return m_bPlay; }
    void Update() override;

private:
    void OnFinished();
};
