#pragma once
// The three tab windows whose screens are not built yet (shop, trials,
// upgrades) and the lobby's top bar in its least form: each shows its
// title and a line of the player's figures, and answers the calls the lobby
// makes of it. Their screens replace them later.

#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Lobby/UIMenuWindow.h"

class UILobbyStandInWindow : public UIMenuWindow {
public:
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textInfo;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;
    // How often the lobby refreshed and re-localised it.
    int m_nRefreshCount = 0;
    int m_nLocalizeCount = 0;

    void SetLocalize() override;
    bool IsNotiNormal() override { return false; }
    bool IsNotiLevelup() override { return false; }
    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut = {});
    void SetInfo() { ShowInfo(); }
    void OnUpdateUI() {
        ++m_nRefreshCount;
        ShowInfo();
    }

protected:
    // The tab's name key.
    virtual const char* TitleKey() const = 0;
    virtual void ShowInfo() {}
};

class UIShop : public UILobbyStandInWindow {
public:
    UIShop() { m_eUnderMenuType = UnderMenuType::UMT_Shop; }
    // Scrolls to a category; the stand-in remembers it.
    void OnMoveShop(tamrelData::CommDefine::ShopCategoryType eCategory) { m_eMovedCategory = eCategory; }
    tamrelData::CommDefine::ShopCategoryType m_eMovedCategory = tamrelData::CommDefine::ShopCategoryType::SCT_None;

protected:
    const char* TitleKey() const override { return "$strKey_Lobby_Shop"; }
    void ShowInfo() override;
};

class UITrials : public UILobbyStandInWindow {
public:
    UITrials() { m_eUnderMenuType = UnderMenuType::UMT_Trials; }

protected:
    const char* TitleKey() const override { return "$strKey_Lobby_Trials"; }
    void ShowInfo() override;
};

class UIUpgrade : public UILobbyStandInWindow {
public:
    UIUpgrade() { m_eUnderMenuType = UnderMenuType::UMT_Upgrade; }
    void OnShowOpenableUpgradeSpecial() { ++m_nShowSpecialCount; }
    int m_nShowSpecialCount = 0;

protected:
    const char* TitleKey() const override { return "$strKey_Lobby_Upgrade"; }
    void ShowInfo() override;
};
