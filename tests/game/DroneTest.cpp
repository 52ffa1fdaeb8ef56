// Drones and the drone and shadow skills on the battle test bed: the craft
// gets them through its skill manager's factory, the drone templates and
// their animators are the game's own, and frames run the real animators.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Bullet/BulletDeathBombTarget.h"
#include "Script/Game/Bullet/BulletDisaster.h"
#include "Script/Game/Bullet/BulletGuardian.h"
#include "Script/Game/Bullet/BulletGuardianShield.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Skill/SkillDrone.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Skill/SkillShadow.h"
#include "Script/Game/Skill/SkillUltimate.h"
#include "Script/Game/Unit/DroneTemplates.h"
#include "Script/Game/Unit/UnitDroneAssault.h"
#include "Script/Game/Unit/UnitDroneDeathBomb.h"
#include "Script/Game/Unit/UnitDroneGuardian.h"
#include "Script/Game/Unit/UnitDroneHunter.h"
#include "Script/Game/Unit/UnitDronePlasma.h"
#include "Script/Game/Unit/UnitDroneSpinning.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Game/Unit/UnitShadow.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/iColliderObject.h"
#include "platform/Animation.h"
#include "platform/testing/ScriptedRandom.h"
#include "tests/support/BattleTestBed.h"
#include "tests/support/SampleBattle.h"

namespace {

using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::SkillType;
using tamrelData::rtDataEnum::TABLE;

struct EmptyPlayerModel : IUnitPlayerModel {
    UnitInfoPlayer::ItemList GetEquipedItems() const override { return {}; }
    const AbilityInfo* GetUpgradeAbilityInfo() const override { return &upgrade; }
    const SkillItemValueMap* GetUpgradeSkillItemValue() const override { return &skills; }
    AbilityInfo upgrade;
    SkillItemValueMap skills;
};

// Records the drone's shots instead of firing them.
class FiringLog : public BulletController {
public:
    struct Shot {
        Unit* target;
        eng::Vector3 at;
        Skill* skill;
    };
    std::vector<Shot> shots;
    void FireAttack(const BulletAttackInfo*, Unit* target, const eng::Vector3& at, eng::Transform*, const eng::Vector3&,
                    int32_t, float, Skill* skill) override {
        shots.push_back({target, at, skill});
    }
};

class DroneBattle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_kit.LoadData());
        eng::Resources& store = m_bed.engine().resources();
        samplebattle::RegisterSampleBattleTemplates(store);
        RegisterDroneTemplates(store);
        GameResourceManager::Instance()->InitAndRegister();
        m_manager = m_kit.MakeUnits(m_root);
        m_manager->SetPlayerModel(&m_model);
        // Monsters here stand still: no AI file.
        m_manager->SetAIInfoSource([](const std::string&) { return std::make_shared<AIInfo>(); });
        m_bullets = m_kit.MakeBullets(m_manager.get());
        m_craft = battletest::BattleUnitsKit::MakeCraft(*m_manager);
        ASSERT_NE(m_craft, nullptr);
        m_craft->SetWarp({0, -3, 0}, {0, 1, 0});
        m_bed.Step();
    }
    void TearDown() override {
        for (eng::LogLevel level : {eng::LogLevel::Warning, eng::LogLevel::Error})
            for (const std::string& line : m_bed.log().Texts(level)) ADD_FAILURE() << line;
        m_manager.reset();
        battletest::BattleUnitsKit::Release();
    }

    const qlData::rtDataSkillPlayer* SampleRow(int32_t index) {
        return dynamic_cast<const qlData::rtDataSkillPlayer*>(
            QLDataManager::GetMethod()->GetData(TABLE::SkillPlayer, index));
    }
    // A copy of a sample row the test may change.
    qlData::rtDataSkillPlayer* RowLike(int32_t index) {
        const qlData::rtDataSkillPlayer* from = SampleRow(index);
        auto row = std::make_unique<qlData::rtDataSkillPlayer>(TABLE::SkillPlayer, 90000 + index);
        row->m_eSkillCategory = from->m_eSkillCategory;
        row->m_eSkillType = from->m_eSkillType;
        row->m_eSkillTargetType = from->m_eSkillTargetType;
        row->m_nValue1 = from->m_nValue1;
        row->m_dValue1 = from->m_dValue1;
        row->m_dValue2 = from->m_dValue2;
        row->m_dValue3 = from->m_dValue3;
        row->m_dValue4 = from->m_dValue4;
        row->m_strValue1 = from->m_strValue1;
        row->m_strValue2 = from->m_strValue2;
        row->m_nLevel = from->m_nLevel;
        row->m_nGroupId = from->m_nGroupId;
        m_rows.push_back(std::move(row));
        return m_rows.back().get();
    }
    template <class T>
    T* AddSkill(const qlData::rtDataSkill* row) {
        return dynamic_cast<T*>(m_craft->OnAddSkill(row));
    }
    UnitMonster* MakeMonster(const eng::Vector3& at) {
        SpawnInfo spawn;
        spawn.m_nMonsterIndex = 30001;
        UnitMonster* monster = m_manager->OnCreateMonster(spawn, 0, 0);
        if (monster) monster->SetWarp(at);
        return monster;
    }
    void ZoneStart() { m_craft->OnGameZoneStart(); }
    void ZoneDone() { m_craft->OnGameZoneDone(); }
    // One engine frame, then the battle's unit tick (the craft ticks its skills).
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_bed.Step();
            m_manager->OnUpdate();
        }
    }
    template <class Pred>
    int FramesUntil(Pred pred, int limit = 6000) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (pred()) return i;
        }
        return -1;
    }

    battletest::BattleTestBed m_bed;
    battletest::BattleUnitsKit m_kit{m_bed};
    battletest::RecordingHud m_hud;
    battletest::RecordingBattleRoot m_root;
    EmptyPlayerModel m_model;
    std::unique_ptr<UnitManager> m_manager;
    BulletManager* m_bullets = nullptr;
    UnitPlayer* m_craft = nullptr;
    std::vector<std::unique_ptr<qlData::rtDataSkillPlayer>> m_rows;
};

