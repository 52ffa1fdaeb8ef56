/*
 * Carries a battle through its zones. SetInfo sizes the pools and prepares the start zone;
 * CreateSpawnControl fills them with one control per spawn and one per alert. OnUpdate advances
 * the zone clock and lets due controls call back, which leads to OnSpanwMonster or EventAlert.
 * Those callbacks can prepare another zone in the middle of a walk, so m_nPrepareCount tells the
 * walk that its lists have changed.
 */
#include "Script/Game/Stage/StageManager.h"

#include <algorithm>
#include <string>

#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::ZoneType;

StageManager::StageManager(IStageGameManager* gameManager, IStageUIGameManager* uiGameManager,
                           IStageUnitManager* unitManager, GameCameraControl* cameraControl)
    : m_GameManager(gameManager),
      m_UIGameManager(uiGameManager),
      m_UnitManager(unitManager),
      m_CameraControl(cameraControl) {}

void StageManager::SetInfo(const StageInfo* stage) {
    // Set first, because choosing the start zone below checks the saved zone against this stage's
    // zone count.
    m_StageInfo = stage;
    // The spawns and alerts of the fullest zone, made now: the zones after the
    // first take them from the pools rather than growing them mid-run.
    size_t spawns = 0, alerts = 0;
    if (stage)
        for (const auto& [index, zone] : stage->m_dicZoneInfo) {
            spawns = std::max(spawns, zone.m_listSpawnInfo.size());
            // Doubled because one spawn can ask for both alert kinds: 3 flagged spawns reserve 6
            // controls, enough even if each has both.
            alerts = std::max(alerts, static_cast<size_t>(std::count_if(
                                          zone.m_listSpawnInfo.begin(), zone.m_listSpawnInfo.end(),
                                          [](const SpawnInfo& s) { return s.m_bCaution || s.m_bRedLine; })) *
                                          2);
        }
    m_poolSpawnControl.Reserve(spawns);
    m_poolAlertControl.Reserve(alerts);
    CreateSpawnControl(GetStartZoneIndex());
}

int32_t StageManager::GetStartZoneIndex() const {
    const GameModeType mode = m_GameManager ? m_GameManager->GetGameModeType() : GameModeType::GM_Stage;
    // Only the running mode's own save: a stage run must never start at a trials save's zone.
    const GDStageSaveInfo* save = nullptr;
    // Without player info, or in a mode other than these two, save stays null and the run starts
    // at zone 1.
    if (PlayerGameInfo::IsInited()) {
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        if (mode == GameModeType::GM_Stage) save = player->GetStageSaveGameInfo();
        if (mode == GameModeType::GM_TrialsMain) save = player->GetStageSaveTrialsInfo();
    }
    if (!save || !save->m_bExist) return 1;
    const int32_t zone = save->m_nZoneNum;
    // With 10 zones, a saved 12 is refused and a saved 10 is kept. With no stage the maximum is 0,
    // so every saved zone is refused.
    if (zone < 1 || zone > GetMaxZoneIndex()) {
        eng::Log::Warning("[StageManager] the saved run's zone " + std::to_string(zone) + " is not one of the " +
                          std::to_string(GetMaxZoneIndex()) + " zones of the stage; the run starts at zone 1");
        return 1;
    }
    return zone;
}

const ZoneInfo* StageManager::CreateSpawnControl(int32_t zoneIndex) {
    // Raised before the pools are emptied, and also when the zone turns out to be missing, so a
    // walk in OnUpdate stops in either case.
    ++m_nPrepareCount;
    m_nZoneIndex = zoneIndex;
    m_fZonePlayTime = 0;
    m_nSpawnMonsterCount = 0;
    m_CurZoneInfo = m_StageInfo ? m_StageInfo->GetZoneInfo(zoneIndex) : nullptr;
    // Emptied before the zone is checked, so a missing zone leaves nothing pending and
    // IsZonePlayDone is true.
    m_poolSpawnControl.Init();
    m_poolAlertControl.Init();
    if (!m_CurZoneInfo) {
        eng::Log::Error("[StageManager] the stage has no zone " + std::to_string(zoneIndex) + " (it has " +
                        std::to_string(GetMaxZoneIndex()) + "); the run ends there");
        return nullptr;
    }
    for (const SpawnInfo& spawn : m_CurZoneInfo->m_listSpawnInfo) {
        auto control = m_poolSpawnControl.Pop();
        control->SetEvent([this](const SpawnInfo& entry, float rowInterval, int32_t index) {
            OnSpanwMonster(entry, rowInterval, index);
        });
        // The control keeps a pointer into the zone's own spawn list, which is why the loop takes
        // each spawn by reference.
        control->SetInfo(&spawn);
        // A spawn with both flags gets two separate alerts, and one with neither gets none.
        for (AlertType type : {AlertType::AT_Caution, AlertType::AT_RedLine}) {
            if (type == AlertType::AT_Caution ? !spawn.m_bCaution : !spawn.m_bRedLine) continue;
            auto alert = m_poolAlertControl.Pop();
            // Through the manager, so a callback set after the zone was prepared still hears it.
            alert->SetEvent([this](AlertType alertType, const eng::Vector3& position, const eng::Vector3& direction) {
                if (EventAlert) EventAlert(alertType, position, direction);
            });
            alert->SetInfo(type, spawn, m_CameraControl);
        }
    }
    return m_CurZoneInfo;
}

