/*
 * Sends the champion league's entry request and moves on to the battle once the reply has named a
 * usable stage. The reply callback updates the player and loads the stage; the closing callback
 * takes down the loading cover and changes the scene only if that succeeded.
 */
#include "Script/Lobby/ChampionLeague/ChampionLeagueEntry.h"

#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace championleague {

bool EnterChampionLeague() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return false;
    // Shared by both callbacks, which run after this function has returned. It stays false on a
    // refusal or an unknown stage, and the lobby then remains.
    auto entered = std::make_shared<bool>(false);
    const bool sent = client->sendGameChampionLeagueEnter(
        [entered](const JsonPtr& data) {
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            if (!player) return;
            player->UpdateGameInfo(data);
            player->SetChampionLeagueInfo(data);
            player->UpdateMissionInfo(data);
            const GDChampionLeagueInfo* league = player->GetChampionLeagueInfo();
            if (!league || !league->m_dataStageChampionLeague) {
                eng::Log::Error("The league entry named no league stage the content has");
                return;
            }
            // The stage is loaded before the flag is set, so the scene never changes without level
            // data having been requested.
            player->GetLevelInfo().LoadLevelInfo(league->m_dataStageChampionLeague);
            *entered = true;
        },
        {},
        [entered] {
            // Runs before the check, so a failed entry does not leave the cover over the lobby.
            GamePopupManager::HideLoading();
            if (!*entered) return;
            if (PlayerGameInfo* p = PlayerGameInfo::Instance())
                p->SetSceneFromScene(SceneFromSceneType::SFST_ToChampionLeagueGame);
            eng::Engine::Get().LoadScene("Loading");
        });
    if (sent) GamePopupManager::ShowLoading(false);
    return sent;
}

}  // namespace championleague
