/*
 * Carries one monster act from setup to its end. Init binds the act to its data, path and boss
 * script, and OnAct then resets the run state and loads the bullet entries, which stay silent
 * until an attack start sets m_bAttack. OnUpdate advances the clocks, fires what is due, ticks the
 * boss script and last asks the kind's IsActDone whether to call OnEnd. A boss script can also end
 * the act through the callback set in Init. The kinds further down change only how the animation
 * is played and what counts as finished.
 */
#include "Script/Game/AI/AIAct.h"

#include <cmath>
#include <limits>

#include "Script/Common/TransformLinkList.h"
#include "Script/Data/InfoRanges.h"
#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/Engine.h"

namespace {
const std::string kIdle = "Idle";
using MonsterType = Unit::MonsterType;
}  // namespace

AIAct::AIAct(UnitMonster* owner, AIUnitMonster* host, AttackEvent evtAttack)
    : m_UnitOwner(owner), m_Host(host), EventAttack(std::move(evtAttack)) {}

void AIAct::Init(const AIActInfo* info, GameCameraControl* camera, Unit* player) {
    m_AIActInfo = info;
    m_UnitPlayer = player;
    m_AIBossScript = nullptr;
    // 100000 stands for 1.0. A value of 20000 gives 0.2: the animator runs at 1.2 and a fire time
    // of 2 seconds falls due at 1.6.
    m_fActSpeedPer = static_cast<float>(m_UnitOwner->GetAbilityInfo().ActSpeedPer()) * 0.00001f;
    // Until the next refill every waiting entry is tested (they may be an earlier file's).
    m_fNextDueTime = -std::numeric_limits<float>::infinity();

    // Cleared first because acts are reused: without a path file the act must not keep the path of
    // its previous use.
    m_PathInfo = nullptr;
    GameResourceManager* resources = GameResourceManager::Instance();
    if (info && !info->m_strPathFileName.empty() && resources && camera)
        m_PathInfo = resources->GetPathInfo(info->m_strPathFileName, camera->GetCameraHalfWidth(),
                                            camera->GetCameraHalfHeight());

    const MonsterType rank = m_UnitOwner->GetMonsterType();
    if (info && info->m_AIBossScriptInfo && m_Host && (rank == MonsterType::MT_Boss || rank == MonsterType::MT_Elite)) {
        const AIBossScriptType type = info->m_AIBossScriptInfo->GetAIBossScriptType();
        m_AIBossScript = m_UnitOwner->GetAIBossScript(type);
        // Move scripts are made on demand; a summon script must come with the template.
        if (!m_AIBossScript) m_AIBossScript = m_Host->AddBossScript(type);
    }
    // One script per kind per monster: the act set up last receives its report.
    if (m_AIBossScript) m_AIBossScript->SetEvent([this] { OnEnd(); });
}

void AIAct::OnAct() {
    m_AttackAttach = nullptr;
    m_fBulletLoopWaitTime = 0;
    m_fActPlayTime = 0;
    m_fBulletAttackTime = 0;
    m_bAct = true;
    m_bAttack = false;
    m_bAni = false;
    m_bAniPlayStart = false;
    if (m_PathInfo && m_Host) m_Host->OnMovePath(m_PathInfo);
    // Loads the entries, but with m_bAttack just cleared none fires before OnAttackStart.
    RefillBullets();
    OnAniPlay();
    if (m_AIBossScript) m_AIBossScript->OnStart(m_AIActInfo);
}

void AIAct::RefillBullets() {
    // The list holds pointers into the act info, so the info must outlive the act's use of it and
    // its bullet list must not be resized meanwhile.
    m_listBulletInfo.clear();
    if (m_AIActInfo)
        for (const AIBulletInfo& bullet : m_AIActInfo->m_listBulletInfo) m_listBulletInfo.push_back(&bullet);
    m_fBulletAttackTime = 0;
    NoteNextDueTime();
}

// An empty list gives plus infinity. With fire times 0.5 and 1.5 and an act speed of 0.2, the due
// times are 0.4 and 1.2, so the result is 0.4.
void AIAct::NoteNextDueTime() {
    float next = std::numeric_limits<float>::infinity();
    for (const AIBulletInfo* bullet : m_listBulletInfo) {
        // Keep this expression identical to the due test in UpdateBulletAttack: a different
        // rounding could let the early return there skip an entry that is already due.
        const float due = bullet->m_fFireTime * (1 - m_fActSpeedPer);
        // A due time that is not a number is never waited for (the test below it fails).
        if (std::isnan(due)) {
            next = -std::numeric_limits<float>::infinity();
            break;
        }
        next = std::min(next, due);
    }
    m_fNextDueTime = next;
}

