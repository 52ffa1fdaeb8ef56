/*
 * Prepares level data and music, connects the lobby screens to the stage start, and carries out
 * that start as a network exchange. The exchange's callbacks share one flag: success raises it,
 * and the closing callback changes the scene only if it is up. A refusal leaves the player in the
 * lobby, with an error box or, for lack of energy, the purchase popup.
 */
#include "Script/Lobby/LobbyManager.h"

#include "Script/Common/GameBoxes.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIPurchaseEnergy.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServerError.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

void LobbyManager::Awake() {
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) {
        // Loaded in Awake so that the stage is in place when Start builds the screens.
        if (const auto* stage = player->GetSelectedStageData()) player->GetLevelInfo().LoadLevelInfo(stage);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM("bgm_lobby", 0.5f, 0.5f);
}

void LobbyManager::Start() {
    if (!m_UILobbyManager) return;
    eng::Ref<LobbyManager> self(this);
    // The callback is stored in another object, so it checks that this component still exists.
    m_UILobbyManager->SetEvent([self] {
        if (LobbyManager* lobby = self.Get()) lobby->OnStageGameStart();
    });
    m_UILobbyManager->SetInfo();
}

void LobbyManager::OnStageGameStart() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client) return;
    // The mode comes from the level info loaded earlier; with none loaded, nothing is sent.
    const qlData::rtDataMode* mode = player->GetLevelInfo().GetModeData();
    if (!mode) return;
    // The battle starts from a freshly read stage file.
    player->GetLevelInfo().LoadLevelInfo(mode);

    // Shared ownership, because the callbacks run after this function's locals are gone.
    auto entered = std::make_shared<bool>(false);
    eng::Ref<PlayerGameInfo> model(player);
    eng::Ref<UILobbyManager> screens(m_UILobbyManager);
    bool queued = client->sendGameStageEnter(
        mode->m_nStageNum,
        [entered, model](const JsonPtr& data) {
            *entered = true;
            // The flag above is raised even if the model has gone; only the merge is skipped.
            if (PlayerGameInfo* p = model.Get()) p->UpdateGameInfo(data);
        },
        [screens](int code, const JsonPtr& error) {
            if (code != 2001) {
                if (const auto& popup = WebNetworkServices::Popup())
                    popup->OnNetworkErrorMessage(code, error ? error->dump() : std::string(), nullptr, nullptr);
                return;
            }
            // The decoder is a shared object, so its item index is read straight after decoding.
            WebNetworkServerError& detail = WebNetworkGame::g_WebNetworkServerError();
            detail.StartJsonDecode(error);
            const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
            const auto* item = method ? dynamic_cast<const qlData::rtDataItem*>(
                                            method->GetData(tamrelData::rtDataEnum::GROUP::Item, detail.m_nItemIndex))
                                      : nullptr;
            // Only an energy shortage leads on to the purchase popup.
            if (!item || item->m_eItemType != ItemType::IT_Currency) return;
            const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(item);
            if (!currency || currency->m_eCurrencyType != CurrencyType::CT_Energy) return;
            // Has to come before OpenPopup, or it would close the new popup too.
            GameBoxes::AllClosePopup();
            UILobbyManager* lobby = screens.Get();
            auto* popup =
                dynamic_cast<UIPurchaseEnergy*>(GameBoxes::OpenPopup(PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY)));
            if (popup && lobby) {
                eng::Ref<UILobbyManager> ref(lobby);
                popup->SetEvent(
                    [ref] {
                        if (UILobbyManager* l = ref.Get()) l->UpdateUI();
                    },
                    [ref](UnderMenuType tab, auto category, auto upgrade, int32_t id) {
                        if (UILobbyManager* l = ref.Get()) l->OnShortCut(tab, category, upgrade, id);
                    });
                // Called last, once both callbacks are set.
                popup->SetInfo();
            }
        },
        [entered] {
            if (const auto& popup = WebNetworkServices::Popup()) popup->HideLoading();
            // The loading box is closed on success and refusal alike; only an accepted entry goes
            // further.
            if (!*entered) return;
            if (PlayerGameInfo* p = PlayerGameInfo::Instance())
                p->SetSceneFromScene(SceneFromSceneType::SFST_ToStageGame);
            eng::Engine::Get().LoadScene("Loading");
        });
    // An unqueued request gets no loading box, as no callback could be counted on to hide it.
    if (queued) {
        if (const auto& popup = WebNetworkServices::Popup()) popup->ShowLoading(false);
    }
}
