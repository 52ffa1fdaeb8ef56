#include "Script/Game/Unit/UnitMonster.h"

#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Unit/IUnitHud.h"

void UnitMonster::CreateInfo() {
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfoMonster>(this);
    UnitActor::CreateInfo();
}

void UnitMonster::SetEvent(HitEvent evtHit, DeadEvent evtDead, MoveDoneEvent evtMoveDone, GetPlayerEvent evtGetPlayer,
                           UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit, DropEvent evtDrop) {
    Unit::SetEvent(std::move(evtHit), std::move(evtDead), std::move(evtGetAllyUnit), std::move(evtGetEnemyUnit));
    EventMoveDone = std::move(evtMoveDone);
    EventGetPlayer = std::move(evtGetPlayer);
    EventDrop = std::move(evtDrop);
}

void UnitMonster::InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode,
                           const SpawnInfo* spawn, std::shared_ptr<AIInfo> ai, const eng::Vector3& pathOffset,
                           float rowInterval, float startMoveDistance) {
    m_SpawnInfo = spawn;
    m_AIInfo = std::move(ai);
    m_vPathOffset = pathOffset;
    m_fRowInterval = rowInterval;
    m_fStartMoveDistance = startMoveDistance;
    UnitActor::InitInfo(row, camera, mode);
    m_FSMUnitManager.OnPlay();
}

UnitMonster::MonsterType UnitMonster::GetMonsterType() const {
    return static_cast<const UnitInfoMonster&>(*m_UnitInfo).GetMonsterType();
}

int32_t UnitMonster::GetExp() const { return static_cast<const UnitInfoMonster&>(*m_UnitInfo).GetExp(); }

float UnitMonster::GetAttackHitBodyValue() {
    return static_cast<UnitInfoMonster&>(*m_UnitInfo).GetAttackHitBodyValue();
}

void UnitMonster::ShowDamage(int damage, bool critical, bool armorPiercing, bool showHud) {
    if (!showHud) return;
    if (IUnitHud* hud = IUnitHud::Get()) hud->OnShowDamage(*this, damage, critical, armorPiercing);
}

void UnitMonster::ShowHPGauge() {
    if (IUnitHud* hud = IUnitHud::Get()) hud->OnShowHPGauge(*this);
}

void UnitBoss::CreateInfo() {
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfoBoss>(this);
    UnitMonster::CreateInfo();
}

float UnitBoss::GetBossBattleTime() const { return static_cast<const UnitInfoBoss&>(*m_UnitInfo).GetBossBattleTime(); }
