// The bullet runtime on the battle test bed: a monster's aimed spread hitting
// the craft, screen exit, zone-end deletion, pause, one bullet over two
// units, the craft's main gun past the screen edge, volleys, path cursors,
// sub bullets, an owner that stops attacking, the repeat-hit timer, the hit
// flash and the buffs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Buff/Buff.h"
#include "Script/Game/Buff/BuffManager.h"
#include "Script/Game/Bullet/BulletAttacker.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Bullet/EnemyShapes.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Hit/EffectUnitHit.h"
#include "Script/Game/Hit/HitPeriodic.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/iColliderObject.h"
#include "platform/UI.h"
#include "tests/support/BattleTestBed.h"

namespace {

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::BuffType;
using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::MonsterType;
using tamrelData::CommDefine::SkillType;
using tamrelData::rtDataEnum::TABLE;

constexpr float kFrame = 1.0f / 60.0f;

using battletest::ShootingMonster;

// The craft always may attack (its own rules come with the craft's movement and auto-fire).
class ShootingPlayer : public UnitPlayer {
public:
    bool IsAttackable() const override { return true; }
};

// A bullet that tells where it aims its object.
class AimedBullet : public BulletNormal {
public:
    eng::Vector3 Aim() const { return m_vPos; }
};

class BulletFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_kit.LoadData());
        m_kit.AddModel("Monster_Normal_01", [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.3f);
            root.AddComponent<ShootingMonster>();
        });
        for (const char* name : {"Bullet_Enemy_Small", "Bullet_Enemy_Medium", "Bullet_Test"})
            m_kit.AddModel(name, [](eng::SceneObject& root) {
                root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.1f);
                root.AddComponent<BulletNormal>();
            });
        m_kit.AddModel("Bullet_Aimed", [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.1f);
            root.AddComponent<AimedBullet>();
        });
        m_kit.UseModels();
        m_bed.RegisterTemplate("Model/Player/Player_01", [](eng::SceneObject& root) {
            root.AddComponent<iColliderCapsuleObject>(stColPosition{root.transform(), {0, -0.3f, 0}},
                                                      stColPosition{root.transform(), {0, 0.3f, 0}}, 0.25f);
            root.AddComponent<ShootingPlayer>();
        });
        m_manager = m_kit.MakeUnits(m_root);
        m_player = battletest::BattleUnitsKit::MakeCraft(*m_manager);
        ASSERT_NE(m_player, nullptr);
        m_player->SetWarp({0, -3, 0});
        m_bullets = m_kit.MakeBullets(m_manager.get());
        m_spawn.m_nMonsterIndex = 30001;
        m_bed.Step();
    }
    void TearDown() override {
        m_manager.reset();
        battletest::BattleUnitsKit::Release();
    }

    ShootingMonster* MakeMonster(const eng::Vector3& position) {
        auto* monster = dynamic_cast<ShootingMonster*>(m_manager->OnCreateMonster(m_spawn, 0, 0));
        if (monster) monster->SetWarp(position);
        return monster;
    }
    std::shared_ptr<BulletAttackInfo> Pattern(const std::string& name) {
        return GameResourceManager::Instance()->GetBulletAttackInfo(name);
    }
    // A pattern of straight bullets (no path) at a fixed speed.
    static std::shared_ptr<BulletAttackInfo> Straight(std::vector<int32_t> volleys, float speed = 6, bool sub = false) {
        auto pattern = std::make_shared<BulletAttackInfo>();
        for (int32_t volley : volleys) {
            auto entry = std::make_shared<BulletInfo>();
            entry->m_strPrefab = "Bullet_Test";
            entry->m_fRanMinSpeed = entry->m_fRanMaxSpeed = speed;
            entry->m_nTenIndex = volley;
            entry->m_bSubBullet = sub;
            entry->m_fSubAtkPer = 0.5f;
            pattern->m_listBulletInfo.push_back(entry);
            pattern->m_nTenMaxIndex = std::max(pattern->m_nTenMaxIndex, volley);
        }
        return pattern;
    }
    int LiveBullets() {
        int live = 0;
        for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true)) live += bullet->IsActive();
        return live;
    }

    battletest::BattleTestBed m_bed;
    battletest::BattleUnitsKit m_kit{m_bed};
    battletest::RecordingHud m_hud;
    battletest::RecordingBattleRoot m_root;
    std::unique_ptr<UnitManager> m_manager;
    UnitPlayer* m_player = nullptr;
    BulletManager* m_bullets = nullptr;
    SpawnInfo m_spawn;
};

// ---- firing, hitting, leaving the screen, zone end and pause ---------------------------------

TEST_F(BulletFixture, AimedSpreadHitsTheCraftOnceAndTheSideBulletsLeaveTheScreen) {
    ShootingMonster* monster = MakeMonster({0, 3, 0});
    ASSERT_NE(monster, nullptr);
    monster->m_fFixedHit = 7;
    const double hp = m_player->GetHp();
    auto pattern = Pattern("Enemy_Spread3");
    ASSERT_EQ(pattern->m_listBulletInfo.size(), 3u);
    monster->GetBulletController()->OnFireAttack(pattern.get(), m_player, nullptr, eng::Vector3::zero());
    m_bed.Step(2);
    ASSERT_EQ(LiveBullets(), 3);
    // The middle one flies at the craft, the others 20 degrees either side of it.
    std::vector<float> angles;
    for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true))
        if (bullet->IsActive()) {
            EXPECT_NEAR(bullet->GetMoveDir().magnitude(), 1.0f, 1e-4f);
            angles.push_back(std::atan2(bullet->GetMoveDir().x, -bullet->GetMoveDir().y) * 180.0f / 3.14159265f);
        }
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], -20, 1e-3f);
    EXPECT_NEAR(angles[1], 0, 1e-3f);
    EXPECT_NEAR(angles[2], 20, 1e-3f);

    m_bed.StepSeconds(4);
    // One hit by the attack value (no reduction on the craft), and no bullet left.
    EXPECT_DOUBLE_EQ(m_player->GetHp(), hp - 7);
    EXPECT_EQ(m_root.hits, std::vector<float>{7});
    EXPECT_EQ(LiveBullets(), 0);
    m_bed.Step();
    EXPECT_EQ(m_bullets->GetActiveAttackerCount(), 0);
    EXPECT_TRUE(monster->GetBulletController()->GetBulletAttackers().empty());
}

TEST_F(BulletFixture, PauseHoldsFlyingBulletsAndZoneEndDeletesAll) {
    ShootingMonster* monster = MakeMonster({0, 4, 0});
    auto circle = Pattern("Enemy_Circle8");
    monster->GetBulletController()->OnFireAttack(circle.get(), nullptr, nullptr, eng::Vector3::zero());
    auto late = Straight({0});
    late->m_listBulletInfo[0]->m_fStartTime = 5;  // still waiting when the zone ends
    monster->GetBulletController()->OnFireAttack(late.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(5);
    std::vector<eng::Vector3> before;
    for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true))
        if (bullet->IsFire()) before.push_back(bullet->GetPosition());
    ASSERT_EQ(before.size(), 8u);
    m_bullets->OnPause(true);
    m_bed.Step(30);
    std::vector<eng::Vector3> after;
    for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true))
        if (bullet->IsFire()) after.push_back(bullet->GetPosition());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
    m_bullets->OnPause(false);
    m_bed.Step();
    EXPECT_NE(m_bed.engine().FindObjectsOfType<Bullet>(true).front()->GetPosition(), before.front());

    m_bullets->OnDeleteAllBullet();
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(m_bullets->GetActiveAttackerCount(), 0);
    EXPECT_TRUE(monster->GetBulletController()->GetBulletAttackers().empty());
}

