/*
 * Joins the craft's stats, movement, gun, skills and AI into one unit and routes battle events
 * between them. CreateInfo builds the parts, InitInfo fills them from the unit row, and
 * StartSkillItem then adds the skills granted by equipment; the calls need that order because the
 * later ones use what the earlier ones set up. Incoming damage passes the invincibility timer and
 * the skill manager before the base class sees it. Ultimate points collect in the unit info, and
 * the call that fills the gauge also fires the ultimate.
 */
#include "Script/Game/Unit/UnitPlayer.h"

#include <cmath>

#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIUnitPlayer.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Move/MoveUnitPlayer.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Unit/IUnitHud.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Game/Unit/UnitShadow.h"
#include "framework/core/BitwiseOperation.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::SkillType;

// Each part is made only while its pointer is null, so a repeated call keeps the existing objects.
// The concrete types chosen here are what the casts in the typed getters below rely on.
void UnitPlayer::CreateInfo() {
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfoPlayer>(this);
    if (!m_MoveUnit) m_MoveUnit = std::make_unique<MoveUnitPlayer>();
    if (!m_BulletController) m_BulletController = std::make_unique<PlayerBulletController>();
    if (!m_AIUnit) m_AIUnit = std::make_unique<AIUnitPlayer>(this);
    UnitActor::CreateInfo();
}

void UnitPlayer::SetEvent(UltimateEvent evtUseUltimate, UpdateUltimateEvent evtUpdateUltimate, HitEvent evtHit,
                          DeadEvent evtDead, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit) {
    Unit::SetEvent(std::move(evtHit), std::move(evtDead), std::move(evtGetAllyUnit), std::move(evtGetEnemyUnit));
    EventUseUltimate = std::move(evtUseUltimate);
    EventUpdateUltimate = std::move(evtUpdateUltimate);
}

void UnitPlayer::InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode) {
    UnitActor::InitInfo(row, camera, mode);
    UnitInfoPlayer& info = GetUnitInfoPlayer();
    info.SetGameModeType(mode);
    GetPlayerBulletController().SetInfo(info.GetDataBulletMain());
    // Cleared first, so a unit set up again with a row that has no ultimate does not keep the
    // pointer from its previous set-up.
    m_SkillUltimate = nullptr;
    if (const auto* player = dynamic_cast<const qlData::rtDataUnitPlayer*>(row))
        if (const auto* ultimate = player->linkSkillUltimate.m_linkData) {
            Skill* skill = OnAddSkill(ultimate);
            // Only a skill that implements IUltimateSkill is remembered. Without one the pointer
            // stays null and the craft gathers no ultimate points.
            if (dynamic_cast<IUltimateSkill*>(skill)) m_SkillUltimate = skill;
        }
    // The radius only grows here: with a radius of 0.5 and shapes reaching 0.3 and 0.8 it ends at
    // 0.8. A null shape counts as 0 and changes nothing.
    for (const iColliderObject* shape : m_arrColObj) {
        const float reach = shape ? shape->GetMaxLen(GetPosition()) : 0.0f;
        if (reach > m_fUnitRadius) m_fUnitRadius = reach;
    }
}

void UnitPlayer::StartSkillItem() {
    // The equipment is set after InitInfo and may have picked another main bullet: the gun takes
    // it before the skills start, so the speed boost steps the equipped weapon's group.
    GetPlayerBulletController().SetInfo(GetUnitInfoPlayer().GetDataBulletMain());
    // A copy: adding a skill must not walk a map the stat build may rebuild.
    const SkillItemValueMap values = GetUnitInfoPlayer().GetSkillItemValue();
    for (const auto& [index, value] : values)
        if (value.m_dataSkill) OnAddSkill(value);
    // Runs after the loop because the armour piercing comes from the skills just added.
    GetPlayerBulletController().SetSkillArmorPiercing();
}

void UnitPlayer::OnUpdate() {
    UnitActor::OnUpdate();
    m_SkillManager->OnUpdate();
    // The timer is held at 0 once it runs out, so it never builds up a negative balance. The
    // release below is then reached every frame, which costs nothing once the effect pointer is
    // null.
    m_fInvincibilityTime -= eng::Time().deltaTime;
    if (m_fInvincibilityTime <= 0) {
        m_fInvincibilityTime = 0;
        ReleaseRebirthEffect();
    }
}