// ---- the factory and the sample rows ------------------------------------------------------

TEST_F(DroneBattle, TheFactoryMakesEveryDroneKindAndTheShadowFromTheSampleRows) {
    struct Case {
        int32_t row;
        SkillType type;
        UnitType drone;
    };
    for (const Case& c : {Case{51041, SkillType::ST_GuardianDrone, UnitType::UT_DroneGuardian},
                          Case{51311, SkillType::ST_DeathBombDrone, UnitType::UT_DroneDeathBomb},
                          Case{51321, SkillType::ST_PlasmaDrone, UnitType::UT_DroneElectric},
                          Case{51071, SkillType::ST_AssaultDrone, UnitType::UT_DroneAssault},
                          Case{51331, SkillType::ST_SpinningDrone, UnitType::UT_DroneSpinning}}) {
        SCOPED_TRACE(c.row);
        ASSERT_NE(SampleRow(c.row), nullptr);
        EXPECT_EQ(SampleRow(c.row)->m_eSkillType, c.type);
        auto* skill = AddSkill<SkillDrone>(SampleRow(c.row));
        ASSERT_NE(skill, nullptr);
        ASSERT_NE(skill->GetUnitDrone(), nullptr);
        EXPECT_EQ(skill->GetUnitDrone()->GetUnitType(), c.drone);
        EXPECT_EQ(skill->GetUnitDrone()->GetUnitOwner(), m_craft);
        EXPECT_FALSE(skill->GetUnitDrone()->IsHitable());
    }
    EXPECT_EQ(m_craft->GetSkillManager().m_SkillGuardianDrone, m_craft->GetSkill(SkillType::ST_GuardianDrone));
    EXPECT_NE(AddSkill<SkillShadow>(SampleRow(51341)), nullptr);

    // Hunter and firebug have classes but the factory makes no skill for them.
    qlData::rtDataSkillPlayer* hunter = RowLike(51071);
    for (SkillType type : {SkillType::ST_HunterDrone, SkillType::ST_FirebugDrone}) {
        hunter->m_eSkillType = type;
        EXPECT_EQ(m_craft->OnAddSkill(hunter), nullptr);
    }
}

TEST_F(DroneBattle, DroneSkillsTakeTheirOwnSlotsAndTheExtraOneTheCraft) {
    std::vector<eng::Transform*> slots;
    for (float x : {-1.0f, 1.0f}) {
        eng::SceneObject* slot = m_bed.engine().CreateObject("Slot", m_craft->transform());
        slot->transform()->SetLocalPosition({x, -0.5f, 0});
        slots.push_back(slot->transform());
    }
    m_craft->m_arrBotTran = slots;
    std::vector<eng::Transform*> taken;
    for (int i = 0; i < 3; ++i) {
        auto* skill = AddSkill<SkillDrone>(SampleRow(51041));
        ASSERT_NE(skill, nullptr);
        taken.push_back(skill->GetUnitDrone()->GetParent());
    }
    EXPECT_EQ(taken, (std::vector<eng::Transform*>{slots[0], slots[1], m_craft->transform()}));
    // Following: the drone eases toward its anchor.
    ZoneStart();
    // The craft's list starts with its ultimate; the first drone skill holds the first slot.
    SkillDrone* first = nullptr;
    for (const auto& skill : m_craft->GetSkillList())
        if ((first = dynamic_cast<SkillDrone*>(skill.get()))) break;
    ASSERT_NE(first, nullptr);
    auto* drone = first->GetUnitDrone();
    m_craft->SetPosition({2, 0, 0});  // moved as a drag moves it, not warped
    const float before = eng::Vector3::Distance(drone->GetPosition(), slots[0]->position());
    Frame(30);
    EXPECT_LT(eng::Vector3::Distance(drone->GetPosition(), slots[0]->position()), before * 0.2f);
}