TEST_F(BulletFixture, PooledBulletsEndWhenTheirManagerGoes) {
    // The bullet pool outlives a scene change; the manager their callbacks call does not.
    ShootingMonster* monster = MakeMonster({0, 4, 0});
    monster->GetBulletController()->OnFireAttack(Pattern("Enemy_Circle8").get(), nullptr, nullptr,
                                                 eng::Vector3::zero());
    m_bed.Step(5);
    ASSERT_EQ(LiveBullets(), 8);
    m_bed.engine().Destroy(m_bullets->sceneObject());
    m_bed.Step(30);
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(BulletManager::Instance(), nullptr);
}

TEST_F(BulletFixture, FlyingBulletsMoveOnceAFrameWhateverManagersTheSceneHolds) {
    ShootingMonster* monster = MakeMonster({0, 4, 0});
    const auto pattern = Straight({0, 0}, 6);
    monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(2);
    std::vector<Bullet*> flying;
    for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true))
        if (bullet->IsActive() && bullet->IsFire()) flying.push_back(bullet);
    ASSERT_EQ(flying.size(), 2u);
    auto stepOnce = [&] {
        std::vector<float> before;
        for (Bullet* bullet : flying) before.push_back(bullet->GetPosition().y);
        m_bed.Step();
        for (size_t i = 0; i < flying.size(); ++i)
            EXPECT_NEAR(before[i] - flying[i]->GetPosition().y, 6.0f / 60.0f, 1e-4f) << i;
    };
    stepOnce();
    // A second manager takes over the scene's step: the bullets still move once a frame.
    m_bed.engine().CreateObject("BulletManager")->AddComponent<BulletManager>();
    stepOnce();
    stepOnce();
}

TEST_F(BulletFixture, ABulletUnderAMovedOrTurnedPoolRootPlacesItselfAndItsShapeAsItsTransformWould) {
    ShootingMonster* monster = MakeMonster({0.3f, 3.7f, 0});
    const auto pattern = Straight({0}, 6.3f);
    pattern->m_listBulletInfo[0]->m_strPrefab = "Bullet_Aimed";
    monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(2);
    AimedBullet* bullet = nullptr;
    for (auto* candidate : m_bed.engine().FindObjectsOfType<AimedBullet>(true))
        if (candidate->IsActive() && candidate->IsFire()) bullet = candidate;
    ASSERT_NE(bullet, nullptr);
    eng::Transform* root = bullet->GetTransform()->parent();
    ASSERT_NE(root, nullptr);
    const auto* shape =
        dynamic_cast<const iColliderSphere*>(bullet->GetComponent<iColliderSphereObject>()->GetCollider());
    ASSERT_NE(shape, nullptr);
    auto same = [](const eng::Vector3& a, const eng::Vector3& b) {
        return std::memcmp(&a, &b, sizeof(eng::Vector3)) == 0;
    };
    // Bit for bit: the local position is the aim taken through the parent chain, and the shape
    // stands where the transform then reads its world position.
    auto expectPlaced = [&](const char* when) {
        m_bed.Step();
        ASSERT_TRUE(bullet->IsActive()) << when;
        EXPECT_TRUE(same(bullet->GetTransform()->localPosition(), root->InverseTransformPoint(bullet->Aim()))) << when;
        EXPECT_TRUE(same(shape->GetPos(), bullet->GetTransform()->position())) << when;
        EXPECT_NEAR((bullet->GetPosition() - bullet->Aim()).magnitude(), 0.0f, 1e-4f) << when;
    };
    const eng::Vector3 rootAt = root->localPosition();
    const eng::Quaternion rootTurn = root->localRotation();
    root->SetLocalPosition({0.137f, -1.71f, 0});
    expectPlaced("moved root");
    expectPlaced("moved root, next frame");
    root->SetLocalRotation(eng::Quaternion::AngleAxis(30, eng::Vector3::forward()));
    expectPlaced("turned root");
    root->SetLocalRotation(rootTurn);
    root->SetLocalPosition(rootAt);
}

TEST_F(BulletFixture, OneBulletOverTwoOverlappingMonstersHitsBoth) {
    ShootingMonster* a = MakeMonster({0, 1, 0});
    ShootingMonster* b = MakeMonster({0.05f, 1, 0});
    const double hpA = a->GetHp(), hpB = b->GetHp();
    m_player->SetWarp({0, 0.65f, 0}, {0, 1, 0});
    auto pattern = Straight({0}, 1);
    m_player->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr);
    m_bed.Step(3);
    EXPECT_LT(a->GetHp(), hpA);
    EXPECT_LT(b->GetHp(), hpB);
    EXPECT_EQ(LiveBullets(), 0);  // not piercing: it ended, after both hits
}

// The craft's side is a list of one unit with one shape: its bound test decides alone only where it
// misses; a bullet inside the capsule's bounding sphere but beside the capsule still gets the exact
// test (and misses), and one through it hits once.
TEST_F(BulletFixture, EnemyBulletsPastBesideAndThroughTheCraftHitOnlyThroughIt) {
    struct Case {
        float x;
        int hits;
    };
    // The capsule: 0.25 around the segment from y -3.3 to -2.7; its bounding sphere reaches 0.55.
    for (const Case& c : {Case{2.0f, 0}, Case{0.45f, 0}, Case{0.2f, 1}}) {
        SCOPED_TRACE(c.x);
        ShootingMonster* monster = MakeMonster({c.x, 3, 0});
        ASSERT_NE(monster, nullptr);
        monster->m_fFixedHit = 5;
        const size_t before = m_root.hits.size();
        auto pattern = Straight({0});
        monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
        m_bed.StepSeconds(2.5f);
        EXPECT_EQ(m_root.hits.size() - before, static_cast<size_t>(c.hits));
        EXPECT_EQ(LiveBullets(), 0);
        monster->OnDead();
        m_bed.Step(2);
    }
}

