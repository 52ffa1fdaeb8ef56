/*
 * Runs the nickname panel from opening through typing to confirming. Tapping the name field shows
 * the input field, and the end of typing copies its text to a label, which is what the confirm
 * button later reads. A valid name goes out through EventChangeNickname; the popup sends it and
 * closes the panel with OnCloseEditName after the reply. Whether a change is free or paid is read
 * from the player's data, while the check for enough of the pay item is made in SetInfo and kept.
 */
#include "Script/Lobby/Profile/UIProfileNicknameEdit.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataServerJson.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/NicknameRule.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/Routine.h"
#include "platform/UI.h"

namespace {
// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. For the
// bytes 41 C3 A9 the first two are counted and A9 is not, because A9 & C0 is 80, so the result is
// 2.
size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Without a player this is false, so the panel takes the paid path.
bool FreeChangeLeft() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && player->IsChangeableNicknameForFree();
}

std::string Nickname() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetMyNickname() : std::string();
}
}  // namespace

UIProfileNicknameEdit::UIProfileNicknameEdit() {
    // The static makes the registration happen once, however many panels are created. The names
    // must stay equal to those given to the clips in the scene builder.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIProfileNicknameEdit>("OnCloseAnimationComplete",
                                                               &UIProfileNicknameEdit::OnCloseAnimationComplete);
        eng::AnimationMethods::Register<UIProfileNicknameEdit>("OnOpenAnimationComplete",
                                                               &UIProfileNicknameEdit::OnOpenAnimationComplete);
        return true;
    }();
    (void)registered;
}

bool UIProfileNicknameEdit::IsChangeableNickname(const std::string& name) { return IsValidNickname(name); }

void UIProfileNicknameEdit::SetEvent(std::function<void(const std::string&)> evtChangeNickname,
                                     ShortCutCallback evtShortCut) {
    EventChangeNickname = std::move(evtChangeNickname);
    EventShortCut = std::move(evtShortCut);
}

void UIProfileNicknameEdit::SetInfo() {
    eng::InputField* field = m_inputFieldNickname.Get();
    // Cleared without notifying, so that a reset is not taken for typing by a listener.
    if (field) field->SetTextWithoutNotify("");
    const auto& setting = QLDataManager::m_GameSetting;
    m_dataItemPay = qlData::rtDataServerJson::FindItem(setting.m_nProfilePayIndex);
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const int64_t held =
        player && m_dataItemPay ? player->GetItemCount(m_dataItemPay->m_eItemType, m_dataItemPay->Index) : 0;
    // If the pay item is not found the held count is 0, which is not enough for any price above 0.
    // OnClickNickname relies on this stored result, so it is as fresh as the last SetInfo.
    m_bEnoughPayItem = held >= setting.m_nProfilePayCount;
    IUITools::SetLabelText(m_textPlaceHolder, Nickname());
    IUITools::SetLabelText(m_textGuide,
                           TamrelDataManager::ToLocalize(FreeChangeLeft() ? "$strKey_Profile_EditName_FirstFree"
                                                                          : "$strKey_Profile_EditName_InputNickname"));
    IUITools::SetLabelText(m_textChangeNickname, "");
    for (auto& icon : m_arrImagePayIcon)
        if (m_dataItemPay) IUITools::SetSpriteAtlas(icon, m_dataItemPay->m_strIconName);
    for (auto& text : m_arrTextPayCount) IUITools::SetLabelText(text, "x" + std::to_string(setting.m_nProfilePayCount));
    if (field) {
        field->DeactivateInputField();
        field->sceneObject()->SetActive(false);
    }
    // Comes after the field is cleared, because the button is chosen by the field's text; a fresh
    // panel therefore starts with an Off button.
    UpdateConfirmButton();
}

// The four conditions exclude each other, so one button is shown at a time. A name needs at least
// two characters: one gives Off, two give On. Only the length counts here; the naming rule is
// applied when typing ends and again on confirm.
void UIProfileNicknameEdit::UpdateConfirmButton() {
    const eng::InputField* field = m_inputFieldNickname.Get();
    const bool named = field && CodePoints(field->text()) > 1;
    const bool free = FreeChangeLeft();
    IUITools::SetActive(m_objBtnEnterFreeOn, free && named);
    IUITools::SetActive(m_objBtnEnterFreeOff, free && !named);
    IUITools::SetActive(m_objBtnEnterPayOn, !free && named);
    IUITools::SetActive(m_objBtnEnterPayOff, !free && !named);
}

