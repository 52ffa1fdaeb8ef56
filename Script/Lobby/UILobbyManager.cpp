#include "Script/Lobby/UILobbyManager.h"

#include <algorithm>

#include "Script/Common/GameBoxes.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/core/AndroidKeyChecker.h"
#include "framework/ui/PopupSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

namespace {

// The most energy the counter charges to: the game's, plus a membership's extra.
int32_t EnergyMax() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return QLDataManager::m_GameSetting.m_nEnergyChargeMaxCount + (player ? player->GetMembershipEnergyCount() : 0);
}

std::string EnergyMaxText() {
    const int32_t most = EnergyMax();
    return most > 0 ? " / " + std::to_string(most) : std::string();
}

// "m:ss" to the time, 0:00 once it has passed.
std::string RemainText(const eng::DateTime& at) {
    const int64_t seconds = std::max<int64_t>(0, (at - ServerUtcNow()).Ticks() / eng::TimeSpan::kTicksPerSecond);
    const int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace

void UILobbyManager::SetEvent(std::function<void()> evtStageGameStart) {
    m_evtStageGameStart = std::move(evtStageGameStart);
    if (!m_btnPlay) return;
    eng::Ref<UILobbyManager> self(this);
    m_btnPlay->onClick().RemoveAllListeners();
    m_btnPlay->onClick().AddListener([self] {
        if (UILobbyManager* m = self.Get(); m && m->m_evtStageGameStart) m->m_evtStageGameStart();
    });
}

void UILobbyManager::SetInfo() {
    m_eCurrentTab = UnderMenuType::UMT_Lobby;
    UpdateUI();
}

void UILobbyManager::UpdateUI() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    RefreshTopInfo();
    if (m_textStage) {
        const auto* stage = player->GetSelectedStageData();
        m_textStage->SetText(stage ? "Stage " + std::to_string(stage->m_nStageNum) : std::string());
    }
    if (GamePopupManager* popups = GamePopupManager::Instance())
        for (UIPopup* popup : popups->GetOpenedPopup()) popup->OnUpdateUI();
}

void UILobbyManager::RefreshTopInfo() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player || !m_textTopInfo) return;
    auto count = [&](CurrencyType type) {
        return player->GetItemCount(ItemType::IT_Currency, static_cast<int32_t>(type));
    };
    const int32_t energy = count(CurrencyType::CT_Energy);
    std::string text = "Energy " + std::to_string(energy) + EnergyMaxText();
    // While charging, the time to the next charge.
    if (energy < EnergyMax()) text += " (" + RemainText(player->GetEnergyChargeNextTime()) + ")";
    text += "   Gold " + std::to_string(count(CurrencyType::CT_Gold)) + "   Ruby " +
            std::to_string(count(CurrencyType::CT_Ruby));
    m_textTopInfo->SetText(std::move(text));
}

void UILobbyManager::Update() {
    RefreshTopInfo();
    UpdateEnergyCharge();
    UpdateAndroidBackKey();
}

void UILobbyManager::UpdateEnergyCharge() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client) return;
    if (m_fRefreshTime > 0) m_fRefreshTime -= eng::Time().deltaTime;
    const int32_t energy = player->GetItemCount(ItemType::IT_Currency, static_cast<int32_t>(CurrencyType::CT_Energy));
    if (energy >= EnergyMax() || m_fRefreshTime > 0 || m_bSending) return;
    if (player->GetEnergyChargeNextTime() > ServerUtcNow()) return;
    eng::Ref<UILobbyManager> self(this);
    const bool queued = client->sendItemEnergyCharge(
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
            if (UILobbyManager* m = self.Get()) m->UpdateUI();
        },
        [self](int code, const JsonPtr& error) {
            if (UILobbyManager* m = self.Get()) m->m_fRefreshTime = 2;
            // 2002: the server's charge is not due yet; it is tried again quietly.
            if (code == 2002) return;
            if (const auto& popup = WebNetworkServices::Popup())
                popup->OnNetworkErrorMessage(code, error ? error->dump() : std::string(), nullptr, nullptr);
        },
        [self] {
            if (UILobbyManager* m = self.Get()) m->m_bSending = false;
        });
    m_bSending = queued;
}

void UILobbyManager::UpdateAndroidBackKey() {
    if (AndroidKeyChecker::CheckKey() != AndroidKeyReult::AKR_Back) return;
    if (GamePopupManager* popups = GamePopupManager::Instance();
        popups && popups->OnUpdateAndroidKey(AndroidKeyReult::AKR_Back))
        return;
    if (GlobalPopupManager* library = GlobalPopupManager::Instance();
        library && library->OnUpdateAndroidKey(AndroidKeyReult::AKR_Back))
        return;
    if (eng::SceneObject* block = m_objLobbyManagerBlock.Get(); block && block->activeSelf()) return;
    GamePopupManager::OnQuitPrompt();
}

void UILobbyManager::OnShortCut(UnderMenuType eUnderMenuType, tamrelData::CommDefine::ShopCategoryType,
                                tamrelData::CommDefine::UpgradeType, int32_t nUIId) {
    if (eUnderMenuType != UnderMenuType::UMT_None) {
        m_eCurrentTab = eUnderMenuType;
        eng::Log::Info("[UILobbyManager] tab " + std::to_string(static_cast<int32_t>(eUnderMenuType)));
        return;
    }
    if (nUIId != 0) GameBoxes::OpenPopup(nUIId);
}

void UIPurchaseEnergy::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
}

void UIPurchaseEnergy::SetInfo() {
    if (m_textInfo) m_textInfo->SetText("Not enough energy");
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    const int32_t energy = player->GetItemCount(ItemType::IT_Currency, static_cast<int32_t>(CurrencyType::CT_Energy));
    const int32_t most = EnergyMax();
    if (m_textEnergy) m_textEnergy->SetText("Energy " + std::to_string(energy) + EnergyMaxText());
    if (m_textNextCharge)
        m_textNextCharge->SetText(energy >= most ? std::string("Full")
                                                 : "Next energy in " + RemainText(player->GetEnergyChargeNextTime()));
    if (m_textOffers) {
        const GDUserShopInfo* shop = player->GetShopInfo();
        m_textOffers->SetText("Bought today: " + std::to_string(shop ? shop->EnergyPayIndex() : 0) + " paid, " +
                              std::to_string(shop ? shop->EnergyFreeIndex() : 0) + " free");
    }
}
