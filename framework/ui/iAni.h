#pragma once
// Looping animations that designers attach to objects and templates: the
// transform animations (iAni: move, local move, rotation, scale) and the UI
// animations (iUIAni: alpha, colour, anchored move, rotation, scale). Their
// settings are public fields set on the component by its scene or template.
// A fader runs the progress 0 to 1 (or back) on scaled game time.

#include <cstdint>
#include <functional>

#include "framework/core/EaseType.h"
#include "framework/ui/Fader.h"
#include "platform/UI.h"

enum class LoopType : int32_t { LT_Once = 0, LT_Loop = 1, LT_PingPong = 2 };

// Shared by both families: the progress fader and its per-frame step.
class iAniBase : public eng::Component {
public:
    LoopType m_PlayStyle = LoopType::LT_Once;
    EaseType m_AniPatternType = EaseType::linear;
    float m_Duration = 0;  // seconds of one pass
    int m_LoopCount = 0;
    bool m_bAutoPlay = true;

    // Runs the fader from 0 to 1 and shows the first pose at once.
    virtual void StartAni();
    // Runs inside the fader's step when a pass ends.
    virtual void FaderAniDone() = 0;

    void Update() override;

    int GetCurLoopCount() const { return m_nCurLoopCount; }
    int GetCalLoopCount() const { return m_nCalLoopCount; }
    float GetProgress() const { return m_faderAni.GetCurValue(); }
    bool IsPlaying() const { return m_faderAni.IsDoing(); }

protected:
    virtual void UpdateAni() = 0;
    void StartFader(float from, float to);
    // Restarts the pass the other way: down from 1 when the value is exactly 1, else up from 0.
    void Reverse() {
        StartFader(m_faderAni.GetCurValue() == 1.0f ? 1.0f : 0.0f, m_faderAni.GetCurValue() == 1.0f ? 0.0f : 1.0f);
    }
    // The value for the progress v between from and to.
    template <class T>
    T Lerp(const T& from, const T& to) const {
        float v = m_faderAni.GetCurValue();
        return from + (to - from) * v;
    }

    int m_nCurLoopCount = 0;  // finished passes, or round trips of a ping-pong
    int m_nCalLoopCount = 0;  // finished half trips of a ping-pong
    Fader m_faderAni;
};

// Transform animations. A loop or ping-pong with a positive count switches its
// object off after that many passes or round trips; 0 or less is endless.
class iAni : public iAniBase {
public:
    void Awake() override { m_tran = transform(); }
    // Starts when auto play is on; the loop counters go back to 0 either way.
    void OnEnable() override;
    void FaderAniDone() override;

protected:
    eng::Transform* m_tran = nullptr;
};

class iAniMove : public iAni {
public:
    eng::Vector3 m_From{1, 1, 1};
    eng::Vector3 m_To{1, 1, 1};

protected:
    void UpdateAni() override { m_tran->SetPosition(Lerp(m_From, m_To)); }
};

class iAniLocalMove : public iAni {
public:
    eng::Vector3 m_From{1, 1, 1};
    eng::Vector3 m_To{1, 1, 1};

protected:
    void UpdateAni() override { m_tran->SetLocalPosition(Lerp(m_From, m_To)); }
};

class iAniScale : public iAni {
public:
    eng::Vector3 m_From{1, 1, 1};
    eng::Vector3 m_To{1, 1, 1};

protected:
    void UpdateAni() override { m_tran->SetLocalScale(Lerp(m_From, m_To)); }
};

// Local rotation by (to - from) x v in Euler degrees: from is not added.
class iAniRotation : public iAni {
public:
    eng::Vector3 m_From;
    eng::Vector3 m_To;

protected:
    void UpdateAni() override { m_tran->SetLocalEulerAngles((m_To - m_From) * m_faderAni.GetCurValue()); }
};

// UI animations. A positive count ends a loop or ping-pong after that many
// passes or round trips, 0 is endless, and a negative count ends it after its
// first pass. When done: the object is switched off if m_bAutoInactive, then
// EventAniDone runs.
class iUIAni : public iAniBase {
public:
    bool m_bAutoInactive = false;

    void Awake() override;
    void OnEnable() override;
    // Also puts both loop counters back to 0.
    void StartAni() override;
    void FaderAniDone() override;
    void SetEvent(std::function<void()> callback) { EventAniDone = std::move(callback); }

protected:
    virtual void LoopDone();

    eng::Transform* m_tran = nullptr;
    eng::Ref<eng::UIRect> m_rectTran;
    std::function<void()> EventAniDone;
};

// Alpha on the canvas group when there is one, else on the image.
class iUIAniAlpha : public iUIAni {
public:
    eng::Ref<eng::Image> m_img;
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    float m_From = 0;
    float m_To = 0;
    void Init(float alpha);

protected:
    void UpdateAni() override { Init(Lerp(m_From, m_To)); }
};

class iUIAniColor : public iUIAni {
public:
    eng::Ref<eng::Graphic> m_graphic;
    eng::Color m_From;
    eng::Color m_To;
    void Init(const eng::Color& color);

protected:
    void UpdateAni() override;
};

// The anchored position (x, y); needs a UI rectangle.
class iUIAniMove : public iUIAni {
public:
    eng::Vector3 m_From{1, 1, 1};
    eng::Vector3 m_To{1, 1, 1};
    void Init(const eng::Vector3& position);

protected:
    void UpdateAni() override { Init(Lerp(m_From, m_To)); }
};

// Local rotation by (to - from) x v in Euler degrees: from is not added.
class iUIAniRotation : public iUIAni {
public:
    eng::Vector3 m_From;
    eng::Vector3 m_To;
    void Init(const eng::Vector3& eulerDegrees) { m_tran->SetLocalEulerAngles(eulerDegrees); }

protected:
    void UpdateAni() override { Init((m_To - m_From) * m_faderAni.GetCurValue()); }
};

class iUIAniScale : public iUIAni {
public:
    eng::Vector3 m_From{1, 1, 1};
    eng::Vector3 m_To{1, 1, 1};
    // A uniform scale factor.
    void Init(float factor) { m_tran->SetLocalScale({factor, factor, factor}); }

protected:
    void UpdateAni() override { m_tran->SetLocalScale(Lerp(m_From, m_To)); }
};
