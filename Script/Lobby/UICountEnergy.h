#pragma once
// The top bar's energy counter: "count/max" (the maximum in green for a
// member with extra energy), the recharge countdown, and the charge request
// when the countdown runs out. The label shows the charged count ahead of the
// reply; while further charges are due the countdown keeps running from the
// charge interval. A failed or fruitless charge waits 2 s, twice as long after
// each further one, at most 60 s, so a failing server is not asked every frame.

#include <cstdint>
#include <string>

#include "Script/Common/UIGetItemManager.h"
#include "platform/Object.h"
#include "platform/UI.h"

class UICountEnergy : public eng::Component, public IGetItemTarget {
public:
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kMaxRetrySeconds = 60.0f;
    static constexpr const char* kMemberColor = "#87e81c";

    eng::Ref<eng::RichTextLabel> m_textEnergyCount;
    eng::Ref<eng::SceneObject> m_objEnergyChargeNextTime;
    eng::Ref<eng::TextLabel> m_textEnergyChargeNextTime;

    // The maximum: the game setting plus the membership's extra energy.
    static int64_t GetMaxCount();
    // "n/max", the maximum in green rich text with a membership bonus.
    static std::string FormatCount(int64_t count);

    void SetInfo(int64_t count);
    void Start() override;
    void Update() override;
    // One run of the frame step with the given scaled time step.
    void OnStep(float deltaTime);

    void SetCount(int64_t count) override { SetInfo(count); }
    int64_t GetCount() override { return m_lCount; }
    eng::Vector3 GetTargetPos() override;
    void Register() override;

    int64_t m_lCount = 0;
    int32_t m_nAddChargeTimeForPreShow = 0;
    float m_fRefreshTime = 0;
    bool m_bCharging = false;
    bool m_bSending = false;
    // The wait the next failure sets (2 s after a success that moved the charge time).
    float m_fRetryWait = kFirstRetrySeconds;
    int32_t m_nSendCount = 0;

private:
    void ShowCountdown(double seconds);
    void OnChargeFailed();
};
