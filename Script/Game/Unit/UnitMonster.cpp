/*
 * Runs a monster's life from pooled set-up to drops, joining its movement, AI, animation clips and
 * HUD. CreateInfo builds the parts and wires them together with callbacks, and InitInfo then
 * starts each life on those kept parts, so it must come second. Path marks and clip events both
 * end up as calls on the AI, which starts and ends attacks and fires through the bullet
 * controller. A life ends either in OnDead, with vibration, shake and drops, or in OnMoveEnd,
 * which only flags the unit for removal. The boss class reuses this path and adds its own info
 * object and a summon callback.
 */
#include "Script/Game/Unit/UnitMonster.h"

#include <cmath>

#include "Script/Common/AndroidVibration.h"
#include "Script/Common/Option.h"
#include "Script/Common/TransformLinkList.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Move/MoveUnitMonster.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/IUnitHud.h"
#include "Script/Info/SkillItemValue.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/iColliderObject.h"
#include "platform/Animation.h"
#include "platform/Random.h"

using tamrelData::CommDefine::SkillType;

// Each part is made only while its slot is empty, so a derived class can put in its own kind
// before calling this, and a repeated call keeps the existing parts. The callbacks capture this
// object's address, so the monster must stay where it is while its AI and movement live.
void UnitMonster::CreateInfo() {
    // A function-local static runs its initialiser once, so the clip event names are registered by
    // the first monster set up and not again for later ones. The strings are the lookup keys:
    // renaming a method here without keeping its string would cut off clips that use the name.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttack", &UnitMonster::OnFireAttack);
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttackFrom", &UnitMonster::OnFireAttackFrom);
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttackEvent", &UnitMonster::OnFireAttackEvent);
        eng::AnimationMethods::Register<UnitMonster>("OnFireAttackEventFrom", &UnitMonster::OnFireAttackEventFrom);
        eng::AnimationMethods::Register<UnitMonster>("OnSubAttackEventFrom", &UnitMonster::OnSubAttackEventFrom);
        eng::AnimationMethods::Register<UnitMonster>("OnStopAttack", &UnitMonster::OnStopAttack);
        eng::AnimationMethods::Register<UnitMonster>("OnActEnd", &UnitMonster::OnActEnd);
        eng::AnimationMethods::Register<UnitMonster>("OnDieAniEnd", &UnitMonster::OnDieAniEnd);
        eng::AnimationMethods::Register<UnitMonster>("OnCameraShake", &UnitMonster::OnCameraShake);
        return true;
    }();
    (void)registered;
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfoMonster>(this);
    if (!m_AIUnit) {
        auto ai = std::make_unique<AIUnitMonster>(this);
        ai->SetMoveHooks({[this](std::shared_ptr<const PathInfo> path) { OnMove(std::move(path)); },
                          [this] { return IsMove(); }, [this] { return IsLastMove(); }});
        // The acts' firings go to this monster's bullet controller (made by the actor's set-up below).
        ai->SetEvent(
            [this](const BulletAttackInfo* pattern, Unit* target, eng::Transform* attach, const eng::Vector3& offset) {
                // The controller is looked up at each firing and not captured, because it does not
                // exist yet when this callback is made. A firing without one does nothing.
                if (BulletController* bullets = GetBulletController())
                    bullets->OnFireAttack(pattern, target, attach, offset);
            });
        m_AIUnit = std::move(ai);
    }
    if (!m_MoveUnit) {
        auto move = std::make_unique<MoveUnitMonster>();
        move->SetEvent([this](eng::Transform* firePoint) { OnPathAttackStart(firePoint); },
                       [this] { OnPathAttackEnd(); }, [this] { OnMoveDone(); }, [this] { OnMoveEnd(); });
        m_MoveUnit = std::move(move);
    }
    // Runs after the info, AI and movement slots are filled, so the actor's set-up finds the
    // monster's own kinds in them.
    UnitActor::CreateInfo();
    m_EffectHit.Init(transform());
}

