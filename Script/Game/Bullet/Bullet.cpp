#include "Script/Game/Bullet/Bullet.h"

#include <array>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/InfoRanges.h"
#include "Script/Game/Bullet/BulletAttacker.h"
#include "Script/Game/Bullet/BulletBatch.h"
#include "Script/Game/Bullet/EnemyShapes.h"
#include "Script/Game/Bullet/PassCraftSide.h"
#include "Script/Game/Camera/RectPoint.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillBlockReach.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Info/AbilityInfo.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TurnInLanes.h"
#include "framework/core/iColliderObject.h"
#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

eng::Quaternion RotZ(float degrees) { return eng::Quaternion::AngleAxis(degrees, eng::Vector3::forward()); }

// The signed angle that turns straight down into the direction; its sign is the direction's x.
float AngleFromDown(const eng::Vector3& direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length < 1e-15f) return 0.0f;
    const float cosine = std::clamp(-direction.y / length, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 180.0f / kPi;
    return direction.x < 0 ? -degrees : degrees;
}

// A speed the file gives, within the file format's range (a hostile value would throw the bullet
// past the screen within one frame, where the screen-out check never sees it).
float FileSpeed(float speed) { return InfoRanges::Clamp(speed, InfoRanges::kMaxSpeed); }

}  // namespace

Bullet::Bullet() : m_nBatchSlot(BulletBatch::Add(this)) {
    // The groups a frame reads, each one cache line (see the header). The compilers this project
    // builds with lay out a class with virtual functions as they would a plain one and give its
    // offsets; only their warning about it is silenced here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(alignof(Bullet) == kCacheLine && sizeof(iObject) == kCacheLine);
    static_assert(offsetof(Bullet, m_bActive) == 1 * kCacheLine &&
                  offsetof(Bullet, m_vTurnFrom) + sizeof(eng::Vector2) == 2 * kCacheLine);
    // The flags PlainReady reads, by their bytes.
    static_assert(offsetof(Bullet, m_bFire) == kCacheLine + 1 && offsetof(Bullet, m_bPause) == kCacheLine + 2 &&
                  offsetof(Bullet, m_bPlain) == kCacheLine + 4);
    static_assert(offsetof(Bullet, m_vPos) == 2 * kCacheLine &&
                  offsetof(Bullet, m_vTurned) + sizeof(eng::Vector3) == 3 * kCacheLine);
    static_assert(offsetof(Bullet, m_qFaced) == 3 * kCacheLine && offsetof(Bullet, m_arrCursor) < 4 * kCacheLine);
#pragma GCC diagnostic pop
    // What the first cursor's one-piece step reads (its own fields, then its fade's value and flag)
    // ends in the third line too.
    assert(static_cast<const char*>(m_arrCursor[0].m_faderSpeed.EndOfFrameFields()) <=
           reinterpret_cast<const char*>(this) + 4 * kCacheLine);
}

Bullet::~Bullet() {
    // A flying bullet whose object goes reads as ended to its attacker from now on.
    if (m_pWaiter) m_pWaiter->OnFlyingEnded(*this);
    BulletBatch::Remove(m_nBatchSlot);
}

void Bullet::OnDestroy() {
    // The sphere the transform reads its position from goes with this object.
    if (m_bPlacementHeld) GetTransform()->Release();
    iObject::OnDestroy();
}

void Bullet::Awake() {
    iObject::Awake();
    SetUpdateDispatched(false);
    WatchRunning();
    BulletBatch::SetParts(m_nBatchSlot, GetTransform(), nullptr);
    m_arrCollider = sceneObject()->GetComponentsInChildren<iColliderObject>(true);
    // The hit list holds the last unit hit: room for it is made once per object, and so are a
    // few path cursors and skill counters, so a bullet's first firing allocates nothing.
    m_listHitUnit.reserve(1);
    m_listCursor.reserve(kReservedCursors - kCursorsHeld);
    m_poolSkillInfo.Reserve(kReservedSkills);
}

float Bullet::DeltaTime() const { return eng::Time().deltaTime; }

void Bullet::Update() {
    if (m_bActive && m_bFire && !m_bPause) OnUpdate();
}

void Bullet::StepPlain(const BulletBatch::Pass& pass, eng::Transform& transform) {
    // On a line of one piece, the cursor's step and the placement on the path with the speeds of
    // UpdateMovePath, with its operations in its order; anything else goes the whole way.
    BulletPath* cursor = CurrentCursor();
    // Whether the move direction is the kept turned direction (a hit on the way may change it).
    bool turned = false;
    if (cursor && cursor->StepOnePiece(pass.deltaTime)) {
        // The speeds' other inputs are the firing's: the same path speed gives the same speeds.
        if (!m_bSpeedsKept || std::bit_cast<uint32_t>(cursor->m_fSpeed) != m_nKeptPathSpeed)
            KeepPlainSpeeds(cursor->m_fSpeed);
        m_vPos = m_vFirePos + TurnInLanes(m_qtFireTarget, eng::Vector3{cursor->m_vPos.x, cursor->m_vPos.y, 0});
        m_vMoveDir = TurnedPathDir(cursor->m_vDir);
        turned = true;
    } else {
        MovePathOrStraight();
    }
    // UpdateScreenIn and UpdateScreenOut with one test at the screen's margin: a bullet that has
    // just come in is inside by the same test.
    const bool in = InPassScreen(pass, pass.near, kScreenMargin);
    if (in) m_bInScreen = true;
    if (!in && EventCheckInCamera && (m_bInScreen || !InPassScreen(pass, pass.far, kFarMargin))) OnEnd();
    if (m_bActive && !TestCraftAlone(pass)) Bullet::UpdateCol();
    if (m_bActive) PlacePlain(turned, transform);
}

