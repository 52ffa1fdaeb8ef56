// The craft's ultimate and protection skills, beams (enemy lasers, the
// player's laser and its ricochet chain) and steering missiles, on the
// battle test bed with the sample content.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Bullet/BeamMissileTemplates.h"
#include "Script/Game/Bullet/BulletAttacker.h"
#include "Script/Game/Bullet/BulletLaser.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/BulletMissile.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/Skill/SkillModifiers.h"
#include "Script/Game/Skill/SkillProtection.h"
#include "Script/Game/Skill/SkillUltimate.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "platform/Random.h"
#include "platform/UI.h"
#include "tests/support/BattleTestBed.h"

namespace {

using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::MonsterType;
using tamrelData::CommDefine::SkillType;
using tamrelData::rtDataEnum::TABLE;

// Tests turn seconds into frame counts with this step, so it has to match the time one
// m_bed.Step() advances. Several tolerances below are written as the distance covered in one such
// frame.
constexpr float kFrame = 1.0f / 60.0f;

using battletest::ToughMonster;

// A main gun whose pattern a test chooses (the sample rows carry no laser weapon).
class TestGun : public PlayerBulletController {
public:
    // Puts the pattern straight into the inherited member, past any lookup by weapon row. It
    // survives a later Init: the laser main gun test calls Init a second time and fires again
    // without another Use.
    void Use(std::shared_ptr<BulletAttackInfo> pattern) { m_MainBulletAttackInfo = std::move(pattern); }
};

// Builds the smallest root a beam needs: a 0.4 by 0.5 sprite and a capsule of radius 0.1 that runs
// from the root to 0.5 below it. The beam gets its pointers by hand at the end, so the sprite and
// capsule must be added first. The capsule lies along local -y, which is why far points in the
// beam tests have a negative y.
template <class T>
void BuildBeam(eng::SceneObject& root) {
    auto* sprite = root.AddComponent<eng::SpriteRenderer>();
    sprite->SetDrawSize({0.4f, 0.5f});
    auto* capsule = root.AddComponent<iColliderCapsuleObject>(stColPosition{root.transform(), {}},
                                                              stColPosition{root.transform(), {0, -0.5f, 0}}, 0.1f);
    auto* beam = root.AddComponent<T>();
    beam->m_sprite = sprite;
    beam->m_colliderMain = capsule;
}

// Shared bed for all the tests here: a craft at (0, -3) facing up, monsters made on demand, and
// bullets that move only when a test steps frames. Nothing runs between two calls to Frame or
// Seconds, so a test can compare state before and after a single call.
class BattleBullets : public ::testing::Test {
protected:
    // The order matters. Data and models come first, then the units, then the craft made from
    // them, and the bullet manager last because it takes the unit manager's pointer. A fatal
    // assertion here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(m_kit.LoadData());
        AddMonster("Monster_Normal_01", 0.3f);
        AddMonster("Monster_Normal_02", 2.1f);  // bodies wide enough to overlap along a beam
        // The sample patterns' beams come from the game's own templates.
        RegisterBeamMissileTemplates(m_bed.engine().resources());
        for (const char* path :
             {"Model/Bullet/Enemy/Bullet_Enemy_Laser", "Model/Bullet/Player/Bullet_Player_UltimateLaser"}) {
            const eng::Template::Builder* builder = m_bed.engine().resources().FindBuilder(path);
            ASSERT_NE(builder, nullptr);
            // Models are registered under the last part of the path:
            // "Model/Bullet/Enemy/Bullet_Enemy_Laser" becomes "Bullet_Enemy_Laser".
            const std::string name(path);
            AddModel(name.substr(name.rfind('/') + 1), *builder);
        }
        AddModel("Bullet_Test_PlayerLaser", &BuildBeam<BulletLaserPlayer>);
        AddBullet<BulletNormal>("Bullet_Test");
        AddBullet<BulletMissile>("Bullet_Test_Missile");
        AddBullet<BulletMissileSkillHoming>("Bullet_Test_Homing");
        AddBullet<BulletMissileSkillAssault>("Bullet_Test_Assault");
        m_kit.UseModels();
        m_bed.RegisterTemplate("Model/Player/Player_01", [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.3f);
            root.AddComponent<UnitPlayer>();
        });
        m_manager = m_kit.MakeUnits(m_root);
        m_player = battletest::BattleUnitsKit::MakeCraft(*m_manager);
        ASSERT_NE(m_player, nullptr);
        // Most distances below are counted from here: a monster at y = 0 is 3 units up the beam,
        // one at y = 4 is 7 units away.
        m_player->SetWarp({0, -3, 0}, {0, 1, 0});
        m_bullets = m_kit.MakeBullets(m_manager.get());
        m_bed.Step();
    }
    // The random script is global state, so it is cleared before the next test can see it. The
    // unit manager goes before the kit's Release; m_spawns is a member and still holds the spawn
    // records the monsters were made from.
    void TearDown() override {
        eng::Random().SetScript(nullptr);
        m_manager.reset();
        battletest::BattleUnitsKit::Release();
    }

    void AddModel(const std::string& name, eng::Template::Builder builder) { m_kit.AddModel(name, std::move(builder)); }
    // The radius is captured by value because the builder runs later, when a monster is created
    // and this call has long returned.
    void AddMonster(const std::string& name, float radius) {
        AddModel(name, [radius](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, radius);
            root.AddComponent<ToughMonster>();
        });
    }
    // All the plain bullets differ only in their component; the shape is the same 0.1 sphere, so a
    // difference in behaviour between them comes from the class and the pattern.
    template <class T>
    void AddBullet(const std::string& name) {
        AddModel(name, [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.1f);
            root.AddComponent<T>();
        });
    }
    // Returns null when no monster was created or its model carries another unit class, so callers
    // assert on the result. Each SpawnInfo sits behind its own unique_ptr: its address stays the
    // same when m_spawns grows, and it lives until the fixture is destroyed. The monster is marked
    // tough and placed before its zone start, so it begins at the requested position, facing down.
    ToughMonster* MakeMonster(const eng::Vector3& position, int32_t row = 30001) {
        m_spawns.push_back(std::make_unique<SpawnInfo>());
        m_spawns.back()->m_nMonsterIndex = row;
        auto* monster = dynamic_cast<ToughMonster*>(m_manager->OnCreateMonster(*m_spawns.back(), 0, 0));
        if (monster) {
            monster->tough = true;
            monster->SetWarp(position, {0, -1, 0});
            monster->OnGameZoneStart();
        }
        return monster;
    }
    // One engine frame (bullets and components), then the battle's unit tick.
    void Frame(int frames = 1) {
        // Bullets move before the units tick, so a unit's tick sees the bullets of the same frame.
        // Tests that read a value right after Frame() rely on both halves having run.
        for (int i = 0; i < frames; ++i) {
            m_bed.Step();
            m_manager->OnUpdate();
        }
    }
    // Rounds rather than truncates: 0.3f / kFrame may come out just under 18, and cutting it would
    // lose a frame. Seconds(2 - kFrame) is 119 frames, for example.
    void Seconds(float seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame))); }
    // Gives null both for an index the table lacks and for a row of another type, so tests assert
    // on it where the row matters.
    const qlData::rtDataSkill* Row(int32_t index, TABLE table) {
        return dynamic_cast<const qlData::rtDataSkill*>(QLDataManager::GetMethod()->GetData(table, index));
    }
    // One pattern entry of the given template with a single speed node.
    static std::shared_ptr<BulletAttackInfo> Single(const std::string& prefab, float speed, BulletType type,
                                                    float rotSpeed = 0, float tracking = 0) {
        // Rotation speed and tracking time matter to missiles only and default to 0, which means a
        // missile that does not steer. The caller keeps the returned pattern in a local, so it
        // outlives the FireAttack call that gets the raw pointer.
        auto pattern = std::make_shared<BulletAttackInfo>();
        auto entry = std::make_shared<BulletInfo>();
        entry->m_strPrefab = prefab;
        entry->m_eBulletType = type;
        entry->m_fMissileRotSpeed = rotSpeed;
        entry->m_fMissileTrackingTime = tracking;
        auto node = std::make_shared<BulletPathInfo>();
        node->m_fMoveSpeed = speed;
        node->m_bStraight = true;
        entry->m_listBulletPathInfo.push_back(node);
        // The path is worked out from the node list, so this has to come after the node has been
        // added.
        entry->OnCalSplinePath();
        pattern->m_listBulletInfo.push_back(entry);
        return pattern;
    }
    // Ended bullets go back to a pool and their objects remain, so finding an object says nothing
    // about its being in flight. Both flags are checked to keep only the bullets in use. The order
    // of the result is not relied on; tests pick out bullets by their properties.
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> live;
        for (auto* bullet : m_bed.engine().FindObjectsOfType<T>(true))
            if (bullet->IsActive() && bullet->IsFire()) live.push_back(bullet);
        return live;
    }
    SkillUltimate* Ultimate() { return dynamic_cast<SkillUltimate*>(m_player->GetSkillUltimate()); }
    // One boss kill is worth 50 of the 100 points, so two fill the gauge from any level. The
    // ultimate starts inside the second call, with no frame needed in between.
    void FillGauge() {
        m_player->OnAddUltimate(MonsterType::MT_Boss);
        m_player->OnAddUltimate(MonsterType::MT_Boss);
    }

    // The kit is built from the bed, so the bed must stay declared before it. The units are
    // released in TearDown, ahead of all these members.
    battletest::BattleTestBed m_bed;
    battletest::BattleUnitsKit m_kit{m_bed};
    battletest::RecordingHud m_hud;
    battletest::RecordingBattleRoot m_root;
    std::unique_ptr<UnitManager> m_manager;
    std::vector<std::unique_ptr<SpawnInfo>> m_spawns;
    // Plain pointers into objects held elsewhere; they are set in SetUp and not deleted here.
    UnitPlayer* m_player = nullptr;
    BulletManager* m_bullets = nullptr;
};

