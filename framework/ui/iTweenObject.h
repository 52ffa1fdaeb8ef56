#pragma once
// Components that animate their own object with tweens. A move (world or
// local), a scale and a rotation run side by side, each in its own sequence;
// a new request of a kind ends the running one of that kind (its completion
// callback never runs) and starts from wherever the target is. A general
// sequence built with Sequence and the Append operations chains changes one
// after another; any request ends it.
//
// Enabling or disabling the component stops all its tweens, so a reused or
// hidden object carries none (a request made while disabled is stopped when
// the component is enabled: enable first, then request). Times are seconds of
// scaled game time.

#include <functional>
#include <optional>

#include "framework/core/EaseType.h"
#include "framework/ui/TamrelTween.h"
#include "framework/ui/iObject.h"

class iTweenObject : public iObject {
public:
    using Callback = std::function<void()>;

    void InitInfo() override;
    void OnEnable() override { StopTween(); }
    void OnDisable() override;
    void OnApplicationQuit() override { m_bAppIsQuit = true; }

    virtual void PauseTween(bool pause);
    // Ends the general, move, scale and rotation sequences; pending steps and callbacks are dropped.
    virtual void StopTween();
    // Every running request lands on its end value and its callbacks run; then StopTween.
    void OnJump();

    virtual void OnMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                        Callback callback = nullptr);
    virtual void OnMove(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    virtual void OnLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                             Callback callback = nullptr);
    virtual void OnLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    virtual void OnScale(float start, float end, float time, EaseType ease, Callback callback = nullptr);
    virtual void OnScale(float end, float time, EaseType ease, Callback callback = nullptr);
    virtual void OnScale(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                         Callback callback = nullptr);
    virtual void OnScale(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    virtual void OnRotation(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                            Callback callback = nullptr);
    virtual void OnRotation(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    // Nothing in this class. The callback is a sink that the UI form keeps.
    // NOLINTBEGIN(performance-unnecessary-value-param)
    virtual void OnAlpha(float start, float end, float time, EaseType ease, Callback callback = nullptr) {}
    virtual void OnAlpha(float end, float time, EaseType ease, Callback callback = nullptr) {}
    virtual void OnSize(const eng::Vector2& start, const eng::Vector2& end, float time, EaseType ease,
                        Callback callback = nullptr) {}
    virtual void OnSize(const eng::Vector2& end, float time, EaseType ease, Callback callback = nullptr) {}
    // NOLINTEND(performance-unnecessary-value-param)

    // Stops everything, then hands out a new general sequence to fill.
    SequenceHandle Sequence();
    // Each appends to the general sequence: a set-once step to the start when
    // one is given, the timed step, then the callback. Without a general
    // sequence an error is logged and nothing is appended.
    virtual void AppendMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                            Callback callback = nullptr);
    virtual void AppendMove(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    virtual void AppendLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                                 Callback callback = nullptr);
    virtual void AppendLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    virtual void AppendScale(float start, float end, float time, EaseType ease, Callback callback = nullptr);
    virtual void AppendScale(float end, float time, EaseType ease, Callback callback = nullptr);
    virtual void AppendScale(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                             Callback callback = nullptr);
    virtual void AppendScale(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    virtual void AppendRotation(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                                Callback callback = nullptr);
    virtual void AppendRotation(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr);
    // Only the check in this class.
    virtual void AppendAlpha(float start, float end, float time, EaseType ease, Callback callback = nullptr);
    virtual void AppendAlpha(float end, float time, EaseType ease, Callback callback = nullptr);
    virtual void AppendSize(const eng::Vector2& start, const eng::Vector2& end, float time, EaseType ease,
                            Callback callback = nullptr);
    virtual void AppendSize(const eng::Vector2& end, float time, EaseType ease, Callback callback = nullptr);
    // A wait (none for 0 or less), then the callback.
    virtual void AppendInterval(float time, Callback callback = nullptr);

    bool IsDoingMove() const { return m_seqMove.IsDoing(); }
    bool IsDoingScale() const { return m_seqScale.IsDoing(); }
    bool IsDoingRotation() const { return m_seqRotation.IsDoing(); }
    virtual bool IsDoingAlpha() const { return false; }
    // Move, rotation, scale or alpha runs; the general sequence is not counted.
    virtual bool IsDoing() const;

protected:
    // Ends the slot's sequence (if any) and clears the slot.
    void EndSlot(SequenceHandle& slot);
    // Ends the general sequence and the slot's (a member of this object), then
    // puts a new sequence in the slot whose end clears it.
    SequenceHandle& Restart(SequenceHandle& slot);
    // The general sequence, or an error log and null.
    SequenceHandle* General();
    // Set-once start (when given), timed step, callback, on the general sequence.
    void AppendSteps(SequenceHandle& seq, iTween* start, iTween* timed, Callback callback);

    SequenceHandle m_seq;
    SequenceHandle m_seqMove;
    SequenceHandle m_seqScale;
    SequenceHandle m_seqRotation;
    bool m_bAppIsQuit = false;
};

class iTweenUIObject : public iTweenObject {
public:
    // The alpha targets, set by the object's template; a canvas group wins.
    eng::Ref<eng::Graphic> m_graphic;
    eng::Ref<eng::CanvasGroup> m_canvasGroup;

    // Base Init (which stops all tweens), then caches the UI rectangle.
    void Init() override;
    void StopTween() override;

    void SetLocalPosition(const eng::Vector3& position) override;
    eng::Vector3 GetLocalPosition() const override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override;
    virtual void InitAlpha();
    void SetSize(const eng::Vector2& size);
    eng::Vector2 GetSize() const;
    eng::UIRect* GetRectTransform() const { return m_rectTran.Get(); }

    // The moves run on the anchored position; the component needs a UI rectangle.
    void OnLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                     Callback callback = nullptr) override;
    void OnLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr) override;
    // With neither a canvas group nor a graphic the request ends in the next
    // pass and its callback never runs.
    void OnAlpha(float start, float end, float time, EaseType ease, Callback callback = nullptr) override;
    void OnAlpha(float end, float time, EaseType ease, Callback callback = nullptr) override;
    void OnSize(const eng::Vector2& start, const eng::Vector2& end, float time, EaseType ease,
                Callback callback = nullptr) override;
    void OnSize(const eng::Vector2& end, float time, EaseType ease, Callback callback = nullptr) override;
    void AppendLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                         Callback callback = nullptr) override;
    void AppendLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback = nullptr) override;
    void AppendAlpha(float start, float end, float time, EaseType ease, Callback callback = nullptr) override;
    void AppendAlpha(float end, float time, EaseType ease, Callback callback = nullptr) override;
    void AppendSize(const eng::Vector2& start, const eng::Vector2& end, float time, EaseType ease,
                    Callback callback = nullptr) override;
    void AppendSize(const eng::Vector2& end, float time, EaseType ease, Callback callback = nullptr) override;

    bool IsDoingAlpha() const override { return m_seqAlpha.IsDoing(); }
    bool IsDoingSize() const { return m_seqSize.IsDoing(); }
    bool IsDoing() const override;

protected:
    eng::Ref<eng::UIRect> m_rectTran;
    SequenceHandle m_seqAlpha;
    SequenceHandle m_seqSize;

private:
    void AppendLocalMoveSteps(std::optional<eng::Vector3> start, const eng::Vector3& end, float time, EaseType ease,
                              Callback callback);
    void AppendAlphaSteps(std::optional<float> start, float end, float time, EaseType ease, Callback callback);
    void AppendSizeSteps(std::optional<eng::Vector2> start, const eng::Vector2& end, float time, EaseType ease,
                         Callback callback);
};
