/*
 * Runs a tutorial as an index into a growing list of steps. Start arms the current step's timers
 * and, at once or after its start wait, StartStep reports and shows it; Next leaves it, at once or
 * after its end wait, and MoveOn starts the following step or ends the tutorial. OnUpdate counts
 * the waits and the auto-close time down and makes those same calls. Ending and aborting are
 * final, exclude each other and are kept in two flags that the other methods test.
 */
#include "Script/Tutorial/Tutorial.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelMath.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/UI.h"

// Records the parent and local x and y as they are at this call, beside the position wanted in the
// overlay. A later move of the object is not noticed. A null transform adds no target, and the
// chain of setters goes on.
TutorialStep& TutorialStep::TargetObejct(eng::Transform* transform, eng::Vector2 localPosition) {
    if (!transform) return *this;
    TutorialTargetObject target;
    target.m_tranOrgParent = transform->parent();
    target.m_tranObject = transform;
    target.m_vOrgLocalPosition = {transform->localPosition().x, transform->localPosition().y};
    target.m_vLocalPosition = localPosition;
    m_listTargetObject.push_back(target);
    return *this;
}

void Tutorial::SetEvent(std::function<void(const TutorialStep&)> evtTutorialNext,
                        std::function<void()> evtTutorialEnd) {
    EventTutorialNext = std::move(evtTutorialNext);
    EventTutorialEnd = std::move(evtTutorialEnd);
}

// Null once the index has passed the end, which is how MoveOn recognises the last step. The
// pointer goes into the vector, so AddStep can invalidate it.
const TutorialStep* Tutorial::GetCurTutorialStep() const {
    if (m_nCurStep < 0 || m_nCurStep >= GetStepCount()) return nullptr;
    return &m_listTutorialStep[static_cast<size_t>(m_nCurStep)];
}

// Begins the current step, not just the first: MoveOn calls it for each following one.
void Tutorial::Start() {
    const TutorialStep* step = GetCurTutorialStep();
    if (!step || m_bAborted) return;
    // Armed here but counted only outside the waits. A start wait of 0.5 and an auto-close of 1.0
    // close the step about 1.5 seconds after this call.
    m_fAutoCloseTime = step->m_fAutoCloseTime;
    if (step->m_fStartWaitTime > 0) {
        m_ePhase = TutorialPhase::TP_StartWait;
        m_fWaitTime = step->m_fStartWaitTime;
        return;
    }
    // Set before StartStep, because an override may call Next from inside it; setting the phase
    // afterwards would overwrite the one chosen there.
    m_ePhase = TutorialPhase::TP_Doing;
    StartStep();
}

void Tutorial::StartStep() {
    if (WebNetworkAnalytic* analytic = WebNetworkAnalytic::Instance())
        analytic->sendAnalyticClientTutorial(GetTutorialType(), m_nCurStep);
    // A copy: the listener may append steps, which moves the list.
    if (const TutorialStep* step = GetCurTutorialStep(); step && EventTutorialNext) {
        const TutorialStep shown = *step;
        EventTutorialNext(shown);
    }
}

void Tutorial::Next() {
    const TutorialStep* step = GetCurTutorialStep();
    if (!step || m_bAborted || m_bEnded) return;
    if (step->m_fEndWaitTime > 0) {
        m_ePhase = TutorialPhase::TP_EndWait;
        m_fWaitTime = step->m_fEndWaitTime;
        return;
    }
    MoveOn();
}

// The list's length is read after the increment, so steps appended before Next is called keep the
// tutorial going.
void Tutorial::MoveOn() {
    ++m_nCurStep;
    if (GetCurTutorialStep()) {
        Start();
        return;
    }
    // Set before the callbacks, so that a Next or Abort made from one of them returns at once.
    m_bEnded = true;
    m_ePhase = TutorialPhase::TP_None;
    if (EventTutorialEnd) EventTutorialEnd();
    TutorialEnd();
}

