#include "Script/Lobby/UILobbyTopInfo.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIMenu.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::CurrencyType;

namespace {
std::string Count(CurrencyType type) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return textformat::Format("{0}", player ? player->GetItemCurrencyCount(type) : 0);
}
}  // namespace

void UILobbyTopInfo::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                              ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventChangeLanguage = std::move(evtChangeLanguage);
    EventShortCut = std::move(evtShortCut);
}

void UILobbyTopInfo::SetInfo() {
    SetLocalize();
    OnUpdateUI();
}

void UILobbyTopInfo::SetLocalize() {
    ++m_nLocalizeCount;
    IUITools::SetLabelText(m_textEnergyName, TamrelDataManager::ToLocalize(m_bUpgradeTab ? "$strKey_Item_Mithril"
                                                                                         : "$strKey_Item_Energy"));
}

void UILobbyTopInfo::OnUpdateUI() {
    IUITools::SetLabelText(m_textEnergy, Count(m_bUpgradeTab ? CurrencyType::CT_Mithril : CurrencyType::CT_Energy));
    IUITools::SetLabelText(m_textGold, Count(CurrencyType::CT_Gold));
    IUITools::SetLabelText(m_textRuby, Count(CurrencyType::CT_Ruby));
}

void UILobbyTopInfo::OnChangeTopInfo(bool bUpgrade) {
    m_bUpgradeTab = bUpgrade;
    IUITools::SetLabelText(m_textEnergyName,
                           TamrelDataManager::ToLocalize(bUpgrade ? "$strKey_Item_Mithril" : "$strKey_Item_Energy"));
    OnUpdateUI();
}

void UILobbyTopInfo::OnClickBuyEnergy() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* popup =
        popups ? dynamic_cast<UIPurchaseEnergy*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY))) : nullptr;
    if (!popup) return;
    popup->SetEvent(EventUpdateUI, EventShortCut);
    popup->SetInfo();
}

void UILobbyTopInfo::OnClickMenu() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* menu = popups ? dynamic_cast<UIMenu*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_MENU))) : nullptr;
    if (menu) menu->SetEvent(EventChangeLanguage);
}