// ---- the ultimate ------------------------------------------------------------------------

TEST_F(BattleBullets, UltimatePointsPerHitAndKillFireAtAFullGaugeAndNoneWhileRunningOrLocked) {
    // Follows the gauge through its three states in turn: filling, running and locked. Points are
    // added by direct calls, so the expected sums do not depend on real hits or kills.
    SkillUltimate* ultimate = Ultimate();
    ASSERT_NE(ultimate, nullptr);
    ASSERT_EQ(m_player->GetSkillManager().m_SkillUltimate, ultimate);
    ASSERT_DOUBLE_EQ(m_player->GetMaxUltimate(), 100);
    EXPECT_FALSE(ultimate->IsActive());  // waiting for a full gauge, also after a zone start
    m_player->OnGameZoneStart();
    EXPECT_FALSE(ultimate->IsActive());
    std::vector<bool> used;
    m_player->EventUseUltimate = [&](Unit*, bool on) { used.push_back(on); };

    m_player->OnAddUltimate();  // one bullet hit: the row's 0.5
    m_player->OnAddUltimate(MonsterType::MT_Normal);
    m_player->OnAddUltimate(MonsterType::MT_Elite);
    // The hit gives 0.5, which leaves 11 for the normal and the elite kill together. The next two
    // boss kills would bring 111.5, so the gauge has to clamp at 100.
    EXPECT_DOUBLE_EQ(m_player->GetUltimate(), 11.5);
    FillGauge();  // clamped at 100: it fires at once
    EXPECT_TRUE(ultimate->IsActive());
    EXPECT_TRUE(ultimate->IsFire());
    EXPECT_TRUE(m_player->GetPlayerBulletController().IsAttackUltimate());
    EXPECT_EQ(used, std::vector<bool>{true});

    Frame();
    // Read after the frame because the gauge already drains by then. The boss points are added
    // without another frame, so any change in the value could come only from them.
    const double running = m_player->GetUltimate();
    m_player->OnAddUltimate(MonsterType::MT_Boss);
    EXPECT_DOUBLE_EQ(m_player->GetUltimate(), running);  // no points while it runs

    // Stops the running ultimate and empties the gauge first. Otherwise the refusal below could be
    // due to the ultimate still running and not to the lock.
    m_player->OnGameZoneDone();
    m_player->OnAddSkill(Row(55001, TABLE::SkillChampionLeague));  // the league's ultimate lock
    // Five boss kills are worth 250 points, well over a full gauge, so a gauge still at 0 shows
    // that the lock refuses every one of them.
    for (int kill = 0; kill < 5; ++kill) m_player->OnAddUltimate(MonsterType::MT_Boss);
    m_player->OnAddUltimate();
    EXPECT_DOUBLE_EQ(m_player->GetUltimate(), 0);
    EXPECT_FALSE(ultimate->IsActive());
}