// Returns true after an end or abort as well, so an override that polls must test those flags
// itself.
bool Tutorial::OnUpdate(float deltaTime) {
    if (m_bAborted || m_bEnded) return true;
    if (IsWaitTutorial()) {
        m_fWaitTime -= deltaTime;
        if (m_fWaitTime <= 0) {
            // Read before the phase is overwritten, since it decides whether the step is being
            // left or shown.
            const bool endWait = m_ePhase == TutorialPhase::TP_EndWait;
            m_ePhase = TutorialPhase::TP_Doing;
            if (endWait)
                MoveOn();
            else
                StartStep();
        }
        // Also false on the frame in which the wait runs out, so an override's own polling begins
        // with the next frame.
        return false;
    }
    if (m_fAutoCloseTime > 0) {
        m_fAutoCloseTime -= deltaTime;
        if (m_fAutoCloseTime <= 0) {
            // Cleared before Next, which may already arm the following step's time; clearing it
            // afterwards would wipe that value.
            m_fAutoCloseTime = 0;
            Next();
        }
    }
    return true;
}

void Tutorial::OnPointDown(eng::Vector2 position) {
    m_vTouchStart = position;
    m_TouchState = TouchState::TS_DOWN;
}

void Tutorial::SendTutorialComplete() {
    // The reply may come after the tutorial is destroyed, so the callback holds it weakly. This
    // needs a tutorial owned by a shared_ptr; otherwise the lock fails and the flag is not set.
    std::weak_ptr<Tutorial> self = weak_from_this();
    auto done = [self] {
        if (auto t = self.lock()) t->m_bSendTutorialComplete = true;
    };
    WebNetworkGame* client = WebNetworkGame::Instance();
    // With no client no reply will come, so the flag is set at once and the overlay is not left
    // waiting.
    if (!client) {
        done();
        return;
    }
    // Queued even while an earlier 1201 is in flight (the start tutorial sends two in a row). No failure
    // callback: a refusal shows the default error box, and the end still lets the overlay close.
    const TutorialType type = GetTutorialType();
    client->queueTutorialComplete(
        type,
        [](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
        },
        done);
}

// Does nothing after an end or an earlier abort, so the abort event fires at most once. The end
// event is not raised on this path.
void Tutorial::Abort() {
    if (m_bAborted || m_bEnded) return;
    m_bAborted = true;
    m_ePhase = TutorialPhase::TP_None;
    if (EventTutorialAbort) EventTutorialAbort();
}

void Tutorial::AbortOnRefusal(int code, const std::string& error) {
    // Code -1 is the transport failure, whose message has already been shown; a second box would
    // repeat it.
    if (code != -1) GamePopupManager::OnNetworkErrorMessage(code, error, nullptr, nullptr);
    Abort();
}

// The result is measured from the overlay's centre. A null transform gives {0, 0}, the centre
// itself.
eng::Vector2 Tutorial::OverlayPosition(const eng::Camera* camera, const eng::Transform* transform) {
    if (!transform) return {};
    const eng::Vector3 world = transform->position();
    if (camera) {
        const eng::Vector3 p = TamrelMath::GetLocalPositionFromWorldPosition(*camera, world);
        return {p.x, p.y};
    }
    // A canvas drawn without a camera (the lobby's) has screen pixels for world units.
    const eng::Display& display = eng::Engine::Get().display();
    if (display.screenWidth <= 0 || display.screenHeight <= 0) return {};
    const float w = Tamrel::GetResolutionScreenWidth(), h = Tamrel::GetResolutionScreenHeight();
    // Scales pixels to the overlay's resolution, then moves the origin from the corner to the
    // centre. With a screen 1080 wide and w = 720, x = 810 gives 540 - 360 = 180.
    return {world.x / static_cast<float>(display.screenWidth) * w - w * 0.5f,
            world.y / static_cast<float>(display.screenHeight) * h - h * 0.5f};
}

int Tutorial::CurrentStepType() const {
    const TutorialStep* step = GetCurTutorialStep();
    return step ? step->m_nStepType : -1;
}

// Without a menu or icon the step is still added, with no target and its position at {0, 0}, so
// the order of steps does not change.
void Tutorial::AddTabIconStep(const eng::Camera* camera, const UIUnderMenu* underMenu, UnderMenuType tab,
                              int stepType) {
    eng::Image* icon = underMenu ? underMenu->GetUnderMenuIconTransform(static_cast<int>(tab)) : nullptr;
    eng::Transform* transform = icon ? icon->transform() : nullptr;
    const eng::Vector2 pos = OverlayPosition(camera, transform);
    AddStep()
        .StepType(stepType)
        .Position(pos)
        .TargetObejct(transform, pos)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 70})
        .FingerClick({0, 0, 120, 120});
}