// A crowd of monsters gets the grid: for any bullet bounds, the units it hands
// out are every unit the bound test would let through (and only once, in list
// order), and the copy stops matching once a shape or the list changes.
TEST_F(BulletFixture, TheShapeGridHandsOutEveryUnitABulletCouldTouch) {
    for (int i = 0; i < 30; ++i)
        MakeMonster({-2.5f + 0.17f * static_cast<float>(i), 4.0f - 0.3f * static_cast<float>(i % 7), 0});
    MakeMonster({0.5f, 1, 0});
    MakeMonster({0.52f, 1, 0});  // overlapping
    m_bed.Step();
    const std::vector<Unit*>& monsters = m_manager->GetAllMonster();
    ASSERT_GE(monsters.size(), EnemyShapes::kGridMinimum);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-8, 8), y(-4, 14), r(0.01f, 0.6f);
    EnemyShapes::Mask near{};
    // Random bounds against the table as it is asked for now: every unit whose shapes' bounds
    // reach one of them is handed out (in list order and once, as a mask's bits are).
    auto everyNearUnitHandedOut = [&] {
        const EnemyShapes& table = EnemyShapes::For(monsters);
        ASSERT_TRUE(table.HasGrid());
        ASSERT_TRUE(table.Matches(monsters));
        for (int trial = 0; trial < 300; ++trial) {
            const std::array<stColBound, 2> bounds{stColBound{{x(random), y(random), 0}, r(random)},
                                                   stColBound{{x(random), y(random), 0}, r(random)}};
            const size_t own = 1 + static_cast<size_t>(trial % 2);
            near.fill(~uint64_t{0});  // what a mask held before does not leak into the answer
            ASSERT_TRUE(table.Candidates({bounds.data(), own}, near));
            for (size_t w = 0; w < near.size(); ++w)
                for (uint64_t bits = w < table.MaskWords() ? near[w] : 0; bits != 0; bits &= bits - 1)
                    ASSERT_LT(w * EnemyShapes::kMaskBits + std::countr_zero(bits), monsters.size());
            for (uint32_t i = 0; i < monsters.size(); ++i) {
                const EnemyShapes::Entry* entry = table.At(i, monsters[i]);
                ASSERT_NE(entry, nullptr);
                bool reaches = false;
                for (uint32_t k = entry->begin; k < entry->end; ++k)
                    for (size_t s = 0; s < own; ++s)
                        reaches = reaches || table.Shapes()[k]->GetBound().MayTouch(bounds[s]);
                const bool handedOut = (near[i / EnemyShapes::kMaskBits] >> (i % EnemyShapes::kMaskBits)) & 1;
                if (reaches) EXPECT_TRUE(handedOut) << "unit " << i;
            }
        }
    };
    everyNearUnitHandedOut();
    // Units that moved in a list that did not change: the table keeps its units and takes only
    // their bounds again, and the grid follows them to their new cells (by a cell or so), or is
    // built again where they left it (far away).
    for (const float step : {0.4f, 1.3f, 9.0f}) {
        SCOPED_TRACE(step);
        for (size_t i = 0; i < monsters.size(); i += 3)
            monsters[i]->SetPosition(monsters[i]->GetPosition() + eng::Vector3{i % 2 ? step : -step, step * 0.6f, 0});
        everyNearUnitHandedOut();
    }

    // A bound that is not finite might reach anything: no answer, the caller walks every unit.
    const EnemyShapes& table = EnemyShapes::For(monsters);
    const stColBound wide{{0, 0, 0}, INFINITY};
    EXPECT_FALSE(table.Candidates({&wide, 1}, near));

    // A shape that changes, or a list that changes, ends the copy; the next ask takes it again.
    monsters[3]->GetColliderObject().front()->OnUpdate();
    EXPECT_FALSE(table.Matches(monsters));
    EXPECT_TRUE(EnemyShapes::For(monsters).Matches(monsters));
    m_manager->OnDelUnit(monsters[5]->GetCUID());
    EXPECT_FALSE(table.Matches(monsters));
    EXPECT_TRUE(EnemyShapes::For(monsters).Matches(monsters));
    everyNearUnitHandedOut();

    // A crowd past one mask word: the later units' bits are in the next word of each cell.
    for (int i = 0; i < 50; ++i)
        ASSERT_NE(MakeMonster({-3.0f + 0.12f * static_cast<float>(i), 2.0f + 0.25f * static_cast<float>(i % 9), 0}),
                  nullptr);
    ASSERT_GT(monsters.size(), EnemyShapes::kMaskBits);
    ASSERT_EQ(EnemyShapes::For(monsters).MaskWords(), 2U);
    everyNearUnitHandedOut();
    for (size_t i = 0; i < monsters.size(); i += 2)
        monsters[i]->SetPosition(monsters[i]->GetPosition() + eng::Vector3{0.6f, -0.3f, 0});
    everyNearUnitHandedOut();
}

// Between two bullets of one frame, any change of the enemy list ends the
// copy: the manager's lists by the count it keeps (a spawn, a removal, a
// removal and a spawn that leave the size as it was), any other list by its
// units (the same units in another order).
TEST_F(BulletFixture, AnEnemyListChangedWithinAFrameIsNoticed) {
    for (int i = 0; i < 20; ++i) MakeMonster({-2.0f + 0.2f * static_cast<float>(i), 3, 0});
    m_bed.Step();
    const std::vector<Unit*>& monsters = m_manager->GetAllMonster();
    const std::vector<std::function<void()>> changes{
        [&] {
            MakeMonster({0, 2, 0});
        },
        [&] { m_manager->OnDelUnit(monsters.back()->GetCUID()); },
        [&] {
            m_manager->OnDelUnit(monsters.front()->GetCUID());
            MakeMonster({1, 2, 0});
        },
    };
    for (size_t c = 0; c < changes.size(); ++c) {
        const EnemyShapes& table = EnemyShapes::For(monsters);
        ASSERT_TRUE(table.Matches(monsters)) << c;
        changes[c]();
        EXPECT_FALSE(table.Matches(monsters)) << c;
    }
    std::vector<Unit*> plain(monsters.begin(), monsters.end());
    const EnemyShapes& table = EnemyShapes::For(plain);
    ASSERT_TRUE(table.Matches(plain));
    std::swap(plain[2], plain[7]);
    EXPECT_FALSE(table.Matches(plain));
}

TEST_F(BulletFixture, AMonsterThatStopsAttackingDropsItsUnfiredBullets) {
    ShootingMonster* monster = MakeMonster({0, 4, 0});
    auto pattern = Straight({0, 0});
    pattern->m_listBulletInfo[1]->m_fStartTime = 0.5f;
    monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(3);
    ASSERT_EQ(LiveBullets(), 2);  // one flying, one waiting hidden
    monster->m_bAttackable = false;
    m_bed.Step();
    EXPECT_EQ(LiveBullets(), 1);
    m_bed.StepSeconds(0.3f);
    EXPECT_EQ(LiveBullets(), 1);  // the flying one goes on
}

// An attacker with everything fired waits for its flying bullets, however each ends: by itself,
// with its object destroyed, or after the owner stopped (then it ends without telling anyone).
TEST_F(BulletFixture, ABulletParkedWhileFlyingAndFiredAgainLeavesItsFirstAttacker) {
    // A scene reset parks every taken bullet without ending it; the next firing takes the same
    // objects again. The attacker that fired them first must not wait for them for ever.
    ShootingMonster* first = MakeMonster({-1, 4, 0});
    ShootingMonster* second = MakeMonster({1, 4, 0});
    const auto pattern = Straight({0, 0, 0}, 0.5f);
    first->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(2);
    ASSERT_EQ(first->GetBulletController()->GetBulletAttackers().size(), 1u);
    ObjectPoolManager::Instance()->SetAllUnuseResource();
    second->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(3);
    EXPECT_TRUE(first->GetBulletController()->GetBulletAttackers().empty());
    EXPECT_EQ(second->GetBulletController()->GetBulletAttackers().size(), 1u);
}

TEST_F(BulletFixture, AnAttackerLastsUntilItsLastFlyingBulletEndsOrGoes) {
    ShootingMonster* monster = MakeMonster({0, 4, 0});
    BulletController& controller = *monster->GetBulletController();
    const auto pattern = Straight({0, 0, 0}, 0.5f);
    controller.OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(2);
    std::vector<Bullet*> flying;
    for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true))
        if (bullet->IsActive() && bullet->IsFire()) flying.push_back(bullet);
    ASSERT_EQ(flying.size(), 3u);
    const auto attackers = [&] { return m_bullets->GetActiveAttackerCount(); };

    m_bed.engine().Destroy(flying[0]->sceneObject());
    flying[1]->OnEnd();
    m_bed.Step(2);
    EXPECT_EQ(attackers(), 1);
    EXPECT_EQ(controller.GetBulletAttackers().size(), 1u);
    // The first went with its object and the second ended: a pause reaches only the third.
    m_bullets->OnPause(true);
    EXPECT_TRUE(flying[2]->IsPause());
    EXPECT_FALSE(flying[1]->IsPause());
    m_bullets->OnPause(false);
    flying[2]->OnEnd();
    m_bed.Step(2);
    EXPECT_EQ(attackers(), 0);
    EXPECT_TRUE(controller.GetBulletAttackers().empty());

    // The owner stops while two fly: the attacker stays until both have ended.
    const auto pair = Straight({0, 0}, 0.5f);
    controller.OnFireAttack(pair.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(2);
    flying.clear();
    for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true))
        if (bullet->IsActive() && bullet->IsFire()) flying.push_back(bullet);
    ASSERT_EQ(flying.size(), 2u);
    controller.OnStopAttack();
    m_bed.Step(2);
    EXPECT_EQ(attackers(), 1);
    flying[0]->OnEnd();
    m_bed.Step(2);
    EXPECT_EQ(attackers(), 1);
    // Destroyed at the frame's end: the next frame's walk ends the attacker, the one after recycles it.
    m_bed.engine().Destroy(flying[1]->sceneObject());
    m_bed.Step(3);
    EXPECT_EQ(attackers(), 0);
}

