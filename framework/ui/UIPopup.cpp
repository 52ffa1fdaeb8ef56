/*
 * Runs a popup from opening to closing and builds the message box and the loading popup on top of
 * that. Open and Close try to play a named clip: if it starts, its end event comes back through
 * UIPopupAnimationEvent to finish the step, and if not, the same steps run at once. Awake must
 * come before the first clip, because it finds the player and connects the end events. The closing
 * flag stays set after the window has closed, until the next Open clears it.
 */
#include "framework/ui/UIPopup.h"

#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Camera.h"
#include "platform/Log.h"

// ---- UIPopupAnimationEvent ---------------------------------------------------

UIPopupAnimationEvent::UIPopupAnimationEvent() {
    // A function-local static is initialised once, so the first instance registers both methods
    // for the whole class. The strings must match the method names in the clips' end events.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIPopupAnimationEvent>("OnOpenAnimationComplete",
                                                               &UIPopupAnimationEvent::OnOpenAnimationComplete);
        eng::AnimationMethods::Register<UIPopupAnimationEvent>("OnCloseAnimationComplete",
                                                               &UIPopupAnimationEvent::OnCloseAnimationComplete);
        return true;
    }();
    (void)registered;
}

void UIPopupAnimationEvent::SetEvent(std::function<void()> open, std::function<void()> close) {
    EventOpen = std::move(open);
    EventClose = std::move(close);
}

void UIPopupAnimationEvent::OnOpenAnimationComplete() {
    if (EventOpen) EventOpen();
}

void UIPopupAnimationEvent::OnCloseAnimationComplete() {
    if (EventClose) EventClose();
}

// ---- UIPopup -----------------------------------------------------------------

void UIPopup::Awake() {
    iObject::Awake();
    SetLocalize();
    if (!m_aniOpenClose) m_aniOpenClose = sceneObject()->GetComponent<eng::Animation>();
    if (UIPopupAnimationEvent* events = m_UIPopupAniEvent.Get()) {
        // The callbacks hold a reference instead of a bare this and do nothing when it yields
        // null.
        eng::Ref<UIPopup> self = this;
        events->SetEvent(
            [self] {
                if (UIPopup* p = self.Get()) p->OnOpenAnimationComplete();
            },
            [self] {
                if (UIPopup* p = self.Get()) p->OnCloseAnimationComplete();
            });
    }
}

void UIPopup::OnDestroy() {
    m_aniOpenClose.Reset();
    EventPopupClose = nullptr;
}

int UIPopup::TouchCount() const { return engine().input().touchCount(); }

// Close does not ask this; it makes the same finger test itself, and only with m_bCheckInputCount
// set.
bool UIPopup::IsClosable() const { return TouchCount() < 2; }

bool UIPopup::PlayClip(const std::string& name) {
    eng::Animation* player = m_aniOpenClose.Get();
    // False tells the caller that no end event will come, so it has to finish the step itself.
    return !name.empty() && player && player->Play(name);
}

void UIPopup::Open() {
    // A close clip still playing would end later and close the popup again
    // (and, for a popup without an open clip, nothing would replace it).
    if (eng::Animation* player = m_aniOpenClose.Get();
        player && !m_strCloseAniName.empty() && player->IsPlaying(m_strCloseAniName))
        player->Stop();
    // Reset before OpenAnimation, which sets m_bOpenDone at once when no clip plays. The pre-popup
    // id is cleared here too, so it has to be set after Open.
    m_bOpenDone = false;
    m_bClosing = false;
    m_bAutoClose = false;
    m_nPrePopupId = 0;
    OpenSound();
    OpenWindow();
    OpenAnimation();
    HideScreenBlock();
}

void UIPopup::Close() {
    // While m_bClosing is set, a second call would restart the sound and the clip.
    if ((m_bCheckInputCount && TouchCount() > 1) || m_bClosing) return;
    CloseSound();
    // Before the clip: its immediate end may run a close callback that opens this popup again.
    ShowScreenBlock();
    m_bClosing = true;
    m_bAutoClose = false;
    CloseAnimation();
}

void UIPopup::Update() {
    if (!m_bAutoClose) return;
    // With 2 s set and frames of 0.5 s, the fourth Update reaches 0 and closes the popup.
    m_fAutoCloseTime -= eng::Time().unscaledDeltaTime;
    if (m_fAutoCloseTime > 0) return;
    // Disarmed before Close, so the countdown fires once even when Close is refused.
    m_bAutoClose = false;
    Close();
}

void UIPopup::OnUpdateAndroidKey(AndroidKeyReult key) {
    if (key == AndroidKeyReult::AKR_Back && !m_bDisableAndroidKey) Close();
}

void UIPopup::OnPowerSavingMode(bool on) {
    if (eng::Camera* camera = m_camera.Get()) IUITools::SetActive(camera->sceneObject(), !on);
}

