#include "Script/Lobby/UILobbyTopInfo.h"

#include <algorithm>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIMenu.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::CurrencyType;

namespace {
std::string Count(CurrencyType type) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return textformat::Format("{0}", player ? player->GetItemCurrencyCount(type) : 0);
}

int64_t Energy() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetItemCurrencyCount(CurrencyType::CT_Energy) : 0;
}
}  // namespace

int32_t LobbyEnergyMax() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return QLDataManager::m_GameSetting.m_nEnergyChargeMaxCount + (player ? player->GetMembershipEnergyCount() : 0);
}

std::string LobbyRemainText(const eng::DateTime& at) {
    const int64_t seconds = std::max<int64_t>(0, (at - ServerUtcNow()).Ticks() / eng::TimeSpan::kTicksPerSecond);
    const int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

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
    IUITools::SetLabelText(m_textGoldName, TamrelDataManager::ToLocalize("$strKey_Item_Gold"));
    IUITools::SetLabelText(m_textRubyName, TamrelDataManager::ToLocalize("$strKey_Item_Ruby"));
}

void UILobbyTopInfo::OnUpdateUI() {
    if (m_bUpgradeTab) {
        IUITools::SetLabelText(m_textEnergy, Count(CurrencyType::CT_Mithril));
        IUITools::SetLabelText(m_textEnergyTime, std::string());
    } else {
        const int64_t energy = Energy();
        const int32_t most = LobbyEnergyMax();
        IUITools::SetLabelText(m_textEnergy, textformat::Format("{0}/{1}", energy, most));
        const PlayerGameInfo* player = PlayerGameInfo::Instance();
        // While charging, the time to the next charge.
        IUITools::SetLabelText(m_textEnergyTime, player && energy < most
                                                     ? LobbyRemainText(player->GetEnergyChargeNextTime())
                                                     : std::string());
    }
    IUITools::SetLabelText(m_textGold, Count(CurrencyType::CT_Gold));
    IUITools::SetLabelText(m_textRuby, Count(CurrencyType::CT_Ruby));
}

void UILobbyTopInfo::Update() {
    OnUpdateUI();
    UpdateEnergyCharge();
}

void UILobbyTopInfo::UpdateEnergyCharge() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client) return;
    if (m_fRefreshTime > 0) m_fRefreshTime -= eng::Time().deltaTime;
    if (Energy() >= LobbyEnergyMax() || m_fRefreshTime > 0 || m_bSending) return;
    if (player->GetEnergyChargeNextTime() > ServerUtcNow()) return;
    eng::Ref<UILobbyTopInfo> self(this);
    const bool queued = client->sendItemEnergyCharge(
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
            UILobbyTopInfo* t = self.Get();
            if (!t) return;
            // A reply that leaves the countdown due is not asked again at once.
            t->m_fRefreshTime = 2;
            if (t->EventUpdateUI) t->EventUpdateUI();
        },
        [self](int code, const JsonPtr& error) {
            if (UILobbyTopInfo* t = self.Get()) t->m_fRefreshTime = 2;
            // 2002: the server's charge is not due yet; it is tried again quietly.
            if (code == 2002) return;
            if (const auto& popup = WebNetworkServices::Popup())
                popup->OnNetworkErrorMessage(code, error ? error->dump() : std::string(), nullptr, nullptr);
        },
        [self] {
            if (UILobbyTopInfo* t = self.Get()) t->m_bSending = false;
        });
    m_bSending = queued;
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