// A pooled bullet taken again by another controller reports its hit there, and one whose owner
// stopped reports nowhere, then to the next controller that takes it.
// The manager's walk passes over attackers that only wait for their flying bullets: each still ends
// once its last bullet ends, in whatever order they end, across the walk's words of slots and the
// list's closing of its gaps; an attacker taken after the closing fires and ends alike.
TEST_F(BulletFixture, WaitingAttackersEndWithTheirBulletsInAnyOrderAcrossTheListsClosing) {
    ShootingMonster* monster = MakeMonster({0, 4, 0});
    BulletController& controller = *monster->GetBulletController();
    const auto single = Straight({0}, 0.5f);
    const auto fire = [&] { controller.OnFireAttack(single.get(), nullptr, nullptr, eng::Vector3::zero()); };
    const auto flyingNow = [&] {
        std::vector<Bullet*> flying;
        for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true))
            if (bullet->IsActive() && bullet->IsFire()) flying.push_back(bullet);
        return flying;
    };
    const auto attackers = [&] { return m_bullets->GetActiveAttackerCount(); };
    constexpr int kAttackers = 150;  // over two words of the walk's slots
    for (int i = 0; i < kAttackers; ++i) fire();
    m_bed.Step(2);
    std::vector<Bullet*> flying = flyingNow();
    ASSERT_EQ(flying.size(), size_t{kAttackers});
    ASSERT_EQ(attackers(), kAttackers);

    // A third end (in the objects' order, not the attackers'): fewer than half the slots empty.
    for (size_t i = 0; i < flying.size(); i += 3) flying[i]->OnEnd();
    m_bed.Step(2);
    EXPECT_EQ(attackers(), 100);
    EXPECT_EQ(controller.GetBulletAttackers().size(), 100u);
    // Another third: the list closes its gaps, and one taken then fires.
    for (size_t i = 1; i < flying.size(); i += 3) flying[i]->OnEnd();
    m_bed.Step(2);
    EXPECT_EQ(attackers(), 50);
    fire();
    m_bed.Step(2);
    flying = flyingNow();
    ASSERT_EQ(flying.size(), 51u);
    EXPECT_EQ(attackers(), 51);
    // The rest end from the last fired to the first.
    for (size_t i = flying.size(); i-- > 0;) {
        flying[i]->OnEnd();
        if (i % 10 == 0) m_bed.Step();
    }
    m_bed.Step(2);
    EXPECT_EQ(attackers(), 0);
    EXPECT_TRUE(controller.GetBulletAttackers().empty());
}

TEST_F(BulletFixture, APooledBulletReportsItsHitToTheControllerThatFiredItThisTime) {
    struct Counting : BulletController {
        int hits = 0;
        void OnBulletEnemyHit(BulletHitInfo& hit) override {
            ++hits;
            BulletController::OnBulletEnemyHit(hit);
        }
    };
    ShootingMonster* monster = MakeMonster({0, 4, 0});
    ASSERT_NE(monster, nullptr);
    Counting first;
    Counting second;
    first.Init(monster, nullptr);
    second.Init(monster, nullptr);
    const auto pattern = Straight({0}, 6);
    const auto fireAndLand = [&](Counting& controller) {
        controller.OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
        m_bed.StepSeconds(2);
        EXPECT_EQ(LiveBullets(), 0);
    };
    fireAndLand(first);
    fireAndLand(second);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 1);

    first.OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.Step(2);
    first.OnStopAttack();
    m_bed.StepSeconds(2);
    fireAndLand(second);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 2);
}

TEST_F(BulletFixture, ABulletOffScreenLivesUntilItIsFarBeyondTheScreenOrTheZoneEnds) {
    // Below the screen; a monster fires straight down at 6 units per second, never on screen.
    const float bottom = -m_bed.rect().GetHalfHeight();
    ShootingMonster* monster = MakeMonster({0, bottom - 2, 0});
    auto pattern = Straight({0});
    monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.StepSeconds(1);  // 8 beyond the bottom edge: still near
    EXPECT_EQ(LiveBullets(), 1);
    m_bed.StepSeconds(1);  // 14 beyond: past the far margin
    EXPECT_EQ(LiveBullets(), 0);

    monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
    m_bed.StepSeconds(0.5f);
    EXPECT_EQ(LiveBullets(), 1);
    m_bullets->OnDeleteAllBullet();
    EXPECT_EQ(LiveBullets(), 0);
}

// Hostile patterns, each played for 600 frames from a monster above the craft: whatever the file
// says, every bullet ends, and so does the attacker.
TEST_F(BulletFixture, HostilePatternsEndEveryBulletAndTheirAttacker) {
    auto node = [](float x, float y, const std::string& speed, const std::string& wait = "0") {
        return R"({"pos_x": )" + std::to_string(x) + R"(, "pos_y": )" + std::to_string(y) + R"(, "speed": )" + speed +
               R"(, "waitTime": )" + wait + R"(, "straight": true})";
    };
    const std::string down = node(0, 0, "5") + "," + node(0, -20, "5");
    struct Case {
        const char* what;
        std::string path;
        std::string extra;
    };
    const std::vector<Case> cases = {
        {"coinciding nodes", node(0, 0, "5") + "," + node(0, 0, "5"), ""},
        {"an empty path", "", ""},
        {"one node", node(0, 0, "5"), ""},
        {"speed 0", node(0, 0, "0") + "," + node(0, -20, "0"), ""},
        {"a negative speed", node(0, 0, "-5") + "," + node(0, -20, "-5"), ""},
        {"a speed of 1e30", node(0, 0, "1e30") + "," + node(0, -20, "1e30"), ""},
        {"a negative wait", node(0, 0, "5", "-3") + "," + node(0, -20, "5"), ""},
        {"a start time of 1e30", down, R"(, "startTime": 1e30)"},
        {"a volley slot out of range", down, R"(, "ten_index": 99)"},
        {"scale 0", down, R"(, "scale": 0)"},
        {"an unknown prefab", down, R"(, "prefab": "No_Such_Bullet")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pattern = std::make_shared<BulletAttackInfo>();
        ASSERT_TRUE(pattern->StartJsonDecode(
            SerializerJson::ParseJson(R"({"bullet": [{"bulletType": "normal", "prefab": "Bullet_Enemy_Small")" +
                                      c.extra + R"(, "path": [)" + c.path + "]}]}")));
        ShootingMonster* monster = MakeMonster({0, 4, 0});
        ASSERT_NE(monster, nullptr);
        monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
        m_bed.Step(600);
        EXPECT_EQ(LiveBullets(), 0);
        for (const BulletAttacker* attacker : monster->GetBulletController()->GetBulletAttackers())
            EXPECT_FALSE(attacker->IsActive());
        m_bullets->OnDeleteAllBullet();
    }
}

TEST_F(BulletFixture, TheCraftsMainGunHitsAMonsterJustPastTheTopEdge) {
    m_kit.AddModel("Bullet_Player_01", [](eng::SceneObject& root) {
        root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.1f);
        root.AddComponent<BulletNormal>();
    });
    const float top = m_bed.cameraControl().GetCameraHalfHeight();
    // Beyond the edge by more than its radius, so not in the on-screen list; still inside the bullets' margin.
    ShootingMonster* monster = MakeMonster({0, top + 0.6f, 0});
    ASSERT_NE(monster, nullptr);
    m_manager->OnUpdate();
    ASSERT_TRUE(m_manager->GetAllMonsterInCamera().empty());
    const double hp = monster->GetHp();
    m_player->SetWarp({0, top - 1.5f, 0}, {0, 1, 0});
    m_player->OnFireAttack();
    ASSERT_EQ(LiveBullets(), 1);
    m_bed.StepSeconds(0.5f);
    EXPECT_LT(monster->GetHp(), hp);
    EXPECT_EQ(LiveBullets(), 0);
}

