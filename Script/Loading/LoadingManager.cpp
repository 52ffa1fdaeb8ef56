/*
 * Runs the loading scene as one chain of coroutines: Start clears what the previous scene left
 * behind and launches coStartProgress, which awaits one step after another and ends in the scene
 * change. The branch taken depends on the source value held by the player model, which also
 * supplies the target scene's name. Toward a battle, the stage step caches the AI files that the
 * AI step then reads back, so those two cannot trade places. The Plan functions work out names and
 * counts from data and lookups passed in, and the coroutines act on the result, spread over
 * frames.
 */
#include "Script/Loading/LoadingManager.h"

#include <algorithm>

#include "Script/Common/Option.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Info/GameData.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Resource/GameResourceManager.h"
#include "Script/Title/MaintenanceSystem.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/TimeManager.h"
#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using tamrelData::CommDefine::UnlockContentsType;

namespace {

// Serves the log line in coStartSceneLoad. A value outside the five cases gives an empty string,
// so the line is still written.
const char* SceneFromName(SceneFromSceneType type) {
    switch (type) {
        case SceneFromSceneType::SFST_TitleToLobby: return "SFST_TitleToLobby";
        case SceneFromSceneType::SFST_ToStageGame: return "SFST_ToStageGame";
        case SceneFromSceneType::SFST_ToTrialsMainGame: return "SFST_ToTrialsMainGame";
        case SceneFromSceneType::SFST_ToChampionLeagueGame: return "SFST_ToChampionLeagueGame";
        case SceneFromSceneType::SFST_GameToLobby: return "SFST_GameToLobby";
    }
    return "";
}

// A linear search instead of a set, because the list has to keep first-seen order.
template <class Item>
void AddOnce(std::vector<Item>& list, const Item& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// The cleanup comes before the routine is started, so new preloads enter the pools after the old
// objects have been marked unused. Managers that do not exist are skipped one by one.
void LoadingManager::Start() {
    eng::Engine& engine = eng::Engine::Get();
    engine.resources().UnloadUnusedAssets();
    if (auto* pool = ObjectPoolManager::Instance()) pool->SetAllUnuseResource();
    if (auto* pool = EffectPoolManager::Instance()) pool->SetAllUnuseResource();
    if (auto* pool = CanvasEffectPoolManager::Instance()) {
        pool->SetAllUnuseResource();
        // Drops the pool's parent, so it does not go on pointing at a canvas of the scene being
        // left.
        pool->SetCanvasParent(nullptr);
    }
    if (auto* pool = CanvasObjectPoolManager::Instance()) {
        pool->SetAllUnuseResource();
        pool->SetCanvasParent(nullptr);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopBGM(0.5f, false);
        audio->AllStop();
        // Writes the current rate back to the audio manager; with the music option at zero the
        // call is skipped.
        if (Option::g_fAudioBGMVolume > 0) audio->SetBGMVolumeRate(audio->GetBGMVolumeRate());
    }
    StartRoutine(coStartProgress());
}

eng::Routine LoadingManager::coStartProgress() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    // The target scene's name lives in the player model, so without one there is nothing to load
    // and the routine ends here.
    if (!player) co_return;
    const SceneFromSceneType from = player->GetSceneFromScene();
    const bool toBattle = from == SceneFromSceneType::SFST_ToStageGame ||
                          from == SceneFromSceneType::SFST_ToTrialsMainGame ||
                          from == SceneFromSceneType::SFST_ToChampionLeagueGame;
    if (toBattle) {
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_planetakeoff");
        player->UpdateUpgradeAbilityInfo();
        // Awaited rather than started alongside, so the pools are filled before the battle scene
        // begins to load.
        co_await coStartPreLoading();
        co_await coStartSceneLoad();
        co_return;
    }
    // These are the caches a battle preload fills. Dropping them on the way to the lobby frees
    // their memory, and the next battle's preload fills them again.
    if (GameResourceManager* resources = GameResourceManager::Instance()) {
        resources->ReleasePathInfo();
        resources->ReleaseAIInfo();
        resources->ReleaseBulletAttackInfo();
    }
    if (auto* pool = CanvasObjectPoolManager::Instance()) {
        pool->StartPreLoad();
        pool->CreatePreResource("UI_ItemDescription", 1, false, false);
        pool->EndPreLoad();
    }
    co_await coStartServerDataLoadingForGameToLobby();
    // Coming from the title this refresh is skipped; the maintenance document above is fetched in
    // both cases.
    if (from == SceneFromSceneType::SFST_GameToLobby) co_await coStartServerDataLoading();
    co_await coStartSceneLoad();
}

// Counts are compared per pair, not summed over the zone. Three spawns of one template with counts
// 3, 5 and 2 give pairs of 8 and 7, and the plan keeps 8.
LoadingManager::StagePreload LoadingManager::PlanStagePreload(const StageInfo& stage, const UnitLookup& findUnit) {
    StagePreload plan;
    for (const auto& [zoneIndex, zone] : stage.m_dicZoneInfo) {
        const auto& spawns = zone.m_listSpawnInfo;
        // Starting at 1 keeps i - 1 in range and makes the loop do nothing for an empty zone.
        for (size_t i = 1; i < spawns.size(); ++i) {
            const SpawnInfo& first = spawns[i - 1];
            const qlData::rtDataUnit* row = findUnit ? findUnit(first.m_nMonsterIndex) : nullptr;
            // An unknown monster is logged and its pair skipped, AI file included. A null lookup
            // sends the pairs down this same path.
            if (!row) {
                eng::Log::Error("Zone : " + std::to_string(zoneIndex) +
                                ", There are no monsters!!! : " + std::to_string(first.m_nMonsterIndex));
                continue;
            }
            // Wrapping sum: counts come from a data file.
            int32_t count = static_cast<int32_t>(static_cast<uint32_t>(first.m_nMonsterCount) +
                                                 static_cast<uint32_t>(spawns[i].m_nMonsterCount));
            const auto* monster = dynamic_cast<const qlData::rtDataUnitMonster*>(row);
            // A boss is pooled once whatever the spawn counts say: a pair of 1 and 4 would
            // otherwise ask for 5.
            if (monster && monster->m_eMosnterType == tamrelData::CommDefine::MonsterType::MT_Boss) count = 1;
            // Matched by prefab name, not monster index, so two monster rows that share a prefab
            // share one entry. The entry keeps the row that was seen first.
            auto it = std::find_if(plan.units.begin(), plan.units.end(),
                                   [&](const auto& entry) { return entry.first == row->m_strPrefab; });
            if (it == plan.units.end())
                plan.units.push_back({row->m_strPrefab, stPreLoadingUnit{row, count}});
            else
                it->second.nMaxCount = std::max(it->second.nMaxCount, count);
            if (!first.m_strAIFileName.empty()) AddOnce(plan.aiFiles, first.m_strAIFileName);
        }
    }
    return plan;
}

// Works in two passes: the first walks the acts for path files and bullet files, the second opens
// those bullet files and counts their templates. Null entries are skipped at each level.
LoadingManager::AIPreload LoadingManager::PlanAIPreload(const std::vector<std::shared_ptr<AIInfo>>& aiFiles,
                                                        const BulletLookup& bullets) {
    AIPreload plan;
    std::map<std::string, int32_t> perFile;  // bullet file -> the most entries one act gives it
    for (const auto& ai : aiFiles) {
        if (!ai) continue;
        for (const auto& phase : ai->m_listAIPhaseInfo) {
            if (!phase) continue;
            for (const auto& act : phase->m_listAIActInfo) {
                if (!act) continue;
                if (!act->m_strPathFileName.empty()) AddOnce(plan.pathFiles, act->m_strPathFileName);
                // Fresh for each act, so uses are added up within an act but not across acts. A
                // file used 3 times in one act and 2 times in another ends at 3, not 5.
                std::map<std::string, int32_t> inAct;
                for (const auto& bullet : act->m_listBulletInfo) ++inAct[bullet.m_strBulletInfoFileName];
                for (const auto& [file, n] : inAct) {
                    if (file.empty()) continue;
                    // The test has to come before the next line, because operator[] there creates
                    // the key and the file would then look already listed.
                    if (!perFile.count(file)) plan.bulletFiles.push_back(file);
                    perFile[file] = std::max(perFile[file], n);
                }
            }
        }
    }
    for (const std::string& file : plan.bulletFiles) {
        std::shared_ptr<BulletAttackInfo> info = bullets ? bullets(file) : nullptr;
        if (!info) continue;
        for (const auto& entry : info->m_listBulletInfo) {
            if (!entry) continue;
            // Counts add up over the bullet files: a prefab with 2 entries in one file and 1 in
            // another reaches 3.
            auto it = std::find_if(plan.bulletTemplates.begin(), plan.bulletTemplates.end(),
                                   [&](const auto& t) { return t.first == entry->m_strPrefab; });
            if (it == plan.bulletTemplates.end())
                plan.bulletTemplates.push_back({entry->m_strPrefab, 1});
            else
                ++it->second;
        }
    }
    // The multiplier is looked up under the template's own name, as the counts were always made.
    for (auto& [name, count] : plan.bulletTemplates) {
        auto it = perFile.find(name);
        // A template counted 3 times whose name has a per-act figure of 4 becomes 12. A figure of
        // 1 or a missing name leaves the count as it is.
        if (it != perFile.end() && it->second >= 2) count *= it->second;
    }
    return plan;
}

eng::Routine LoadingManager::coStartPreLoading() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // Leaving before StartPreLoad keeps its pairing with EndPreLoad intact.
    if (!player || !pool) co_return;
    pool->StartPreLoad();
    // Goes first because it caches the AI files whose list coStartPreLoadAI asks for.
    co_await coStartPreLoadStage(player->GetLevelInfo().GetStageInfo());
    co_await coStartPreLoadAI();
    pool->EndPreLoad();
    eng::Engine::Get().resources().UnloadUnusedAssets();
}

