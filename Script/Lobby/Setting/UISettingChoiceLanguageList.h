#pragma once
// The language choice's list: one entry per offered language table
// (English, Korean, Japanese), the stored one marked; a tap on an entry
// reports its language.

#include <functional>
#include <vector>

#include "Script/Lobby/Setting/UISettingChoiceLanguageListItem.h"
#include "platform/Object.h"
#include "platform/SystemLanguage.h"

class UISettingChoiceLanguageList : public eng::Component {
public:
    // The entries, in the order of the offered languages.
    std::vector<eng::Ref<UISettingChoiceLanguageListItem>> m_arrItem;
    std::function<void(eng::SystemLanguage)> EventChangeLanguage;

    void SetEvent(std::function<void(eng::SystemLanguage)> evtChangeLanguage);
    // Marks `current` among the offered languages.
    void SetInfo(eng::SystemLanguage current);
    void SetLocalize();
    // The number of offered languages.
    static int GetDataCount();
    void OnSelectItemByDataIndex(const UISettingChoiceLanguageListItem& item);
};