// ---- volleys, path cursors, fire rotation, sub bullets ---------------------------------------

TEST(BulletVolleyTest, SlotsCycleWithTheVolleyIndexAndSlotZeroAlwaysFires) {
    BulletAttackInfo pattern;
    pattern.m_nTenMaxIndex = 3;
    BulletInfo slot[4];
    for (int i = 0; i < 4; ++i) slot[i].m_nTenIndex = i;
    for (int volley = 1; volley <= 10; ++volley) {
        const int expected = volley % 3 + 1;
        EXPECT_TRUE(BulletAttacker::IsVolleyBullet(pattern, slot[0], volley));
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(BulletAttacker::IsVolleyBullet(pattern, slot[i], volley), i == expected)
                << "volley " << volley << " slot " << i;
    }
    pattern.m_nTenMaxIndex = 0;
    EXPECT_TRUE(BulletAttacker::IsVolleyBullet(pattern, slot[2], 5));
}

TEST_F(BulletFixture, AVolleyFiresItsSlotAndTheEveryVolleyBullets) {
    auto pattern = Straight({0, 1, 2, 3});
    m_player->GetBulletController()->FireAttack(pattern.get(), nullptr, {}, nullptr, {}, 2, 0, nullptr);
    m_bed.Step();
    EXPECT_EQ(LiveBullets(), 2);
}

TEST_F(BulletFixture, TheCommonBulletsInPlaceFrameIsItsWholeFrameBitForBit) {
    // Two bullets fired together on the same turned path, one line long and then straight on: the
    // common one is stepped in place, its subclass through the whole virtual frame. Every frame
    // both stand, face and place their shape alike to the bit, and they leave the screen together.
    struct Case {
        const char* what;
        float angle;
        float wait;
        float fadeTime;
        std::vector<eng::Vector2> nodes;
    };
    const std::vector<Case> cases = {
        {"one line, turned", 30, 0, 0, {{0, 0}, {0.7f, -1.9f}}},
        {"one line, speed fading in", -20, 0, 0.4f, {{0, 0}, {-0.3f, -2.5f}}},
        {"wait at the start", 10, 0.2f, 0, {{0, 0}, {0.2f, -1.0f}}},
        {"two lines", 45, 0, 0, {{0, 0}, {0.5f, -0.8f}, {-0.4f, -1.7f}}},
    };
    auto bits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pattern = std::make_shared<BulletAttackInfo>();
        for (const char* prefab : {"Bullet_Test", "Bullet_Aimed"}) {
            auto entry = std::make_shared<BulletInfo>();
            entry->m_strPrefab = prefab;
            for (size_t n = 0; n < c.nodes.size(); ++n) {
                auto node = std::make_shared<BulletPathInfo>();
                node->m_vPos = c.nodes[n];
                node->m_fMoveSpeed = n == 0 ? 4.7f : 5.3f;
                node->m_fMoveSpeedFadeTime = c.fadeTime;
                node->m_fWaitTime = n == 0 ? c.wait : 0.0f;
                node->m_fAngle = n == 0 ? c.angle : 0.0f;
                node->m_bStraight = true;
                entry->m_listBulletPathInfo.push_back(node);
            }
            entry->OnCalSplinePath();
            pattern->m_listBulletInfo.push_back(entry);
        }
        ShootingMonster* monster = MakeMonster({0.21f, 3.3f, 0});
        monster->GetBulletController()->OnFireAttack(pattern.get(), nullptr, nullptr, eng::Vector3::zero());
        m_bed.Step(2);
        Bullet* inPlace = nullptr;
        Bullet* whole = nullptr;
        for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true)) {
            if (!bullet->IsFlying()) continue;
            (dynamic_cast<AimedBullet*>(bullet) ? whole : inPlace) = bullet;
        }
        ASSERT_NE(inPlace, nullptr);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(inPlace->IsSteppedInPlace());
        EXPECT_FALSE(whole->IsSteppedInPlace());
        auto shapeOf = [](Bullet* bullet) {
            return dynamic_cast<const iColliderSphere*>(bullet->GetComponent<iColliderSphereObject>()->GetCollider());
        };
        int frames = 0;
        // The frames on which the in-place bullet's transform read its position from the sphere.
        int held = 0;
        while (inPlace->IsActive() && whole->IsActive() && frames < 600) {
            // Other code turns both objects, then moves them: each bullet faces and places itself
            // again on its next frame, the in-place one as the whole frame does.
            if (frames == 12)
                for (Bullet* bullet : {inPlace, whole}) bullet->GetTransform()->SetLocalEulerAngles({0, 0, 33});
            if (frames == 20)
                for (Bullet* bullet : {inPlace, whole}) bullet->GetTransform()->SetPosition({1, 1, 0});
            m_bed.Step();
            ++frames;
            ASSERT_EQ(inPlace->IsActive(), whole->IsActive()) << frames;
            EXPECT_TRUE(bits(inPlace->GetMoveDir(), whole->GetMoveDir())) << frames;
            EXPECT_TRUE(bits(inPlace->GetBulletSpeed(), whole->GetBulletSpeed())) << frames;
            if (!inPlace->IsActive()) break;
            if (inPlace->GetTransform()->IsHeld()) ++held;
            EXPECT_FALSE(whole->GetTransform()->IsHeld());
            EXPECT_TRUE(bits(inPlace->GetTransform()->localPosition(), whole->GetTransform()->localPosition()))
                << frames;
            EXPECT_TRUE(bits(inPlace->GetTransform()->position(), whole->GetTransform()->position())) << frames;
            EXPECT_TRUE(bits(inPlace->GetTransform()->localRotation(), whole->GetTransform()->localRotation()))
                << frames;
            EXPECT_TRUE(bits(shapeOf(inPlace)->GetPos(), shapeOf(whole)->GetPos())) << frames;
        }
        // Past the line's end and off the screen: both ended on the same frame.
        EXPECT_GT(frames, 30);
        EXPECT_GT(held, frames / 2);
        EXPECT_FALSE(inPlace->IsActive());
        EXPECT_FALSE(whole->IsActive());
        m_bullets->OnDeleteAllBullet();
    }
}

TEST_F(BulletFixture, PathCursorWaitsAtItsNodeAndCarriesTheOvershoot) {
    struct Case {
        float wait;
        int frames;
        float y;  // distance along the path
    };
    // Speed 6 is 0.1 a frame; the first line is 1.05 long.
    // A wait just under 1 s keeps the frame it ends in off the float boundary.
    for (const Case& c : {Case{0, 10, 1.0f}, Case{0, 11, 1.1f}, Case{0.99f, 11, 1.05f}, Case{0.99f, 70, 1.05f},
                          Case{0.99f, 71, 1.05f}, Case{0.99f, 72, 1.15f}}) {
        SCOPED_TRACE("wait " + std::to_string(c.wait) + " frames " + std::to_string(c.frames));
        auto pattern = std::make_shared<BulletAttackInfo>();
        auto entry = std::make_shared<BulletInfo>();
        entry->m_strPrefab = "Bullet_Test";
        for (float y : {0.0f, 1.05f, 4.0f}) {
            auto node = std::make_shared<BulletPathInfo>();
            node->m_vPos = {0, y};
            node->m_fMoveSpeed = 6;
            node->m_bStraight = true;
            if (y == 1.05f) node->m_fWaitTime = c.wait;
            entry->m_listBulletPathInfo.push_back(node);
        }
        entry->OnCalSplinePath();
        pattern->m_listBulletInfo.push_back(entry);
        m_player->SetWarp({0, -3, 0}, {0, 1, 0});
        BulletAttacker* attacker = m_bullets->GetBulletAttacker();
        attacker->OnStart(m_player, nullptr, pattern.get(), nullptr, {}, {}, 0, 0, 0, false, nullptr);
        attacker->OnUpdate(kFrame);  // fires: the bullet starts at its fire position
        Bullet* bullet = m_bed.engine().FindObjectsOfType<Bullet>(true).front();
        for (auto* b : m_bed.engine().FindObjectsOfType<Bullet>(true))
            if (b->IsActive()) bullet = b;
        for (int i = 0; i < c.frames; ++i) bullet->UpdateMove();
        EXPECT_NEAR(bullet->GetHitInfo().m_bullet->GetMoveDir().y, 1.0f, 1e-5f);
        bullet->UpdateTransform();
        EXPECT_NEAR(bullet->GetPosition().y, -3 + c.y, 1e-4f);
        m_bullets->OnDeleteAllBullet();
    }
}