// The pointer is cleared even when the pool no longer exists, so the effect is handed back at most
// once and later calls return at once.
void UnitPlayer::ReleaseRebirthEffect() {
    if (!m_objRebirthEffect) return;
    if (EffectPoolManager* pool = EffectPoolManager::Instance()) pool->SubResource(m_objRebirthEffect);
    m_objRebirthEffect = nullptr;
}

// Both invincibility checks come first and return false, so a blocked hit never reaches the base
// class, and the skills that rescale damage are not consulted for it.
bool UnitPlayer::OnHit(UnitType attackerType, MonsterType attackerRank, float value, bool critical, bool armorPiercing,
                       bool showHud) {
    if (m_fInvincibilityTime > 0) return false;
    if (m_SkillManager->IsSkillFlag(SkillType::ST_Mujuk)) return false;
    // Rank skills change what monsters and bosses deal, by the attacker's rank; other sources keep their value.
    if (attackerType == UnitType::UT_Monster || attackerType == UnitType::UT_Boss)
        value = m_SkillManager->OnApplySkillToDamage(attackerRank, value);
    return UnitActor::OnHit(attackerType, attackerRank, value, critical, armorPiercing, showHud);
}

// Asks the death-guard skill only about a blow that would kill. HP equal to the damage counts as
// lethal: 100 HP against 100 damage goes on to the skill, 101 HP does not. The cast yields null
// when the craft has no such skill, so that is tested first.
bool UnitPlayer::CheckSkillInvincibility(float damage) {
    Skill* skill = m_SkillManager->GetSkill(SkillType::ST_InvincibilityDeath);
    auto* guard = dynamic_cast<IInvincibilityDeathSkill*>(skill);
    if (!guard || GetHp() > damage) return false;
    return guard->IsUsableInvincibilityDeath();
}

void UnitPlayer::OnHeal(float value) {
    UnitActor::OnHeal(value);
    // The HUD number drops the fraction, so a heal of 12.9 shows as 12, while the base class
    // receives the full value.
    if (IUnitHud* hud = IUnitHud::Get()) hud->OnShowHeal(*this, static_cast<int>(std::trunc(value)));
}

void UnitPlayer::OnDead() {
    UnitActor::OnDead();
    OnUpdateAbilityInfo();
}

bool UnitPlayer::OnAnimationDead() { return OnAnimatorPlay("Dead"); }

void UnitPlayer::OnRebirthEffect() {
    m_SkillManager->OnUnitRebirth();
    OnAnimatorPlay("Rebirth");
    // Starting the timer is also what keeps the effect alive: OnUpdate releases it on the first
    // frame that finds the timer at 0.
    m_fInvincibilityTime = kRebirthInvincibilityTime;
    // An effect left from an earlier revival goes back to the pool before its pointer is
    // overwritten; otherwise nothing would be left to return it by.
    ReleaseRebirthEffect();
    m_objRebirthEffect = EffectPoolManager::AddEffectObject("Skill_Resurrection", transform(), "");
}

// The overload without arguments takes its points from the ultimate skill's own row, so it does
// nothing for a craft without that skill.
void UnitPlayer::OnAddUltimate() {
    if (m_SkillUltimate && m_SkillUltimate->GetDataSkill()) OnAddUltimate(m_SkillUltimate->GetDataSkill()->m_dValue2);
}

void UnitPlayer::OnAddUltimate(MonsterType killed) {
    switch (killed) {
        case MonsterType::MT_Boss: OnAddUltimate(kUltimatePerBoss); break;
        case MonsterType::MT_Elite: OnAddUltimate(kUltimatePerElite); break;
        default: OnAddUltimate(kUltimatePerOther); break;
    }
}