void StageManager::OnUpdate() {
    if (!m_bActive) return;
    m_fZonePlayTime += eng::Time().deltaTime;
    const uint32_t prepared = m_nPrepareCount;
    // A spawn's callback may end the zone (a boss starts its battle); a zone
    // prepared meanwhile has new lists, which this walk must not touch.
    for (size_t at = m_poolSpawnControl.GetActiveList().size(); at-- > 0 && prepared == m_nPrepareCount;) {
        // This shared pointer keeps the control alive while its callback runs, even if the pool
        // lets go of it.
        std::shared_ptr<SpawnControl> control = m_poolSpawnControl.GetActiveAt(at);
        // The count is compared again after the callback, since the index would now point into the
        // new zone's list.
        if (control && control->OnUpdate(m_fZonePlayTime) && prepared == m_nPrepareCount)
            m_poolSpawnControl.RemoveAt(at);
    }
    // If a spawn has just prepared another zone, this loop does not start, and the new zone's
    // alerts wait for the next tick.
    for (size_t at = m_poolAlertControl.GetActiveList().size(); at-- > 0 && prepared == m_nPrepareCount;) {
        std::shared_ptr<AlertControl> alert = m_poolAlertControl.GetActiveAt(at);
        if (alert && alert->OnUpdate(m_fZonePlayTime) && prepared == m_nPrepareCount) m_poolAlertControl.RemoveAt(at);
    }
}

void StageManager::OnSpanwMonster(const SpawnInfo& spawn, float rowInterval, int32_t index) {
    UnitMonster* monster = m_UnitManager ? m_UnitManager->OnCreateMonster(spawn, rowInterval, index) : nullptr;
    // The unit manager has logged a spawn it could not make; it is not a spawned monster.
    if (!monster) return;
    if (const IStageGameManager::SkillRowList* skills =
            m_GameManager ? m_GameManager->GetDataSkillForMonster() : nullptr)
        for (const qlData::rtDataSkill* row : *skills)
            if (row) monster->OnAddSkill(row);
    // Counted before the boss steps, because preparing a zone sets the count back to 0. It counts
    // units made, not spawn entries.
    ++m_nSpawnMonsterCount;
    if (monster->GetUnitType() != UnitType::UT_Boss) return;
    if (m_UIGameManager) m_UIGameManager->OnBossHit(monster);
    // Comes last, when the boss already has its skills and its gauge.
    if (m_FSMGameManager) m_FSMGameManager->OnBossBattleStart(monster);
}

// Uses >= so that a zone number past the end also counts as the last.
bool StageManager::IsLastZone() const { return !m_CurZoneInfo || m_nZoneIndex >= GetMaxZoneIndex(); }

bool StageManager::IsBossZone() const { return m_CurZoneInfo && m_CurZoneInfo->m_eType == ZoneType::ZT_Boss; }

const StageSpeedInfo* StageManager::GetCurZoneSpeedInfo() const {
    return m_CurZoneInfo ? &m_CurZoneInfo->m_StageSpeedInfo : nullptr;
}

const BonusZoneInfo* StageManager::GetBonusZoneInfo(int32_t zoneIndex) const {
    return m_StageInfo ? m_StageInfo->GetBonusZoneInfo(zoneIndex) : nullptr;
}

int32_t StageManager::GetMaxZoneIndex() const { return m_StageInfo ? m_StageInfo->GetMaxZoneCount() : 0; }

const StageStartSpeedInfo* StageManager::GetStageStartSpeedInfo() const {
    return m_StageInfo ? &m_StageInfo->m_StageSpeedInfoStart : nullptr;
}

const StageEndSpeedInfo* StageManager::GetStageEndSpeedInfo() const {
    return m_StageInfo ? &m_StageInfo->m_StageSpeedInfoEnd : nullptr;
}