TEST_F(BulletFixture, FireRotationFollowsTheTarget) {
    struct Case {
        eng::Vector3 target;
        float angle;  // about the screen normal, counter-clockwise positive
    };
    auto pattern = Pattern("Enemy_Single");
    for (const Case& c : {Case{{0, -3, 0}, 0}, Case{{3, 0, 0}, 45}, Case{{-3, 0, 0}, -45}}) {
        ShootingMonster* monster = MakeMonster({0, 3, 0});
        m_player->SetWarp(c.target);
        const eng::Vector3 aim = m_player->GetPosition() - monster->GetPosition();
        monster->GetBulletController()->OnFireAttack(pattern.get(), m_player, nullptr, eng::Vector3::zero());
        m_bed.Step(2);
        for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true)) {
            if (!bullet->IsActive()) continue;
            const eng::Vector3 down = bullet->GetFireRotation() * eng::Vector3::down();
            const float length = aim.magnitude();
            EXPECT_NEAR(down.x, aim.x / length, 1e-4f);
            EXPECT_NEAR(down.y, aim.y / length, 1e-4f);
            if (c.angle > 0) EXPECT_GT(down.x, 0);  // lower right: counter-clockwise
        }
        m_bullets->OnDeleteAllBullet();
    }
}

TEST_F(BulletFixture, ASubBulletShowsNoNumberAndFillsNoGauge) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    m_manager->OnUpdate();
    for (bool sub : {true, false}) {
        SCOPED_TRACE(sub ? "sub" : "main");
        m_hud.shown.clear();
        int gauge = 0;
        std::vector<float> values;
        auto pattern = Straight({0}, 1, sub);
        auto* object = ObjectPoolManager::Instance()->CreateObject("Bullet_Test");
        auto* bullet = object->GetComponent<Bullet>();
        bullet->SetEvent([this](const eng::Vector3& p, float margin) { return m_bullets->CheckInCamera(p, margin); },
                         [this](UnitType t) { return m_manager->GetEnemyListByUnitType(t); });
        bullet->SetEventUnit([&](BulletHitInfo& hit) { values.push_back(hit.m_fHitValue); }, [&] { ++gauge; });
        m_player->SetWarp({0, -0.2f, 0}, {0, 1, 0});
        bullet->SetInfo(m_player, pattern->m_listBulletInfo[0].get(), nullptr, {}, nullptr, {}, 0, nullptr);
        const float main = bullet->GetHitInfo().m_fOrgHitValue;
        bullet->OnFire(m_player);
        m_bed.Step(2);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(gauge, sub ? 0 : 1);
        EXPECT_EQ(m_hud.Count("damage"), sub ? 0 : 1);
        EXPECT_EQ(bullet->GetHitInfo().m_bHUDShow, !sub);
        EXPECT_GT(main, 0);
        (void)monster;
    }
}

// ---- the repeat-hit timer and the hit flash --------------------------------------------------

TEST_F(BulletFixture, PeriodicHitsOnEntryThenEveryPeriod) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> inside;  // spans of time the unit is inside
        float until;
        int hits;
    };
    for (const Case& c : {Case{"stays 0.5 s", {{0, 0.5f}}, 0.5f, 3},
                          Case{"leaves at 0.1 s, back at 0.15 s", {{0, 0.1f}, {0.15f, 1}}, 0.2f, 2},
                          Case{"stays 0.1 s", {{0, 0.1f}}, 1, 1}}) {
        SCOPED_TRACE(c.name);
        int hits = 0;
        HitPeriodic periodic;
        periodic.SetEvent([&](Unit*) { ++hits; });
        periodic.SetInfo(0.2f);
        for (float t = 0; t < c.until - 1e-4f; t += kFrame) {
            bool in = false;
            for (auto [from, to] : c.inside) in = in || (t >= from - 1e-4f && t < to - 1e-4f);
            std::vector<Unit*> scratch;
            if (in) scratch.push_back(monster);
            periodic.OnUpdatePeriodicHitUser(scratch);
            periodic.OnUpdate(kFrame);
        }
        EXPECT_EQ(hits, c.hits);
    }

    // A unit gone back to its pool while inside is dropped, never hit in its next life.
    HitPeriodic periodic;
    int hits = 0;
    periodic.SetEvent([&](Unit*) { ++hits; });
    periodic.SetInfo(0.2f);
    std::vector<Unit*> scratch{monster};
    periodic.OnUpdatePeriodicHitUser(scratch);
    periodic.OnUpdate(kFrame);
    monster->OnRelease();
    periodic.OnUpdate(0.3f);
    EXPECT_EQ(hits, 1);
    scratch.clear();
    periodic.OnUpdatePeriodicHitUser(scratch);
    EXPECT_TRUE(periodic.GetPeriodicHitUser().empty());
}

TEST_F(BulletFixture, PeriodicHitsKeepTheOrderUnitsEnteredIn) {
    // The due units are hit from the last entry back; units that stay keep their places when
    // others leave, and a unit coming back goes to the end.
    Unit* a = MakeMonster({0, 0, 0});
    Unit* b = MakeMonster({1, 0, 0});
    Unit* c = MakeMonster({2, 0, 0});
    std::vector<Unit*> hits;
    HitPeriodic periodic;
    periodic.SetEvent([&](Unit* unit) { hits.push_back(unit); });
    periodic.SetInfo(0.2f);
    const auto frame = [&](std::vector<Unit*> inside, float dt) {
        hits.clear();
        periodic.OnUpdatePeriodicHitUser(inside);
        periodic.OnUpdate(dt);
        return hits;
    };
    struct Step {
        const char* name;
        std::vector<Unit*> inside;
        float dt;
        std::vector<Unit*> hit;
    };
    for (const Step& s :
         {Step{"all three enter", {a, b, c}, kFrame, {c, b, a}}, Step{"b leaves, the others wait", {c, a}, kFrame, {}},
          Step{"b is back, hit at once", {b, c, a}, kFrame, {b}}, Step{"a period later", {a, b, c}, 0.2f, {b, c, a}},
          Step{"a known unit listed twice and a null add nothing", {c, nullptr, c}, kFrame, {}}}) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(frame(s.inside, s.dt), s.hit);
    }
    ASSERT_EQ(periodic.GetPeriodicHitUser().size(), 1u);
    EXPECT_EQ(periodic.GetPeriodicHitUser()[0].m_unit.Get(), c);
}

