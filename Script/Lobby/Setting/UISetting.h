#pragma once
// Popup 109, the settings: effect sound, music and vibration switches kept in
// the stored options, the player id with a copy button, the app version, the
// support mail, the terms and privacy pages, and the language choice (110).

#include <functional>

#include "framework/ui/UICheckBox.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace eng {
class TextLabel;
}

class UISetting : public UIPopup {
public:
    eng::Ref<UIToggle> m_btnSound;
    eng::Ref<UIToggle> m_btnMusic;
    eng::Ref<UIToggle> m_btnHaptic;
    eng::Ref<eng::TextLabel> m_textLanguage;
    eng::Ref<eng::TextLabel> m_textPlayerId;
    eng::Ref<eng::TextLabel> m_textVersion;
    std::function<void()> EventChangeLanguage;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_SETTING); }
    void SetEvent(std::function<void()> evtChangeLanguage) { EventChangeLanguage = std::move(evtChangeLanguage); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void OnLanguageChange() override;
    void SetInfo();

    void OnClickSoundToggle();
    void OnClickMusicToggle();
    void OnClickHapticToggle();
    void OnClickLanguage();
    void OnClickCopy();
    void OnClickFeedback();
    void OnClickTermsOfService();
    void OnClickPrivacyPolicy();
};
