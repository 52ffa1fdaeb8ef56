#pragma once
// The game's message box (popup 1) and toast (popup 101).
//
// UIMessageBoxGame.SetMessage shows one message window per MessageBoxType
// and one button set per MessageBoxButtonType; empty texts take the language
// defaults ("$strKey_UI_Error" or "$strKey_UI_NOTICE" titles, "$strKey_UI_OK",
// "$strKey_UI_No"); the close control shows only with a custom OK label. Each
// SetMessage enables the back key again, since an earlier user may have
// disabled it.
//
// UIToastMessage.SetInfo shows the message at the top, centre or bottom and
// closes the popup after 1.5 s of real time; a new message restarts the count.

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

enum class MessageBoxType { MBT_Normal = 0, MBT_Error = 1 };
enum class MessageBoxButtonType { MBBT_OK = 0, MBBT_YesNo = 1 };
enum class ToastMessageType { TMT_Top = 0, TMT_Center = 1, TMT_Bottom = 2 };

class UIMessageBoxGame : public UIMessageBox {
public:
    using Callback = std::function<void(UIMessageBox*)>;

    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::SceneObject> m_objExit;
    MessageBoxType m_eMsgBoxType = MessageBoxType::MBT_Normal;
    std::vector<eng::Ref<eng::SceneObject>> m_arrMessageWindow;
    std::vector<eng::Ref<eng::SceneObject>> m_arrButtons;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextOK;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextCancel;

    static std::string GetTitleName(MessageBoxType type);
    void SetMessage(const std::string& title, const std::string& message, const std::string& okLabel,
                    const std::string& cancelLabel, Callback ok, Callback cancel, MessageBoxType type,
                    MessageBoxButtonType buttons);
    // The short form: back key, title by type and the message; the rest stays as it was.
    void SetMessage(const std::string& message, Callback ok, Callback cancel, MessageBoxType type,
                    MessageBoxButtonType buttons);
    void SetExitActive(bool active);
    void SetLocalize() override {}
    void OnUpdateUI() override {}
};

class UIToastMessage : public UIPopup {
public:
    static constexpr float kShowSeconds = 1.5f;

    std::vector<eng::Ref<eng::SceneObject>> m_arrObjMsg;
    std::vector<eng::Ref<eng::Animation>> m_arrAni;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextMsg;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_TOAST_MESSAGE); }
    void SetInfo(ToastMessageType type, const std::string& message);
    ToastMessageType GetToastType() const { return m_eType; }
    // Seconds left before the toast closes itself.
    float GetRemainSeconds() const { return m_fAutoCloseTime; }
    void SetLocalize() override {}
    void OnUpdateUI() override {}

private:
    ToastMessageType m_eType = ToastMessageType::TMT_Top;
};