TEST(EffectUnitHitTest, TwoHitsCloseTogetherFlashOnceAndEndWhite) {
    battletest::BattleTestBed bed;
    eng::SceneObject* root = bed.engine().CreateObject("Monster");
    eng::SceneObject* body = bed.engine().CreateObject("Body");
    body->transform()->SetParent(root->transform(), false);
    auto* sprite = body->AddComponent<eng::SpriteRenderer>();
    sprite->SetColor({0.2f, 0.3f, 0.4f, 1});
    EffectUnitHit flash;
    flash.Init(root->transform());
    EXPECT_EQ(sprite->color().g, 1.0f);
    flash.OnStartHitEffect();
    flash.OnUpdate(0.05f);
    EXPECT_LT(sprite->color().g, 1.0f);
    EXPECT_EQ(sprite->color().r, 1.0f);
    flash.OnStartHitEffect();  // does not restart the running flash
    flash.OnUpdate(0.05f);
    EXPECT_FALSE(flash.IsDoing());
    EXPECT_EQ(sprite->color().g, 1.0f);
    EXPECT_EQ(sprite->color().b, 1.0f);
}

// ---- buffs -------------------------------------------------------------------------------------

class BuffFixture : public BulletFixture {
protected:
    qlData::rtDataBuff& Row(int32_t index, BuffType type, AbilityType ability = AbilityType::AT_None) {
        auto row = std::make_unique<qlData::rtDataBuff>(TABLE::Buff, index);
        row->m_eBuffType = type;
        row->m_eAbilityType = ability;
        m_rows.push_back(std::move(row));
        return *m_rows.back();
    }
    static int32_t Stat(Unit* unit, AbilityType type) {
        AbilityInfo sum;
        sum.Init();
        unit->OnUpdateBuffAbilityInfo(sum);
        switch (type) {
            case AbilityType::AT_AtkPer: return sum.AtkPer();
            case AbilityType::AT_ReduceDmgPer: return sum.ReduceDmgPer();
            default: return 0;
        }
    }
    std::vector<std::unique_ptr<qlData::rtDataBuff>> m_rows;
};

TEST_F(BuffFixture, EverySampleRowMakesItsTypeAndATypeWithoutClassNone) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    BuffManager& buffs = monster->GetBuffManager();
    struct Case {
        int32_t index;
        BuffType type;
    };
    for (const Case& c :
         {Case{101, BuffType::BT_Ability}, Case{122, BuffType::BT_PeriodicDamage}, Case{151, BuffType::BT_Rage},
          Case{121, BuffType::BT_Stun}, Case{152, BuffType::BT_Heal}, Case{153, BuffType::BT_Explosion},
          Case{154, BuffType::BT_ReduceDmgDown}, Case{155, BuffType::BT_SkillAbility}}) {
        Buff* buff = buffs.OnAddBuff(c.index, m_player, nullptr);
        ASSERT_NE(buff, nullptr) << c.index;
        EXPECT_EQ(buff->GetBuffType(), c.type) << c.index;
    }
    EXPECT_EQ(buffs.GetBuffList().size(), 8u);
    EXPECT_EQ(buffs.OnAddBuff(&Row(9000, BuffType::BT_None), m_player, nullptr), nullptr);
    EXPECT_EQ(buffs.OnAddBuff(99999, m_player, nullptr), nullptr);
    EXPECT_EQ(buffs.GetBuffList().size(), 8u);
    buffs.OnDelBuffAll();
    EXPECT_EQ(buffs.GetInactiveCount(), 8u);
    // Stock objects are reused by type.
    buffs.OnAddBuff(122, m_player, nullptr);
    EXPECT_EQ(buffs.GetInactiveCount(), 7u);
}

TEST_F(BuffFixture, TheSameRowTwiceRestartsOneBuffAndAnotherRowMakesASecond) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    auto& a = Row(9001, BuffType::BT_Ability, AbilityType::AT_AtkPer);
    a.m_fBuffTime = 2;
    a.m_nValue1 = 10000;
    auto& b = Row(9002, BuffType::BT_Ability, AbilityType::AT_AtkPer);
    b.m_nValue1 = 5000;
    BuffManager& buffs = monster->GetBuffManager();
    Buff* first = buffs.OnAddBuff(&a, m_player, nullptr);
    buffs.OnUpdate(1.5f);
    EXPECT_EQ(buffs.OnAddBuff(&a, m_player, nullptr), first);
    EXPECT_FLOAT_EQ(first->GetBuffTime(), 2);
    buffs.OnAddBuff(&b, m_player, nullptr);
    EXPECT_EQ(buffs.GetBuffList().size(), 2u);
    EXPECT_EQ(Stat(monster, AbilityType::AT_AtkPer), 15000);
    buffs.OnUpdate(2);  // the timed one runs out (a monster in play counts down)
    EXPECT_EQ(buffs.GetBuffList().size(), 1u);
    EXPECT_EQ(Stat(monster, AbilityType::AT_AtkPer), 5000);
}

TEST_F(BuffFixture, HpPercentBuffHealsByTheRaise) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    auto& row = Row(9003, BuffType::BT_Ability, AbilityType::AT_HpPer);
    row.m_nValue1 = 10000;
    const double max = monster->GetMaxHp();
    monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, static_cast<float>(max / 2), false, false, false);
    const double hp = monster->GetHp();
    monster->GetBuffManager().OnAddBuff(&row, m_player, nullptr);
    EXPECT_NEAR(monster->GetHp(), hp + max * 0.1, 1e-3);
}

TEST_F(BuffFixture, StunHoldsThenImmunityKeepsTheSameRowFromStunningAgain) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    BuffManager& buffs = monster->GetBuffManager();
    auto& stun = Row(9004, BuffType::BT_Stun);
    stun.m_fBuffTime = 0;
    stun.m_dValue1 = 2;
    stun.m_dValue2 = 1;
    buffs.OnAddBuff(&stun, m_player, nullptr);
    EXPECT_TRUE(monster->IsHoldConditionBuff());
    for (int i = 0; i < 119; ++i) buffs.OnUpdate(kFrame);
    EXPECT_TRUE(monster->IsHoldConditionBuff());
    buffs.OnUpdate(2 * kFrame);
    EXPECT_FALSE(monster->IsHoldConditionBuff());
    buffs.OnAddBuff(&stun, m_player, nullptr);  // immune: only the time restarts
    EXPECT_FALSE(monster->IsHoldConditionBuff());
    buffs.OnUpdate(1);
    EXPECT_TRUE(buffs.GetBuffList().empty());  // the stun on a monster ended after its time
    buffs.OnAddBuff(&stun, m_player, nullptr);
    EXPECT_TRUE(monster->IsHoldConditionBuff());
}

TEST_F(BuffFixture, ABuffOnTheCraftWaitsForItsZoneFlag) {
    auto& stun = Row(9005, BuffType::BT_Stun);
    stun.m_dValue1 = 1;
    BuffManager& buffs = m_player->GetBuffManager();
    buffs.OnAddBuff(&stun, nullptr, nullptr);
    const bool playing = buffs.GetBuffList().front()->IsZoneStart();
    buffs.OnUpdate(2);
    EXPECT_EQ(m_player->IsHoldConditionBuff(), !playing);
    buffs.OnGameZoneStart();
    buffs.OnUpdate(2);
    EXPECT_FALSE(m_player->IsHoldConditionBuff());
}

TEST_F(BuffFixture, PeriodicDamageTicksFromTheAttackersHit) {
    ShootingMonster* attacker = MakeMonster({2, 2, 0});
    attacker->m_fFixedHit = 100;
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    auto& row = Row(9006, BuffType::BT_PeriodicDamage);
    row.m_dValue1 = 0.5;
    row.m_dValue2 = 0.2;
    const double hp = monster->GetHp();
    monster->GetBuffManager().OnAddBuff(&row, attacker, nullptr);
    monster->GetBuffManager().OnUpdate(0.49f);
    EXPECT_DOUBLE_EQ(monster->GetHp(), hp);
    monster->GetBuffManager().OnUpdate(0.02f);
    EXPECT_NEAR(monster->GetHp(), hp - 20, 1e-3);
    monster->GetBuffManager().OnUpdate(0.5f);
    EXPECT_NEAR(monster->GetHp(), hp - 40, 1e-3);
}

