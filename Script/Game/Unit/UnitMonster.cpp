#include "Script/Game/Unit/UnitMonster.h"

#include "Script/Common/TransformLinkList.h"
#include "Script/Game/AI/AIControl.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Unit/IUnitHud.h"
#include "platform/Animation.h"

void UnitMonster::CreateInfo() {
    static const bool registered = [] {
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttack", &UnitMonster::OnFireAttack);
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttackFrom", &UnitMonster::OnFireAttackFrom);
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttackEvent", &UnitMonster::OnFireAttackEvent);
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttackEventFrom", &UnitMonster::OnFireAttackEventFrom);
        eng::AnimationMethods::Register<UnitMonster>("OnSubAttackEventFrom", &UnitMonster::OnSubAttackEventFrom);
        eng::AnimationMethods::Register<UnitMonster>("OnStopAttack", &UnitMonster::OnStopAttack);
        eng::AnimationMethods::Register<UnitMonster>("OnActEnd", &UnitMonster::OnActEnd);
        eng::AnimationMethods::Register<UnitMonster>("OnDieAniEnd", &UnitMonster::OnDieAniEnd);
        return true;
    }();
    (void)registered;
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfoMonster>(this);
    if (!m_AIUnit) m_AIUnit = std::make_unique<AIUnitMonster>(this);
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
    AIUnitMonster* brain = GetAIUnitMonster();
    if (brain) brain->InitInfo(EventGetPlayer ? EventGetPlayer() : nullptr, m_AIInfo, camera);
    // A file that gives no phase to start (a missing file) leaves the monster idling in play.
    if (!brain || brain->GetAIControl()->GetCurPhase() == nullptr) m_FSMUnitManager.OnPlay();
}

AIUnitMonster* UnitMonster::GetAIUnitMonster() const { return dynamic_cast<AIUnitMonster*>(m_AIUnit.get()); }

bool UnitMonster::IsHitable() const {
    const AIUnitMonster* ai = GetAIUnitMonster();
    return !m_bDead && (!ai || ai->IsHitable());
}

bool UnitMonster::IsAttackable() const {
    const AIUnitMonster* ai = GetAIUnitMonster();
    return ai && ai->IsAttackable();
}

bool UnitMonster::IsBodyAttackable() const {
    const AIUnitMonster* ai = GetAIUnitMonster();
    return ai && ai->IsBodyAttackable();
}

bool UnitMonster::OnAnimationDead() {
    AIUnitMonster* ai = GetAIUnitMonster();
    return ai && ai->OnUnitDead();
}

const TransformLinkItem* UnitMonster::FindFirePoints(const std::string& group) const {
    const TransformLinkList* links = GetComponent<TransformLinkList>();
    return links ? links->GetTransformLink(group) : nullptr;
}

void UnitMonster::OnFireAttack() {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnAttackStart(nullptr);
}
void UnitMonster::OnFireAttackFrom(const std::string& group) {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnAttackStart(FindFirePoints(group));
}
void UnitMonster::OnFireAttackEvent() {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnAttackEvent(nullptr);
}
void UnitMonster::OnFireAttackEventFrom(const std::string& group) {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnAttackEvent(FindFirePoints(group));
}
void UnitMonster::OnSubAttackEventFrom(const std::string& group) {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnSubAttackEvent(FindFirePoints(group));
}
void UnitMonster::OnStopAttack() {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnAttackEnd();
}
void UnitMonster::OnActEnd() {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnActEnd();
}
void UnitMonster::OnDieAniEnd() {
    if (m_bDead) m_FSMUnitManager.OnDestroy();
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