void Bullet::KeepPlainSpeeds(float pathSpeed) {
    m_fOrgSpeed = m_fExternalSpeed > 0 ? m_fExternalSpeed : FileSpeed(pathSpeed);
    // The common bullet's speed (GetSpeed is not overridden for it).
    const float speed = m_fOrgSpeed + m_fRanSpeed;
    m_fBulletSpeed = speed + speed * m_fBulletSpeedPer * 1e-5f;
    m_nKeptPathSpeed = std::bit_cast<uint32_t>(pathSpeed);
    m_bSpeedsKept = true;
}

void Bullet::MovePathOrStraight() {
    if (Bullet::UpdateMovePath()) return;
    // Past its path a bullet keeps its speed, within what the file format allows.
    m_vPos += m_vMoveDir * (InfoRanges::Clamp(m_fBulletSpeed, InfoRanges::kMaxSpeed) * DeltaTime());
}

bool Bullet::InScreen(const eng::Vector3& position, float margin) const {
    if (m_pScreenOwner && m_pScreenOwner == BulletBatch::PassManager()) {
        const RectPoint* screen = BulletBatch::PassScreen();
        return screen && screen->CheckInRect(position, margin);
    }
    return EventCheckInCamera && EventCheckInCamera(position, margin);
}

const eng::Vector3& Bullet::TurnedPathDir(const eng::Vector2& direction) {
    // Compared bit for bit, both components at once: a zero of the other sign may turn to a zero
    // of the other sign.
    static_assert(sizeof(eng::Vector2) == sizeof(uint64_t));
    if (m_eTurnKept == TurnKept::None || std::bit_cast<uint64_t>(direction) != std::bit_cast<uint64_t>(m_vTurnFrom)) {
        m_vTurned = m_qtFireTarget * eng::Vector3{direction.x, direction.y, 0};
        m_vTurnFrom = direction;
        m_eTurnKept = TurnKept::Turned;
    }
    return m_vTurned;
}

void Bullet::KeepShapes() {
    m_arrShape.fill(nullptr);
    m_arrSelfSphere.fill(nullptr);
    m_pLoneSphere = nullptr;
    if (m_arrCollider.size() > kShapesKept) return;
    for (size_t i = 0; i < m_arrCollider.size(); ++i) {
        iColliderObject* own = m_arrCollider[i];
        iCollider* shape = own->GetCollider();
        if (!shape) return;  // not awake yet: asked again at the next firing
        m_arrShape[i] = shape;
        m_arrSelfSphere[i] = iColliderSphereObject::PlainOn(*own, GetTransform());
    }
    m_bShapesKept = true;
    if (m_arrCollider.size() == 1) m_pLoneSphere = m_arrSelfSphere[0];
    BulletBatch::SetParts(m_nBatchSlot, GetTransform(), m_pLoneSphere);
}

iCollider* Bullet::ShapeAt(size_t i) const { return m_bShapesKept ? m_arrShape[i] : m_arrCollider[i]->GetCollider(); }

void Bullet::OnRunningChanged() const { BulletBatch::SetFlying(m_nBatchSlot, IsStepped()); }

void Bullet::UpdateFlying() {
    BulletBatch::SetFlying(m_nBatchSlot, IsStepped());
    m_bSpeedsKept = false;
}

void Bullet::SetEvent(const CheckInCameraEvent& checkInCamera, const EnemyGetEvent& enemyGet) {
    // Only this function sets the two callbacks, so the recognised values tell what they hold: a
    // pooled bullet handed its manager's tests again (every firing) copies nothing.
    const auto* managerTest = checkInCamera.target<BulletBatch::ScreenTest>();
    const void* screenOwner = managerTest ? managerTest->manager : nullptr;
    if (!screenOwner || screenOwner != m_pScreenOwner) {
        EventCheckInCamera = checkInCamera;
        m_pScreenOwner = screenOwner;
    }
    const auto* lists = enemyGet.target<UnitHitTarget::EnemyListsOf>();
    const auto same = [this](const UnitHitTarget::EnemyListsOf& incoming) {
        return (incoming.allies || incoming.monsters) && incoming.allies == m_enemyLists.allies &&
               incoming.monsters == m_enemyLists.monsters;
    };
    if (!lists || !same(*lists)) {
        EventEnemyGet = enemyGet;
        m_enemyLists = lists ? *lists : UnitHitTarget::EnemyListsOf{};
    }
    KeepEnemyList();
}