// The stage comes in by reference and is read while the plan is made, before the first suspension.
// The frames after that work from the plan alone.
eng::Routine LoadingManager::coStartPreLoadStage(const StageInfo& stage) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    // The cast turns a row of another type into null, so the plan treats it like a missing
    // monster.
    StagePreload plan = PlanStagePreload(stage, [method](int32_t index) -> const qlData::rtDataUnit* {
        return method ? dynamic_cast<const qlData::rtDataUnit*>(
                            method->GetData(tamrelData::rtDataEnum::GROUP::Unit, index))
                      : nullptr;
    });
    for (const auto& [name, unit] : plan.units) {
        // Looked up again on each pass, since frames go by between items and the manager may be
        // gone by then.
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance())
            pool->CreatePreResource(name, unit.nMaxCount, true, false);
        co_await eng::NextFrame{};
    }
    for (const std::string& file : plan.aiFiles) {
        // The result is ignored; the call is made to get the file into the cache.
        if (GameResourceManager* resources = GameResourceManager::Instance()) resources->GetAIInfo(file);
        co_await eng::NextFrame{};
    }
}

eng::Routine LoadingManager::coStartPreLoadAI() {
    GameResourceManager* resources = GameResourceManager::Instance();
    if (!resources) co_return;
    // A checked reference instead of the raw pointer, because the loops below use it again after
    // frames have passed.
    eng::Ref<GameResourceManager> provider(resources);
    AIPreload plan = PlanAIPreload(resources->GetAIInfoList(), [provider](const std::string& name) {
        return provider ? provider->GetBulletAttackInfo(name) : nullptr;
    });
    for (const std::string& file : plan.pathFiles) {
        if (provider) provider->LoadPathInfo(file);
        co_await eng::NextFrame{};
    }
    // The bullet files were fetched (and cached) while planning; their templates one per frame.
    for (const auto& [name, count] : plan.bulletTemplates) {
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->CreatePreResource(name, count, true, false);
        co_await eng::NextFrame{};
    }
}