void UnitMonster::SetEvent(HitEvent evtHit, DeadEvent evtDead, MoveDoneEvent evtMoveDone,
                           GetPlayerEvent evtGetPlayerUnit, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit,
                           DropEvent evtCreateDropGameItem) {
    // The four events every unit has go to the base; the three kept below belong to monsters. Each
    // callback is moved exactly once, so none of the parameters can be used again after its line.
    Unit::SetEvent(std::move(evtHit), std::move(evtDead), std::move(evtGetAllyUnit), std::move(evtGetEnemyUnit));
    EventMoveDone = std::move(evtMoveDone);
    EventGetUnitPlayer = std::move(evtGetPlayerUnit);
    EventCreateDropGameItem = std::move(evtCreateDropGameItem);
}

void UnitMonster::AddAIBossScript(AIBossScript* script) {
    if (!script) return;
    // Every script of the object gets its owner, so none runs without one; the first of a kind is kept.
    script->SetOwnerInfo(this, GetBulletController());
    // The list holds plain pointers and does not own the scripts. A second script of a kind has
    // its owner set by now but stays out of the list, so lookups go on returning the first.
    if (!GetAIBossScript(script->GetAIBossScriptType())) m_listAIBossScript.push_back(script);
}

AIBossScript* UnitMonster::GetAIBossScript(AIBossScriptType type) const {
    for (AIBossScript* script : m_listAIBossScript)
        if (script->GetAIBossScriptType() == type) return script;
    return nullptr;
}

namespace {
// A monster taken again from its pool still stands where its last life left its
// animator (a boss in the end of its death clip): a new life starts from the
// first state with every parameter at its default, as a new animator does.
void RestartAnimator(eng::Animator* animator) {
    // A missing animator and an animator without a controller both end as a null graph. The test
    // for states also protects the front() call at the end.
    const eng::AnimatorGraph* graph = animator ? animator->controller() : nullptr;
    if (!graph || graph->states().empty()) return;
    for (const eng::AnimatorParameter& parameter : graph->parameters()) {
        switch (parameter.type) {
            case eng::AnimatorParameterType::Trigger: animator->ResetTrigger(parameter.name); break;
            case eng::AnimatorParameterType::Bool:
                animator->SetBool(parameter.name, parameter.defaultValue != 0);
                break;
            default: animator->SetInteger(parameter.name, parameter.defaultValue); break;
        }
    }
    // Played after the parameters are reset, so that values left from the last life cannot steer
    // the first state's transitions.
    animator->Play(graph->states().front().name);
}
}  // namespace

void UnitMonster::InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode,
                           const SpawnInfo* spawn, std::shared_ptr<AIInfo> ai, const eng::Vector3& pathOffset,
                           float rowInterval, float startMoveDistance) {
    // Comes before all other set-up: a restart after the AI's first act would throw away whatever
    // clip that act had started.
    RestartAnimator(GetAnimator());
    m_SpawnInfo = spawn;
    // The parameter is empty after this move, so the AI's set-up at the end has to read the
    // member.
    m_AIInfo = std::move(ai);
    m_vPathOffset = pathOffset;
    m_fRowInterval = rowInterval;
    m_fStartMoveDistance = startMoveDistance;
    // ShowHPGauge does nothing while this pointer is set, so a value left from an earlier life
    // would keep the new one from getting a gauge.
    m_UIHUDHpGauge = nullptr;
    UnitActor::InitInfo(row, camera, mode);
    // Must precede the AI's set-up, which may switch the life cycle to spawn; calling it later
    // would overwrite that state with play.
    m_FSMUnitManager.OnPlay();
    GetMoveUnitMonster().Init(this, spawn, camera ? &camera->GetCameraRectPoint() : nullptr, pathOffset.xy(),
                              rowInterval, startMoveDistance);
    const MonsterType rank = GetMonsterType();
    // Measures only a radius that is still 0, so a value already set is kept. The result is the
    // farthest reach of any collider from the monster's position plus the template offset: reaches
    // of 1.2 and 1.8 with an offset of -0.3 give 1.5. Without colliders the offset alone becomes
    // the radius.
    if ((rank == MonsterType::MT_Elite || rank == MonsterType::MT_Boss) && m_fUnitRadius == 0) {
        float reach = 0;
        for (const iColliderObject* shape : m_arrColObj)
            if (shape) reach = std::max(reach, shape->GetMaxLen(GetPosition()));
        m_fUnitRadius = reach + m_fUnitRadiusOffset;
    }
    // After the movement's set-up: the first act may start a path. The AI puts the
    // life cycle into spawn when the file begins with a spawn phase.
    if (AIUnitMonster* brain = GetAIUnitMonster()) brain->InitInfo(GetUnitPlayer(), m_AIInfo, camera);
}