// ---- assault ---------------------------------------------------------------------------------

TEST_F(DroneBattle, AssaultAimsAtARowOfThreeAndFiresLastToFirst) {
    const qlData::rtDataSkillPlayer* row = SampleRow(51071);  // three aim points, 4 s cool-down
    ASSERT_EQ(row->m_nValue1, 3);
    FiringLog log;
    log.Init(m_craft, nullptr);
    SkillAssaultDrone skill(m_craft, row, &log);
    skill.OnStart();
    auto* drone = dynamic_cast<UnitDroneAssault*>(skill.GetUnitDrone());
    ASSERT_NE(drone, nullptr);
    const float top = m_bed.rect().GetHalfHeight() - 2;
    ASSERT_EQ(drone->GetTargetPoints().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(drone->GetTargetPoints()[i].x, -0.6f + 0.6f * static_cast<float>(i), 1e-5f);
        EXPECT_FLOAT_EQ(drone->GetTargetPoints()[i].y, top);
    }

    // Before a zone starts the drone does nothing.
    for (int i = 0; i < 300; ++i) {
        m_bed.Step();
        skill.OnUpdate();
    }
    EXPECT_TRUE(log.shots.empty());
    skill.OnGameZoneStart();
    for (int i = 0; i < 60 * 4 + 60 && log.shots.size() < 3; ++i) {
        m_bed.Step();
        skill.OnUpdate();
        if (i < 60 * 4 - 2) EXPECT_TRUE(log.shots.empty()) << i;  // the first volley waits for the cool-down
    }
    ASSERT_EQ(log.shots.size(), 3u);
    std::vector<float> xs;
    for (const auto& shot : log.shots) {
        xs.push_back(shot.at.x);
        EXPECT_EQ(shot.target, nullptr);
        EXPECT_EQ(shot.skill, &skill);
    }
    EXPECT_NEAR(xs[0], 0.6f, 1e-5f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-5f);
    EXPECT_NEAR(xs[2], -0.6f, 1e-5f);
    EXPECT_EQ(drone->GetFireCount(), 0);

    // The skill's hits: row m_dValue2 of the value, truncated.
    BulletHitInfo hit;
    hit.SetInfo(nullptr, 101, false, false);
    hit.OnStartHit(nullptr);
    skill.OnApplySkillPrivateToBullet(hit);
    EXPECT_FLOAT_EQ(hit.m_fHitValue, 50.0f);  // 0.5 x 101 = 50.5
}

// ---- guardian --------------------------------------------------------------------------------

TEST_F(DroneBattle, GuardianShieldOf301AbsorbsA400BulletAndThenLetsBulletsThrough) {
    auto* skill = AddSkill<SkillGuardianDrone>(SampleRow(51042));  // level 2, hit points factor 0.3
    ASSERT_NE(skill, nullptr);
    ASSERT_DOUBLE_EQ(m_craft->GetMaxHp(), 1000);
    auto* drone = dynamic_cast<UnitDroneGuardian*>(skill->GetUnitDrone());
    ASSERT_NE(drone, nullptr);
    ZoneStart();
    ASSERT_GT(FramesUntil([&] { return drone->IsShieldShown(); }), 0);
    BulletGuardianShield* shield = drone->GetShield();
    EXPECT_FLOAT_EQ(shield->GetHP(), 301.0f);
    // Straight down as the craft (facing up) sees it: ahead of the craft, spread at most 5 degrees.
    EXPECT_GT(shield->GetMoveDir().y, 0.99f);

    // An enemy bullet on the shield: the craft's shield test (the one enemy bullets make) takes it.
    eng::SceneObject* bullet = m_bed.engine().CreateObject("EnemyBullet");
    auto* shape = bullet->AddComponent<iColliderSphereObject>(stColPosition{bullet->transform(), {}}, 0.1f);
    m_bed.Step();
    bullet->transform()->SetPosition(shield->GetPosition());
    shape->OnUpdate();
    eng::Vector3 at;
    EXPECT_TRUE(m_craft->OnColSkillTest({shape}, 400, at));
    EXPECT_LE(shield->GetHP(), 0);
    EXPECT_TRUE(shield->IsClosing());
    EXPECT_FALSE(m_craft->OnColSkillTest({shape}, 400, at));  // nothing left to absorb with

    // The closing clip ends: the shield is hidden and the cool-down starts again.
    ASSERT_GT(FramesUntil([&] { return !drone->IsShieldShown(); }, 60), 0);
    EXPECT_NEAR(drone->GetCoolTime(), skill->GetDroneCoolTime(), 0.05f);
    EXPECT_FALSE(m_craft->OnColSkillTest({shape}, 400, at));
}