TEST_F(BattleBullets, TheGaugeDrainsOverTheUltimateTimeAndTheLaserSilencesTheMainGun) {
    SkillUltimate* ultimate = Ultimate();
    ASSERT_NE(ultimate, nullptr);
    ASSERT_FLOAT_EQ(m_player->GetUltimateTime(), 5);
    m_player->OnGameZoneStart();
    std::vector<bool> used;
    m_player->EventUseUltimate = [&](Unit*, bool on) { used.push_back(on); };
    FillGauge();
    // The skill is active at once, but its beam is a bullet and shows up as live only after a
    // frame.
    Frame();
    ASSERT_EQ(Live<BulletLaser>().size(), 1u);
    // Taken once the beam is out. The main gun must not raise this count for as long as the
    // ultimate runs.
    const int32_t fired = m_player->GetPlayerBulletController().GetFireCount();

    // With the frame above this makes 120 frames, or 2 of the 5 seconds: 100 * (1 - 2/5) = 60. The
    // tolerance of 0.5 covers a drain that is one step off, since a frame takes 100 / 300, about
    // 0.33.
    Seconds(2 - kFrame);
    EXPECT_NEAR(m_player->GetUltimate(), 60, 0.5);  // 3/5 of the full gauge
    EXPECT_EQ(m_player->GetPlayerBulletController().GetFireCount(), fired);
    // Completes the 5 seconds. The gauge must reach exactly 0, and the skill, the controller's
    // flag, the event and the beam must all have ended by the same frame.
    Seconds(3);
    EXPECT_DOUBLE_EQ(m_player->GetUltimate(), 0);
    EXPECT_FALSE(ultimate->IsActive());
    EXPECT_FALSE(m_player->GetPlayerBulletController().IsAttackUltimate());
    EXPECT_EQ(used, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Live<BulletLaser>().empty());
    Frame(30);
    EXPECT_GT(m_player->GetPlayerBulletController().GetFireCount(), fired);  // the main gun is back
}

TEST_F(BattleBullets, AZoneDoneStopsTheUltimateAndEmptiesTheGauge) {
    SkillUltimate* ultimate = Ultimate();
    ASSERT_NE(ultimate, nullptr);
    m_player->OnGameZoneStart();
    FillGauge();
    // A fifth of the ultimate's time, so the gauge is still well above 0 and it is the zone's end
    // that empties it.
    Seconds(1);
    ASSERT_GT(m_player->GetUltimate(), 0);
    m_player->OnGameZoneDone();
    EXPECT_DOUBLE_EQ(m_player->GetUltimate(), 0);
    EXPECT_FALSE(ultimate->IsActive());
    EXPECT_FALSE(ultimate->IsFire());
    // The time used must go back as well as the gauge; the checks after the new start then begin
    // from a fresh skill.
    EXPECT_FLOAT_EQ(ultimate->GetUseTime(), 0);
    EXPECT_FALSE(m_player->GetPlayerBulletController().IsAttackUltimate());
    m_player->OnGameZoneStart();
    m_player->OnAddUltimate(MonsterType::MT_Boss);  // half a gauge does not fire again
    EXPECT_FALSE(ultimate->IsActive());
}

TEST_F(BattleBullets, TheRunningUltimateStopsEnemyBulletsAndItsHitsCarryTheRowFactor) {
    m_player->OnGameZoneStart();
    FillGauge();
    Seconds(0.5f);  // the beam reaches up past y = 3
    ToughMonster* monster = MakeMonster({0, 3, 0});
    ASSERT_NE(monster, nullptr);
    // An enemy bullet dropping onto the beam ends before it reaches the craft.
    auto drop = Single("Bullet_Test", 4, BulletType::BT_BulletNormal);
    // The 1.5 offset puts the bullet beside the beam, so it can be seen alive for a frame before
    // it is moved.
    monster->GetBulletController()->FireAttack(drop.get(), nullptr, eng::Vector3::zero(), nullptr,
                                               eng::Vector3{1.5f, 0, 0}, 0, 0, nullptr);
    Frame();
    ASSERT_EQ(Live<BulletNormal>().size(), 1u);
    // Beside the beam the bullet flies on; it is moved onto it.
    Live<BulletNormal>().front()->OnChangeMove({0, 1, 0}, {0, -1, 0});
    Frame(2);
    EXPECT_TRUE(Live<BulletNormal>().empty());
    EXPECT_TRUE(m_root.hits.empty() ||
                m_root.events.front().find(std::to_string(m_player->GetCUID())) == std::string::npos);

    // The private hook: factor 1 (a row value of 0 counts as 1) plus the ultimate attack bonus (none here).
    BulletHitInfo hit;
    // 17.9 times a factor of 1 stays 17.9, and the hook cuts it to 17. A fractional input is used
    // so that the cut shows; a whole number would pass without it.
    hit.SetInfo(nullptr, 17.9f, false, false);
    Ultimate()->OnApplySkillPrivateToBullet(hit);
    EXPECT_FLOAT_EQ(hit.m_fHitValue, 17);
}

