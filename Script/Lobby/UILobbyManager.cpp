#include "Script/Lobby/UILobbyManager.h"

#include "Script/Common/GameBoxes.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/PlayerGameInfo.h"
#include "platform/Log.h"
#include "platform/UI.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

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
    if (m_textTopInfo) {
        auto count = [&](CurrencyType type) {
            return std::to_string(player->GetItemCount(ItemType::IT_Currency, static_cast<int32_t>(type)));
        };
        m_textTopInfo->SetText("Energy " + count(CurrencyType::CT_Energy) + "   Gold " + count(CurrencyType::CT_Gold) +
                               "   Ruby " + count(CurrencyType::CT_Ruby));
    }
    if (m_textStage) {
        const auto* stage = player->GetSelectedStageData();
        m_textStage->SetText(stage ? "Stage " + std::to_string(stage->m_nStageNum) : std::string());
    }
    if (GamePopupManager* popups = GamePopupManager::Instance())
        for (UIPopup* popup : popups->GetOpenedPopup()) popup->OnUpdateUI();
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
    if (m_textInfo) m_textInfo->SetText("Energy");
}