// Returns the kept result while both the AI's address and its dynamic type match the last call,
// and casts again otherwise. An AI that has gone away changes the address to null, and casting
// null gives null, so the old pointer is not handed out.
AIUnitMonster* UnitMonster::GetAIUnitMonster() const {
    AIUnit* ai = m_AIUnit.get();
    // Keyed by the object and its kind: an AI made later at a freed one's address is cast again.
    const std::type_info* kind = ai ? &typeid(*ai) : nullptr;
    if (ai != m_pCastFrom || kind != m_pCastKind) {
        m_pCastFrom = ai;
        m_pCastKind = kind;
        m_pCastAI = dynamic_cast<AIUnitMonster*>(ai);
    }
    return m_pCastAI;
}

// The three tests below treat a missing AI differently: such a monster can be hit while alive and
// its body still hurts, but it never counts as attacking.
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
    return !ai || ai->IsBodyAttackable();
}

PhaseConditionType UnitMonster::GetAIPhaseConditionType() const {
    const AIUnitMonster* ai = GetAIUnitMonster();
    return ai ? ai->GetAIPhaseConditionType() : PhaseConditionType::PCT_None;
}

bool UnitMonster::OnAnimationDead() {
    AIUnitMonster* ai = GetAIUnitMonster();
    return ai && ai->OnUnitDead();
}

void UnitMonster::OnPathAttackStart(eng::Transform* firePoint) {
    AIUnitMonster* ai = GetAIUnitMonster();
    if (!ai) return;
    // A marked node may name one fire point; the act looks fire points up by index in a list.
    m_PathFirePoints.m_arrTran.clear();
    if (firePoint) m_PathFirePoints.AddTransform(firePoint);
    // The list is a member because the act receives its address; a local would be gone once this
    // returns. The next mark refills the same list, so the pointer shows only the latest fire
    // point. Null means the mark named none.
    ai->OnAttackStart(firePoint ? &m_PathFirePoints : nullptr);
}

void UnitMonster::OnPathAttackEnd() {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnAttackEnd();
}

// An object without the fire-point component gives null, which reaches the AI just like an event
// that names no group.
const TransformLinkItem* UnitMonster::FindFirePoints(const std::string& group) const {
    const TransformLinkList* links = GetComponent<TransformLinkList>();
    return links ? links->GetTransformLink(group) : nullptr;
}

// The clip handlers from here to OnActEnd do nothing without a monster AI. The plain forms pass
// null for the fire points, while the From forms look the group up by name on every event.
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
// Ends the attack through the same AI call as a path's end mark, so a clip and a path can each
// stop what the other started.
void UnitMonster::OnStopAttack() {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnAttackEnd();
}
void UnitMonster::OnActEnd() {
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnActEnd();
}

void UnitMonster::OnUpdate() {
    UnitActor::OnUpdate();
    m_EffectHit.OnUpdate();
}

void UnitMonster::OnRelease() {
    Unit::OnRelease();
    UIHUDEnemyHpGauge* gauge = m_UIHUDHpGauge;
    // Cleared before the HUD is told, so the monster no longer refers to the gauge while the HUD
    // takes it back. Without a HUD the pointer is simply dropped.
    m_UIHUDHpGauge = nullptr;
    if (!gauge) return;
    if (IUnitHud* hud = IUnitHud::Get()) hud->OnReleaseHPGauge(*this, gauge);
}