void UIProfileNicknameEdit::OnOpenEditName() {
    // The panel is filled before it becomes visible, so text from an earlier visit is not seen.
    SetInfo();
    sceneObject()->SetActive(true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Popup_Open");
}

// Closing by the mark sets no callback, so nothing is reported when the clip ends.
void UIProfileNicknameEdit::OnClickClose() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Popup_Close");
}

// Closes after a successful change. The callback waits for the end of the clip, or runs at once
// when there is no animation.
void UIProfileNicknameEdit::OnCloseEditName(std::function<void()> evtCloseDone) {
    EventCloseDone = std::move(evtCloseDone);
    if (eng::Animation* ani = m_ani.Get())
        ani->Play("Popup_Close");
    else
        OnCloseAnimationComplete();
}

void UIProfileNicknameEdit::OnCloseAnimationComplete() {
    // The callback is taken out and the member emptied before the call, so it runs once and a
    // later close by the mark does not repeat it. The explicit null is needed because a moved-from
    // std::function is left in an unspecified state.
    std::function<void()> done = std::move(EventCloseDone);
    EventCloseDone = nullptr;
    if (done) done();
    sceneObject()->SetActive(false);
}

void UIProfileNicknameEdit::OnClickNickname() {
    // The price is checked before typing starts; a free change skips the check.
    if (!FreeChangeLeft() && !m_bEnoughPayItem) {
        // The whole price is asked for, not what is missing.
        GamePopupManager::OnItemNowEnoughError(m_dataItemPay, QLDataManager::m_GameSetting.m_nProfilePayCount,
                                               EventShortCut);
        return;
    }
    // Both labels lie where the input field draws its own text, so they are emptied before it is
    // shown. The field keeps what was typed before.
    IUITools::SetLabelText(m_textPlaceHolder, "");
    IUITools::SetLabelText(m_textChangeNickname, "");
    if (eng::InputField* field = m_inputFieldNickname.Get()) {
        field->sceneObject()->SetActive(true);
        field->ActivateInputField();
    }
}

void UIProfileNicknameEdit::OnCloseEditNickname() {
    eng::InputField* field = m_inputFieldNickname.Get();
    if (!field) return;
    // The text is copied before the field is deactivated and hidden, and the copy is used for the
    // rest of the method.
    const std::string text = field->text();
    field->DeactivateInputField();
    field->sceneObject()->SetActive(false);
    UpdateConfirmButton();
    // Nothing was typed, so the current nickname returns as the placeholder.
    if (text.empty()) {
        IUITools::SetLabelText(m_textChangeNickname, "");
        IUITools::SetLabelText(m_textPlaceHolder, Nickname());
        return;
    }
    // A refused name is still shown on the field so that it can be corrected; the toast follows
    // 0.1 seconds later through the routine.
    if (!IsChangeableNickname(text)) StartRoutine(coCantUseToast());
    IUITools::SetLabelText(m_textChangeNickname, text);
    IUITools::SetLabelText(m_textPlaceHolder, "");
}

eng::Routine UIProfileNicknameEdit::coCantUseToast() {
    co_await eng::WaitSeconds(0.1f);
    ShowCantUseToast();
}

void UIProfileNicknameEdit::ShowCantUseToast() {
    GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Profile_EditName_CantUseNickname"),
                                     ToastMessageType::TMT_Center);
}

void UIProfileNicknameEdit::OnEditNickname() {
    const eng::TextLabel* entered = m_textChangeNickname.Get();
    // Reads the label, not the input field, so the name sent is the one shown on the panel.
    const std::string name = entered ? entered->text() : std::string();
    // The Off buttons lead here as well, so the name is judged by the rule and not by which button
    // was showing.
    if (!IsChangeableNickname(name)) {
        ShowCantUseToast();
        return;
    }
    if (EventChangeNickname) EventChangeNickname(name);
}
