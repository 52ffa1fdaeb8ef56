/*
 * Wires each entry to its handler, shows only the settings ones and sizes the background to fit;
 * every handler ends by closing the menu.
 */
#include "Script/Lobby/UIMenu.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Lobby/Setting/UISetting.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

void UIMenu::Awake() {
    UIPopup::Awake();
    // The callbacks hold this reference, not a bare pointer, so a click after the menu is gone
    // does nothing.
    eng::Ref<UIMenu> self(this);
    int shown = 0;
    for (auto& ref : m_arrUIMenuItem) {
        UIMenuItem* item = ref.Get();
        if (!item) continue;
        // Settings is the default; mail and notice override it, and keep their handlers although
        // they are hidden.
        void (UIMenu::*click)() = &UIMenu::OnClickSetting;
        if (item->GetUIMenuItemType() == UIMenuItemType::UMIT_Mail) click = &UIMenu::OnClickMail;
        if (item->GetUIMenuItemType() == UIMenuItemType::UMIT_Notice) click = &UIMenu::OnClickNotice;
        item->SetEvent([self, click] {
            if (UIMenu* menu = self.Get()) (menu->*click)();
        });
        const bool show = item->GetUIMenuItemType() == UIMenuItemType::UMIT_Setting;
        item->SetActive(show);
        if (show) ++shown;
    }
    // Width is kept. One shown entry gives 39 + 85 = 124.
    if (eng::UIRect* bg = m_rectTranBG.Get())
        bg->SetSize({bg->size().x, kBaseHeight + kEntryHeight * static_cast<float>(shown)});
}

void UIMenu::SetLocalize() {
    const char* keys[] = {"$strKey_Menu_Setting", "$strKey_Menu_Mail", "$strKey_Menu_Notice"};
    for (size_t i = 0; i < m_textLocalize.size() && i < 3; ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIMenu::OnClickSetting() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* setting = popups ? dynamic_cast<UISetting*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_SETTING))) : nullptr;
    if (setting) {
        setting->EventChangeLanguage = EventChangeLanguage;
        setting->SetInfo();
    }
    // The menu closes even when the settings popup did not open.
    Close();
}