// MaySkillBlock is a cheap test ahead of OnColSkillTest and may err in one direction only. A "yes"
// just means the full test has to be asked; a "no" must mean that the full test would stop
// nothing, or a bullet would slip through the beam.
TEST_F(BattleBullets, WhileTheBeamRunsTheCraftsReachSaysNoOnlyWhereItsTestStopsNothing) {
    m_player->OnGameZoneStart();
    FillGauge();
    Seconds(0.5f);  // the beam reaches up past y = 3
    // The capsules behind the live beams. Their m_bCol flag keeps the last collision result, which
    // the loop below uses to see what each test leaves behind.
    std::vector<iColliderCapsule*> beams;
    for (BulletLaser* laser : Live<BulletLaser>())
        if (laser->m_colliderMain)
            if (auto* capsule = dynamic_cast<iColliderCapsule*>(laser->m_colliderMain->GetCollider()))
                beams.push_back(capsule);
    ASSERT_FALSE(beams.empty());
    // An enemy bullet's shape at points across the screen: where the reach tells it apart, the
    // skills' own test stops nothing, and the beams' last results are left as that test leaves them.
    eng::SceneObject* bullet = m_bed.engine().CreateObject("EnemyBullet");
    auto* shape = bullet->AddComponent<iColliderSphereObject>(stColPosition{bullet->transform(), {}}, 0.1f);
    int told = 0, asked = 0;
    // A grid of 25 by 21 points, 525 in all. Both steps are exact in binary, so the loops reach
    // their last values without drift.
    for (float x = -3; x <= 3; x += 0.25f)
        for (float y = -5; y <= 5; y += 0.5f) {
            bullet->transform()->SetPosition({x, y, 0});
            // No frame is stepped here, so the shape has to be updated by hand to bring its
            // collider to the new position before the bound is read.
            shape->OnUpdate();
            // Set to true beforehand so that a cleared flag can be told from one nobody touched.
            for (iColliderCapsule* beam : beams) beam->m_bCol = true;
            const stColBound bound = shape->GetCollider()->GetBound();
            const bool may = m_player->MaySkillBlock({&bound, 1});
            (may ? asked : told) += 1;
            if (may) continue;
            // Checked before the full test runs, so it is MaySkillBlock itself that must have
            // cleared the flags.
            for (iColliderCapsule* beam : beams) EXPECT_FALSE(beam->m_bCol) << x << ", " << y;
            eng::Vector3 at;
            EXPECT_FALSE(m_player->OnColSkillTest({shape}, 10, at)) << x << ", " << y;
        }
    // Both answers come up: the beam crosses the screen, most of it lies beside the beam.
    EXPECT_GT(asked, 0);
    EXPECT_GT(told, asked);
    // Where the reach cannot tell, the skills' test is asked: on the beam it stops the bullet.
    const eng::Vector3 onBeam = (beams.front()->GetP1Pos() + beams.front()->GetP2Pos()) * 0.5f;
    bullet->transform()->SetPosition(onBeam);
    shape->OnUpdate();
    const stColBound bound = shape->GetCollider()->GetBound();
    EXPECT_TRUE(m_player->MaySkillBlock({&bound, 1}));
    eng::Vector3 at;
    EXPECT_TRUE(m_player->OnColSkillTest({shape}, 10, at));
}

// ---- revival, the last-chance invincibility and the administrator skills ---------------------------

TEST_F(BattleBullets, RebirthCountsTheReviveKindsTheRunHasNotUsed) {
    const qlData::rtDataSkill* row = Row(54013, TABLE::SkillItem);
    ASSERT_NE(row, nullptr);
    struct Case {
        int32_t state;
        int32_t usable;
    };
    // The state is a set of bits. Of the two revives, bit 2 uses up one and bit 8 the other: 0
    // leaves 2, either bit alone leaves 1, and 10 (2 + 8) leaves 0. Bits 1 and 4 do not count, so
    // 5 still leaves 2.
    for (const Case& c : {Case{0, 2}, Case{2, 1}, Case{8, 1}, Case{10, 0}, Case{1 | 4, 2}}) {
        SCOPED_TRACE(c.state);
        // The hook has to be in place before OnStart, which works out the count. It refers to the
        // loop's case, so each pass sets it anew.
        SkillRebirth::s_GetRebirthState = [&] { return c.state; };
        SkillRebirth skill(m_player, row);
        skill.OnStart();
        EXPECT_EQ(skill.m_nUsableRebirth, c.usable);
        EXPECT_EQ(skill.IsUsableRebirth(), c.usable > 0);
    }
    // The hook is static and would otherwise outlive this test with a reference to a case that is
    // gone.
    SkillRebirth::s_GetRebirthState = nullptr;
}

TEST_F(BattleBullets, LastChanceInvincibilityIgnoresKillingHitsForTheItemValuesSeconds) {
    SkillItemValue item;
    item.m_dataSkill = Row(54002, TABLE::SkillItem);
    ASSERT_NE(item.m_dataSkill, nullptr);
    // The item's own value gives the length of the protection, here 3 seconds.
    item.m_nValue1 = 3;
    auto* guard = dynamic_cast<SkillInvincibilityDeath*>(m_player->OnAddSkill(item));
    ASSERT_NE(guard, nullptr);
    m_player->OnGameZoneStart();
    ASSERT_DOUBLE_EQ(m_player->GetHp(), 1000);
    Frame();

    // 5000 against 1000 hit points would kill. The hit is refused, the single use is spent, and
    // the 3 seconds start with this hit.
    EXPECT_FALSE(m_player->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 5000, false, false, true));
    EXPECT_DOUBLE_EQ(m_player->GetHp(), 1000);
    EXPECT_EQ(guard->GetUsableInvincibilityDeathCount(), 0);
    EXPECT_TRUE(m_player->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 100, false, false, true));
    EXPECT_DOUBLE_EQ(m_player->GetHp(), 900);  // a hit that does not kill still applies
    // 174 frames, just inside the 3 seconds. The further 0.2 s below brings the total to 3.1 s, so
    // the same hit then kills. Stopping 0.1 s to either side keeps the result clear of rounding by
    // a frame.
    Seconds(2.9f);
    EXPECT_FALSE(m_player->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 5000, false, false, true));
    EXPECT_FALSE(m_player->IsDead());
    Seconds(0.2f);
    EXPECT_TRUE(m_player->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 5000, false, false, true));
    EXPECT_TRUE(m_player->IsDead());
}