TEST_F(DroneBattle, AShieldHitWhileItClosesAtTheEndOfItsLifeStillCloses) {
    auto* skill = AddSkill<SkillGuardianDrone>(SampleRow(51042));  // life 8 s, next launch 9 s after the last
    ASSERT_NE(skill, nullptr);
    auto* drone = dynamic_cast<UnitDroneGuardian*>(skill->GetUnitDrone());
    ASSERT_NE(drone, nullptr);
    ZoneStart();
    ASSERT_GT(FramesUntil([&] { return drone->IsShieldShown(); }), 0);
    BulletGuardianShield* shield = drone->GetShield();
    ASSERT_GT(FramesUntil([&] { return shield->IsClosing(); }), 0);
    ASSERT_GT(shield->GetHP(), 10);

    // A bullet reaches the shield during its closing clip; its hit clip cuts the closing one short.
    Frame();
    eng::SceneObject* bullet = m_bed.engine().CreateObject("EnemyBullet");
    auto* shape = bullet->AddComponent<iColliderSphereObject>(stColPosition{bullet->transform(), {}}, 0.1f);
    bullet->transform()->SetPosition(shield->GetPosition());
    shape->OnUpdate();
    eng::Vector3 at;
    ASSERT_TRUE(m_craft->OnColSkillTest({shape}, 10, at));
    // Its life is still over: it closes and hands back to the drone well before the next launch.
    EXPECT_GT(FramesUntil([&] { return !drone->IsShieldShown(); }, 40), 0);
}

TEST_F(DroneBattle, TheCraftsShieldReachFollowsALaunchAMoveAndAHidingWithinOneFrame) {
    auto* skill = AddSkill<SkillGuardianDrone>(SampleRow(51042));
    ASSERT_NE(skill, nullptr);
    auto* drone = dynamic_cast<UnitDroneGuardian*>(skill->GetUnitDrone());
    ASSERT_NE(drone, nullptr);
    auto mayBlock = [&](const eng::Vector3& at) {
        const stColBound bullet{at, 0.1f};
        return m_craft->MaySkillBlock({&bullet, 1});
    };
    const eng::Vector3 far{2.5f, 3.5f, 0};
    ZoneStart();
    Frame();
    ASSERT_FALSE(drone->IsShieldShown());
    EXPECT_FALSE(mayBlock(far));  // no shield: nothing to ask

    // Every step below happens between two bullets of one frame: the reach taken for the first
    // must not stand for the next.
    drone->OnShot();
    ASSERT_TRUE(drone->IsShieldShown());
    BulletGuardianShield* shield = drone->GetShield();
    const eng::Vector3 launched = shield->GetPosition();
    EXPECT_TRUE(mayBlock(launched));
    EXPECT_FALSE(mayBlock(far));

    shield->transform()->SetPosition(far);
    shield->m_collider->OnUpdate();
    EXPECT_TRUE(mayBlock(far));
    EXPECT_FALSE(mayBlock(launched));
    // Where the reach says no, the shield's own test agrees.
    eng::SceneObject* bullet = m_bed.engine().CreateObject("EnemyBullet");
    auto* shape = bullet->AddComponent<iColliderSphereObject>(stColPosition{bullet->transform(), {}}, 0.1f);
    bullet->transform()->SetPosition(launched);
    shape->OnUpdate();
    eng::Vector3 at;
    EXPECT_FALSE(m_craft->OnColSkillTest({shape}, 10, at));

    drone->OnDeadShield();
    EXPECT_FALSE(mayBlock(far));

    // A running ultimate stops what its beams touch: with none in flight it stops nothing, and the
    // reach, which reads it as it stands, says so (beams in flight: with the ultimate's own tests).
    auto* ultimate = dynamic_cast<SkillUltimate*>(m_craft->GetSkillManager().m_SkillUltimate);
    ASSERT_NE(ultimate, nullptr);
    ultimate->SkillUltimate::OnFireUltimate();
    EXPECT_FALSE(mayBlock(far));
    bullet->transform()->SetPosition(far);
    shape->OnUpdate();
    EXPECT_FALSE(m_craft->OnColSkillTest({shape}, 10, at));
    ultimate->SkillUltimate::StopUltiamte();
    EXPECT_FALSE(mayBlock(far));
}