void UIPopup::OpenWindow() {
    sceneObject()->SetActive(true);
    m_bOpened = true;
}

void UIPopup::CloseWindow() {
    m_bOpenDone = false;
    // Close has normally set this already; a direct call to CloseWindow needs it here. All flags
    // are settled before the callback, because writing them afterwards would undo an Open made
    // inside it.
    m_bClosing = true;
    sceneObject()->SetActive(false);
    m_bOpened = false;
    if (EventPopupClose) {
        auto callback = EventPopupClose;  // the callback may reopen and re-arm this popup
        callback(this);
    }
}

void UIPopup::OpenSound() {
    if (m_strOpenSoundName.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(m_strOpenSoundName, false, true);
}

void UIPopup::CloseSound() {
    if (m_strCloseSoundName.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(m_strCloseSoundName, false, true);
}

void UIPopup::OpenAnimation() {
    if (PlayClip(m_strOpenAniName)) return;  // completes at the clip's end event
    // The hook runs before the flag is set, so it still sees IsOpenDone false;
    // OnOpenAnimationComplete keeps the same order.
    OpenAnimationComplete();
    m_bOpenDone = true;
}

void UIPopup::CloseAnimation() {
    if (PlayClip(m_strCloseAniName)) return;  // finishes at the clip's end event
    CloseAnimationComplete();
    CloseWindow();
}

void UIPopup::OnOpenAnimationComplete() {
    OpenAnimationComplete();
    m_bOpenDone = true;
}

void UIPopup::OnCloseAnimationComplete() {
    // The hook runs while the window is still active; CloseWindow then hides it and calls the
    // close callback.
    CloseAnimationComplete();
    CloseWindow();
}

void UIPopup::SetDepth(int depth) {
    m_nDepth = depth;
    if (eng::Camera* camera = m_camera.Get()) camera->SetDepth(static_cast<float>(depth));
}

int UIPopup::SetPosAndDepth(const eng::Vector3& position, int depth) {
    SetDepth(depth);
    SetLocalPosition(position);
    // Returns the stored depth, not the argument, so an override of SetDepth that stores another
    // value is reported correctly.
    return m_nDepth;
}

float UIPopup::GetCameraSize() {
    eng::Camera* camera = m_camera.Get();
    if (!camera) {
        eng::Log::Error("[UIPopup] " + name() + " has no camera");
        // With size 0, GetNextUIPos returns this popup's own position.
        return 0;
    }
    return camera->orthographicSize();
}

eng::Vector3 UIPopup::GetNextUIPos() {
    eng::Vector3 p = GetPosition();
    // With a camera size of 6, the next popup goes 30 units lower.
    p.y -= kPlacementStep * GetCameraSize();
    return p;
}

void UIPopup::SetAutoClose(float seconds) {
    // Zero or less closes the popup at the next Update.
    m_fAutoCloseTime = seconds;
    m_bAutoClose = true;
}

void UIPopup::SetScreenBlock(bool block) { IUITools::SetActive(m_objScreenBlock, block); }

// ---- UIMessageBox ------------------------------------------------------------

void UIMessageBox::SetInfo(const std::string& message, std::function<void(UIMessageBox*)> ok,
                           std::function<void(UIMessageBox*)> cancel) {
    // Both callbacks are replaced on each call, so a reused box keeps none from its last message;
    // an empty one brings back plain closing.
    EventOK = std::move(ok);
    EventCancel = std::move(cancel);
    IUITools::SetLabelText(m_textMessage, message);
}

void UIMessageBox::OnClickOK() {
    // A set callback has to close the box itself, as nothing here does it afterwards.
    if (EventOK)
        EventOK(this);
    else
        Close();
}

void UIMessageBox::OnClickCancel() {
    if (EventCancel)
        EventCancel(this);
    else
        Close();
}

// ---- UILoading ---------------------------------------------------------------

void UILoading::Open() {
    UIPopup::Open();
    // The popup is open but invisible from here until Update finds the wait over.
    IUITools::SetAlpha(m_canvasGroup, 0.0f);
    m_fRemainTime = m_fLoadingWaitTime;
    IUITools::SetActive(m_imgBackScreen, false);
}

void UILoading::Update() {
    // Keeps the auto-close countdown of the base running.
    UIPopup::Update();
    eng::CanvasGroup* group = m_canvasGroup.Get();
    // The exact comparison works because this class writes only 0 and 1 to the group; 1 means the
    // picture is already showing.
    if (group && group->alpha() == 1.0f) return;
    m_fRemainTime -= eng::Time().deltaTime;
    if (m_fRemainTime > 0) return;
    IUITools::SetAlpha(m_canvasGroup, 1.0f);
    IUITools::SetActive(m_imgBackScreen, true);
}