// The entry keeps the pattern it found, so later cycles skip the lookup. A failed lookup leaves it
// null and is tried again the next time the entry is due.
const BulletAttackInfo* AIAct::PatternOf(const AIBulletInfo& bullet) {
    if (bullet.m_pattern) return bullet.m_pattern.get();
    GameResourceManager* resources = GameResourceManager::Instance();
    if (resources && !bullet.m_strBulletInfoFileName.empty())
        bullet.m_pattern = resources->GetBulletAttackInfo(bullet.m_strBulletInfoFileName);
    return bullet.m_pattern.get();
}

void AIAct::OnAniPlay() {
    if (!m_UnitOwner->IsAni() || !m_AIActInfo) return;
    if (!m_AIActInfo->m_strAniParam.empty()) {
        m_UnitOwner->OnAnimatorPlay(m_AIActInfo->m_strAniParam);
        m_UnitOwner->SetAnimatorSpeed(1 + m_fActSpeedPer);
        // m_bAni makes the end tests wait for the animation. With no parameter it is set only if
        // some other animation is already running; from Idle it stays false and IsAniDone cannot
        // become true.
        m_bAni = true;
    } else if (!m_UnitOwner->IsAnimatorPlay(kIdle)) {
        m_bAni = true;
    }
}

// m_bAniPlayStart is needed because the animator may still report Idle just after the play
// request, which would otherwise pass for a finished animation.
bool AIAct::IsAniDone() const { return m_bAni && m_bAniPlayStart && m_UnitOwner->IsAnimatorPlay(kIdle); }

void AIAct::OnUpdate() {
    const float dt = eng::Time().deltaTime;
    m_fActPlayTime += dt;
    if (m_bAttack) UpdateBulletAttack(dt);
    if (m_bAni && !m_UnitOwner->IsAnimatorPlay(kIdle)) m_bAniPlayStart = true;
    if (m_AIBossScript) m_AIBossScript->OnUpdate();
    // The script's update may already have ended the act through its report; testing m_bAct keeps
    // OnEnd from running a second time here.
    if (m_bAct && IsActDone()) OnEnd();
}

void AIAct::UpdateBulletAttack(float deltaTime) {
    if (m_listBulletInfo.empty()) return;
    // The frame that uses up the wait also returns, so the attack clock starts again on the
    // following frame.
    if (m_fBulletLoopWaitTime > 0) {
        m_fBulletLoopWaitTime -= deltaTime;
        return;
    }
    m_fBulletAttackTime += deltaTime;
    // Most frames no entry is due: then nothing below would act.
    if (m_fBulletAttackTime < m_fNextDueTime) return;
    // Runs backwards so that erasing an entry leaves the indices still to be visited unchanged.
    // Entries due in the same frame therefore fire last to first.
    for (size_t i = m_listBulletInfo.size(); i-- > 0;) {
        const AIBulletInfo* bullet = m_listBulletInfo[i];
        if (m_fBulletAttackTime < bullet->m_fFireTime * (1 - m_fActSpeedPer)) continue;
        const BulletAttackInfo* pattern = PatternOf(*bullet);
        if (pattern && !pattern->m_listBulletInfo.empty() && EventAttack) {
            // The fire point follows the entry's place among the entries still waiting.
            eng::Transform* firePoint = nullptr;
            // Without an attach object the entry fires with a null fire point. With one that lacks
            // this index the shot is skipped. Three entries due in separate frames all use index
            // 0, while three due together use 2, 1 and 0.
            const bool missing =
                m_AttackAttach && !(firePoint = m_AttackAttach->GetTransformByIndex(static_cast<int>(i)));
            if (!missing)
                EventAttack(pattern, bullet->m_bTarget ? m_UnitPlayer : nullptr, firePoint,
                            eng::Vector3(bullet->m_vOffsetPos.x, bullet->m_vOffsetPos.y, 0));
        }
        // Removed whether or not it fired, so an entry without a pattern or fire point cannot hold
        // up the cycle.
        m_listBulletInfo.erase(m_listBulletInfo.begin() + static_cast<long>(i));
    }
    NoteNextDueTime();
    if (!m_listBulletInfo.empty()) return;
    if (m_AIActInfo && m_AIActInfo->m_bBulletLoop) {
        // The refill also sets the attack clock to zero, so the next cycle's fire times count from
        // the end of the loop wait.
        RefillBullets();
        m_fBulletLoopWaitTime = m_AIActInfo->m_fBulletLoopWaitTime;
    }
    // Reached at the end of each cycle, looping or not, and after the loop wait is set, so an
    // override may replace that wait.
    BulletAttackEnd();
}