void Bullet::KeepEnemyList() {
    m_bEnemyListKept = m_enemyLists.monsters != nullptr;
    m_pEnemyList = m_enemyLists(m_eUnitType);
}

// The gauge event is a sink of the virtual interface that the kinds which fill the gauge keep.
void Bullet::SetEventUnit(const EnemyHitEvent& enemyHit, const UltimateGaugeEvent&) {
    const auto* sink = enemyHit.target<HitSink>();
    if (sink && m_pHitSink) {
        *m_pHitSink = *sink;
        return;
    }
    EventEnemyHit = enemyHit;
    m_pHitSink = EventEnemyHit.target<HitSink>();
}

void Bullet::SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                     eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) {
    m_UnitOwner = UnitRef(owner);
    m_BulletInfo = info;
    m_UnitTarget = UnitRef(target);
    m_vTargetPos = targetPos;
    m_Skill = skill;
    m_tranAttach = attach;
    m_vFireOffset = {offset.x, offset.y, 0};
    m_eUnitType = owner ? owner->GetUnitType() : UnitType::UT_None;
    m_eMonType = owner ? owner->GetMonsterType() : MonsterType::MT_None;
    KeepEnemyList();
    SetFireRotation(eng::Quaternion::identity());

    m_fStartFireTime = info->m_fStartTime;
    if (info->m_fRanStartMaxTime != 0)
        m_fStartFireTime = eng::Random().Range(info->m_fStartTime, info->m_fRanStartMaxTime);
    if (!InfoRanges::InRange(m_fStartFireTime, InfoRanges::kMaxStartTime)) {
        eng::Log::Warning("[Bullet] \"" + info->m_strPrefab + "\": start time " + std::to_string(m_fStartFireTime) +
                          " is outside 0.." + std::to_string(InfoRanges::kMaxStartTime) + " s and is clamped");
        m_fStartFireTime = InfoRanges::Clamp(m_fStartFireTime, InfoRanges::kMaxStartTime);
    }

    m_fExternalSpeed = externalSpeed;
    m_fOrgSpeed = 0;
    m_fRanSpeed = (info->m_fRanMinSpeed != 0 || info->m_fRanMaxSpeed != 0)
                      ? FileSpeed(eng::Random().Range(info->m_fRanMinSpeed, info->m_fRanMaxSpeed))
                      : 0.0f;
    m_fBulletSpeed = 0;
    m_fBulletSpeedPer = 0;
    m_bActive = true;
    m_bFire = false;
    m_bPause = false;
    m_bInScreen = false;
    m_bSubBullet = info->m_bSubBullet;
    m_bPlain = false;
    UpdateFlying();

    // One critical roll per bullet: every hit of it shares the roll.
    auto [value, critical] = owner ? owner->GetAttackHitValue() : std::pair<float, bool>{0.0f, false};
    if (m_bSubBullet) {
        if (info->m_fSubAtkPer > 0) value *= info->m_fSubAtkPer;
    } else {
        value *= info->m_fMainAtkPer;
    }
    m_HitInfo.SetInfo(this, value, critical, m_bSubBullet);

    m_listHitUnit.clear();
    m_bHitSome = false;
    m_poolSkillInfo.Init();
    const auto& lines = info->m_listBulletPathLine;
    if (lines.size() > kCursorsHeld && m_listCursor.size() < lines.size() - kCursorsHeld)
        m_listCursor.resize(lines.size() - kCursorsHeld);
    m_nCursors = static_cast<uint32_t>(lines.size());
    m_nCursor = 0;
    for (uint32_t i = 0; i < m_nCursors; ++i) CursorAt(i).Init(&lines[i]);

    SetScale(info->m_fScale);
    sceneObject()->SetActive(false);
}