TEST_F(BattleBullets, TheProtectionWaitsThroughAZoneStartWithoutSpendingItsUse) {
    SkillItemValue item;
    item.m_dataSkill = Row(54002, TABLE::SkillItem);
    item.m_nValue1 = 3;
    auto* guard = dynamic_cast<SkillInvincibilityDeath*>(m_player->OnAddSkill(item));
    ASSERT_NE(guard, nullptr);
    // A killing hit in the very frame the zone starts is still swallowed.
    m_player->OnGameZoneStart();
    EXPECT_FALSE(m_player->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 5000, false, false, true));
    EXPECT_FALSE(m_player->IsDead());
    EXPECT_FLOAT_EQ(guard->GetInvincibilityTime(), 3);
}

TEST_F(BattleBullets, AdministratorSkillsNeedTheSetting) {
    const qlData::rtDataSkill* noDamage = Row(50001, TABLE::SkillAdmin);
    const qlData::rtDataSkill* speed = Row(50002, TABLE::SkillAdmin);
    ASSERT_NE(noDamage, nullptr);
    ASSERT_NE(speed, nullptr);
    // The second argument is the fallback. With true there, a false answer shows that the setting
    // is really present and off, not merely missing.
    ASSERT_FALSE(m_bed.engine().settings().GetBool("/battle/allowAdminSkills", true));
    EXPECT_EQ(m_player->OnAddSkill(noDamage), nullptr);
    EXPECT_EQ(m_player->OnAddSkill(speed), nullptr);
    EXPECT_FALSE(m_player->GetSkillManager().IsSkillFlag(SkillType::ST_Mujuk));

    m_bed.engine().settings().Set("/battle/allowAdminSkills", true);
    SkillItemValue item;
    item.m_dataSkill = speed;
    item.m_nValue1 = 3;
    {
        // A manager of its own, in its own block, so that its destruction can be watched while the
        // craft and the engine live on.
        SkillManager manager;
        manager.Init(m_player, nullptr);
        ASSERT_NE(manager.AddSkill(noDamage, nullptr), nullptr);
        EXPECT_TRUE(manager.IsSkillFlag(SkillType::ST_Mujuk));
        Skill* hack = manager.AddSkill(speed, &item);
        ASSERT_NE(hack, nullptr);
        EXPECT_FLOAT_EQ(m_bed.engine().time().timeScale, 3);
        hack->OnForceEnd();  // the stage result
        EXPECT_FLOAT_EQ(m_bed.engine().time().timeScale, 1);
        // Started again on purpose: the time scale must be 3 when the block ends, or there would
        // be nothing for the manager's destruction to restore.
        hack->OnStart();
        EXPECT_FLOAT_EQ(m_bed.engine().time().timeScale, 3);
    }
    // The battle's skills go with their scene in every mode: the speed comes back with them.
    EXPECT_FLOAT_EQ(m_bed.engine().time().timeScale, 1);
}

// ---- beams ------------------------------------------------------------------------------

TEST_F(BattleBullets, AnEnemyBeamGrowsAtItsSpeedToTheScreenHeightAndHitsEveryFifthOfASecond) {
    // The monster stands 7 units above the craft. At 10 units per second the beam gets there after
    // about 0.7 s, which is why the hits are counted only after a full second.
    ToughMonster* monster = MakeMonster({0, 4, 0});
    ASSERT_NE(monster, nullptr);
    m_player->OnGameZoneStart();
    auto pattern = GameResourceManager::Instance()->GetBulletAttackInfo("Enemy_Laser");
    ASSERT_NE(pattern, nullptr);
    monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr);
    Frame();
    ASSERT_EQ(Live<BulletLaser>().size(), 1u);
    BulletLaser* beam = Live<BulletLaser>().front();
    const float height = 2 * m_bed.rect().GetHalfHeight();
    EXPECT_FLOAT_EQ(beam->GetCameraHeight(), height);

    // Lengths below are measured from this value, so the template's starting length drops out of
    // the sums.
    const float start = beam->GetDrawnLength();
    Seconds(0.5f);
    // Half a second at 10 per second gives 5. The tolerance is one frame of growth, about 0.17.
    EXPECT_NEAR(beam->GetDrawnLength() - start, 5, 10 * kFrame + 1e-3f);  // 10 per second
    EXPECT_NEAR(-beam->GetFarPoint().y, 0.2f + beam->GetDrawnLength() - start, 1e-3f);
    Seconds(0.5f);
    // The craft at 7 below stands in the beam: hit on entry, then every 0.2 s.
    const size_t hits = m_root.hits.size();
    Seconds(1);
    // One hit each 0.2 s makes 5 in a second. One more or less is allowed, because the window may
    // open just before or just after a hit.
    EXPECT_NEAR(static_cast<int>(m_root.hits.size() - hits), 5, 1);
    Seconds(2);
    // The drawn sprite covers the capsule's round caps at both ends, so it is 0.3 longer than the
    // beam itself. The far point stops within one growth step of the screen height and does not
    // pass it.
    EXPECT_FLOAT_EQ(beam->GetDrawnLength(), height + 2 * 0.15f);  // the template's capsule radius
    EXPECT_LE(beam->GetFarPoint().magnitude(), height);
    EXPECT_GT(beam->GetFarPoint().magnitude(), height - 10 * kFrame);

    // The attacker stops: the beam ends; the pooled object starts its next use from the template's length.
    monster->GetBulletController()->OnStopAttack();
    EXPECT_TRUE(Live<BulletLaser>().empty());
    monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr);
    Frame();
    ASSERT_EQ(Live<BulletLaser>().size(), 1u);
    // The same pointer proves that the pooled object was reused, so the length checks below really
    // test its reset.
    EXPECT_EQ(Live<BulletLaser>().front(), beam);
    EXPECT_NEAR(beam->GetDrawnLength(), start, 10 * kFrame + 1e-3f);
    // The reused beam has already grown by one step after its first frame: 0.2 + 10/60 is about
    // 0.367. The new beam still stood at 0.2 then, hence the one-step tolerance on the length
    // above.
    EXPECT_NEAR(beam->GetFarPoint().y, -0.2f - 10 * kFrame, 1e-3f);
}

