#include "Script/Lobby/LobbyStandInWindows.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyStandInPopup.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::CurrencyType;

namespace {
int64_t Currency(CurrencyType type) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetItemCurrencyCount(type) : 0;
}
}  // namespace

void UILobbyStandInWindow::SetLocalize() {
    ++m_nLocalizeCount;
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize(TitleKey()));
}

void UILobbyStandInWindow::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
}

void UIShop::ShowInfo() {
    IUITools::SetLabelText(m_textInfo,
                           textformat::Format("{0}  x{1}", TamrelDataManager::ToLocalize("$strKey_Item_Ruby"),
                                              Currency(CurrencyType::CT_Ruby)));
}

void UIEquip::ShowInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const size_t count = player ? player->GetItemEquipInfoList().size() : 0;
    IUITools::SetLabelText(m_textInfo, textformat::Format("x{0}", static_cast<int64_t>(count)));
}

void UIEquip::OnClickOpenEquipMerge() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* merge =
        popups ? dynamic_cast<UILobbyStandInPopup*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_EQUIP_MERGE))) : nullptr;
    if (!merge) return;
    merge->SetEvent(EventUpdateUI);
    merge->SetInfo();
}