TEST_F(DroneBattle, GuardianCoolDownsAndAZoneStartWithoutAShield) {
    auto* skill = AddSkill<SkillGuardianDrone>(SampleRow(51041));  // m_dValue3 10: life and cool-down
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->GetDroneCoolTime(), 10.0f);
    auto* drone = dynamic_cast<UnitDroneGuardian*>(skill->GetUnitDrone());
    ASSERT_NE(drone, nullptr);
    // The shield is taken with the skill, hidden until the first launch.
    ASSERT_NE(drone->GetShield(), nullptr);
    EXPECT_FALSE(drone->IsShieldShown());
    ZoneStart();
    const int first = FramesUntil([&] { return drone->IsShieldShown(); });
    EXPECT_NEAR(first / 60.0f, 10.0f, 0.5f);

    // The shield lives its 10 s and closes; the next one only after another 10 s.
    const int closed = FramesUntil([&] { return !drone->IsShieldShown(); });
    EXPECT_NEAR(closed / 60.0f, 10.0f, 0.6f);
    const int second = FramesUntil([&] { return drone->IsShieldShown(); });
    EXPECT_NEAR(second / 60.0f, 10.0f, 0.5f);

    // A new zone begins without a shield and with a fresh cool-down.
    ZoneDone();
    ZoneStart();
    EXPECT_FALSE(drone->IsShieldShown());
    EXPECT_FLOAT_EQ(drone->GetCoolTime(), 10.0f);
}

TEST_F(DroneBattle, AGuardianReadsTheCoolDownReductionOfItsSkillAbilityBuffs) {
    // A skill-ability buff for the guardian's group (4) that takes 1 s off its cool-down.
    qlData::rtDataBuff buff(TABLE::Buff, 99001);
    buff.m_eBuffType = tamrelData::CommDefine::BuffType::BT_SkillAbility;
    buff.m_eAbilityType = tamrelData::CommDefine::AbilityType::AT_CoolTimeDown;
    buff.m_nValue1 = 1;
    buff.m_nValue2 = 4;
    buff.m_dValue1 = 1.0;
    ASSERT_NE(m_craft->GetBuffManager().OnAddBuff(&buff, m_craft, nullptr), nullptr);
    auto* skill = AddSkill<SkillGuardianDrone>(SampleRow(51041));
    EXPECT_FLOAT_EQ(skill->GetDroneCoolTime(), 9.0f);
    ZoneStart();  // the drone's cool-down starts over from the skill's
    EXPECT_FLOAT_EQ(static_cast<UnitDroneGuardian*>(skill->GetUnitDrone())->GetCoolTime(), 9.0f);
}

TEST_F(DroneBattle, TheLevelUpEffectShowsAboveLevelOneOnlyOnAShownDrone) {
    auto* guardian = AddSkill<SkillGuardianDrone>(SampleRow(51041));
    auto* plasma = AddSkill<SkillPlasmaDrone>(SampleRow(51321));
    ZoneStart();
    Frame();
    m_craft->OnOpenSkillEffectStart();  // the effects due from the start, at level 1
    Frame();
    EXPECT_FALSE(guardian->GetUnitDrone()->GetAnimator()->IsInState("Change"));
    m_craft->OnSkillLevelUp(SampleRow(51042));
    m_craft->OnSkillLevelUp(SampleRow(51322));
    EXPECT_EQ(guardian->GetDataSkill(), SampleRow(51042));
    ASSERT_FALSE(plasma->IsDroneShown());  // waiting for its cool-down
    m_craft->OnOpenSkillEffectStart();
    Frame();
    EXPECT_TRUE(guardian->GetUnitDrone()->GetAnimator()->IsInState("Change"));
    EXPECT_FALSE(plasma->GetUnitDrone()->GetAnimator()->IsInState("Change"));
}

// ---- plasma ----------------------------------------------------------------------------------

TEST_F(DroneBattle, PlasmaHitsATouchingMonsterEveryFifthOfASecondWithoutNumbers) {
    qlData::rtDataSkillPlayer* row = RowLike(51321);
    row->m_dValue1 = 0.5;    // cool-down
    row->m_dValue2 = 0.001;  // a tiny share of the attack, so the monster lives
    row->m_dValue3 = 100;    // a slow sweep keeps the monster inside the beam for seconds
    auto* skill = AddSkill<SkillPlasmaDrone>(row);
    ASSERT_NE(skill, nullptr);
    auto* drone = dynamic_cast<UnitDronePlasma*>(skill->GetUnitDrone());
    const float h = m_bed.rect().GetHalfHeight();
    EXPECT_FLOAT_EQ(drone->GetFirePos().y, -(h + 1));
    EXPECT_FLOAT_EQ(drone->GetAttackPos().y, -(h - 1));
    EXPECT_FLOAT_EQ(drone->GetEndPos().y, h - 1);
    EXPECT_FLOAT_EQ(drone->GetDisappearPos().y, h + 1);

    UnitMonster* monster = MakeMonster({1.0f, -(h - 1) + 0.2f, 0});
    ASSERT_NE(monster, nullptr);
    ZoneStart();
    monster->OnGameZoneStart();
    ASSERT_GT(FramesUntil([&] { return drone->GetPhase() == PlasmaPhaseType::PPT_Attack; }), 0);
    std::vector<int> hitFrames;
    for (int frame = 0; frame < 120; ++frame) {
        const size_t before = m_root.hits.size();
        Frame();
        if (m_root.hits.size() > before) hitFrames.push_back(frame);
    }
    ASSERT_GE(hitFrames.size(), 5u);
    for (size_t i = 1; i < hitFrames.size(); ++i) {
        const int gap = hitFrames[i] - hitFrames[i - 1];
        EXPECT_GE(gap, 12) << i;  // never twice within 0.2 s
        EXPECT_LE(gap, 13) << i;
    }
    EXPECT_EQ(m_hud.Count("damage"), 0);
    EXPECT_EQ(m_hud.Count("miss"), 0);
}

