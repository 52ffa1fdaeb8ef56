/*
 * Ties the language entries to LanguageCode::m_arrLanguage by position and passes a tap on an
 * entry up to the owner. SetInfo hands each entry its language and mark, and a tap later reads the
 * language back from the entry itself.
 */
#include "Script/Lobby/Setting/UISettingChoiceLanguageList.h"

#include "Script/Data/LanguageCode.h"

void UISettingChoiceLanguageList::SetEvent(std::function<void(eng::SystemLanguage)> evtChangeLanguage) {
    EventChangeLanguage = std::move(evtChangeLanguage);
    eng::Ref<UISettingChoiceLanguageList> self(this);
    // Wires just the entries present now, so m_arrItem must be filled before this call.
    for (auto& ref : m_arrItem)
        if (UISettingChoiceLanguageListItem* item = ref.Get())
            item->EventSelect = [self, entry = eng::Ref<UISettingChoiceLanguageListItem>(item)](eng::SystemLanguage) {
                UISettingChoiceLanguageList* list = self.Get();
                if (list && entry.Get()) list->OnSelectItemByDataIndex(*entry.Get());
            };
}

int UISettingChoiceLanguageList::GetDataCount() { return static_cast<int>(LanguageCode::m_arrLanguage.size()); }

void UISettingChoiceLanguageList::SetLocalize() {
    for (auto& ref : m_arrItem)
        if (UISettingChoiceLanguageListItem* item = ref.Get()) item->SetLocalize();
}

void UISettingChoiceLanguageList::SetInfo(eng::SystemLanguage current) {
    // Compared as tables, not codes, so system languages that share a table mark the same entry.
    const auto currentTable = LanguageCode::CodeToTable(current);
    // Stops at the shorter of the two; surplus entries are left untouched.
    for (size_t i = 0; i < m_arrItem.size() && i < static_cast<size_t>(GetDataCount()); ++i) {
        const auto table = LanguageCode::m_arrLanguage[i];
        if (UISettingChoiceLanguageListItem* item = m_arrItem[i].Get())
            item->SetInfo(LanguageCode::TableToCode(table), table == currentTable);
    }
}

void UISettingChoiceLanguageList::OnSelectItemByDataIndex(const UISettingChoiceLanguageListItem& item) {
    if (EventChangeLanguage) EventChangeLanguage(item.m_language);
}
