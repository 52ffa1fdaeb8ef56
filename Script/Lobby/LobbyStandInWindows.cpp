/*
 * Fills the title and the figure line of the three tab windows when the lobby asks for it.
 * SetLocalize writes the title from the key that each subclass supplies, while SetInfo and
 * OnUpdateUI lead to ShowInfo, which reads the balance afresh. Nothing here watches the player's
 * data, so a figure stays as drawn until the next such call.
 */
#include "Script/Lobby/LobbyStandInWindows.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyStandInPopup.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::CurrencyType;

namespace {
// Gives 0 while there is no PlayerGameInfo instance, so a window can still draw its line.
int64_t Currency(CurrencyType type) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetItemCurrencyCount(type) : 0;
}
}  // namespace

void UILobbyStandInWindow::SetLocalize() {
    ++m_nLocalizeCount;
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize(TitleKey()));
}

// Replaces both callbacks together; leaving out the second argument puts a default-constructed one
// in place of any earlier shortcut callback.
void UILobbyStandInWindow::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
}

void UIShop::ShowInfo() {
    IUITools::SetLabelText(m_textInfo,
                           textformat::Format("{0}  x{1}", TamrelDataManager::ToLocalize("$strKey_Item_Ruby"),
                                              Currency(CurrencyType::CT_Ruby)));
}

void UITrials::ShowInfo() {
    IUITools::SetLabelText(m_textInfo,
                           textformat::Format("{0}  x{1}", TamrelDataManager::ToLocalize("$strKey_Item_Mithril"),
                                              Currency(CurrencyType::CT_Mithril)));
}

void UIUpgrade::ShowInfo() {
    IUITools::SetLabelText(m_textInfo,
                           textformat::Format("{0}  x{1}", TamrelDataManager::ToLocalize("$strKey_Item_Gold"),
                                              Currency(CurrencyType::CT_Gold)));
}