void Bullet::OnFire(Unit* owner) {
    m_bInScreen = false;
    m_bFire = true;
    UpdateFlying();
    const BulletInfo& info = *m_BulletInfo;
    eng::Transform* attach = m_tranAttach.Get();
    const eng::Vector3 base = attach ? attach->position() : (owner ? owner->GetPosition() : eng::Vector3::zero());
    const eng::Vector3 entryOffset{info.m_vOffsetPos.x, info.m_vOffsetPos.y, 0};
    m_vFirePos = base + entryOffset + m_vFireOffset;
    m_vFireDir = owner ? owner->GetAttackDir() : eng::Vector3::down();

    if (Unit* target = m_UnitTarget.Get()) {
        eng::Vector3 toward = target->GetPosition() - m_vFirePos;
        toward.z = 0;
        const float length = toward.magnitude();
        m_vFireDir = length < 1e-5f ? eng::Vector3::zero() : toward * (1.0f / length);
        SetFireRotation(RotZ(AngleFromDown(m_vFireDir)));
    }

    if (info.m_fRanMinAngle != 0 || info.m_fRanMaxAngle != 0) {
        const float angle = eng::Random().Range(info.m_fRanMinAngle, info.m_fRanMaxAngle);
        if (angle != 0) m_vFireDir = RotZ(angle) * m_vFireDir;
    }

    if (!info.m_listBulletPathInfo.empty()) {
        const BulletPathInfo& first = *info.m_listBulletPathInfo.front();
        eng::Quaternion rotation = first.AngleRotation();
        if (info.m_bUseAttackRot) {
            const eng::Quaternion world =
                attach ? attach->rotation() : (owner ? owner->GetRotation() : eng::Quaternion::identity());
            rotation = world * rotation;
            m_vFirePos = base + rotation * (entryOffset + m_vFireOffset);
        }
        SetFireRotation(m_qtFireTarget * rotation);
        m_vFireDir = rotation * m_vFireDir;
        m_fOrgSpeed = m_fExternalSpeed > 0 ? m_fExternalSpeed : FileSpeed(first.m_fMoveSpeed);
    }

    PlayFireEffect(owner, attach);

    if (info.m_fRanPosRadius > 0)
        m_vFirePos = TamrelFunction::GetRandomCirclePosition2D(m_vFirePos, info.m_fRanPosRadius);

    ApplyBulletSpeed(owner);

    sceneObject()->SetActive(true);
    if (!m_bShapesKept) KeepShapes();
    m_vPrePos = m_vPos = m_vFirePos;
    m_vMoveDir = m_vFireDir;
    DropFacedTurn();
    // The common bullet's UpdateTransform is the placement its frame makes.
    if (m_bPlain)
        PlacePlain(false, *GetTransform());
    else
        UpdateTransform();
    if (BulletPath* cursor = CurrentCursor()) cursor->OnStart(GetSpeed(), m_fExternalSpeed, 0);
    PlayFireSound();
}

void Bullet::PlayFireEffect(Unit* owner, eng::Transform* attach) {
    const std::string& name = m_BulletInfo->m_strFireEffect;
    if (name.empty()) return;
    eng::Transform* parent = attach ? attach : (owner ? owner->GetTransform() : nullptr);
    if (ManagedParticleRes* effect = EffectPoolManager::AddEffectParticle(name, parent, ""))
        effect->transform()->SetPosition(m_vFirePos);
}

void Bullet::ApplyBulletSpeed(const Unit* owner) {
    const AbilityInfo* ability = UnitHitTarget::TotalAbility(owner);
    const int32_t percent = ability ? ability->BulletSpeedPer() : 0;
    const int32_t flat = ability ? ability->BulletSpeed() : 0;
    m_fBulletSpeedPer = static_cast<float>(percent);
    m_bSpeedsKept = false;
    m_fBulletSpeed = GetSpeed() + static_cast<float>(flat) + GetSpeed() * m_fBulletSpeedPer * 1e-5f;
}

void Bullet::OnUpdate() {
    UpdateMove();
    UpdateScreenIn();
    if (m_bActive) UpdateScreenOut();
    if (m_bActive) UpdateCol();
    if (m_bActive) UpdateTransform();
}

bool Bullet::UpdateMovePath() {
    BulletPath* cursor = CurrentCursor();
    if (!cursor) return false;
    m_bSpeedsKept = false;
    const float dt = DeltaTime();
    const bool onLine = cursor->OnUpdate(dt);
    m_fOrgSpeed = m_fExternalSpeed > 0 ? m_fExternalSpeed : FileSpeed(cursor->m_fSpeed);
    if (!onLine) {
        const float excess = cursor->GetExcess();
        // The finished cursor is passed but keeps its point past the end for this frame.
        const float endSpeed = cursor->m_PathLine ? cursor->m_PathLine->GetEndSpeed() : 0.0f;
        const eng::Vector2 lastPos = cursor->m_vPos;
        const eng::Vector2 lastDir = cursor->m_vDir;
        ++m_nCursor;
        if (BulletPath* next = CurrentCursor()) {
            cursor = next;
            cursor->OnStart(GetSpeed(), m_fExternalSpeed, excess);
        } else {
            m_fOrgSpeed = m_fExternalSpeed > 0 ? m_fExternalSpeed : FileSpeed(endSpeed);
            m_vPos = m_vFirePos + m_qtFireTarget * eng::Vector3{lastPos.x, lastPos.y, 0};
            m_vMoveDir = TurnedPathDir(lastDir);
            SetBulletSpeedFromSpeed();
            return true;
        }
    }
    m_vPos = m_vFirePos + m_qtFireTarget * eng::Vector3{cursor->m_vPos.x, cursor->m_vPos.y, 0};
    m_vMoveDir = TurnedPathDir(cursor->m_vDir);
    SetBulletSpeedFromSpeed();
    return true;
}

void Bullet::SetBulletSpeedFromSpeed() {
    m_bSpeedsKept = false;
    // The speed is asked once: it is the same value either time.
    const float speed = GetSpeed();
    m_fBulletSpeed = speed + speed * m_fBulletSpeedPer * 1e-5f;
}

void Bullet::UpdateScreenIn() {
    if (!m_bInScreen && InScreen(m_vPos, kScreenMargin)) m_bInScreen = true;
}

