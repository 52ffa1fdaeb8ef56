#pragma once
// Popup 110, the language choice: one entry per language table (English,
// Korean, Japanese). A choice is stored, its table loaded, every open popup
// and the lobby re-localised, and the popup closes.

#include <functional>
#include <vector>

#include "Script/Lobby/Setting/UISettingChoiceLanguageList.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class UISettingChoiceLanguage : public UIPopup {
public:
    eng::Ref<UISettingChoiceLanguageList> m_UILanguageList;
    std::function<void()> EventChangeLanguage;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_SELECT_LANGUAGE); }
    void Awake() override;
    void SetEvent(std::function<void()> evtChangeLanguage) { EventChangeLanguage = std::move(evtChangeLanguage); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void OnLanguageChange() override;
    // Marks the stored language.
    void SetInfo();
    void OnClickSelectLanguage(eng::SystemLanguage language);
};