eng::Vector3 UnitMonster::GetHpGaugePosition() const {
    return m_tranHpGauge ? m_tranHpGauge->position() : GetPosition();
}

bool UnitMonster::OnHit(UnitType attackerType, MonsterType attackerRank, float value, bool critical, bool armorPiercing,
                        bool showHud) {
    if (GetMonsterType() == MonsterType::MT_Wall) return false;
    return UnitActor::OnHit(attackerType, attackerRank, value, critical, armorPiercing, showHud);
}

void UnitMonster::OnMove(std::shared_ptr<const PathInfo> path) { GetMoveUnitMonster().OnMovePath(std::move(path)); }
bool UnitMonster::IsMove() const { return GetMoveUnitMonster().IsMove(); }
bool UnitMonster::IsLastMove() const { return GetMoveUnitMonster().IsLastMove(); }

void UnitMonster::OnMoveDone() {
    // The AI hears of the finished path before the outside listener, so the listener sees the
    // monster with the AI's reaction already made.
    if (AIUnitMonster* ai = GetAIUnitMonster()) ai->OnUnitMoveDone();
    if (EventMoveDone) EventMoveDone(this);
}

void UnitMonster::OnMoveEnd() {
    // Leaving is not a death: buffs end quietly, with no death effect of their own.
    m_BuffManager.OnDelBuffAll();
    // Only a flag is set here. OnDead is not called, so leaving brings no drops, vibration or
    // camera shake.
    m_bDestroy = true;
}

void UnitMonster::OnCameraShake(const std::string& name) {
    if (m_CameraCtl) m_CameraCtl->OnShake(name);
}

int32_t UnitMonster::GetDropItemCount(int32_t rowCount) {
    // The cast keeps the division in floating point, and lround takes the nearest whole number.
    // With a worth of 5, a count of 12 gives 2.4 and so 2 items, 13 gives 2.6 and so 3, and 2
    // gives 0, which the minimum lifts to 1. The total worth dropped can therefore differ from the
    // row's count.
    const auto n = static_cast<int32_t>(std::lround(static_cast<float>(rowCount) / kDropItemWorth));
    return std::max(n, 1);
}

float UnitMonster::GetDropScatterRadius(float unitRadius) {
    // A radius of 1.5 scatters within 0.99. Exactly 0 falls back to 0.5, so that the drops do not
    // all land on one point.
    const float r = unitRadius * 0.66f;
    return r == 0 ? 0.5f : r;
}

void UnitMonster::OnDead() {
    // The actor's own death handling runs first; the effects and drops below follow it and still
    // read the monster's info, position and radius.
    UnitActor::OnDead();
    if (Option::Haptic()) AndroidVibration::Vibrate(kVibrateMilliseconds);
    OnCameraShake(static_cast<const UnitInfoMonster&>(*m_UnitInfo).GetCameraShakeDeadAniName());
    CreateDropGameItems();
}