void Bullet::UpdateScreenOut() {
    if (!EventCheckInCamera) return;
    if (m_bInScreen ? !InScreen(m_vPos, kScreenMargin) : !InScreen(m_vPos, kFarMargin)) OnEnd();
}

// Kept out of line, so that the plain sphere's case stays small enough to inline into the pair test.
[[gnu::noinline]] bool Bullet::ShapeBoundsOfAny(ShapeBoundList& out, size_t& count) const {
    const size_t own = m_arrCollider.size();
    size_t taken = 0;
    if (own <= out.size())
        for (size_t k = 0; k < own; ++k) {
            // A plain sphere's bound is its centre and radius (what GetBound gives for it, without the call).
            if (const iColliderSphere* sphere = m_arrSelfSphere[k])
                out[taken++] = {sphere->GetPos(), sphere->m_fRadius};
            else if (const iCollider* shape = ShapeAt(k))
                out[taken++] = shape->GetBound();
        }
    count = taken;
    return own <= out.size();
}

// Inline: every enemy bullet that misses the craft asks it.
[[gnu::always_inline]] inline bool Bullet::AskShields(Unit* craft, bool bounded, std::span<const stColBound> bounds) {
    // With every shape's bounds at hand, the craft tells from its shields' reach, kept once a
    // frame, whether asking its skills could stop anything.
    if (bounded && bounds.size() == m_arrCollider.size() && !craft->MaySkillBlock(bounds)) return false;
    AskShieldsInFull(craft);
    return true;
}

void Bullet::AskShieldsInFull(Unit* craft) {
    eng::Vector3 shieldPosition;
    if (craft->OnColSkillTest(m_arrCollider, m_HitInfo.m_fOrgHitValue, shieldPosition)) OnEnd();
}

// Inline: the craft's side asks it for every enemy bullet, and a player bullet for each unit the
// grid hands out (most of them are misses of the bound test).
[[gnu::always_inline]] inline bool Bullet::ColTestUnit(const PairTest& test, size_t index, Unit* unit) {
    if (IsLastHit(unit)) return false;
    // The shapes first: the plain test is cheap and most enemies are far away.
    const EnemyShapes::Entry* entry = test.table.At(index, unit);
    if (entry && test.bounded && !test.table.Reaches(*entry, test.fresh, test.bounds))
        return entry->player && AskShields(unit, test.bounded, test.bounds);
    return ColTestUnitExact(test, entry, unit);
}

[[gnu::always_inline]] inline bool Bullet::SettleLoneCraft(const EnemyShapes::Lone& lone, Unit* unit,
                                                           const stColBound& bound, PassCraftSide* side) {
    if (IsLastHit(unit)) return true;
    if (lone.bound.MayTouch(bound)) return false;
    lone.shape->m_bCol = false;
    if (!lone.player) return true;
    if (!side) {
        AskShields(unit, true, {&bound, 1});
        return true;
    }
    // The craft's reach, asked once while the side stands (this bullet has one shape: its bound
    // is every bound it has).
    if (!side->reachAsked) {
        side->reach = unit->SkillReach();
        side->reachAsked = true;
    }
    if (!side->reach || side->reach->MayBlock({&bound, 1})) AskShieldsInFull(unit);
    return true;
}

// Inline: every player bullet runs it.
[[gnu::always_inline]] inline void Bullet::ColTestList(PairTest test, const UnitList& enemies) {
    // With a grid, only the units whose cells this bullet's bounds reach (and
    // the craft) are visited, in list order, while the table still copies the
    // list: every unit left out is one whose bounds cannot meet, which the
    // full walk would pass over without a call. Once a hit or a shield test
    // has run, the table is checked again (a hit may kill, spawn or move); if
    // it no longer copies the list, the rest of the list is walked in full.
    const size_t count = enemies.size();
    // Where the full walk starts: past the grid's candidates once they settled the pass.
    size_t from = 0;
    EnemyShapes::Mask near;
    if (test.bounded && test.table.HasGrid() && test.table.Candidates(test.bounds, near)) {
        from = count;
        const size_t words = test.table.MaskWords();
        for (size_t w = 0; w < words; ++w)
            for (uint64_t bits = near[w]; bits != 0; bits &= bits - 1) {
                const size_t i = w * EnemyShapes::kMaskBits + static_cast<size_t>(std::countr_zero(bits));
                // While the table copies the list, the list is as long as the table.
                Unit* unit = i < enemies.size() ? enemies[i] : nullptr;
                if (!unit || !ColTestUnit(test, i, unit) || test.table.Matches(enemies)) continue;
                test.fresh = false;
                from = i + 1;
                w = words;
                break;
            }
    }
    for (size_t i = from; i < count && i < enemies.size(); ++i) {
        Unit* unit = enemies[i];
        if (unit && ColTestUnit(test, i, unit) && test.fresh && !test.table.Matches(enemies)) test.fresh = false;
    }
}

