#pragma once
// Animated number labels: a value counts up (or down) to a new target on
// scaled time, stepping through whole numbers, and the gauge form also fills
// its images by the shown value over a maximum.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/EnumNames.h"
#include "framework/ui/Fader.h"
#include "platform/Engine.h"
#include "platform/UI.h"

enum class CountAniType : int32_t { CAT_Up = 0, CAT_Down = 1 };
// How the shown value is written: NONE thousands-grouped, MONEY as a unit string of 3 digits.
enum class CreditType : int32_t { NONE = 0, MONEY = 1 };

inline std::span<const EnumName<CountAniType>> EnumNames(CountAniType) {
    static constexpr EnumName<CountAniType> kNames[] = {{CountAniType::CAT_Up, "CAT_Up"},
                                                        {CountAniType::CAT_Down, "CAT_Down"}};
    return kNames;
}
inline std::span<const EnumName<CreditType>> EnumNames(CreditType) {
    static constexpr EnumName<CreditType> kNames[] = {{CreditType::NONE, "NONE"}, {CreditType::MONEY, "MONEY"}};
    return kNames;
}

class UICountAnimation : public eng::Component {
public:
    using Callback = std::function<void()>;

    // Set by the template.
    eng::Ref<eng::RichTextLabel> m_tmpCount;
    eng::Ref<eng::TextLabel> m_textCount;
    std::string m_strFormat = "{0}";

    // Both labels empty, the shown value 0.
    virtual void Init();
    void Update() override;
    // A new target: counts toward it when it lies in the counting direction
    // (the callback runs on arrival); otherwise shows it at once without the
    // callback. The current target does nothing at all.
    virtual void OnUpdateCount(double value, Callback callback);
    virtual void UpdateAniCount();

    void SetInfo(int64_t value, CountAniType type, float seconds, CreditType credit);
    void SetInfo(double value, CountAniType type, float seconds, CreditType credit);
    void SetInitCount(int64_t value) { SetInitCount(static_cast<double>(value)); }
    void SetInitCount(double value);

    double GetTargetCount() const { return m_dTargetCount; }
    double GetCurCount() const { return m_dCurCount; }
    bool IsDoingAni() const { return m_faderCount.IsDoing(); }
    const Fader& GetCountFader() const { return m_faderCount; }

protected:
    double m_dCurCount = 0;
    double m_dStartCount = 0;
    double m_dTargetCount = 0;
    double m_dAniCount = 0;
    Fader m_faderCount;
    float m_fCountTime = 0;
    CountAniType m_eCountAniType = CountAniType::CAT_Up;
    CreditType m_eCreditType = CreditType::NONE;
};

class UIGaugeAnimation : public UICountAnimation {
public:
    using UICountAnimation::OnUpdateCount;

    // The gauge images.
    std::vector<eng::Ref<eng::Image>> m_arrImg;

    // The base Init, then every gauge full.
    void Init() override;
    // The count to the value; the new maximum counts from the next redraw on.
    void OnUpdateCount(double maximum, double value, Callback callback);
    void UpdateAniCount() override;

private:
    double m_dMaxCount = 0;
};
