#pragma once
// Tweens: small pooled objects that each drive one property of one target,
// over a duration along an easing curve (the timed kinds), in one step (the
// set-once kinds), or as a wait or a callback. They run loose or as the steps
// of a sequence; the scheduler TamrelTween owns them all and reuses them.
//
// The timed kinds advance by the engine's scaled frame time, so they stand
// still at time scale 0. Targets are held through handles: a tween whose
// target has been freed writes nothing.

#include <cstdint>
#include <functional>

#include "framework/core/EaseType.h"
#include "framework/ui/Fader.h"
#include "platform/UI.h"

enum class iTweenType : int32_t {
    Tween_Interval = 0,
    Tween_Callback = 1,
    Tween_Move = 2,
    Tween_LocalMove = 3,
    Tween_AnchorMove = 4,
    Tween_Scale = 5,
    Tween_Rotation = 6,
    Tween_Alpha = 7,
    Tween_Size = 8,
    Tween_ToPosition = 9,
    Tween_ToLocalPosition = 10,
    Tween_ToAnchorPosition = 11,
    Tween_ToScale = 12,
    Tween_ToRotation = 13,
    Tween_ToAlpha = 14,
    Tween_ToSize = 15,
};

class iTween {
public:
    virtual ~iTween() = default;
    virtual iTweenType GetTweenType() const = 0;
    // Called when the tween becomes the running step of a sequence.
    virtual void Start() = 0;
    // Advances one frame; true while it still runs.
    virtual bool Update() = 0;
    virtual bool IsDoing() const = 0;
    // Puts the target into the tween's final state at once.
    virtual void Jump() = 0;

private:
    friend class TamrelTween;
    bool m_bInPool = false;  // in its kind's idle stack
};

class iTweenInterval : public iTween {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_Interval; }
    void SetInfo(float seconds) { m_fInterval = seconds; }
    void Start() override {}
    bool Update() override;
    bool IsDoing() const override { return m_fInterval > 0; }
    void Jump() override { m_fInterval = 0; }

private:
    float m_fInterval = 0;
};

// Runs its callback when it becomes the running step, or on its first update
// when it is the first step (which is never started), or when jumped; at most
// once for each SetInfo.
class iTweenCallback : public iTween {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_Callback; }
    void SetInfo(std::function<void()> callback) {
        EventCallback = std::move(callback);
        m_bCalled = false;
    }
    void Start() override { Run(); }
    bool Update() override {
        Run();
        return false;
    }
    bool IsDoing() const override { return false; }
    void Jump() override { Run(); }

private:
    void Run();
    std::function<void()> EventCallback;
    bool m_bCalled = false;
};

// The timed kinds over a FaderVector3: read the target's value, write it back.
class iTweenVector3Base : public iTween {
public:
    // Re-reads the target's current value as the start of the run.
    void Start() override;
    bool Update() override;
    bool IsDoing() const override { return m_fader.IsDoing(); }
    void Jump() override;

protected:
    virtual bool HasTarget() const = 0;
    virtual eng::Vector3 Read() const = 0;
    virtual void Write(const eng::Vector3& v) = 0;
    void Begin(const eng::Vector3& end, float time, EaseType ease);

    FaderVector3 m_fader;
};

// The timed vector kinds that drive a transform.
class iTweenOnTransform : public iTweenVector3Base {
protected:
    bool HasTarget() const override { return static_cast<bool>(m_tran); }

    eng::Ref<eng::Transform> m_tran;
};

class iTweenMove : public iTweenOnTransform {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_Move; }
    // From the position found now to the end.
    virtual void SetInfo(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease);

protected:
    virtual void SetPosition(const eng::Vector3& v);
    virtual eng::Vector3 GetPosition() const;
    eng::Vector3 Read() const override { return GetPosition(); }
    void Write(const eng::Vector3& v) override { SetPosition(v); }
};

class iTweenLocalMove : public iTweenMove {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_LocalMove; }

protected:
    void SetPosition(const eng::Vector3& v) override;
    eng::Vector3 GetPosition() const override;
};

// The anchored position of a UI rectangle (read with z 0; z ignored when written).
class iTweenAnchorMove : public iTweenMove {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_AnchorMove; }
    void SetInfo(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease);

protected:
    void SetPosition(const eng::Vector3& v) override;
    eng::Vector3 GetPosition() const override;
    bool HasTarget() const override { return static_cast<bool>(m_rectTran); }

