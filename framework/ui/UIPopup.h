#pragma once
// The base of every popup window. A popup is an instance of a popup template
// with its own orthographic camera, whose depth puts it above or below the
// other popups; it opens and closes with an optional effect sound and an
// optional animation clip, can close itself after a time, closes on the back
// key unless told not to, and shows its screen blocker while it closes. The
// popup system (PopupSystem.h) makes, places and stacks popups by id.
//
// Open:  flags reset (closing, open-done, auto close; the pre-popup id 0),
//        the open sound, the window shown, the open clip (or done at once),
//        the blocker hidden.
// Close: refused while closing already, or with m_bCheckInputCount while
//        more than one finger is down; otherwise the close sound, the blocker
//        shown and the closing flag set, then the close clip, whose end (or an
//        immediate end without a clip) closes the window and calls the close
//        callback. The flags come before the clip, so a close callback that
//        opens this popup again leaves it open, unblocked and closable.
//
// A clip that is named but missing from the player ends at once, as no clip.

#include <functional>
#include <string>
#include <vector>

#include "framework/core/AndroidKeyChecker.h"
#include "framework/ui/UIPopupID.h"
#include "framework/ui/iObject.h"
#include "platform/Animation.h"
#include "platform/UI.h"

// On the object that carries the popup's animation player: the open and close
// clips end with events naming these methods.
class UIPopupAnimationEvent : public eng::Component {
public:
    UIPopupAnimationEvent();
    void SetEvent(std::function<void()> open, std::function<void()> close);
    void OnOpenAnimationComplete();
    void OnCloseAnimationComplete();

    std::function<void()> EventOpen;
    std::function<void()> EventClose;
};

class UIPopup : public iObject {
public:
    // Where the popup above this one goes: five camera sizes further down.
    static constexpr float kPlacementStep = 5.0f;

    // Set by the template.
    eng::Ref<eng::Canvas> m_canvas;
    eng::Ref<eng::Camera> m_camera;
    eng::Ref<eng::Image> m_imgBackScreen;
    eng::Ref<UIPopupAnimationEvent> m_UIPopupAniEvent;
    eng::Ref<eng::Animation> m_aniOpenClose;
    std::string m_strOpenAniName;
    std::string m_strCloseAniName;
    std::string m_strOpenSoundName;
    std::string m_strCloseSoundName;
    eng::Ref<eng::SceneObject> m_objScreenBlock;
    std::vector<eng::Ref<eng::RichTextLabel>> m_tmpLocalize;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    bool m_bCheckInputCount = false;

    using iObject::Init;

    virtual int GetPopupID() = 0;
    virtual void SetLocalize() = 0;
    virtual void OnUpdateUI() = 0;

    // The creation hook: the object's set-up, the texts, the animation player
    // (its own object's when none is set) and the clip end events.
    void Awake() override;
    void OnDestroy() override;
    void Start() override {}
    // The close callback, given once by the popup system.
    virtual void Init(std::function<void(UIPopup*)> close) { EventPopupClose = std::move(close); }
    virtual void OnLanguageChange() { SetLocalize(); }
    virtual void Open();
    virtual void Close();
    // The auto-close countdown, on real time (it runs while the game's time scale is 0).
    void Update() override;
    // The back key closes the popup unless it is disabled; other keys do nothing.
    virtual void OnUpdateAndroidKey(AndroidKeyReult key);
    // The camera's object is switched off while saving power.
    virtual void OnPowerSavingMode(bool on);
    virtual void OpenWindow();
    virtual void CloseWindow();
    virtual void OpenSound();
    virtual void CloseSound();
    virtual void OpenAnimation();
    virtual void CloseAnimation();
    virtual void OpenAnimationComplete() {}
    virtual void CloseAnimationComplete() {}
    virtual void SetDepth(int depth);
    // The depth (camera too) and the local position; returns the depth.
    virtual int SetPosAndDepth(const eng::Vector3& position, int depth);
    virtual int GetDepth() { return m_nDepth; }
    virtual eng::Vector3 GetNextUIPos();

    void OnOpenAnimationComplete();
    void OnCloseAnimationComplete();
    void SetPrePopupId(int id) { m_nPrePopupId = id; }
    int GetPrePopupId() const { return m_nPrePopupId; }
    // Arms the countdown; Open disarms it, so arm it after opening.
    void SetAutoClose(float seconds);
    void SetDisableAndroidBackKey(bool disable) { m_bDisableAndroidKey = disable; }
    bool IsDisableAndroidBackKey() const { return m_bDisableAndroidKey; }
    void SetScreenBlock(bool block);
    void ShowScreenBlock() { SetScreenBlock(true); }
    void HideScreenBlock() { SetScreenBlock(false); }
    eng::Camera* GetCamera() const { return m_camera.Get(); }
    float GetCameraSize();
    bool IsOpened() const { return m_bOpened; }
    bool IsOpenDone() const { return m_bOpenDone; }
    bool IsClosing() const { return m_bClosing; }
    // Fewer than two fingers are down.
    bool IsClosable() const;

protected:
    // Plays the named clip; false when there is no name, no player or no such clip.
    bool PlayClip(const std::string& name);
    int TouchCount() const;

    int m_nPrePopupId = 0;
    float m_fAutoCloseTime = 0;
    bool m_bAutoClose = false;
    int m_nDepth = 0;
    bool m_bOpened = false;
    bool m_bOpenDone = false;
    bool m_bClosing = false;
    bool m_bDisableAndroidKey = false;
    std::function<void(UIPopup*)> EventPopupClose;
};

// The library's message box (id 1): a message and OK and Cancel callbacks. A
// set callback takes over from the box's own closing.
class UIMessageBox : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textMessage;

    int GetPopupID() override { return PopupId(UI_ID::UI_MESSAGEBOX); }
    // Backslash-n and backslash-t in the message become a line break and a tab.
    void SetInfo(const std::string& message, std::function<void(UIMessageBox*)> ok,
                 std::function<void(UIMessageBox*)> cancel);
    virtual void OnClickOK();
    virtual void OnClickCancel();

protected:
    std::function<void(UIMessageBox*)> EventOK;
    std::function<void(UIMessageBox*)> EventCancel;
};

// The library's loading popup (id 4): its picture appears only after a wait of
// scaled game time (3 s unless set), or on the next frame when asked.
class UILoading : public UIPopup {
public:
    eng::Ref<eng::CanvasGroup> m_canvasGroup;

    int GetPopupID() override { return PopupId(UI_ID::UI_LOADING); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void Open() override;
    void Update() override;
    // Taken at the next open.
    void SetWaitTime(float seconds) { m_fLoadingWaitTime = seconds; }
    void SetNowShowLoading() { m_fRemainTime = 0; }

private:
    float m_fLoadingWaitTime = 3.0f;
    float m_fRemainTime = 0;
};