TEST_F(DroneBattle, AZoneDoneDuringTheRiseSendsThePlasmaOffTheTopOnItsOwn) {
    qlData::rtDataSkillPlayer* row = RowLike(51321);
    row->m_dValue1 = 0.5;
    row->m_dValue3 = 4;
    auto* skill = AddSkill<SkillPlasmaDrone>(row);
    auto* drone = dynamic_cast<UnitDronePlasma*>(skill->GetUnitDrone());
    ZoneStart();
    ASSERT_GT(FramesUntil([&] { return drone->GetPhase() == PlasmaPhaseType::PPT_Attack; }), 0);
    Frame(30);
    const float rising = drone->GetPosition().y;
    ZoneDone();
    EXPECT_EQ(drone->GetPhase(), PlasmaPhaseType::PPT_End);
    EXPECT_EQ(drone->GetFader().GetEndValue(), drone->GetDisappearPos());
    // The skill no longer ticks it; its own frame callback carries it out and the skill hides it.
    m_bed.Step(10);
    EXPECT_GT(drone->GetPosition().y, rising);
    ASSERT_GT(FramesUntil([&] { return !skill->IsDroneShown(); }, 600), 0);
    EXPECT_EQ(drone->GetPhase(), PlasmaPhaseType::PPT_None);
    EXPECT_FLOAT_EQ(skill->GetCoolTime(), 0.5f);

    // One already leaving is left alone by a zone done.
    ZoneStart();
    ASSERT_GT(FramesUntil([&] { return drone->GetPhase() == PlasmaPhaseType::PPT_End; }, 600), 0);
    Frame(10);
    const eng::Vector3 end = drone->GetFader().GetEndValue();
    const float elapsed = drone->GetFader().GetElapsedTime();
    ZoneDone();
    EXPECT_EQ(drone->GetFader().GetEndValue(), end);
    EXPECT_FLOAT_EQ(drone->GetFader().GetElapsedTime(), elapsed);
}

// ---- spinning --------------------------------------------------------------------------------

TEST_F(DroneBattle, SpinningStartsHalfAUnitInsideTheEdgesAndIsDoneAboveTheScreen) {
    const float w = m_bed.rect().GetHalfWidth();
    const float h = m_bed.rect().GetHalfHeight();
    for (bool high : {false, true}) {
        SCOPED_TRACE(high);
        // Every draw answers one end of its range.
        struct EdgeDraw : eng::RandomSource::Script {
            bool high = false;
            int Range(int a, int b) override { return high ? b - 1 : a; }
            float Range(float a, float b) override { return high ? b : a; }
        } draw;
        draw.high = high;
        eng::Random().SetScript(&draw);
        auto* skill = AddSkill<SkillSpinningDrone>(SampleRow(51331));
        eng::Random().SetScript(nullptr);
        ASSERT_NE(skill, nullptr);
        UnitDrone* drone = skill->GetUnitDrone();
        EXPECT_FLOAT_EQ(drone->GetPosition().x, high ? w - 0.5f : -(w - 0.5f));
        EXPECT_FLOAT_EQ(drone->GetPosition().y, -1 - h);
        EXPECT_FALSE(skill->IsDroneShown());
        EXPECT_FALSE(skill->IsActive());  // inactive until the first zone start
    }
    auto* skill = dynamic_cast<SkillSpinningDrone*>(m_craft->GetSkill(SkillType::ST_SpinningDrone));
    ZoneStart();
    const int shown = FramesUntil([&] { return skill->IsDroneShown(); });
    EXPECT_NEAR(shown / 60.0f, 8.0f, 0.1f);  // row m_dValue1
    UnitDrone* drone = skill->GetUnitDrone();
    EXPECT_LT(drone->GetPosition().y, -h);
    // It climbs at row m_dValue3 (3 per second) and is done once above the screen.
    int fired = 0;
    const int done = FramesUntil([&] {
        fired = std::max(fired, m_bullets->GetActiveAttackerCount());
        return !skill->IsDroneShown();
    });
    EXPECT_NEAR(done / 60.0f, (2 * h + 2) / 3.0f, 0.1f);
    EXPECT_GT(drone->GetPosition().y, h + 1);
    EXPECT_NEAR(skill->GetCoolTime(), 8.0f, 1.0f / 30);
    EXPECT_GT(fired, 0);  // it fired on its way

    // A zone that ends during the climb: the skill stops ticking, the drone flies on by itself and is done.
    ASSERT_GT(FramesUntil([&] { return skill->IsDroneShown(); }), 0);
    Frame(30);
    ZoneDone();
    const float y = drone->GetPosition().y;
    m_bed.Step(30);
    EXPECT_NEAR(drone->GetPosition().y, y + 1.5f, 0.05f);
    m_bed.Step(60 * 5);
    EXPECT_FALSE(skill->IsDroneShown());
}