private:
    using iTweenMove::SetInfo;
    eng::Ref<eng::UIRect> m_rectTran;
};

class iTweenScale : public iTweenOnTransform {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_Scale; }
    void SetInfo(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease);
    void SetInfo(eng::Transform* tran, float end, float time, EaseType ease);

protected:
    eng::Vector3 Read() const override;
    void Write(const eng::Vector3& v) override;
};

// Local rotation as Euler degrees, each component on its own (no shortest path).
class iTweenRotation : public iTweenOnTransform {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_Rotation; }
    void SetInfo(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease);

protected:
    eng::Vector3 Read() const override;
    void Write(const eng::Vector3& v) override;
};

// Width and height of a UI rectangle (z stays 0).
class iTweenSize : public iTweenVector3Base {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_Size; }
    void SetInfo(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease);

protected:
    bool HasTarget() const override { return static_cast<bool>(m_rectTran); }
    eng::Vector3 Read() const override;
    void Write(const eng::Vector3& v) override;

private:
    eng::Ref<eng::UIRect> m_rectTran;
};

// Alpha of a canvas group, else of a graphic; neither: nothing is written.
class iTweenAlpha : public iTween {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_Alpha; }
    void SetInfo(eng::CanvasGroup* group, float end, float time, EaseType ease);
    void SetInfo(eng::Graphic* graphic, float end, float time, EaseType ease);
    void Start() override;
    bool Update() override;
    bool IsDoing() const override { return m_fader.IsDoing(); }
    void Jump() override;

private:
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    eng::Ref<eng::Graphic> m_graphic;
    Fader m_fader;
};

// The set-once kinds: write a stored value on their first update.
class iTweenSetOnce : public iTween {
public:
    void Start() override {}
    bool Update() override {
        Write();
        return false;
    }
    bool IsDoing() const override { return false; }
    void Jump() override { Write(); }

protected:
    virtual void Write() = 0;
};

class iTweenToPosition : public iTweenSetOnce {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_ToPosition; }
    void SetInfo(eng::Transform* tran, const eng::Vector3& position);

protected:
    virtual void SetPosition(const eng::Vector3& v);
    void Write() override { SetPosition(m_vPosition); }

    eng::Ref<eng::Transform> m_tran;
    eng::Vector3 m_vPosition;
};

class iTweenToLocalPosition : public iTweenToPosition {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_ToLocalPosition; }

protected:
    void SetPosition(const eng::Vector3& v) override;
};

class iTweenToAnchorPosition : public iTweenToPosition {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_ToAnchorPosition; }
    void SetInfo(eng::UIRect* rect, const eng::Vector3& position);

protected:
    void SetPosition(const eng::Vector3& v) override;

private:
    using iTweenToPosition::SetInfo;
    eng::Ref<eng::UIRect> m_rectTran;
};

class iTweenToScale : public iTweenSetOnce {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_ToScale; }
    void SetInfo(eng::Transform* tran, const eng::Vector3& scale);
    void SetInfo(eng::Transform* tran, float factor);

protected:
    void Write() override;

private:
    eng::Ref<eng::Transform> m_tran;
    eng::Vector3 m_vScale;
};

class iTweenToRotation : public iTweenSetOnce {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_ToRotation; }
    void SetInfo(eng::Transform* tran, const eng::Vector3& eulerDegrees);

protected:
    void Write() override;

private:
    eng::Ref<eng::Transform> m_tran;
    eng::Vector3 m_vRotation;
};

class iTweenToAlpha : public iTweenSetOnce {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_ToAlpha; }
    void SetInfo(eng::CanvasGroup* group, float alpha);
    void SetInfo(eng::Graphic* graphic, float alpha);

protected:
    void Write() override;

private:
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    eng::Ref<eng::Graphic> m_graphic;
    float m_fAlpha = 1;
};

class iTweenToSize : public iTweenSetOnce {
public:
    iTweenType GetTweenType() const override { return iTweenType::Tween_ToSize; }
    void SetInfo(eng::UIRect* rect, const eng::Vector2& size);
    void SetInfo(eng::UIRect* rect, float factor);

protected:
    void Write() override;

private:
    eng::Ref<eng::UIRect> m_tran;
    eng::Vector2 m_vSize;
};