TEST_F(BattleBullets, ThePlayerBeamStopsAtTheNearestUnitAndHitsEveryTouchedUnitPeriodically) {
    // The beam starts at y = -3; the bodies at 3 and 5 along it overlap.
    ToughMonster* nearer = MakeMonster({0, 0, 0}, 30002);
    ToughMonster* farther = MakeMonster({0, 2, 0}, 30002);
    ASSERT_NE(nearer, nullptr);
    ASSERT_NE(farther, nullptr);
    // The death shot multiplies every tenth hit the owner's bullets make.
    m_player->OnAddSkill(Row(51081, TABLE::SkillPlayer));
    auto* deathShot = dynamic_cast<SkillDeathShot*>(m_player->GetSkill(SkillType::ST_DeathShot));
    ASSERT_NE(deathShot, nullptr);
    auto pattern = Single("Bullet_Test_PlayerLaser", 30, BulletType::BT_BulletLaser);
    m_player->GetBulletController()->FireAttack(pattern.get(), nullptr, eng::Vector3::zero(), m_player->GetTransform(),
                                                eng::Vector3::zero(), 0, 0, nullptr);
    Frame(2);
    ASSERT_EQ(Live<BulletLaserPlayer>().size(), 1u);
    BulletLaserPlayer* beam = Live<BulletLaserPlayer>().front();
    // A beam lives one second unless it is refreshed, and this test runs for about one and a half.
    // The calls stand in for the fire ticks of a main gun.
    for (int tick = 0; tick < 3; ++tick) beam->OnUpdateRefreshUseTime();
    Seconds(0.5f);
    EXPECT_EQ(beam->GetNearHitUnit(), nearer);
    // From y = -3 to the nearer unit's centre at 0 makes 3. The far point is given in the beam's
    // own space, hence -3, while the head position is in the world, hence 0.
    EXPECT_NEAR(beam->GetDrawnLength(), 3, 1e-4f);
    EXPECT_NEAR(beam->GetFarPoint().y, -3, 1e-4f);
    EXPECT_NEAR(beam->GetBulletHeadPos().y, 0, 1e-4f);

    const size_t nearBefore = nearer->hits.size();
    const size_t farBefore = farther->hits.size();
    const int32_t countBefore = deathShot->GetBulletCount();
    // Counts are taken as differences over this second, so hits made while the beam was still
    // growing do not disturb them.
    Seconds(1);
    const auto nearHits = static_cast<int>(nearer->hits.size() - nearBefore);
    const auto farHits = static_cast<int>(farther->hits.size() - farBefore);
    EXPECT_NEAR(nearHits, 5, 1);
    EXPECT_NEAR(farHits, 5, 1);
    // The hit chain ran once per repeat hit, not once per frame.
    const int chained = (countBefore - deathShot->GetBulletCount() + 10) % 10;
    EXPECT_EQ(chained, (nearHits + farHits) % 10);
    // No compounding: every hit is the base value or the tenth hit's triple, never more.
    const float base = beam->GetHitInfo().m_fOrgHitValue;
    // Takes all hits since the beam began, not just those of the measured second. A bonus applied
    // on top of an earlier one would show up as a third value in the set.
    std::set<float> values(nearer->hits.begin(), nearer->hits.end());
    values.insert(farther->hits.begin(), farther->hits.end());
    EXPECT_TRUE(values.count(std::trunc(3.0f * base)));
    for (float value : values) EXPECT_TRUE(value == base || value == std::trunc(3.0f * base)) << value;
    m_bullets->OnDeleteAllBullet();
}

TEST_F(BattleBullets, ALaserMainGunLivesAsLongAsItsFireTicksComeEveryHalfSecond) {
    TestGun gun;
    // The gun is separate from the craft's own controller but uses the craft as owner and its
    // skills, so the beam starts at the craft.
    gun.Init(m_player, &m_player->GetSkillManager());
    gun.Use(Single("Bullet_Test_PlayerLaser", 30, BulletType::BT_BulletLaser));
    ASSERT_TRUE(gun.GetMainBulletAttackInfo()->IsLaserForPlayer());
    gun.OnFireAttack();
    Frame();
    ASSERT_EQ(Live<BulletLaserPlayer>().size(), 1u);
    BulletLaserPlayer* beam = Live<BulletLaserPlayer>().front();
    // Ten ticks add 10 seconds while 5 pass. With the second the beam began with, 1 + 10 - 5 = 6
    // should be left.
    for (int tick = 0; tick < 10; ++tick) {
        Seconds(0.5f);
        gun.OnFireAttack();  // the same beam, one second more
        ASSERT_TRUE(beam->IsActive());
        // A tick must extend the running beam; a second attacker would mean that a new beam had
        // been started on top of it.
        EXPECT_EQ(gun.GetBulletAttackers().size(), 1u);
    }
    EXPECT_NEAR(beam->GetUseTime(), 1 + 10 - 5, 2 * kFrame);  // about one second more per second
    m_bullets->OnDeleteAllBullet();                           // the zone ends
    EXPECT_FALSE(beam->IsActive());
    // Without ticks a beam lives its one second.
    gun.Init(m_player, &m_player->GetSkillManager());
    gun.OnFireAttack();
    Frame();
    ASSERT_EQ(Live<BulletLaserPlayer>().size(), 1u);
    // 66 frames, a few more than the 60 a beam lives without ticks.
    Seconds(1.1f);
    EXPECT_TRUE(Live<BulletLaserPlayer>().empty());
}