eng::Routine LoadingManager::coStartServerDataLoadingForGameToLobby() {
    if (MaintenanceSystem* maintenance = MaintenanceSystem::Instance()) co_await maintenance->coLoadMaintenanceInfo();
}

eng::Routine LoadingManager::coStartServerDataLoading() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!client || !player) co_return;
    eng::Ref<PlayerGameInfo> model(player);
    // Wraps a member setter as a response callback. It captures the reference and the setter by
    // value, so the callback does not depend on this routine's locals and does nothing once the
    // player model is gone.
    auto to = [model](void (PlayerGameInfo::*set)(const JsonPtr&)) {
        return [model, set](const JsonPtr& data) {
            if (PlayerGameInfo* p = model.Get()) (p->*set)(data);
        };
    };
    co_await client->coSendChallengeInfo(to(&PlayerGameInfo::SetChallengeInfo));
    co_await client->coSendChallengeUserInfo([model](const JsonPtr& data) {
        if (PlayerGameInfo* p = model.Get()) p->UpdateGameInfo(data);
    });
    co_await client->coSendGetRankChampionLeague(to(&PlayerGameInfo::SetRankChampionLeagueInfo));
    co_await client->coSendUserWelcomeBonusInfo(to(&PlayerGameInfo::UpdateWelcomeBonuseInfo));
    // Here and in the two checks below, a locked feature sends no request.
    if (player->IsUnlockContents(UnlockContentsType::UCT_Patrol))
        co_await client->coSendGetPatrolInfo(to(&PlayerGameInfo::UpdatePatrolNormalInfo));
    if (player->IsUnlockContents(UnlockContentsType::UCT_QuickPatrol))
        co_await client->coSendGetPatrolQuickInfo(to(&PlayerGameInfo::UpdatePatrolQuickInfo));
    if (player->IsUnlockContents(UnlockContentsType::UCT_Shop)) {
        // One response feeds two places, the player model and the static shop data; the second is
        // set even if the model is gone.
        co_await client->coSendShopSimpleInfo(WebNetworkGame::GetShopMarketType(), [model](const JsonPtr& data) {
            if (PlayerGameInfo* p = model.Get()) p->UpdateUserShop(data);
            QLDataManager::SetShopInfo(data);
        });
    }
    if (player->GetSceneFromScene() == SceneFromSceneType::SFST_GameToLobby) {
        co_await client->coSendGetServerTime([](const JsonPtr& data) {
            if (TimeManager* time = TimeManager::Instance()) time->SetTime(data);
        });
    }
}

eng::Routine LoadingManager::coStartSceneLoad() {
    // Leaves at least a second before the change, even when the steps before it finished at once.
    co_await eng::WaitSeconds(1.0f);
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) co_return;
    // Kept as a local copy because the name is used again after the next suspension.
    std::string scene = player->GetLoadSceneName();
    eng::Log::Info(std::string("[LoadingManager] ") + SceneFromName(player->GetSceneFromScene()) + " -> " + scene);
    co_await eng::EndOfFrame{};
    // Polled once a frame until done; a null handle ends the wait immediately.
    auto load = eng::Engine::Get().LoadSceneAsync(scene);
    while (load && !load->isDone) co_await eng::NextFrame{};
    co_await eng::EndOfFrame{};
}