// The other two overloads end here, so the lock, the active check and the gain bonus apply to
// every source of points. Nothing is gathered while the ultimate is running.
void UnitPlayer::OnAddUltimate(double points) {
    if (m_SkillManager->IsSkillFlag(SkillType::ST_UltimateLock)) return;
    if (!m_SkillUltimate || m_SkillUltimate->IsActive()) return;
    const double gain = points + AbilityInfo::CalAbilityPer(points, GetAbilityInfo().UltimateGainPer());
    m_UnitInfo->AddUltimate(gain);
    // Listeners hear of the new total before the threshold test, so they can show the filled gauge
    // before the ultimate starts.
    if (EventUpdateUltimate) EventUpdateUltimate();
    // With a maximum of 100, a total of 30 gives a rate of 0.3 and stops here; a total of 100
    // gives 1 and fires.
    if (GetUltimateRate() >= 1) {
        if (auto* ultimate = dynamic_cast<IUltimateSkill*>(m_SkillUltimate)) ultimate->OnFireUltimate();
        if (EventUseUltimate) EventUseUltimate(this, true);
        if (m_objUltimateEffect) m_objUltimateEffect->SetActive(true);
    }
}

void UnitPlayer::OnOffUltimateEffect() {
    if (EventUseUltimate) EventUseUltimate(this, false);
    if (m_objUltimateEffect) m_objUltimateEffect->SetActive(false);
}

bool UnitPlayer::OnColSkillTest(const std::vector<iColliderObject*>& enemy, float value, eng::Vector3& hitPosition) {
    return m_SkillManager->OnColSkillTest(enemy, value, hitPosition);
}

const SkillBlockReach* UnitPlayer::SkillReach() { return &m_SkillManager->Reach(); }

void UnitPlayer::OnGameZoneStart() {
    UnitActor::OnGameZoneStart();
    m_FSMUnitManager.OnPlay();
}

void UnitPlayer::OnGameZoneDone() {
    UnitActor::OnGameZoneDone();
    m_FSMUnitManager.OnWait();
}

void UnitPlayer::SetWarp(const eng::Vector3& position, const eng::Vector3& direction) {
    UnitActor::SetWarp(position, direction);
    m_SkillManager->SetUnitOwnerWarp(position, direction);
}

double UnitPlayer::GetUltimate() const { return m_UnitInfo->GetUltimate(); }
double UnitPlayer::GetMaxUltimate() const { return m_UnitInfo->GetMaxUltimate(); }
// A maximum of 0 gives a rate of 0 instead of a division by zero, so a unit without a gauge never
// counts as full.
double UnitPlayer::GetUltimateRate() const {
    const double max = GetMaxUltimate();
    return max > 0 ? GetUltimate() / max : 0.0;
}

// Outside the play state the craft is halted and its banking cleared, not just left alone, so a
// drag that was under way does not carry on.
void UnitPlayer::OnMove(eng::Vector2 drag) {
    MoveUnitPlayer& move = GetMoveUnitPlayer();
    if (m_FSMUnitManager.GetActiveUnitState() != UnitFSMType::UFSM_Play) {
        move.OnStop();
        OnAniPlayStop();
        return;
    }
    // The limit is on the squared length, so a drag shorter than 0.00001 counts as no drag and
    // avoids a move with almost no direction.
    if (drag.sqrMagnitude() < 1e-10f)
        move.OnStop();
    else
        move.OnMove({drag.x, drag.y, 0});
    if (!IsAni()) return;
    // The rig's bank clips are named from the camera's side: a move to the right banks "Left".
    OnAnimatorPlay("Left", drag.x > 0);
    // Both flags are set on each call, so changing sides clears the old bank, and a purely
    // vertical drag, with x at 0, clears both.
    OnAnimatorPlay("Right", drag.x < 0);
}

void UnitPlayer::OnAniPlayStop() {
    OnAnimatorPlay("Left", false);
    OnAnimatorPlay("Right", false);
}

void UnitPlayer::OnFireAttack() {
    GetPlayerBulletController().OnFireAttack();
    if (m_UnitShadow) m_UnitShadow->OnFireAttack();
}

