/*
 * Stores and applies the language picked from the list. A tap travels from the entry to the list
 * and, through the handler set in Awake, to OnClickSelectLanguage, which saves, loads, refreshes
 * and closes in that order.
 */
#include "Script/Lobby/Setting/UISettingChoiceLanguage.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/LanguageCode.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "framework/ui/IUITools.h"

void UISettingChoiceLanguage::Awake() {
    UIPopup::Awake();
    eng::Ref<UISettingChoiceLanguage> self(this);
    // The list must be set before Awake runs, or no tap reaches this popup.
    if (UISettingChoiceLanguageList* list = m_UILanguageList.Get())
        list->SetEvent([self](eng::SystemLanguage language) {
            if (UISettingChoiceLanguage* p = self.Get()) p->OnClickSelectLanguage(language);
        });
}

void UISettingChoiceLanguage::SetLocalize() {
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_Setting_Language"));
    if (UISettingChoiceLanguageList* list = m_UILanguageList.Get()) list->SetLocalize();
}

void UISettingChoiceLanguage::OnLanguageChange() { SetInfo(); }

void UISettingChoiceLanguage::SetInfo() {
    SetLocalize();
    if (UISettingChoiceLanguageList* list = m_UILanguageList.Get()) list->SetInfo(LanguageCode::GetToSystemLanguage());
}

void UISettingChoiceLanguage::OnClickSelectLanguage(eng::SystemLanguage language) {
    // The choice is stored before the load, so a failed load keeps it for the next start.
    LanguageCode::Set(LanguageCode::CodeToTable(language));
    QLDataManager::LoadLanguageData(LanguageCode::GetToTable());
    // The refresh follows the load because the popups look up their texts again. The callback is a
    // member of this popup, so it is called before Close.
    if (GamePopupManager* popups = GamePopupManager::Instance()) popups->OnLanguageChange();
    if (EventChangeLanguage) EventChangeLanguage();
    Close();
}