void Bullet::UpdateCol() {
    // The unit register's list straight where the query is theirs (the query is then set).
    const UnitList* enemies = m_bEnemyListKept ? m_pEnemyList : (EventEnemyGet ? EventEnemyGet(m_eUnitType) : nullptr);
    if (!enemies) return;
    // Most player bullets: one plain sphere whose cells of the monsters' grid hold no unit, so no
    // test would run or leave a mark.
    if (enemies->size() >= EnemyShapes::kGridMinimum && m_pLoneSphere) {
        const iColliderSphere& sphere = *m_pLoneSphere;
        if (EnemyShapes::For(*enemies, eng::Time().frameCount).NoneNear({sphere.GetPos(), sphere.m_fRadius})) return;
    }
    TestEnemies(*enemies);
}

// Out of line, so that the frame of a bullet with nothing near stays small.
[[gnu::noinline]] void Bullet::TestEnemies(const UnitList& enemies) {
    // The bounds of this bullet's shapes, taken once: an enemy none of whose
    // shapes' bounds reaches one of them cannot be hit and skips the exact
    // tests, leaving the misses they would have left. A shape not made yet
    // never hits and writes nothing.
    ShapeBoundList bounds;
    size_t shapes = 0;
    const bool bounded = ShapeBounds(bounds, shapes);
    const std::span<const stColBound> reach{bounds.data(), shapes};
    // The table copies the list as it is now, so its bounds are the shapes' bounds.
    const EnemyShapes& table = EnemyShapes::For(enemies, eng::Time().frameCount);
    // The hit effect is named before any hit: a hit's outcome may set the object up again for
    // another firing.
    const std::string& hitEffect = m_BulletInfo->m_strHitEffect;
    if (enemies.size() != 1) {
        ColTestList({table, reach, hitEffect, bounded, bounded}, enemies);
        return;
    }
    // A list of one (the craft's side), which every enemy bullet asks for.
    Unit* unit = enemies.front();
    if (!unit) return;
    // One shape against one shape: a bound test, and only on overlap the exact test. The record
    // is the list's unit's, since the table copies the list.
    if (const EnemyShapes::Lone* lone = table.LoneShape();
        lone && bounded && shapes == 1 && SettleLoneCraft(*lone, unit, bounds[0], nullptr))
        return;
    ColTestUnit({table, reach, hitEffect, bounded, bounded}, 0, unit);
}

[[gnu::always_inline]] inline bool Bullet::TestCraftAlone(const BulletBatch::Pass& pass) {
    // UpdateCol's steps for this case, in its order: the list, this bullet's bound, the table.
    const UnitList* enemies = m_pEnemyList;
    const iColliderSphere* sphere = m_pLoneSphere;
    if (!sphere) return false;
    PassCraftSide& side = *pass.craftSide;
    if (side.HoldsFor(enemies)) {
        if (!side.lone) return false;
    } else {
        // A longer list (a player bullet's monsters) is no such side: told before the side is
        // taken again, so that the enemy bullets after a player bullet find it still taken.
        if (!enemies || enemies->size() != 1 || !TakeCraftSide(side, *enemies, pass.frame)) return false;
    }
    const stColBound bound{sphere->GetPos(), sphere->m_fRadius};
    return SettleLoneCraft(side.shape, side.unit, bound, &side);
}

// Out of line: once a pass, and again after a change of the list, a counted shape or a shield.
[[gnu::noinline]] bool Bullet::TakeCraftSide(PassCraftSide& side, const UnitList& enemies, int64_t frame) {
    side = {};
    if (enemies.size() != 1 || !enemies.front()) return false;
    const EnemyShapes& table = EnemyShapes::For(enemies, frame);
    // A list nobody counts is compared unit by unit, by the table, at every bullet.
    if (!table.ListChanges()) return false;
    side.list = &enemies;
    side.listChanges = table.ListChanges();
    side.listCount = table.ListCount();
    side.shapeChanges = iCollider::TrackedChanges();
    side.blockChanges = SkillBlockReach::Changes();
    if (const EnemyShapes::Lone* lone = table.LoneShape()) {
        side.lone = true;
        side.unit = enemies.front();
        side.shape = *lone;
    }
    return side.lone;
}

bool Bullet::ColTestUnitExact(const PairTest& test, const EnemyShapes::Entry* entry, Unit* unit) {
    eng::Vector3 hitPosition;
    if (TouchesUnit(*unit, hitPosition)) {
        if (!unit->IsHitable()) return false;
        HitUnit(unit, hitPosition, test.hitEffect);
        return true;
    }
    return (entry ? entry->player : unit->GetUnitType() == UnitType::UT_Player) &&
           AskShields(unit, test.bounded, test.bounds);
}

bool Bullet::TouchesUnit(const Unit& unit, eng::Vector3& hitPosition) {
    for (iColliderObject* own : unit.GetColliderObject())
        for (size_t k = 0; k < m_arrCollider.size(); ++k) {
            eng::Vector3 direction;
            float length = 0;
            if (own->ColTestActorCollider(ShapeAt(k), direction, hitPosition, length)) return true;
        }
    return false;
}

