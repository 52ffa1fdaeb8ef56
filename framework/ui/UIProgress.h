#pragma once
// A progress bar: a filled gauge image and a percent text for a value out of
// a maximum, set at once or moving there linearly in 0.2 s of scaled time.

#include <functional>
#include <string>

#include "framework/ui/Fader.h"
#include "platform/Engine.h"
#include "platform/UI.h"

class UIProgress : public eng::Component {
public:
    static constexpr float kMoveTime = 0.2f;

    // Set by the template.
    eng::Ref<eng::Image> m_imageGage;
    eng::Ref<eng::RichTextLabel> m_tmpPercent;
    eng::Ref<eng::TextLabel> m_textPercent;
    bool m_bInverse = false;
    std::string m_strValueFormat = "{0}%";

    // The creation hook: an empty gauge.
    void Awake() override { SetGageFill(0); }
    // The ratio and the value (ratio times the maximum) of each animated step.
    void SetEvent(std::function<void(float, float)> callback) { EventChangeValue = std::move(callback); }
    // Empty (full when inverse) against the maximum.
    void SetInfo(float maximum);
    // The value's ratio of the maximum, 0 for 0 or less, at most 1.
    void SetProgress(float value, bool animate);
    void Update() override;
    // The percent (truncated) in the value format ("{0}%" when the format is empty).
    void UpdateProgress(float ratio);
    virtual void SetGageFill(float ratio);
    void SetValueFormat(std::string format) { m_strValueFormat = std::move(format); }
    float GetMaxValue() const { return m_fMax; }
    float GetGage() const { return m_fGage; }

private:
    float m_fGage = 0;
    float m_fMax = 0;
    Fader m_fader;
    std::function<void(float, float)> EventChangeValue;
};