// ---- hunter and firebug ------------------------------------------------------------------------

TEST_F(DroneBattle, AHunterWithNoEnemyLooksAgainEverySecondAndShootsTheOneThatComes) {
    qlData::rtDataSkillPlayer* row = RowLike(51071);
    row->m_eSkillType = SkillType::ST_HunterDrone;
    row->m_dValue1 = 3;
    row->m_strValue1 = "Drone_Hunter";
    FiringLog log;
    log.Init(m_craft, nullptr);
    SkillHunterDrone skill(m_craft, row, &log);
    skill.OnStart();
    auto* drone = dynamic_cast<UnitDroneHunter*>(skill.GetUnitDrone());
    ASSERT_NE(drone, nullptr);
    auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            skill.OnUpdate();
        }
    };
    // The skill passes no zone start on: the drone never acts by itself.
    skill.OnGameZoneStart();
    tick(60 * 4);
    EXPECT_FLOAT_EQ(drone->GetCoolTime(), 3.0f);  // not counted
    EXPECT_FALSE(drone->IsDronSkillActive());
    drone->OnGameZoneStart();
    tick(60 * 3 + 1);
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        EXPECT_GT(drone->GetCoolTime(), 0.0f);
        EXPECT_LE(drone->GetCoolTime(), 1.0f);  // it does not grow
        tick(60);
    }
    EXPECT_TRUE(log.shots.empty());
    UnitMonster* monster = MakeMonster({-2, 2, 0});
    monster->OnGameZoneStart();
    ASSERT_GT(FramesUntil(
                  [&] {
                      skill.OnUpdate();
                      return !log.shots.empty();
                  },
                  90),
              0);
    EXPECT_EQ(log.shots.front().target, monster);
    EXPECT_EQ(log.shots.front().skill, &skill);
}

// ---- death bomb ------------------------------------------------------------------------------

TEST_F(DroneBattle, DeathBombMarksAnEnemyOnlyAfterItsAppearAndLetsGoWhenItDies) {
    const float h = m_bed.rect().GetHalfHeight();
    UnitMonster* first = MakeMonster({-2, h - 2, 0});  // out of the craft's line of fire
    ASSERT_NE(first, nullptr);
    auto* skill = AddSkill<SkillDeathBombDrone>(SampleRow(51312));  // level 2, back after 7 s
    ASSERT_NE(skill, nullptr);
    auto* drone = dynamic_cast<UnitDroneDeathBomb*>(skill->GetUnitDrone());
    ZoneStart();
    first->OnGameZoneStart();
    Frame();
    EXPECT_FALSE(skill->IsDroneShown());
    const int shown = FramesUntil([&] { return skill->IsDroneShown(); });
    EXPECT_NEAR(shown / 60.0f, 7.0f, 0.1f);
    // Nothing until the appear animation (the trigger Open_02) has finished, even with an enemy on screen.
    Frame();
    EXPECT_TRUE(drone->GetAnimator()->IsInState("Open"));
    EXPECT_FALSE(drone->IsTargetShown());
    ASSERT_GT(FramesUntil([&] { return drone->IsTargetShown(); }, 60), 0);
    EXPECT_TRUE(drone->IsReadyDone());
    BulletDeathBombTarget* marker = drone->GetTarget();
    EXPECT_EQ(marker->GetUnitTarget(), first);
    auto* actor = static_cast<UnitActor*>(first);
    EXPECT_NE(actor->GetBuffManager().GetActiveBuff(153), nullptr);  // the row's linked buff
    EXPECT_EQ(drone->GetSkillItemValue().m_dataSkill, SampleRow(51312));

    // The marked enemy dies: the marker lets go, and the drone marks the next enemy it finds.
    first->OnHit(UnitType::UT_Player, tamrelData::CommDefine::MonsterType::MT_None, 1e6f, false, false, false);
    ASSERT_TRUE(first->IsDead());
    Frame(2);
    EXPECT_FALSE(drone->IsTargetShown());
    EXPECT_EQ(marker->GetUnitTarget(), nullptr);
    UnitMonster* second = MakeMonster({2, h - 2, 0});
    second->OnGameZoneStart();
    ASSERT_GT(FramesUntil([&] { return drone->IsTargetShown(); }, 10), 0);
    EXPECT_EQ(marker->GetUnitTarget(), second);

    // Its life (row m_dValue2, 7 s) ends: the drone closes and comes back after the cool-down.
    ASSERT_GT(FramesUntil([&] { return !skill->IsDroneShown(); }, 60 * 8), 0);
    EXPECT_FALSE(drone->IsTargetShown());
    EXPECT_NEAR(skill->GetCoolTime(), 7.0f, 1.0f / 30);
}