// Two independent parts: one weighted pick from the monster's drop rows, then a chance of fuel
// that depends on a skill of the craft. Both deliver through the same event, so without a listener
// neither runs.
void UnitMonster::CreateDropGameItems() {
    if (!EventCreateDropGameItem) return;
    const auto& info = static_cast<const UnitInfoMonster&>(*m_UnitInfo);
    const auto [rows, weights] = info.GetMonsterDropItem();
    // Leaves the whole method, so a monster without drop rows makes no fuel either.
    if (rows.empty()) return;
    int selected = 0;
    const qlData::rtDataMonsterDropGameItem* drop = TamrelFunction::Random(rows, weights, selected);
    const eng::Vector3 at = GetPosition();
    // A pick without a linked item or with a count of 0 or less drops nothing here, but the fuel
    // part still gets its turn.
    if (drop && drop->linkGameItem.m_linkData && drop->m_nItemCount > 0) {
        const int32_t n = GetDropItemCount(drop->m_nItemCount);
        const float radius = GetDropScatterRadius(m_fUnitRadius);
        // Every item is its own event with the fixed worth, not one event with the full count: a
        // row count of 23 makes 5 items of 5. All start at the monster, and each draws its own
        // random target.
        for (int32_t i = 0; i < n; ++i) {
            const eng::Vector3 target = TamrelFunction::GetRandomCirclePosition2D(at, radius);
            EventCreateDropGameItem(drop->linkGameItem.m_linkData, kDropItemWorth, at.xy(), target.xy(), {0, -1});
        }
    }
    Unit* player = GetUnitPlayer();
    Skill* fuelSkill = player ? player->GetSkill(SkillType::ST_SkillExpFuelDrop) : nullptr;
    const SkillItemValue* value = fuelSkill ? fuelSkill->GetSkillItemValue() : nullptr;
    // A value can only come from a skill that exists, so once it is known to be set the skill may
    // be dereferenced.
    if (!value || !fuelSkill->GetDataSkill()) return;
    // The chance is in hundred-thousandths: 25000 lets about one death in four go on. With 0 every
    // roll stops here.
    if (eng::Random().Range(0, 100000) >= value->m_nValue1) return;
    const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
    // Here m_nValue1 is the data skill's field, the key of the fuel's item row, and not the chance
    // field of the same name tested above. The cast gives null for a missing row or one of another
    // kind, and then no fuel drops.
    const auto* fuel = store ? dynamic_cast<const qlData::rtDataGameItem*>(store->GetData(
                                   tamrelData::rtDataEnum::TABLE::GameItem, fuelSkill->GetDataSkill()->m_nValue1))
                             : nullptr;
    if (!fuel) return;
    for (int32_t i = 0; i < info.GetFuelCount(); ++i) {
        // Each fuel item gets its own random direction, reversed by the factor -1. Start and
        // target are both the monster's position, so unlike the items above there is no scatter
        // point.
        const eng::Vector3 dir = TamrelFunction::GetRandomRoundDirection2D(-15, 15) * -1.0f;
        EventCreateDropGameItem(fuel, info.GetFuel(), at.xy(), at.xy(), dir.xy());
    }
}

// An unchecked cast: it relies on CreateInfo having filled the slot with this kind, so it must not
// be called before that. The info casts below rest on the same rule.
MoveUnitMonster& UnitMonster::GetMoveUnitMonster() const { return static_cast<MoveUnitMonster&>(*m_MoveUnit); }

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
    // Bosses use the battle's boss gauge; a shown gauge registers itself through SetUIHUDEnemyHpGauge.
    if (m_UIHUDHpGauge || GetUnitType() == UnitType::UT_Boss) return;
    if (IUnitHud* hud = IUnitHud::Get()) hud->OnShowHPGauge(*this);
}

void UnitBoss::SetEvent(HitEvent evtHit, DeadEvent evtDead, MoveDoneEvent evtMoveDone, SummonEvent evtSummon,
                        GetPlayerEvent evtGetPlayerUnit, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit,
                        DropEvent evtCreateDropGameItem) {
    // Summon is the fourth parameter here but is unknown to the base overload, so it is left out
    // of this call and kept separately. Setting events through the base overload leaves the boss's
    // summon callback unchanged.
    UnitMonster::SetEvent(std::move(evtHit), std::move(evtDead), std::move(evtMoveDone), std::move(evtGetPlayerUnit),
                          std::move(evtGetAllyUnit), std::move(evtGetEnemyUnit), std::move(evtCreateDropGameItem));
    EventSummon = std::move(evtSummon);
}

void UnitBoss::CreateInfo() {
    // Has to come before the base call, which would otherwise fill the empty slot with the plain
    // monster info and make the cast in GetBossBattleTime invalid.
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfoBoss>(this);
    UnitMonster::CreateInfo();
}

float UnitBoss::GetBossBattleTime() const { return static_cast<const UnitInfoBoss&>(*m_UnitInfo).GetBossBattleTime(); }