TEST_F(BattleBullets, TheRicochetChainsAtMostTheRowsNumberOfBeams) {
    // Built by hand so the test knows its numbers: two chain beams, each with half the damage.
    qlData::rtDataSkill ricochet(TABLE::SkillPlayer, 999);
    ricochet.m_eSkillType = SkillType::ST_Ricochet;
    ricochet.m_nValue1 = 2;
    ricochet.m_dValue1 = 0.5;
    ricochet.m_dValue2 = 5;
    ASSERT_NE(m_player->OnAddSkill(&ricochet), nullptr);
    // The monsters zigzag upwards, each less than 3 units from the one before (about 1.9, 2.5 and
    // 2.75). The last one is no farther off than the others, so its being left alone shows the
    // limit on the number of beams.
    ToughMonster* a = MakeMonster({0, 0, 0});
    ToughMonster* b = MakeMonster({1.2f, 1.5f, 0});
    ToughMonster* c = MakeMonster({-0.8f, 3, 0});
    ToughMonster* d = MakeMonster({1.5f, 4.5f, 0});
    ASSERT_TRUE(a && b && c && d);
    auto pattern = Single("Bullet_Test_PlayerLaser", 30, BulletType::BT_BulletLaser);
    m_player->GetBulletController()->FireAttack(pattern.get(), nullptr, eng::Vector3::zero(), m_player->GetTransform(),
                                                eng::Vector3::zero(), 0, 0, nullptr);
    Seconds(0.6f);
    ASSERT_EQ(Live<BulletLaserPlayer>().size(), 3u);  // the head and two chain beams, no third
    // Found by its laser index: the head has 1 and the chain counts on from 2.
    BulletLaserPlayer* head = nullptr;
    for (BulletLaserPlayer* beam : Live<BulletLaserPlayer>())
        if (beam->GetLaserIndex() == 1) head = beam;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetNearHitUnit(), a);
    const std::vector<BulletLaserPlayer*> chain = head->GetChain();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0]->GetLaserIndex(), 2);
    // Each chain beam starts on the unit the beam before it hit, so its x is that monster's: 0 for
    // the first and 1.2 for the second.
    EXPECT_NEAR(chain[0]->GetPosition().x, 0, 1e-4f);  // on A
    EXPECT_EQ(chain[0]->GetNearHitUnit(), b);
    EXPECT_NEAR(chain[1]->GetPosition().x, 1.2f, 1e-4f);  // on B
    EXPECT_EQ(chain[1]->GetNearHitUnit(), c);
    EXPECT_TRUE(d->hits.empty());
    ASSERT_FALSE(c->hits.empty());
    // A chain beam deals its own base value times the skill's factor, cut to a whole number.
    const float base = head->GetHitInfo().m_fOrgHitValue;
    EXPECT_FLOAT_EQ(chain[0]->GetHitInfo().m_fOrgHitValue, std::trunc(base * 0.5f));

    // The head's end takes the chain with it.
    m_bullets->OnDeleteAllBullet();
    EXPECT_TRUE(Live<BulletLaserPlayer>().empty());
}

// ---- missiles ------------------------------------------------------------------------------

TEST_F(BattleBullets, AMissileWithoutTrackingFliesStraightAndEndsOffScreenWhileASteeringOneTurns) {
    ToughMonster* target = MakeMonster({2, 0, 0});
    ASSERT_NE(target, nullptr);
    // The two patterns differ only in the last argument, the tracking time: 0 never steers, 5
    // steers for longer than the 0.3 s in which the directions are compared.
    auto straight = Single("Bullet_Test_Missile", 6, BulletType::BT_BulletMissile, 3, 0);
    auto steering = Single("Bullet_Test_Missile", 6, BulletType::BT_BulletMissile, 3, 5);
    // Fired from above the craft, both aimed at the target.
    for (auto* pattern : {straight.get(), steering.get()})
        m_player->GetBulletController()->FireAttack(pattern, target, eng::Vector3::zero(), nullptr,
                                                    eng::Vector3{0, 6, 0}, 0, 0, nullptr);
    Frame();
    std::vector<BulletMissile*> missiles = Live<BulletMissile>();
    ASSERT_EQ(missiles.size(), 2u);
    // Told apart by tracking time, since the order in which Live returns them is not fixed.
    BulletMissile* flat = missiles[0]->GetTrackingTime() == 0 ? missiles[0] : missiles[1];
    BulletMissile* homing = flat == missiles[0] ? missiles[1] : missiles[0];
    const eng::Vector3 direction = flat->GetMoveDir();
    target->SetWarp({-2, 0, 0}, {0, -1, 0});  // both were aimed at it; it moves to the other side
    Seconds(0.3f);
    EXPECT_EQ(flat->GetMoveDir(), direction);
    EXPECT_TRUE(homing->IsSteering());
    // A larger dot product of unit vectors means a smaller angle, so the steering missile must
    // point closer to the target's new place than the original direction does.
    EXPECT_GT(eng::Vector3::Dot(homing->GetMoveDir(), (target->GetPosition() - homing->GetPosition()).normalized()),
              eng::Vector3::Dot(direction, (target->GetPosition() - homing->GetPosition()).normalized()));
    // At speed 6 this is a path of 24 units, enough to carry the straight missile off the screen.
    Seconds(4);
    EXPECT_FALSE(flat->IsActive());  // left the screen and ended
}

TEST_F(BattleBullets, TheSidePointStaysOnScreenAndAtTheLeftEdgeGoesRight) {
    const float half = m_bed.rect().GetHalfWidth();
    std::set<bool> sides;
    // The draws are random, so many are made: each must stay in range, and both sides must turn up
    // for the middle position.
    for (int draw = 0; draw < 200; ++draw) {
        // The side point lies 0.5 to 1.5 away from the given x. From 0.2 inside the left edge a
        // step to the left would leave the screen, so only the right side remains: -half + 0.7 to
        // -half + 1.7.
        const float atEdge = MissileLaunchPath::CalRandomX(m_player, {-half + 0.2f, 0, 0});
        EXPECT_GE(atEdge, -half + 0.7f);
        EXPECT_LE(atEdge, -half + 1.7f);
        const float middle = MissileLaunchPath::CalRandomX(m_player, {0, 0, 0});
        EXPECT_GE(std::fabs(middle), 0.5f);
        EXPECT_LE(std::fabs(middle), 1.5f);
        sides.insert(middle > 0);
    }
    EXPECT_EQ(sides.size(), 2u);  // both sides come up
}