// ---- the circling guardian and the disaster area ------------------------------------------------

TEST_F(DroneBattle, TheCirclingGuardianTurnsAroundItsOwnerAndBlocksWhatItTouches) {
    qlData::rtDataSkillPlayer* row = RowLike(51041);
    row->m_dValue1 = 1.5;  // distance
    row->m_dValue2 = 90;   // degrees per second
    eng::SceneObject* object = m_bed.engine().CreateObject("Satellite");
    auto* sphere = object->AddComponent<iColliderSphereObject>(stColPosition{object->transform(), {}}, 0.2f);
    auto* guardian = object->AddComponent<BulletGuardian>();
    m_bed.Step();
    guardian->SetInfo(m_craft, row, 0);
    EXPECT_NEAR(guardian->GetPosition().y, m_craft->GetPosition().y + 1.5f, 1e-4f);  // straight up at angle 0
    m_bed.Step(60);                                                                  // a quarter turn clockwise
    EXPECT_NEAR(guardian->GetAngle(), -90.0f, 0.5f);
    EXPECT_NEAR(guardian->GetPosition().x, m_craft->GetPosition().x + 1.5f, 0.02f);
    eng::Vector3 at;
    EXPECT_FALSE(guardian->OnColSkillTest(m_craft->GetColliderObject(), at));
    eng::SceneObject* bullet = m_bed.engine().CreateObject("Bullet");
    auto* shape = bullet->AddComponent<iColliderSphereObject>(stColPosition{bullet->transform(), {}}, 0.1f);
    m_bed.Step();
    bullet->transform()->SetPosition(guardian->GetPosition());
    shape->OnUpdate();
    EXPECT_TRUE(guardian->OnColSkillTest({shape}, at));
    (void)sphere;
}

TEST_F(DroneBattle, TheDisasterAreaHitsWhatIsNearItPeriodicallyUntilItsTimeIsUp) {
    qlData::rtDataSkillPlayer* row = RowLike(51041);
    row->m_dValue2 = 1.0;   // attack time
    row->m_dValue3 = 0.25;  // period
    UnitMonster* near = MakeMonster({2, 2, 0});
    UnitMonster* far = MakeMonster({-2, 4, 0});
    near->OnGameZoneStart();
    far->OnGameZoneStart();
    Frame();  // the on-screen list
    eng::SceneObject* object = m_bed.engine().CreateObject("Disaster");
    object->AddComponent<iColliderSphereObject>(stColPosition{object->transform(), {}}, 0.8f);
    auto* area = object->AddComponent<BulletDisaster>();
    m_bed.Step();
    std::vector<Unit*> hits;
    area->SetEvent([&](Unit* unit) { hits.push_back(unit); });
    area->OnFire(m_craft, row, {2, 2, 0});
    EXPECT_TRUE(area->IsActive());
    Frame(90);
    EXPECT_FALSE(area->IsActive());
    EXPECT_FALSE(object->activeSelf());
    EXPECT_NEAR(area->GetPosition().x, 2.0f, 1e-3f);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_LE(hits.size(), 4u);
    EXPECT_TRUE(std::all_of(hits.begin(), hits.end(), [&](Unit* u) { return u == near; }));
}

// ---- the shadow clone ------------------------------------------------------------------------

TEST_F(DroneBattle, TheShadowSkillGivesTheCraftItsCloneAtMinusX) {
    auto* skill = AddSkill<SkillShadow>(SampleRow(51341));
    ASSERT_NE(skill, nullptr);
    UnitShadow* clone = skill->GetUnitShadow();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(m_craft->GetUnitShadow(), clone);
    EXPECT_EQ(clone->GetUnitOwner(), m_craft);
    EXPECT_EQ(clone->GetEnemyUnit(), m_craft->GetEnemyUnit());
    ZoneStart();
    m_craft->SetWarp({2.5f, -3, 0}, {0, 1, 0});
    Frame();
    EXPECT_EQ(clone->GetPosition(), eng::Vector3(-2.5f, -3, 0));
    EXPECT_EQ(clone->GetDirection(), m_craft->GetDirection());
    // Between zones the skill is inactive and the clone stays where it was.
    ZoneDone();
    m_craft->SetWarp({1, -3, 0}, {0, 1, 0});
    Frame();
    EXPECT_EQ(clone->GetPosition(), eng::Vector3(-2.5f, -3, 0));
}

}  // namespace