void UnitPlayer::OnSkillLevelUp(const qlData::rtDataSkillPlayer* row) {
    // The stats follow only when the skill manager accepts the level-up, which keeps the two in
    // step.
    if (m_SkillManager->OnLevelUpSkill(row)) GetUnitInfoPlayer().OnLevelUpSkill(row);
}

void UnitPlayer::OnOpenSkillEffectStart() {
    m_SkillManager->OnLevelUpSkillEffectStart();
    OnShowSkillLevelUpEffect();
}

void UnitPlayer::OnShowSkillLevelUpEffect() {
    if (!m_objSkillLevelUp) return;
    // Switching off first gives a fresh activation even when the object is still active from the
    // previous level-up.
    m_objSkillLevelUp->SetActive(false);
    m_objSkillLevelUp->SetActive(true);
}

float UnitPlayer::OnApplySkillToDamage(MonsterType attacker, float value) {
    return m_SkillManager->OnApplySkillToDamage(attacker, value);
}

void UnitPlayer::SetHP(double value) { m_UnitInfo->SetHP(value); }

int32_t UnitPlayer::GetAddStageChipRewardRate() const { return GetUnitInfoPlayer().GetAddStageChipRewardRate(); }

// Bit i of the mask stands for anchors[i]. With three anchors and a mask of binary 101, index 1 is
// returned and the mask becomes 111; the next call gets the fallback. The fallback sets no bit, so
// several callers can share it. Entries past kMaxAnchors are ignored because the mask has no bit
// for them.
eng::Transform* UnitPlayer::TakeAnchor(const std::vector<eng::Transform*>& anchors, uint32_t& used,
                                       eng::Transform* fallback) {
    const size_t count = std::min(anchors.size(), kMaxAnchors);
    for (size_t i = 0; i < count; ++i) {
        const auto bit = static_cast<int32_t>(i);
        if (BitwiseOperation::CheckBitSet(used, bit)) continue;
        BitwiseOperation::SetBitSet(used, bit);
        return anchors[i];
    }
    return fallback;
}

eng::Transform* UnitPlayer::GetDroneTransform() { return TakeAnchor(m_arrBotTran, m_nBotTran, transform()); }
eng::Transform* UnitPlayer::GetSpawnTransform() { return TakeAnchor(m_arrSpawnTran, m_nSpawnTran, transform()); }

// Finds the anchor by pointer and clears its bit, so the next GetSpawnTransform can hand it out
// again. A transform that is not in the list changes nothing.
void UnitPlayer::SetSpawnTransform(eng::Transform* t) {
    const size_t count = std::min(m_arrSpawnTran.size(), kMaxAnchors);
    for (size_t i = 0; i < count; ++i)
        if (m_arrSpawnTran[i] == t) {
            BitwiseOperation::ClearBitSet(m_nSpawnTran, static_cast<int32_t>(i));
            return;
        }
}

// The shadow takes over the gun's current main row, the camera and the mode at this moment, so
// call it after InitInfo. Null detaches the shadow.
void UnitPlayer::SetUnitShadow(UnitShadow* shadow) {
    m_UnitShadow = shadow;
    if (shadow) shadow->InitInfo(this, m_CameraCtl, &GetPlayerBulletController(), m_eGameModeType);
}

// These getters cast without a check and dereference the pointer, so they are valid only after
// CreateInfo.
UnitInfoPlayer& UnitPlayer::GetUnitInfoPlayer() const { return static_cast<UnitInfoPlayer&>(*m_UnitInfo); }
MoveUnitPlayer& UnitPlayer::GetMoveUnitPlayer() const { return static_cast<MoveUnitPlayer&>(*m_MoveUnit); }
PlayerBulletController& UnitPlayer::GetPlayerBulletController() const {
    return static_cast<PlayerBulletController&>(*m_BulletController);
}
AIUnitPlayer& UnitPlayer::GetAIUnitPlayer() const { return static_cast<AIUnitPlayer&>(*m_AIUnit); }

// The cast lets callers pass any unit: null or another kind is ignored.
void UnitHitTarget::StopUltimateEffect(Unit* unit) {
    if (auto* player = dynamic_cast<UnitPlayer*>(unit)) player->OnOffUltimateEffect();
}
