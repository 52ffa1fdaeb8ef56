/*
 * Puts one language's name on the entry's labels and switches its two marker objects in
 * opposition; a tap hands the stored language to EventSelect, if set.
 */
#include "Script/Lobby/Setting/UISettingChoiceLanguageListItem.h"

#include "Script/Data/LanguageCode.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

void UISettingChoiceLanguageListItem::SetInfo(eng::SystemLanguage language, bool selected) {
    m_language = language;
    // SetLocalize looks the name up from m_language, so the field must be stored first.
    SetLocalize();
    IUITools::SetActive(m_objSelect, selected);
    IUITools::SetActive(m_objDisable, !selected);
}

void UISettingChoiceLanguageListItem::SetLocalize() {
    const std::string name = LanguageCode::GetCodeToLanguageString(m_language);
    for (auto& text : m_arrTextLanguage) IUITools::SetLabelText(text, name);
}

void UISettingChoiceLanguageListItem::OnClick() {
    if (EventSelect) EventSelect(m_language);
}
