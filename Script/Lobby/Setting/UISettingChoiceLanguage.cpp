#include "Script/Lobby/Setting/UISettingChoiceLanguage.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/LanguageCode.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "framework/ui/IUITools.h"

void UISettingChoiceLanguage::Awake() {
    UIPopup::Awake();
    eng::Ref<UISettingChoiceLanguage> self(this);
    for (auto& ref : m_arrItem)
        if (UISettingChoiceLanguageListItem* item = ref.Get())
            item->EventSelect = [self](eng::SystemLanguage language) {
                if (UISettingChoiceLanguage* p = self.Get()) p->OnClickSelectLanguage(language);
            };
}

void UISettingChoiceLanguage::SetLocalize() {
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_Setting_Language"));
    for (auto& ref : m_arrItem)
        if (UISettingChoiceLanguageListItem* item = ref.Get()) item->SetLocalize();
}

void UISettingChoiceLanguage::OnLanguageChange() { SetInfo(); }

void UISettingChoiceLanguage::SetInfo() {
    SetLocalize();
    const eng::SystemLanguage current = LanguageCode::GetToSystemLanguage();
    const auto currentTable = LanguageCode::CodeToTable(current);
    for (size_t i = 0; i < m_arrItem.size() && i < LanguageCode::m_arrLanguage.size(); ++i) {
        const auto table = LanguageCode::m_arrLanguage[i];
        if (UISettingChoiceLanguageListItem* item = m_arrItem[i].Get())
            item->SetInfo(LanguageCode::TableToCode(table), table == currentTable);
    }
}

void UISettingChoiceLanguage::OnClickSelectLanguage(eng::SystemLanguage language) {
    // The choice is stored before the load, so a failed load keeps it for the next start.
    LanguageCode::Set(LanguageCode::CodeToTable(language));
    QLDataManager::LoadLanguageData(LanguageCode::GetToTable());
    if (GamePopupManager* popups = GamePopupManager::Instance()) popups->OnLanguageChange();
    if (EventChangeLanguage) EventChangeLanguage();
    Close();
}