void Bullet::HitUnit(Unit* unit, const eng::Vector3& hitPosition, const std::string& hitEffect) {
    m_listHitUnit.clear();
    m_listHitUnit.push_back(unit);
    m_bHitSome = true;
    m_HitInfo.OnStartHit(unit);
    if (m_Skill) m_Skill->OnApplySkillPrivateToBullet(m_HitInfo);
    if (EventEnemyHit) EventEnemyHit(m_HitInfo);
    if (unit->OnHit(m_eUnitType, m_eMonType, m_HitInfo) && !m_bSubBullet) UpdateUltimateGauge();
    if (!hitEffect.empty())
        EffectPoolManager::AddEffectParticle(hitEffect, hitPosition, eng::Quaternion::identity(), "");
    if (!m_HitInfo.m_bLive) OnEnd();
}

void Bullet::UpdateFirePos() {
    if (eng::Transform* attach = m_tranAttach.Get()) m_vFirePos = attach->position();
}

void Bullet::UpdateTransform() { PlaceTransform(true); }

[[gnu::always_inline]] inline void Bullet::FaceMoveDir(eng::Transform& transform, bool turned) {
    // The facing is worked out again only when the direction changed or something else turned the
    // object: the same direction gives the same rotation, and most bullets fly straight. (A
    // direction too short to face is asked only then.)
    const eng::Quaternion& now = transform.localRotation();
    // Every comparison is made (no branch between them): they are independent and mostly all true.
    // The float comparisons four lanes at a time (a NaN equals nothing, the zeros each other).
    using Lanes = float __attribute__((vector_size(16)));
    using Equal = int32_t __attribute__((vector_size(16)));
    static_assert(sizeof(eng::Quaternion) == sizeof(Lanes));
    Lanes turnNow, turnFaced;
    std::memcpy(&turnNow, &now, sizeof(Lanes));
    std::memcpy(&turnFaced, &m_qFaced, sizeof(Lanes));
    const auto sameDir = [this] {
        const Lanes dirNow{m_vMoveDir.x, m_vMoveDir.y, m_vMoveDir.z, 0.0f};
        const Lanes dirFaced{m_vFacedDir.x, m_vFacedDir.y, m_vFacedDir.z, 0.0f};
        return dirNow == dirFaced;
    };
    // The kept turned direction the facing was last found equal to or worked out from is the move
    // direction: only the rotation is compared.
    const bool dirKept = turned && m_eTurnKept == TurnKept::Faced;
#ifndef NDEBUG
    if (dirKept)
        for (const auto lane : {&eng::Vector3::x, &eng::Vector3::y, &eng::Vector3::z})
            assert(m_vMoveDir.*lane == m_vFacedDir.*lane ||
                   (std::isnan(m_vMoveDir.*lane) && std::isnan(m_vFacedDir.*lane)));
#endif
    Equal equal = turnNow == turnFaced;
    if (!dirKept) equal &= sameDir();
    if ((equal[0] & equal[1] & equal[2] & equal[3]) != 0) {
        if (turned) m_eTurnKept = TurnKept::Faced;
        return;
    }
    const float lengthSq = m_vMoveDir.x * m_vMoveDir.x + m_vMoveDir.y * m_vMoveDir.y + m_vMoveDir.z * m_vMoveDir.z;
    if (lengthSq < 1e-10f) return;
    transform.SetLocalRotation(GlobalFunction::RotationFromDown2D(m_vMoveDir));
    m_vFacedDir = m_vMoveDir;
    m_qFaced = transform.localRotation();
    if (turned)
        m_eTurnKept = TurnKept::Faced;
    else if (m_eTurnKept == TurnKept::Faced)
        m_eTurnKept = TurnKept::Turned;
}

[[gnu::always_inline]] inline bool Bullet::PlaceHeld(bool turned, iColliderSphere& sphere) {
    // Under two parents at zero the placement reads back the position plus zero (which only turns
    // a negative zero positive); where that changes a bit the transform must keep the position
    // itself.
    const eng::Vector3 placedAt = m_vPos + eng::Vector3{};
    if (!eng::SameBits(placedAt, m_vPos)) return false;
    // The rotation is the one faced (nothing else turned the object, or the hold would be gone):
    // the facing stands where the direction does.
    if (!(turned && m_eTurnKept == TurnKept::Faced)) {
        if (!(m_vMoveDir.x == m_vFacedDir.x && m_vMoveDir.y == m_vFacedDir.y && m_vMoveDir.z == m_vFacedDir.z))
            return false;
    }
    if (turned) m_eTurnKept = TurnKept::Faced;
    sphere.OnUpdate(placedAt, m_qFaced);
    return true;
}

