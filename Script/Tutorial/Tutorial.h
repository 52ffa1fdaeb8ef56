#pragma once
// The step engine every guided tutorial derives from. A tutorial builds its
// list of steps in code (steps may be appended while it runs), reports each
// step to analytics as it starts, hands it to the overlay (EventTutorialNext)
// and moves on when the overlay reports a tap, when its own action or poll
// says so, or when the step's auto-close time has run. After the last step it
// calls EventTutorialEnd; the overlay then waits for the completion request
// (SendTutorialComplete) to end before it closes.
//
// A tutorial whose own request is refused cannot go on: Abort() reports it
// (EventTutorialAbort) so the overlay closes at once, nothing is recorded as
// complete and the lobby offers the tutorial again on its next visit.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/UnderMenuType.h"
#include "Script/Tutorial/TutorialStep.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

class UIUnderMenu;

class Tutorial : public std::enable_shared_from_this<Tutorial> {
public:
    using TutorialType = tamrelData::CommDefine::TutorialType;
    enum class TutorialPhase { TP_None = 0, TP_StartWait = 1, TP_Doing = 2, TP_EndWait = 3 };
    enum class TouchState { TS_None = 0, TS_DOWN = 1, TS_UP = 2 };

    virtual ~Tutorial() = default;

    virtual TutorialType GetTutorialType() const = 0;
    // Run every frame by the overlay; false while a wait runs.
    virtual bool OnUpdate(float deltaTime);
    virtual void OnClickTutorial() { Next(); }
    virtual void Start();
    virtual void StartStep();
    virtual void Next();
    virtual void TutorialEnd() {}
    virtual void OnPointDown(eng::Vector2 position);
    virtual void OnPointMove(eng::Vector2) {}
    virtual void OnPointUp(eng::Vector2) { m_TouchState = TouchState::TS_UP; }

    void SetEvent(std::function<void(const TutorialStep&)> evtTutorialNext, std::function<void()> evtTutorialEnd);
    void SetAbortEvent(std::function<void()> evtAbort) { EventTutorialAbort = std::move(evtAbort); }
    void OnTutorialStart() { Start(); }
    const TutorialStep* GetCurTutorialStep() const;
    // The shown step's type, -1 when none is shown.
    int CurrentStepType() const;
    int GetCurStep() const { return m_nCurStep; }
    int GetStepCount() const { return static_cast<int>(m_listTutorialStep.size()); }
    bool IsWaitTutorial() const {
        return m_ePhase == TutorialPhase::TP_StartWait || m_ePhase == TutorialPhase::TP_EndWait;
    }
    bool IsSendTutorialComplete() const { return m_bSendTutorialComplete; }
    bool IsAborted() const { return m_bAborted; }
    bool IsEnded() const { return m_bEnded; }
    // Request 1201 for this tutorial's type; its end (success or failure) sets the flag.
    void SendTutorialComplete();
    TutorialStep& AddStep() { return m_listTutorialStep.emplace_back(); }
    // The overlay position of a transform's world position seen by the camera (none: a screen-space canvas).
    static eng::Vector2 OverlayPosition(const eng::Camera* camera, const eng::Transform* transform);
    // A step pointing at a tab-bar icon: the tab lifted, the finger above it, the click area over it.
    void AddTabIconStep(const eng::Camera* camera, const UIUnderMenu* underMenu, UnderMenuType tab, int stepType);

protected:
    // The tutorial's own request was refused: the overlay closes, the tutorial stops.
    void Abort();
    // The fail callback of the tutorial's own request: the server's refusal in the error box (a transport
    // failure has shown its own), then Abort.
    void AbortOnRefusal(int code, const std::string& error);
    void MoveOn();

    int m_nCurStep = 0;
    std::vector<TutorialStep> m_listTutorialStep;
    TutorialPhase m_ePhase = TutorialPhase::TP_None;
    float m_fWaitTime = 0;
    float m_fAutoCloseTime = 0;
    eng::Vector2 m_vTouchStart;
    TouchState m_TouchState = TouchState::TS_None;
    bool m_bSendTutorialComplete = false;
    bool m_bAborted = false;
    bool m_bEnded = false;
    std::function<void(const TutorialStep&)> EventTutorialNext;
    std::function<void()> EventTutorialEnd;
    std::function<void()> EventTutorialAbort;
};