void AIAct::OnAttackStart(const TransformLinkItem* firePoints) {
    m_AttackAttach = firePoints;
    m_bAttack = true;
    if (m_AIBossScript) m_AIBossScript->OnBattleStart(firePoints);
}

void AIAct::OnAttackEvent(const TransformLinkItem* firePoints) {
    // Entries still waiting are kept: an event in the middle of a cycle continues it instead of
    // starting over.
    if (m_listBulletInfo.empty()) RefillBullets();
    OnAttackStart(firePoints);
}

// The qualified call bypasses overrides, so a sub attack does not use up one of AIActRepeat's
// repeats.
void AIAct::OnSubAttackEvent(const TransformLinkItem* firePoints) { AIAct::OnAttackEvent(firePoints); }

void AIAct::OnEnd() {
    m_bAct = false;
    if (m_AIBossScript) m_AIBossScript->OnEnd();
}

// ---- kinds ------------------------------------------------------------------------------------

void AIActWait::Init(const AIActInfo* info, GameCameraControl* camera, Unit* player) {
    // Has to come first, as it sets m_fActSpeedPer: a wait of 2 seconds at 0.2 lasts 1.6.
    AIAct::Init(info, camera, player);
    const auto* wait = static_cast<const AIActWaitInfo*>(info);
    // A wait outside the file format's range is clamped into it (a hostile file cannot hold the act).
    m_fWaitTime = wait ? InfoRanges::Clamp(wait->m_fWaitTime, InfoRanges::kMaxTime) * (1 - m_fActSpeedPer) : 0;
}

bool AIActSpawn::IsActDone() const {
    // An animation takes precedence over the path; the path's end is tested only when no animation
    // is awaited.
    if (m_bAni) return IsAniDone();
    return !m_PathInfo || !m_Host || m_Host->IsOwnerPathEnd();
}

void AIActRepeat::OnAct() {
    // The base call already plays the animation through the override below, which reads the count
    // from the act info and not from m_nRepeatCount.
    AIAct::OnAct();
    m_bAttackHold = false;
    m_nRepeatCount = m_AIActInfo ? m_AIActInfo->m_nAniValue : 0;
}

void AIActRepeat::OnAniPlay() {
    if (!m_AIActInfo || m_AIActInfo->m_strAniParam.empty()) return;
    m_UnitOwner->OnAnimatorPlay(m_AIActInfo->m_strAniParam, static_cast<int>(m_AIActInfo->m_nAniValue));
    m_UnitOwner->SetAnimatorSpeed(1 + m_fActSpeedPer);
}

void AIActRepeat::OnUpdate() {
    AIAct::OnUpdate();
    if (!m_bAttackHold) return;
    if (m_fBulletLoopWaitTime > 0) m_fBulletLoopWaitTime -= eng::Time().deltaTime;
    // Without a follow-up animation the hold stays set until the next OnAct.
    if (m_fBulletLoopWaitTime <= 0 && !Info()->m_strAniAgainParam.empty()) {
        m_UnitOwner->OnAnimatorPlay(Info()->m_strAniAgainParam);
        m_bAttackHold = false;
    }
}

void AIActRepeat::BulletAttackEnd() {
    m_bAttackHold = true;
    m_fBulletLoopWaitTime = m_AIActInfo ? m_AIActInfo->m_fBulletLoopWaitTime : 0;
}

void AIActRepeat::OnAttackEvent(const TransformLinkItem* firePoints) {
    AIAct::OnAttackEvent(firePoints);
    // Counts attack events and hands the animator what is left: a count of 3 is passed on as 2, 1
    // and 0, and at 0 the act may end once the animator is back at Idle.
    --m_nRepeatCount;
    if (m_AIActInfo && !m_AIActInfo->m_strAniParam.empty())
        m_UnitOwner->OnAnimatorPlay(m_AIActInfo->m_strAniParam, static_cast<int>(m_nRepeatCount));
}

bool AIActRepeat::IsActDone() const { return m_nRepeatCount <= 0 && m_UnitOwner->IsAnimatorPlay(kIdle); }

void AIActSummon::OnAniPlay() {
    if (m_AIActInfo && !m_AIActInfo->m_strAniParam.empty())
        m_UnitOwner->OnAnimatorPlay(m_AIActInfo->m_strAniParam, m_AIActInfo->m_bAniValue);
}

void AIActSummon::OnEnd() {
    AIAct::OnEnd();
    // Lowers the flag that OnAniPlay set from m_bAniValue. The base call before it has stopped the
    // script, so no further report follows.
    if (m_AIActInfo && !m_AIActInfo->m_strAniParam.empty())
        m_UnitOwner->OnAnimatorPlay(m_AIActInfo->m_strAniParam, false);
}