void Bullet::HoldPlacement(eng::Transform& transform, iColliderSphere& sphere, const eng::Vector3& placedAt) {
    if (!eng::Transform::MayHold(transform) || !eng::SameBits(placedAt, m_vPos)) return;
    // The faced rotation must compare equal to itself (no NaN), as the transform's does to it.
    const eng::Quaternion& turn = transform.localRotation();
    if (!(turn.x == turn.x && turn.y == turn.y && turn.z == turn.z && turn.w == turn.w)) return;
    m_qFaced = turn;
    transform.Hold(&sphere.m_vPos, &m_bPlacementHeld);
    if (!m_bBatchKnowsHeld) {
        BulletBatch::SetPlacementHeld(m_nBatchSlot, true);
        m_bBatchKnowsHeld = true;
    }
}

[[gnu::always_inline]] inline void Bullet::PlacePlain(bool turned, eng::Transform& transform) {
    iColliderSphere* sphere = m_pLoneSphere;
    if (m_bPlacementHeld) {
        if (PlaceHeld(turned, *sphere)) return;
        transform.Release();
    }
    ForgetBatchHeld();
    eng::Vector3 placedAt;
    if (!sphere || !transform.PlaceUnderTwoMovers(m_vPos, placedAt)) {
        PlaceTransform(true);
        return;
    }
    // Then the facing and the sphere as PlaceTransform does.
    FaceMoveDir(transform, turned);
    sphere->OnUpdate(placedAt, transform.localRotation());
    HoldPlacement(transform, *sphere, placedAt);
}

void Bullet::ForgetBatchHeld() {
    if (!m_bBatchKnowsHeld) return;
    BulletBatch::SetPlacementHeld(m_nBatchSlot, false);
    m_bBatchKnowsHeld = false;
}

void Bullet::PlaceTransform(bool face) {
    // Any placement but the held one is written into the transform (which gives up a hold first).
    ForgetBatchHeld();
    // Under parents that only move (the pool roots), the position is placed and read back in one
    // walk, and the world rotation is the object's own.
    eng::Vector3 placedAt;
    const bool movers = GetTransform()->PlaceAmongMovers(m_vPos, placedAt);
    if (!movers) iObject::SetPosition(m_vPos);
    if (face) FaceMoveDir(*GetTransform(), false);
    if (m_bShapesKept) {
        // The spheres on this object's own transform take its placement, worked out once, as
        // their components would take it from the transform.
        bool placed = false;
        eng::Vector3 at;
        eng::Quaternion turn;
        for (size_t i = 0; i < m_arrCollider.size(); ++i) {
            iColliderSphere* sphere = m_arrSelfSphere[i];
            if (!sphere) {
                m_arrCollider[i]->OnUpdate();
                continue;
            }
            if (!placed) {
                at = movers ? placedAt : GetTransform()->position();
                turn = movers ? GetTransform()->localRotation() : GetTransform()->rotation();
                placed = true;
            }
            sphere->OnUpdate(at, turn);
        }
    } else {
        for (iColliderObject* shape : m_arrCollider) shape->OnUpdate();
    }
    m_vPrePos = m_vPos;
}

bool Bullet::OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition) {
    for (iColliderObject* own : m_arrCollider) {
        for (iColliderObject* other : colliders) {
            eng::Vector3 direction;
            float length = 0;
            if (own->ColTestActorCollider(other->GetCollider(), direction, hitPosition, length)) return true;
        }
    }
    return false;
}

void Bullet::OnChangeMove(const eng::Vector3& position, const eng::Vector3& direction) {
    m_vPos = position;
    m_vMoveDir = direction;
    DropFacedTurn();
}

void Bullet::OnUnitOwnerStop() {
    EventEnemyHit = nullptr;
    m_pHitSink = nullptr;
}

void Bullet::OnEnd() {
    if (!m_bActive) return;
    m_bActive = false;
    UpdateFlying();
    ++m_nUseCount;
    if (m_pWaiter) m_pWaiter->OnFlyingEnded(*this);
    StopFireSound();
    // Through the record the object was taken with while it stands (its group is the one a look-up
    // by the template's name finds), else the group the entry's note keeps.
    if (PoolGroup::HandBack(std::exchange(m_PoolRecord, {}), *sceneObject())) return;
    if (PoolGroup* group =
            m_BulletInfo ? ObjectPoolManager::GroupOf(m_BulletInfo->m_strPrefab, m_BulletInfo->m_PoolGroupNote, false)
                         : nullptr)
        group->PopUseResource(sceneObject());
}

void Bullet::PlayFireSound() {
    if (!m_BulletInfo || m_BulletInfo->m_strFireSound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot(m_BulletInfo->m_strFireSound);
}

void Bullet::SetScale(float factor) {
    iObject::SetScale(factor);
    for (iColliderObject* shape : m_arrCollider) shape->SetScale(factor);
}

SkillInfo* Bullet::GetSkillInfo(int32_t skillIndex) {
    for (const auto& info : m_poolSkillInfo.GetActiveList())
        if (info->m_nSkillIndex == skillIndex) return info.get();
    SkillInfo* info = m_poolSkillInfo.Pop().get();
    info->m_nSkillIndex = skillIndex;
    info->m_nValue1 = 0;
    info->m_fValue1 = 0;
    return info;
}

int32_t Bullet::GetSkillIndex() const { return m_Skill ? m_Skill->GetSkillIndex() : 0; }
