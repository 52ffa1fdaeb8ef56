/*
 * Fills the message box and the toast by using enum values as positions in the widget lists, so
 * the order of those lists must follow the enums. Both SetMessage forms set the title and end in
 * the inherited SetInfo, which receives the message and the callbacks.
 */
#include "Script/Common/UIMessageBoxGame.h"

#include "Script/Data/TamrelDataManager.h"
#include "framework/ui/IUITools.h"

namespace {
std::string Text(const char* key) { return TamrelDataManager::ToLocalize(key); }
}  // namespace

std::string UIMessageBoxGame::GetTitleName(MessageBoxType type) {
    return Text(type == MessageBoxType::MBT_Error ? "$strKey_UI_Error" : "$strKey_UI_NOTICE");
}

void UIMessageBoxGame::SetMessage(const std::string& title, const std::string& message, const std::string& okLabel,
                                  const std::string& cancelLabel, Callback ok, Callback cancel, MessageBoxType type,
                                  MessageBoxButtonType buttons) {
    SetDisableAndroidBackKey(false);
    m_eMsgBoxType = type;
    IUITools::SetLabelText(m_textTitle, title.empty() ? GetTitleName(type) : title);
    // One window at most stays active: MBT_Error is 1, so window 1 shows and window 0 hides. A
    // list too short for the value ends up all hidden.
    for (size_t i = 0; i < m_arrMessageWindow.size(); ++i)
        IUITools::SetActive(m_arrMessageWindow[i], static_cast<int>(i) == static_cast<int>(type));
    const std::string okText = okLabel.empty() ? Text("$strKey_UI_OK") : okLabel;
    const std::string cancelText = cancelLabel.empty() ? Text("$strKey_UI_No") : cancelLabel;
    for (const auto& label : m_arrTextOK) IUITools::SetLabelText(label, okText);
    for (const auto& label : m_arrTextCancel) IUITools::SetLabelText(label, cancelText);
    // Tests the label as passed, since okText is already filled with the default and could not
    // tell a custom label apart.
    SetExitActive(!okLabel.empty());
    for (size_t i = 0; i < m_arrButtons.size(); ++i)
        IUITools::SetActive(m_arrButtons[i], static_cast<int>(i) == static_cast<int>(buttons));
    SetInfo(message, std::move(ok), std::move(cancel));
}

// The button type is ignored here, so a box last set to yes and no keeps those buttons.
void UIMessageBoxGame::SetMessage(const std::string& message, Callback ok, Callback cancel, MessageBoxType type,
                                  MessageBoxButtonType) {
    SetDisableAndroidBackKey(false);
    m_eMsgBoxType = type;
    IUITools::SetLabelText(m_textTitle, GetTitleName(type));
    SetInfo(message, std::move(ok), std::move(cancel));
}

void UIMessageBoxGame::SetExitActive(bool active) { IUITools::SetActive(m_objExit, active); }

void UIToastMessage::SetInfo(ToastMessageType type, const std::string& message) {
    m_eType = type;
    for (const auto& label : m_arrTextMsg) IUITools::SetLabelText(label, message);
    const int index = static_cast<int>(type);
    for (size_t i = 0; i < m_arrObjMsg.size(); ++i) IUITools::SetActive(m_arrObjMsg[i], static_cast<int>(i) == index);
    // The animation list has its own bounds check because it may be shorter than the object list;
    // a position without an animation still shows its message.
    if (index >= 0 && index < static_cast<int>(m_arrAni.size()))
        if (eng::Animation* ani = m_arrAni[static_cast<size_t>(index)].Get()) ani->Play();
    SetAutoClose(kShowSeconds);
}
