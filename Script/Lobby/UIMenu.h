#pragma once
// Popup 108, the side menu the top bar opens: only its settings entries are
// offered, and its background grows 85 per shown entry over a 39 base.

#include <functional>
#include <vector>

#include "Script/Lobby/UIMenuItem.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace eng {
class UIRect;
class TextLabel;
}  // namespace eng

class UIMenu : public UIPopup {
public:
    static constexpr float kBaseHeight = 39;
    static constexpr float kEntryHeight = 85;

    eng::Ref<eng::UIRect> m_rectTranBG;
    std::vector<eng::Ref<UIMenuItem>> m_arrUIMenuItem;
    // The labels of the setting, mail and notice entries.
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    std::function<void()> EventChangeLanguage;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_MENU); }
    void SetEvent(std::function<void()> evtChangeLanguage) { EventChangeLanguage = std::move(evtChangeLanguage); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void OnClickSetting();
    void OnClickMail() { Close(); }
    void OnClickNotice() { Close(); }
    void Awake() override;
};