TEST_F(BuffFixture, HealTicksWithTheItemValueAndTheBonusDoesNotGrow) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    qlData::rtDataSkill plusRow(TABLE::SkillItem, 9100);
    plusRow.m_eSkillType = SkillType::ST_UseHPHealSkillPlusValue;
    SkillItemValue plus{&plusRow, 5000, 0, 0, 0};
    monster->GetSkillManager().AddSkill(&plusRow, &plus);
    auto& row = Row(9007, BuffType::BT_Heal, AbilityType::AT_HpPer);
    const double max = monster->GetMaxHp();
    monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, static_cast<float>(max * 0.9), false, false, false);
    SkillItemValue heal{nullptr, 10000, 0, 0.5f, 0};
    monster->GetBuffManager().OnAddBuff(&row, m_player, &heal);
    double last = monster->GetHp();
    monster->GetBuffManager().OnUpdate(0.49f);
    EXPECT_DOUBLE_EQ(monster->GetHp(), last);
    monster->GetBuffManager().OnUpdate(0.01f);  // the first heal after one interval
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_NEAR(monster->GetHp() - last, max * 0.15, 1e-3);  // 10 % + the 5 % bonus, every tick
        last = monster->GetHp();
        monster->GetBuffManager().OnUpdate(0.5f);
    }
    // Without an item value it heals nothing.
    ShootingMonster* other = MakeMonster({1, 0, 0});
    other->OnHit(UnitType::UT_Player, MonsterType::MT_None, 10, false, false, false);
    const double hp = other->GetHp();
    other->GetBuffManager().OnAddBuff(&row, m_player, nullptr);
    other->GetBuffManager().OnUpdate(1);
    EXPECT_DOUBLE_EQ(other->GetHp(), hp);
}

TEST_F(BuffFixture, ThresholdBuffsAddTheirRecordOnlyBelowTheirLine) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    auto& rage = Row(9008, BuffType::BT_Rage, AbilityType::AT_AtkPer);
    rage.m_nValue1 = 50000;  // at half HP or less
    rage.m_nValue2 = 40000;
    auto& last = Row(9009, BuffType::BT_ReduceDmgDown, AbilityType::AT_ReduceDmgPer);
    last.m_nValue1 = 30000;
    last.m_nValue2 = -20000;
    monster->GetBuffManager().OnAddBuff(&rage, m_player, nullptr);
    SkillItemValue bonus{nullptr, 0, -5000, 0, 0};
    monster->GetBuffManager().OnAddBuff(&last, m_player, &bonus);
    EXPECT_EQ(Stat(monster, AbilityType::AT_AtkPer), 0);
    EXPECT_EQ(Stat(monster, AbilityType::AT_ReduceDmgPer), 0);
    const double max = monster->GetMaxHp();
    monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, static_cast<float>(max * 0.5), false, false, false);
    EXPECT_EQ(Stat(monster, AbilityType::AT_AtkPer), 40000);
    EXPECT_EQ(Stat(monster, AbilityType::AT_ReduceDmgPer), 0);
    monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, static_cast<float>(max * 0.25), false, false, false);
    EXPECT_EQ(Stat(monster, AbilityType::AT_ReduceDmgPer), -25000);
}

TEST_F(BuffFixture, SkillBonusByRowIndexOrGroup) {
    ShootingMonster* monster = MakeMonster({0, 0, 0});
    qlData::rtDataSkillPlayer skillRow(TABLE::SkillPlayer, 9200);
    skillRow.m_nGroupId = 77;
    Skill skill(monster, &skillRow);
    struct Case {
        int32_t by;
        int32_t what;
        int32_t expected;
    };
    for (const Case& c : {Case{0, 9200, 3000}, Case{0, 9201, 0}, Case{1, 77, 3000}, Case{1, 78, 0}}) {
        auto& row = Row(9300 + c.by * 10 + c.what % 10, BuffType::BT_SkillAbility, AbilityType::AT_AtkPer);
        row.m_nValue1 = c.by;
        row.m_nValue2 = c.what;
        BuffManager buffs;
        buffs.Init(monster);
        SkillItemValue value{nullptr, 3000, 0, 0, 0};
        buffs.OnAddBuff(&row, m_player, &value);
        AbilityInfo sum;
        sum.Init();
        buffs.UpdateBuffSkillAbilityInfo(&skill, sum);
        EXPECT_EQ(sum.AtkPer(), c.expected) << c.by << " " << c.what;
    }
}

TEST_F(BuffFixture, ExplosionOnDeathHitsNearAlliesButNotTheDeadOne) {
    std::vector<ShootingMonster*> monsters;
    for (float x : {0.0f, 0.8f, -0.8f, 0.5f, 2.5f}) monsters.push_back(MakeMonster({x, 0, 0}));
    m_manager->OnUpdate();
    ShootingMonster* carrier = monsters[0];
    auto& row = Row(9010, BuffType::BT_Explosion);
    row.m_dValue1 = 0.1;  // a tenth of the carrier's maximum HP
    row.m_dValue2 = 1.0;
    carrier->GetBuffManager().OnAddBuff(&row, m_player, nullptr);
    std::vector<double> before;
    for (auto* m : monsters) before.push_back(m->GetHp());
    carrier->OnHit(UnitType::UT_Player, MonsterType::MT_None, static_cast<float>(carrier->GetMaxHp() * 2), false, false,
                   false);
    ASSERT_TRUE(carrier->IsDead());
    const double blast = carrier->GetMaxHp() * 0.1;
    EXPECT_DOUBLE_EQ(carrier->GetHp(), 0);
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(monsters[i]->GetHp(), before[i] - blast, 1e-3) << i;
    EXPECT_DOUBLE_EQ(monsters[4]->GetHp(), before[4]);  // out of range
}

}  // namespace

namespace {

TEST_F(BulletFixture, CraftControllerCountsVolleysAndStaysSilentDuringTheUltimate) {
    PlayerBulletController controller;
    controller.Init(m_player, &m_player->GetSkillManager());
    const qlData::rtDataBulletPlayer* row = m_player->GetUnitInfoPlayer().GetDataBulletMain();
    ASSERT_NE(row, nullptr);
    controller.SetInfo(row);
    ASSERT_NE(controller.GetMainBulletAttackInfo(), nullptr);
    EXPECT_EQ(controller.GetFireCount(), 0);
    for (int shot = 1; shot <= 3; ++shot) controller.OnFireAttack();
    EXPECT_EQ(controller.GetBulletTenIndex(), 3);
    EXPECT_EQ(controller.GetBulletAttackers().size(), 3u);

    auto ultimate = Straight({0});
    controller.OnFireAttackUltimate(ultimate.get(), nullptr, nullptr);
    controller.OnFireAttack();
    EXPECT_EQ(controller.GetBulletTenIndex(), 3);  // silent, and the volley does not advance
    controller.OnStopAttackUltimate();
    EXPECT_TRUE(controller.GetBulletAttackers().empty());
    controller.OnFireAttack();
    EXPECT_EQ(controller.GetBulletTenIndex(), 4);

    controller.OnChangeBulletLevel(999);  // no row at that level: the weapon stays
    EXPECT_EQ(controller.GetMainBulletPlayer(), row);
    for (int shot = 0; shot < 6; ++shot) controller.OnFireAttack();
    EXPECT_EQ(controller.GetBulletTenIndex(), 0);  // 1 .. 9, then 0
    m_bullets->OnDeleteAllBullet();
}

}  // namespace