TEST_F(BattleBullets, AHomingMissileFromAboveItsTargetGetsAMiddleControlPoint) {
    // One target below the craft and one above it, fired at with the same pattern, so the number
    // of points depends only on where the target lies.
    ToughMonster* below = MakeMonster({1, -4, 0});
    ToughMonster* above = MakeMonster({-1, 4, 0});
    ASSERT_TRUE(below && above);
    m_player->SetWarp({0, 0, 0}, {0, 1, 0});
    auto pattern = Single("Bullet_Test_Homing", 6, BulletType::BT_BulletMissile, 3, 2);
    for (Unit* target : {static_cast<Unit*>(below), static_cast<Unit*>(above)})
        m_player->GetBulletController()->FireAttack(pattern.get(), target, eng::Vector3::zero(), nullptr,
                                                    eng::Vector3::zero(), 0, 0, nullptr);
    Frame();
    std::vector<BulletMissileSkillHoming*> missiles = Live<BulletMissileSkillHoming>();
    ASSERT_EQ(missiles.size(), 2u);
    for (BulletMissileSkillHoming* missile : missiles) {
        // The points run in order: a leading one at y = 5, the launch point 0.3 below the craft,
        // an optional middle point, the side point and the aim.
        const std::vector<eng::Vector3>& points = missile->GetLaunch().GetSplinePoints();
        const float side = missile->GetLaunch().GetSideX();
        EXPECT_EQ(points.front(), eng::Vector3(0, 5, 0));
        EXPECT_EQ(points[1], eng::Vector3(0, -0.3f, 0));
        if (missile->GetUnitTarget() == below) {
            // This target is lower than the launch point, so the path gets a fifth point, halfway
            // to the side and 1 unit further down. For the target above there are four.
            ASSERT_EQ(points.size(), 5u);
            EXPECT_EQ(points[2], eng::Vector3(side / 2, -1.3f, 0));
        } else {
            ASSERT_EQ(points.size(), 4u);
        }
        // Counted from the end, because the middle point shifts the index: 3 of five points, 2 of
        // four.
        EXPECT_EQ(points[points.size() - 2], eng::Vector3(side, -0.5f, 0));
        const eng::Vector3 aim = missile->GetUnitTarget()->GetPosition();
        EXPECT_EQ(points.back(), eng::Vector3(aim.x, aim.y, 0));
        EXPECT_FALSE(missile->GetLaunch().GetLaunchPath().empty());
    }
    // Enough time for the launch path to be flown; both missiles must then have gone over to free
    // flight.
    Seconds(1.5f);
    for (BulletMissileSkillHoming* missile : missiles) EXPECT_EQ(missile->GetStep(), BulletSkillHomingStep::BSHS_Fly);
}

TEST_F(BattleBullets, AnAssaultMissileStartsSlowAndAMissEndsOffScreen) {
    m_player->SetWarp({0, -3, 0}, {0, 1, 0});
    auto pattern = Single("Bullet_Test_Assault", 8, BulletType::BT_BulletMissile);
    // Without a target unit the missile gets only a point 6 units up as its aim.
    m_player->GetBulletController()->FireAttack(pattern.get(), nullptr, eng::Vector3{0, 6, 0}, nullptr,
                                                eng::Vector3::zero(), 0, 0, nullptr);
    Frame();
    ASSERT_EQ(Live<BulletMissileSkillAssault>().size(), 1u);
    BulletMissileSkillAssault* missile = Live<BulletMissileSkillAssault>().front();
    EXPECT_EQ(missile->GetLaunch().GetSplinePoints().size(), 4u);  // launched from below its aim: no middle point
    // Limits the wait to 600 frames, or 10 seconds, so a missile that stays in its launch step
    // fails the next assertion instead of hanging the test.
    int guard = 0;
    while (missile->GetStep() == BulletSkillAssaultStep::BSAS_Launch && guard++ < 600) Frame();
    ASSERT_EQ(missile->GetStep(), BulletSkillAssaultStep::BSAS_Fly);
    EXPECT_TRUE(missile->IsTargetFinish());
    EXPECT_EQ(missile->GetMoveDir(), eng::Vector3(0, 1, 0));  // the owner's direction

    // The flight's first 0.35 s at a tenth of the speed, then full speed.
    std::vector<float> ratios;
    for (int frame = 0; frame < 40; ++frame) {
        const eng::Vector3 before = missile->GetPosition();
        Frame();
        const float step = (missile->GetPosition() - before).magnitude();
        // The distance moved in one frame as a share of the distance at full speed, so 0.1 is the
        // slow start and 1 the full flight.
        ratios.push_back(step / (missile->GetBulletSpeed() * kFrame));
    }
    for (size_t i = 0; i < ratios.size(); ++i) {
        // Entry 0 therefore ends at the flight's second frame. As 0.35 s is 21 frames, entries up
        // to 18 must be slow and those from 21 on at full speed; 19 and 20 lie around the switch
        // and are not checked.
        const float t = static_cast<float>(i + 2) * kFrame;  // the launch ends in a frame that already flies
        if (t < 0.35f - 0.5f * kFrame) EXPECT_NEAR(ratios[i], 0.1f, 1e-3f) << i;
        if (t > 0.35f + 1.5f * kFrame) EXPECT_NEAR(ratios[i], 1.0f, 1e-3f) << i;
    }
    // Nothing in its way: once it has left the screen it ends.
    Seconds(3);
    EXPECT_FALSE(missile->IsActive());
}

}  // namespace
