// Units: the base's clamps and flags, the damage rule, the stats, the life
// cycle, the unit manager's passes and lists, spawns, and the skill manager.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Airship/AirshipChampion.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/Stage/SpawnControl.h"
#include "Script/Game/Unit/ShadowUnit.h"
#include "Script/Game/Unit/UnitGameItem.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Game/Unit/UnitRef.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/ItemEquipInfo.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "platform/Animation.h"
#include "platform/Random.h"
#include "tests/support/BattleTestBed.h"

namespace {

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::EquipType;
using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::MonsterType;
using tamrelData::CommDefine::SkillType;
using tamrelData::rtDataEnum::TABLE;

// A monster whose extra abilities, tick behaviour and invincibility a test sets.
class TestMonster : public UnitMonster {
public:
    // Added on top of the unit's stats whenever they are rebuilt. It belongs to the object, not to
    // one life, so it survives a trip through the pool until Init clears it.
    AbilityInfo m_extra;
    bool m_bInvincible = false;
    // Runs after the base update and after the id is noted, so a callback may mark its own unit
    // destroyed or create others without losing the record of this tick.
    std::function<void(TestMonster&)> onTick;
    // A list owned by the test and shared by several units, which makes the order across units
    // visible. Null means nothing is recorded.
    std::vector<int64_t>* ticks = nullptr;

    void OnUpdateBuffAbilityInfo(AbilityInfo& info) override { info = info + m_extra; }
    bool CheckSkillInvincibility(float) override { return m_bInvincible; }
    void OnUpdate() override {
        UnitMonster::OnUpdate();
        if (ticks) ticks->push_back(GetCUID());
        if (onTick) onTick(*this);
    }
    // Adds to what was given before, it does not replace it: two calls with 50,000 make 100,000.
    // The rebuild that follows is what brings the new value into the unit's stats.
    void Give(AbilityType type, int32_t value) {
        m_extra.AddAbilityInfo(type, value);
        OnUpdateAbilityInfo();
    }
};

class TestBoss : public UnitBoss {};

// Its update leaves out the base's, so an item under test does nothing in its tick except note its
// id.
class TestItem : public UnitGameItem {
public:
    std::vector<int64_t>* ticks = nullptr;
    void OnUpdate() override {
        if (ticks) ticks->push_back(GetCUID());
    }
};

// Loads the sample data, registers one model for each template the tests spawn, and builds a
// manager over them. The tests then create units through the manager, as the game does, so pooling
// and list upkeep are part of what runs.
class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_kit.LoadData());
        for (const char* name : {"Monster_Normal_01", "Monster_Normal_02", "Monster_Elite_01"})
            AddModel<TestMonster>(name);
        AddModel<TestBoss>("Monster_Boss_01");
        AddModel<TestItem>("GameItem_Gold");
        // Comes after the AddModel calls, so the kit already holds the models when it puts them to
        // use, and before MakeUnits, whose manager creates units from them.
        m_kit.UseModels();
        m_manager = m_kit.MakeUnits(m_root);
    }
    void TearDown() override {
        // The manager and its units go first; Release is static and clears state outside this
        // fixture, which must not vanish while units still exist.
        m_manager.reset();
        battletest::BattleUnitsKit::Release();
    }

    template <class T>
    void AddModel(const std::string& name) {
        // The builder runs for each object made from the template. It gives the body one sphere of
        // radius 0.3 at the root's origin, so two unscaled units touch while their centres are up
        // to 0.6 apart.
        m_kit.AddModel(name, [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.3f);
            root.AddComponent<T>();
        });
    }

    // Returns by value. Keep the result in a variable that outlives the monster; passing the call
    // straight to Make would leave the monster with a dead spawn.
    SpawnInfo Spawn(int32_t monster, float moveInterval = 0) {
        SpawnInfo spawn;
        spawn.m_nMonsterIndex = monster;
        spawn.m_fMoveInterval = moveInterval;
        return spawn;
    }
    // Null when the manager creates nothing, and also when the row leads to a unit of another
    // class, such as a boss. The 0 is the row interval, which these tests leave out.
    TestMonster* Make(const SpawnInfo& spawn, int32_t index = 0) {
        return dynamic_cast<TestMonster*>(m_manager->OnCreateMonster(spawn, 0, index));
    }

    // Declared first because the kit is built from a reference to it; members are destroyed in
    // reverse order, so it also outlives the kit.
    battletest::BattleTestBed m_bed;
    battletest::BattleUnitsKit m_kit{m_bed};
    battletest::RecordingHud m_hud;
    battletest::RecordingBattleRoot m_root;
    // TearDown resets this by hand. m_spawn is declared below and would otherwise be destroyed
    // before the monsters that still refer to it.
    std::unique_ptr<UnitManager> m_manager;
    // Spawns must outlive the monsters made from them.
    SpawnInfo m_spawn = Spawn(30001);
};

// ---- spawns ---------------------------------------------------------------------------

TEST(SpawnControlTest, AllRowsAndPositionsInTheFrameTheClockReachesTheSpawn) {
    SpawnInfo spawn;
    spawn.m_fSpawnTime = 0.5f;
    spawn.m_nRowCount = 3;
    spawn.m_fRowInterval = 1.5f;
    spawn.m_nMonsterCount = 2;
    std::vector<std::pair<float, int>> calls;
    SpawnControl control;
    // The control keeps the address, not a copy: the later change of m_nMonsterCount is seen
    // without a second SetInfo.
    control.SetInfo(&spawn);
    control.SetEvent([&](const SpawnInfo&, float offset, int32_t row) { calls.emplace_back(offset, row); });
    EXPECT_FALSE(control.OnUpdate(0.49f));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(control.OnUpdate(0.5f));
    // The offset varies fastest. m_nRowCount 3 at an interval of 1.5 gives -1.5, 0 and 1.5,
    // centred on 0, and m_nMonsterCount 2 repeats the three for 0 and 1: six calls in one update.
    const std::vector<std::pair<float, int>> want = {{-1.5f, 0}, {0, 0}, {1.5f, 0}, {-1.5f, 1}, {0, 1}, {1.5f, 1}};
    ASSERT_EQ(calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(calls[i].first, want[i].first);
        EXPECT_EQ(calls[i].second, want[i].second);
    }
    // A spawn of no monsters still reports true when its time has come, so it counts as finished
    // and is not waited for.
    spawn.m_nMonsterCount = 0;
    calls.clear();
    EXPECT_TRUE(control.OnUpdate(1));
    EXPECT_TRUE(calls.empty());
}

// ---- the damage rule ------------------------------------------------------------------

TEST_F(UnitFixture, DamageTable) {
    struct Case {
        const char* what;
        // Both are on a scale where 100,000 stands for 100 %. A reduction is signed: -50,000 turns
        // a hit of 10 into 10 * 0.5 = 5, leaving 55, and +50,000 turns it into 15, leaving 45.
        int32_t evade, reduce;
        bool invincible;
        float hit;
        bool applied;
        double hpAfter;  // of 60
    };
    const std::vector<Case> cases = {
        {"evasion 100,000 evades", 100000, 0, false, 10, false, 60},
        {"evasion 0 evades none", 0, 0, false, 10, true, 50},
        {"reduction -50,000 halves", 0, -50000, false, 10, true, 55},
        {"reduction +50,000 raises by half", 0, 50000, false, 10, true, 45},
        {"reduction -100,000 gives 0, still applied", 0, -100000, false, 10, true, 60},
        {"invincibility swallows the hit", 0, 0, true, 10, false, 60},
        {"a hit that leaves 1 does not kill", 0, 0, false, 59, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorders gather over the whole test, so they are emptied here; otherwise the counts
        // below would include earlier cases.
        m_hud.shown.clear();
        m_root.hits.clear();
        TestMonster* monster = Make(m_spawn);
        ASSERT_NE(monster, nullptr);
        // Also shows that a reused unit starts at full health, since from the second case on the
        // pool returns a unit that may have been hurt.
        ASSERT_DOUBLE_EQ(monster->GetHp(), 60);
        // The pool hands the same object back: a test's own extras start over.
        monster->m_extra.Init();
        // The table uses just 0 and 100,000 for evasion, so the outcome does not hang on a random
        // roll.
        monster->Give(AbilityType::AT_EvadePer, c.evade);
        monster->Give(AbilityType::AT_ReduceDmgPer, c.reduce);
        monster->m_bInvincible = c.invincible;
        // The result tells whether the hit went through, not whether health fell: the reduction of
        // -100,000 returns true and takes 0.
        EXPECT_EQ(monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, c.hit, false, false, true), c.applied);
        EXPECT_DOUBLE_EQ(monster->GetHp(), c.hpAfter);
        EXPECT_FALSE(monster->IsDead());
        // The miss text belongs to evasion. The invincible case is refused as well, yet shows no
        // miss.
        EXPECT_EQ(m_hud.Count("miss"), c.evade == 100000 ? 1 : 0);
        // An assertion that stops the test, because the lines below index the first entry.
        ASSERT_EQ(m_root.hits.size(), c.applied ? 1u : 0u);
        if (c.applied) {
            EXPECT_FLOAT_EQ(m_root.hits[0], 60 - static_cast<float>(c.hpAfter));
            EXPECT_EQ(m_hud.Count("damage"), 1);
            // Index 0 fixes the order too: the damage number is shown before the gauge. It appears
            // even when the damage is 0.
            EXPECT_EQ(m_hud.shown[0].value, static_cast<int>(60 - c.hpAfter));
            EXPECT_EQ(m_hud.Count("gauge"), 1);
        }
        // Hands the unit back, so the next case gets the same object and the list does not grow.
        m_manager->OnDelUnit(monster->GetCUID());
    }
}

TEST_F(UnitFixture, DeathRaisesItsEventsInOrderAndEndsInDestroyWithoutAClip) {
    TestMonster* monster = Make(m_spawn);
    ASSERT_NE(monster, nullptr);
    const std::string id = std::to_string(monster->GetCUID());
    // 0.999 left counts as dead.
    EXPECT_TRUE(monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, 59.001f, false, false, true));
    EXPECT_TRUE(monster->IsDead());
    // One blow raises both events, the hit first; a listener that counts damage hears of it before
    // the death is handled.
    EXPECT_EQ(m_root.events, (std::vector<std::string>{"hit " + id, "dead " + id}));
    // There is no animator, hence no death clip to wait for, and the unit is marked for removal
    // within the hit itself.
    EXPECT_TRUE(monster->IsDestroy());
    EXPECT_EQ(m_hud.Count("gauge"), 0);
    // A dead unit takes no further hit and no heal.
    EXPECT_FALSE(monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, 1, false, false, true));
    monster->OnHeal(10);
    // The remainder 0.999 stays as it was: a monster's death does not set its health to 0, and the
    // heal of 10 left no trace.
    EXPECT_LT(monster->GetHp(), 1);
    // A revive clears the flag and heals; a heal then applies again.
    monster->OnRebirth(5);
    EXPECT_FALSE(monster->IsDead());
    monster->OnHeal(10);
    // The revive adds to the remainder instead of replacing it: 0.999 + 5 + 10 = 15.999.
    EXPECT_NEAR(monster->GetHp(), 15.999, 1e-3);
    monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, 100, false, false, true);
    m_bed.Step();
    // Death only marks the unit. The manager's pass is what takes it out of the list and switches
    // it off.
    m_manager->OnUpdate();
    EXPECT_TRUE(m_manager->GetAllMonster().empty());
    // The pointer may still be read here, because the pool keeps the object after it leaves the
    // list.
    EXPECT_FALSE(monster->IsActive());
}

// ---- stats ----------------------------------------------------------------------------

struct FakePlayerModel : IUnitPlayerModel {
    UnitInfoPlayer::ItemList items;
    AbilityInfo upgrade;
    SkillItemValueMap upgradeSkills;
    UnitInfoPlayer::ItemList GetEquipedItems() const override { return items; }
    // Hands out the address of a member, as does the function below, so the model has to stay
    // alive while units may read it.
    const AbilityInfo* GetUpgradeAbilityInfo() const override { return &upgrade; }
    const SkillItemValueMap* GetUpgradeSkillItemValue() const override { return &upgradeSkills; }
};

// Swaps the manager for one of a chosen game mode and builds the player's craft from a fake model
// with two items and an upgrade, so the same equipment can be compared between modes.
class CraftFixture : public UnitFixture {
protected:
    UnitPlayer* MakeCraft(GameModeType mode) {
        // The assignment destroys the manager that SetUp made, with its units; pointers to those
        // are dead after this call.
        m_manager = std::make_unique<UnitManager>(nullptr, nullptr, mode);
        m_manager->SetInfo(&m_bed.cameraControl(), nullptr);
        // The model, and the template below, have to be in place before the craft is made, because
        // its stats are worked out from them as it is built.
        m_manager->SetPlayerModel(&m_model);
        m_bed.engine().resources().AddTemplate("Model/Player/Player_01",
                                               [](eng::SceneObject& root) { root.AddComponent<UnitPlayer>(); });
        return battletest::BattleUnitsKit::MakeCraft(*m_manager);
    }
    // An owned item of the sample content's equipment rows, at level 1.
    static std::shared_ptr<ItemEquipInfo> Equip(int32_t index) {
        auto record = std::make_shared<GDItemInfo>();
        record->m_nItemIndex = index;
        record->m_nLevel = 1;
        auto item = std::make_shared<ItemEquipInfo>();
        // The cast gives null for an index that is no row of the equipment table, so callers pass
        // indexes that the sample content holds.
        item->SetData(
            dynamic_cast<const qlData::rtDataItem*>(QLDataManager::GetMethod()->GetData(TABLE::ItemEquip, index)),
            record);
        return item;
    }
    void SetUp() override {
        // Has to come first: Equip looks its rows up in the data that the base loads.
        UnitFixture::SetUp();
        // A rare weapon (+5 % attack option) and a rare shield (+5 % HP option), both of set 1.
        m_model.items = {Equip(101003), Equip(102003)};
        m_model.upgrade.AddAbilityInfo(AbilityType::AT_Attack, 5);
        m_model.upgrade.AddAbilityInfo(AbilityType::AT_Hp, 100);
    }
    // Destroyed before the base's members, which does no harm because TearDown has removed the
    // manager and its craft by then.
    FakePlayerModel m_model;
};

TEST_F(CraftFixture, CraftBuildInStageAndLeague) {
    UnitPlayer* craft = MakeCraft(GameModeType::GM_Stage);
    ASSERT_NE(craft, nullptr);
    // Asking a second time returns the craft that already exists, not another one.
    EXPECT_EQ(m_manager->OnCreatePlayer(nullptr), craft);
    // Attack: row 100 + 55 = 155, +5 % truncated = 162, + 5 upgrade. HP: 1000 + 275 = 1275, +5 % = 1338, + 100.
    EXPECT_FLOAT_EQ(craft->GetBaseAbilityInfo().Atk(), 167);
    EXPECT_EQ(craft->GetBaseAbilityInfo().Hp(), 1438);
    EXPECT_DOUBLE_EQ(craft->GetHp(), 1438);
    EXPECT_EQ(craft->GetUnitInfoPlayer().GetAddStageChipRewardRate(), 0);
    // The weapon's bullet is the main bullet; the two pieces of set 1 give its two-piece skill.
    ASSERT_NE(craft->GetUnitInfoPlayer().GetDataBulletMain(), nullptr);
    EXPECT_EQ(craft->GetUnitInfoPlayer().GetDataBulletMain()->Index, 10100);
    EXPECT_NE(craft->GetUnitInfoPlayer().GetSkillItemValue().Find(54015), nullptr);
    // 5000 is far more than the 1438 left. Unlike a monster, which keeps its fraction when it
    // dies, the craft ends at exactly 0.
    craft->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 5000, false, false, false);
    EXPECT_DOUBLE_EQ(craft->GetHp(), 0);  // clamped at 0

    UnitPlayer* league = nullptr;
    {
        // Runs the tear-down and set-up again inside one test, so the league craft starts from
        // freshly loaded data. The pointer craft is dead from here on.
        CraftFixture::TearDown();
        CraftFixture::SetUp();
        league = MakeCraft(GameModeType::GM_ChampionLeague);
    }
    ASSERT_NE(league, nullptr);
    // No options or upgrades in the league: the row and the items' own values only; the set skill stays.
    EXPECT_FLOAT_EQ(league->GetBaseAbilityInfo().Atk(), 155);
    EXPECT_EQ(league->GetBaseAbilityInfo().Hp(), 1275);
    EXPECT_NE(league->GetUnitInfoPlayer().GetSkillItemValue().Find(54015), nullptr);
    // The league counts hits, not points: the craft starts with 3 although its health stat is
    // 1275.
    EXPECT_DOUBLE_EQ(league->GetHp(), 3);
    EXPECT_DOUBLE_EQ(league->GetMaxHp(), 3);
    // The size of the hit does not matter: 0.25 takes one whole point, 3 - 1 = 2.
    league->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 0.25f, false, false, false);
    EXPECT_DOUBLE_EQ(league->GetHp(), 2);
    // Heals count the same way. 0.5, 900 and 1 add one point apiece, 2 + 3 = 5.
    league->OnHeal(0.5f);
    league->OnHeal(900);
    league->OnHeal(1);
    EXPECT_DOUBLE_EQ(league->GetHp(), 5);  // past its start, not clamped
    EXPECT_DOUBLE_EQ(league->GetMaxHp(), 3);
}

TEST_F(UnitFixture, HpClampsAndTheSeededCriticalRoll) {
    TestMonster* monster = Make(m_spawn);
    ASSERT_NE(monster, nullptr);
    // 60 - 30 = 30, and the heal of 500 stops at the maximum, 60.
    monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, 30, false, false, true);
    monster->OnHeal(500);
    EXPECT_DOUBLE_EQ(monster->GetHp(), 60);

    // Critical damage uses the same scale as the other rates: 150,000 multiplies by 1.5. It has no
    // effect while the chance is 0, as the loop below shows.
    monster->Give(AbilityType::AT_CriticalDmbPer, 150000);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(monster->GetAttackHitValue().second);  // chance 0
    // Half the hits critical: the same seed gives the same pattern.
    monster->Give(AbilityType::AT_CriticalPer, 50000);
    auto pattern = [&] {
        // The seed is set inside the lambda, so both runs draw from the same starting point; set
        // once outside, the second run would go on where the first stopped.
        m_bed.test().Seed(99);
        std::string rolls;
        for (int i = 0; i < 32; ++i) rolls += monster->GetAttackHitValue().second ? 'C' : '.';
        return rolls;
    };
    const std::string once = pattern();
    EXPECT_EQ(pattern(), once);
    // Both marks must occur, or a roll that ignored the chance and gave one answer throughout
    // would pass the comparison above.
    EXPECT_NE(once.find('C'), std::string::npos);
    EXPECT_NE(once.find('.'), std::string::npos);
    // Comes on top of the 50,000 given before: the chance is now 100,000, so each of the rolls has
    // to be critical.
    monster->Give(AbilityType::AT_CriticalPer, 50000);
    m_bed.test().Seed(7);
    for (int i = 0; i < 20; ++i) {
        auto [value, critical] = monster->GetAttackHitValue();
        EXPECT_TRUE(critical);
        EXPECT_FLOAT_EQ(value, 10 * 1.5f);  // the row's attack 10 times 1.5
    }
}

// ---- base, clamps, life cycle ---------------------------------------------------------

TEST_F(UnitFixture, ClampsCameraTestAndPauseRule) {
    TestMonster* monster = Make(m_spawn);
    ASSERT_NE(monster, nullptr);
    monster->SetColliderRadius(0.5f);
    const float w = monster->GetCameraHalfWidth();
    const float h = monster->GetCameraHalfHeight();
    struct Case {
        float in, width, height;
    };
    // The limit is the half width less the radius, which keeps the whole body in view. With radius
    // 0.5, an x of w is pulled back to w - 0.5, and w - 0.5 itself lies on the limit and stays.
    for (const Case& c : {Case{-w + 0.25f, 0.5f - w, 0.5f - h}, Case{0, 0, 0}, Case{w, w - 0.5f, h - 0.5f},
                          Case{w - 0.5f, w - 0.5f, h - 0.5f}}) {
        EXPECT_FLOAT_EQ(monster->ColCameraWidth({c.in, 0, 0}).x, c.width) << c.in;
    }
    EXPECT_FLOAT_EQ(monster->ColCameraHeight({0, -h + 0.25f, 0}).y, 0.5f - h);
    EXPECT_FLOAT_EQ(monster->ColCameraHeight({0, 1, 0}).y, 1);

    // This test is wider than the clamp: it reaches one unit past the edge, and the bound itself
    // counts as inside, so w + 1 passes and w + 1.01 fails.
    EXPECT_TRUE(monster->CheckInCamera({w + 1, 0, 0}));
    EXPECT_FALSE(monster->CheckInCamera({w + 1.01f, 0, 0}));
    EXPECT_TRUE(monster->CheckInCamera({0, -h - 1, 0}));

    monster->SetActive(false);
    // An inactive unit ignores the pause. The same call takes effect once the unit is active.
    monster->OnPause(true);
    EXPECT_FALSE(monster->IsPause());
    monster->SetActive(true);
    monster->OnPause(true);
    EXPECT_TRUE(monster->IsPause());

    // Without an animator every animator call is refused.
    EXPECT_FALSE(monster->OnAnimatorPlay("Attack"));
    EXPECT_FALSE(monster->OnAnimatorPlay("Count", 3));
    EXPECT_FALSE(monster->IsAnimatorIdle());
    EXPECT_FALSE(monster->IsAni());
}

TEST_F(UnitFixture, BodyShapesTouchWhenTheirCirclesMeet) {
    TestMonster* a = Make(m_spawn);
    TestMonster* b = Make(m_spawn);
    ASSERT_EQ(a->GetColliderObject().size(), 1u);
    a->SetPosition({0, 0, 0});
    // Two radii of 0.3 reach 0.6, so centres 0.5 apart touch, and the reported point must lie
    // between them.
    b->SetPosition({0.5f, 0, 0});
    eng::Vector3 hit;
    EXPECT_TRUE(a->OnColTest(b->GetColliderObject(), hit));
    EXPECT_GT(hit.x, 0);
    EXPECT_LT(hit.x, 0.5f);
    // 0.7 is past the reach of 0.6.
    b->SetPosition({0.7f, 0, 0});
    EXPECT_FALSE(a->OnColTest(b->GetColliderObject(), hit));
    // Scaled shapes reach further.
    b->SetScale(2.0f);
    // Doubling the scale makes b's radius 0.6, and 0.3 + 0.6 = 0.9 covers the same distance of
    // 0.7.
    EXPECT_TRUE(a->OnColTest(b->GetColliderObject(), hit));
}

// A unit places its own spheres and keeps its facing without the chain walks; what the shapes and
// the transform then hold is, to the bit, what the walks and the shapes' own refresh give, under
// parents that only move and under a turned one, and after something else turned the unit.
TEST_F(UnitFixture, PlacementAndFacingAreThoseOfTheChainWalks) {
    // Compares bytes, not values: == would take -0.0 for 0.0 and hide a difference in sign that
    // this test is meant to catch.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    TestMonster* unit = Make(m_spawn);
    auto* shape = dynamic_cast<iColliderSphereObject*>(unit->GetColliderObject().front());
    ASSERT_NE(shape, nullptr);
    eng::Transform* own = unit->GetTransform();
    eng::SceneObject* turned = m_bed.engine().CreateObject("turned");
    // The offset makes world and local positions differ once the unit hangs under this parent, so
    // an error in converting them would show.
    turned->transform()->SetPosition({1.5f, -2.25f, 0});
    const auto check = [&](const eng::Vector3& at, const eng::Vector3& facing, const char* where) {
        // Places and turns the unit through its own methods, notes what came out, then does the
        // same through the transform and the shape's refresh, and compares the two.
        unit->SetPosition(at);
        unit->SetDirection(facing);
        unit->SetPosition(at);  // the sphere takes the facing too
        // These are read before the lines below overwrite the very same transform and shape; the
        // later reading is the reference.
        const eng::Vector3 placed = shape->GetPos();
        const eng::Vector3 localAt = own->localPosition();
        const eng::Quaternion faced = own->localRotation();
        // The walks and the Euler angles the facing stands for.
        own->SetPosition(at);
        own->SetEulerAngles(GlobalFunction::ConvertDirection2D(facing));
        shape->OnUpdate();
        EXPECT_TRUE(same(localAt, own->localPosition())) << where;
        EXPECT_TRUE(same(faced, own->localRotation())) << where;
        EXPECT_TRUE(same(placed, shape->GetPos())) << where;
    };
    const eng::Vector3 at{0.37f, 4.1f, -0.0f};
    // The first facing is given twice in a row, so both the working out of a new facing and the
    // keeping of an unchanged one are run. The last has no direction at all.
    for (const eng::Vector3& facing :
         {eng::Vector3{0.6f, -0.8f, 0}, eng::Vector3{0.6f, -0.8f, 0}, eng::Vector3{-0.0f, 1, 0}, eng::Vector3{0, 0, 0}})
        check(at, facing, "under the pool");
    // Written past the unit, so whatever facing it remembers no longer describes the transform;
    // the next check fails if the unit relies on that memory alone.
    own->SetLocalRotation(eng::Quaternion::identity());  // turned by something else
    check(at, {-0.0f, 1, 0}, "turned back by another");
    turned->transform()->SetEulerAngles({0, 0, 30});
    own->SetParent(turned->transform());
    // Twice, because the first round meets a new parent and the second finds parent and facing
    // unchanged.
    for (int i = 0; i < 2; ++i) check(at, {0.6f, -0.8f, 0}, "under a turned parent");
    turned->transform()->SetEulerAngles({0, 0, 0});
    // The facing is the same as before but the parent's rotation is not, so a kept local rotation
    // would now be wrong.
    check(at, {0.6f, -0.8f, 0}, "the parent turned back");
}

// A drop shadow facing as its unit faced holds, to the bit, what working its own rotation out gives:
// where it takes the unit's (same direction, same parent rotation) and where it may not.
TEST_F(UnitFixture, AShadowFacingAsItsUnitHoldsItsOwnWorkedOutRotation) {
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    eng::Engine& engine = m_bed.engine();
    TestMonster* unit = Make(m_spawn);
    eng::Transform* unitParent = unit->GetTransform()->parent();
    ASSERT_NE(unitParent, nullptr);
    // A parent of its own, apart from the unit's, lets the cases below change one parent's
    // rotation and leave the other's alone.
    eng::Transform* shadowParent = engine.CreateObject("shadow parent")->transform();
    eng::SceneObject* shadowObject = engine.CreateObject("shadow");
    auto* shadow = shadowObject->AddComponent<ShadowUnit>();
    eng::Transform* shadowAt = shadowObject->transform();
    shadowAt->SetParent(shadowParent);
    shadowParent->SetPosition({-1.5f, 0.5f, 0});
    shadow->SetInfo(unit, {0.25f, -0.25f, 0});
    // One step of a running story: arrange changes the scene, then the unit is faced and the
    // shadow updated. The scene is kept from case to case, so a parent turned in one stays turned
    // until another undoes it.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        eng::Vector3 faces;
        bool turnUnitAfter = false;  // something else turns the unit once it faced
    };
    const eng::Vector3 a{0.6f, -0.8f, 0}, b{-0.28f, 0.96f, 0}, c{0.8f, 0.6f, 0};
    const Case cases[] = {
        {"a direction", [] {}, a},
        {"kept", [] {}, a},
        {"a new direction", [] {}, b},
        {"the unit turned by another", [] {}, c, true},
        {"a parent rotation of other zero signs",
         [&] { shadowParent->SetLocalRotation(eng::Quaternion(-0.0f, 0, 0, 1)); }, a},
        {"the shadow under a turned parent",
         [&] {
             // The unit's parent does not turn along, so the unit's local rotation is not the
             // right one for the shadow here.
             shadowParent->SetEulerAngles({0, 0, 30});
         },
         b},
        {"the parent turned back", [&] { shadowParent->SetLocalRotation(eng::Quaternion::identity()); }, c},
        {"the shadow without a parent", [&] { shadowAt->SetParent(nullptr); }, a},
    };
    for (const Case& k : cases) {
        k.arrange();
        unit->SetDirection(k.faces);
        // Has to follow SetDirection: the unit still reports the direction it was given while its
        // transform holds something else. The shadow must go by the direction.
        if (k.turnUnitAfter) unit->GetTransform()->SetLocalRotation(eng::Quaternion::identity());
        // Called directly, so nothing else gets to run between the arranged state and the reading
        // below.
        shadow->Update();
        const eng::Quaternion faced = shadowAt->localRotation();
        // Writes the reference into the shadow's own transform, so it is worked out under the
        // parent that the shadow has at this moment.
        shadowAt->SetEulerAngles(GlobalFunction::ConvertDirection2D(k.faces));
        EXPECT_TRUE(same(faced, shadowAt->localRotation())) << k.name;
    }
}

TEST_F(UnitFixture, LifeCycleReentryAndReuseOfAPooledUnit) {
    FSMUnitManager fresh;
    // Before a state has been entered the type is -1, which stands apart from the states
    // themselves.
    EXPECT_EQ(fresh.GetActiveStateType(), -1);

    TestMonster* monster = Make(m_spawn);
    ASSERT_NE(monster, nullptr);
    FSMUnitManager& fsm = monster->GetFSMUnitManager();
    EXPECT_EQ(fsm.GetActiveUnitState(), UnitFSMType::UFSM_Play);
    State* play = fsm.GetActiveState();
    // Entering the state that is already active keeps the same state object; nothing is rebuilt.
    fsm.OnPlay();
    EXPECT_EQ(fsm.GetActiveState(), play);
    const int64_t id = monster->GetCUID();
    // Taken while the unit is alive, to see what it says after the unit has been removed and after
    // the object is in use again.
    const UnitRef ref(monster);

    m_manager->OnDelUnit(id);
    EXPECT_FALSE(ref);
    TestMonster* again = Make(m_spawn);
    ASSERT_EQ(again, monster);        // the pool hands the same object back
    EXPECT_EQ(again->GetCUID(), id);  // its id is kept, drawn once
    // The states are made once for the object. If reuse added them again, the count would grow
    // past 5.
    EXPECT_EQ(again->GetFSMUnitManager().GetStateCount(), 5u);
    // Reuse brings the unit back to its play state, and to the same state object as in its first
    // life.
    EXPECT_EQ(again->GetFSMUnitManager().GetActiveState(), play);
    EXPECT_FALSE(ref);  // the stale reference does not take the reused unit for the old one
    EXPECT_TRUE(UnitRef(again));
    // The first unit is still in use, so the pool has to provide another object, which draws an id
    // of its own.
    EXPECT_NE(Make(m_spawn)->GetCUID(), id);
}

// ---- the unit manager -----------------------------------------------------------------

TEST_F(UnitFixture, TickOrderRemovalAndAppendsDuringThePass) {
    std::vector<int64_t> ticks;
    TestMonster* first = Make(m_spawn);
    TestMonster* second = Make(m_spawn);
    TestMonster* third = Make(m_spawn);
    for (TestMonster* m : {first, second, third}) {
        m->ticks = &ticks;
        // Puts the units in the middle of the view, since the on-screen list is checked below.
        m->SetWarp({0, 0, 0});
    }
    TestMonster* summoned = nullptr;
    // Removes one unit and appends another while the manager is walking its list, the case in
    // which a careless loop would skip or repeat a unit.
    second->onTick = [&](TestMonster& self) {
        self.SetDestroy(true);
        summoned = Make(m_spawn);
        summoned->ticks = &ticks;
        summoned->SetWarp({0, 0, 0});
    };
    m_manager->OnUpdate();
    // Last to first; the one destroyed in its own tick is gone this frame and not on screen.
    EXPECT_EQ(ticks, (std::vector<int64_t>{third->GetCUID(), second->GetCUID(), first->GetCUID()}));
    // A reference to the manager's own list, not a copy, so the last check of this test sees the
    // list as it is by then.
    const auto& monsters = m_manager->GetAllMonster();
    EXPECT_EQ(std::find(monsters.begin(), monsters.end(), second), monsters.end());
    const auto& onScreen = m_manager->GetAllMonsterInCamera();
    // The order is that of the pass, last to first. The new unit is missing, as it has not been
    // through a pass yet.
    EXPECT_EQ(onScreen, (Unit::UnitList{third, first}));
    ASSERT_NE(summoned, nullptr);

    ticks.clear();
    m_manager->OnUpdate();
    // It was appended at the end of the list, and the pass starts from the end.
    EXPECT_EQ(ticks.front(), summoned->GetCUID());  // first ticked in the next pass

    // A drop made during the monster pass is ticked by the item pass of the same frame.
    const auto* gold =
        dynamic_cast<const qlData::rtDataGameItem*>(QLDataManager::GetMethod()->GetData(TABLE::GameItem, 1));
    TestItem* drop = nullptr;
    first->onTick = [&](TestMonster&) {
        // The callback runs again in later passes; the check keeps it to a single drop.
        if (drop) return;
        drop = dynamic_cast<TestItem*>(m_manager->OnCreateGameItem(gold, 3, {0, 1}, {0, 2}, {0, 1}));
        drop->ticks = &ticks;
    };
    ticks.clear();
    m_manager->OnUpdate();
    ASSERT_NE(drop, nullptr);
    // The item's id comes after the monsters' ids, so items are ticked once the monster pass is
    // over.
    EXPECT_EQ(ticks.back(), drop->GetCUID());
    EXPECT_EQ(m_manager->GetAllGameItem(), (Unit::UnitList{drop}));
    EXPECT_EQ(drop->m_nGetItemCount, 3);

    // Paused units are not ticked, yet destroyed ones still leave.
    m_manager->OnPause(true);
    ticks.clear();
    // The mark is set by hand because a paused unit gets no tick in which it could set it itself.
    first->SetDestroy(true);
    m_manager->OnUpdate();
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(std::find(monsters.begin(), monsters.end(), first), monsters.end());
}

TEST_F(UnitFixture, OnScreenListWithTheRadiusMarginAndEnemyLists) {
    TestMonster* edge = Make(m_spawn);
    TestMonster* away = Make(m_spawn);
    edge->SetColliderRadius(0.5f);
    away->SetColliderRadius(0.5f);
    const float w = edge->GetCameraHalfWidth();
    // With radius 0.5 this body reaches in to w - 0.1 and is partly visible; the other reaches
    // only to w + 0.1 and stays outside.
    edge->SetWarp({w + 0.4f, 0, 0});
    away->SetWarp({w + 0.6f, 0, 0});
    m_manager->OnUpdate();
    EXPECT_EQ(m_manager->GetAllMonsterInCamera(), (Unit::UnitList{edge}));

    struct Case {
        UnitType type;
        // Lists are compared by address: the query must return the manager's own live list, not an
        // equal copy. Null means that the type has no enemies to look for.
        const Unit::UnitList* list;
    };
    for (const Case& c :
         {Case{UnitType::UT_Monster, &m_manager->GetAllyUnit()}, Case{UnitType::UT_Boss, &m_manager->GetAllyUnit()},
          Case{UnitType::UT_Player, &m_manager->GetAllMonster()},
          Case{UnitType::UT_Shadow, &m_manager->GetAllMonster()}, Case{UnitType::UT_GameItem, nullptr},
          Case{UnitType::UT_DroneHunter, nullptr}})
        EXPECT_EQ(m_manager->GetEnemyListByUnitType(c.type), c.list) << static_cast<int>(c.type);
    // A monster's allies are the on-screen monsters, its enemies the player's side.
    EXPECT_EQ(edge->GetAllyUnit(), &m_manager->GetAllMonsterInCamera());
    EXPECT_EQ(edge->GetEnemyUnit(), &m_manager->GetAllyUnit());
}

TEST_F(UnitFixture, BossesByTypeAndAMissingRow) {
    // Kept in a local variable because the unit made from it goes on referring to it.
    const SpawnInfo boss = Spawn(30201);
    Unit* made = m_manager->OnCreateMonster(boss, 0, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetUnitType(), UnitType::UT_Boss);
    EXPECT_EQ(made->GetMonsterType(), MonsterType::MT_Boss);

    // A boss's summon enters its path at the summon offset plus the spawn's own position.
    SpawnInfo summon = Spawn(30001);
    summon.m_vPos = {0.5f, 1};
    Unit* summoned = static_cast<UnitBoss*>(made)->EventSummon(summon, {1, 2}, 0.5f, 0);
    ASSERT_NE(summoned, nullptr);
    // The spawn's (0.5, 1) plus the offset (1, 2) gives (1.5, 3).
    EXPECT_EQ(static_cast<UnitMonster*>(summoned)->GetPathOffset(), eng::Vector3(1.5f, 3, 0));
    EXPECT_EQ(m_manager->GetAllMonster().back(), summoned);

    const SpawnInfo missing = Spawn(39999);
    // A missing row does not stop the game: the caller gets null, which it has to check, and the
    // log names the index.
    EXPECT_EQ(m_manager->OnCreateMonster(missing, 0, 0), nullptr);
    EXPECT_TRUE(m_bed.log().Contains(eng::LogLevel::Error, "Monster index(39999) is incorrect."));

    const SpawnInfo row = Spawn(30001, 1.5f);
    auto* third = dynamic_cast<UnitMonster*>(m_manager->OnCreateMonster(row, 0.7f, 2));
    ASSERT_NE(third, nullptr);
    // The third argument is the place in the row, counted from 0: 2 * 1.5 = 3.0. The second
    // argument is passed through as the row interval.
    EXPECT_FLOAT_EQ(third->GetStartMoveDistance(), 3.0f);
    EXPECT_FLOAT_EQ(third->GetRowInterval(), 0.7f);
}

// ---- skills ---------------------------------------------------------------------------

class SkillFixture : public UnitFixture {
protected:
    // Builds a row in memory, so a test can choose type, group and level without matching sample
    // data. The index is the number of rows so far plus one, which keeps indexes distinct within a
    // test.
    const qlData::rtDataSkillPlayer* Row(SkillType type, int32_t group = 0, int32_t level = 1) {
        auto row =
            std::make_unique<qlData::rtDataSkillPlayer>(TABLE::SkillPlayer, static_cast<int32_t>(m_rows.size()) + 1);
        row->m_eSkillType = type;
        row->m_nGroupId = group;
        row->m_nLevel = level;
        m_rows.push_back(std::move(row));
        return m_rows.back().get();
    }
    // Owns the rows while skills point at them. Holding them by unique_ptr keeps their addresses
    // fixed when the vector grows.
    std::vector<std::unique_ptr<qlData::rtDataSkillPlayer>> m_rows;
};

TEST_F(SkillFixture, FactoryTableAndFlags) {
    // The administrator skill is made only where the settings allow it.
    m_bed.engine().settings().Set("/battle/allowAdminSkills", true);
    TestMonster* monster = Make(m_spawn);
    SkillManager& skills = monster->GetSkillManager();
    struct Case {
        SkillType type;
        bool made;
    };
    for (const Case& c : {Case{SkillType::ST_Rebirth, true}, Case{SkillType::ST_SkillShuffleFree, true},
                          Case{SkillType::ST_StartSkillOpen, true}, Case{SkillType::ST_FirstAid, true},
                          Case{SkillType::ST_StageGoldGain, true}, Case{SkillType::ST_UltimateLock, true},
                          Case{SkillType::ST_Mujuk, true}, Case{SkillType::ST_HunterDrone, false},
                          Case{SkillType::ST_FirebugDrone, false}, Case{static_cast<SkillType>(777), false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Skill* skill = monster->OnAddSkill(Row(c.type));
        EXPECT_EQ(skill != nullptr, c.made);
        // A skill added this way works at once, unlike one that comes through OnLevelUpSkill,
        // which waits for the next zone.
        if (skill) EXPECT_TRUE(skill->IsActive());
    }
    EXPECT_TRUE(monster->IsSkillFlag(SkillType::ST_UltimateLock));
    EXPECT_TRUE(monster->IsSkillFlag(SkillType::ST_Mujuk));
    // Not every skill sets a flag: this one was made, yet its flag is off.
    EXPECT_FALSE(monster->IsSkillFlag(SkillType::ST_Rebirth));
    // Seven of the ten types are made. The refused ones leave no empty entry in the list.
    EXPECT_EQ(skills.GetSkillList().size(), 7u);
    EXPECT_TRUE(dynamic_cast<SkillRebirth*>(monster->GetSkill(SkillType::ST_Rebirth))->IsUsableRebirth());
    EXPECT_FALSE(
        dynamic_cast<SkillShuffleFree*>(monster->GetSkill(SkillType::ST_SkillShuffleFree))->IsUsableShuffleFree());

    // A monster's death empties its list; the flags stay.
    monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, 100, false, false, false);
    EXPECT_TRUE(skills.GetSkillList().empty());
    EXPECT_TRUE(monster->IsSkillFlag(SkillType::ST_Mujuk));
}

TEST_F(SkillFixture, LevelUpKeepsTheObjectAndANewGroupWaitsForTheNextZone) {
    TestMonster* monster = Make(m_spawn);
    SkillManager& skills = monster->GetSkillManager();
    // Group 7 is new to this unit, so a skill is created for it.
    Skill* first = skills.OnLevelUpSkill(Row(SkillType::ST_FirstAid, 7, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsActive());  // inactive until the next zone starts
    const auto* second = Row(SkillType::ST_FirstAid, 7, 2);
    // The group is already there, so the level-up exchanges the row inside the existing skill.
    // Pointers to the skill stay valid.
    EXPECT_EQ(skills.OnLevelUpSkill(second), first);
    EXPECT_EQ(first->GetDataSkill(), second);
    EXPECT_EQ(first->GetSkillLevel(), 2);
    EXPECT_EQ(skills.GetSkillList().size(), 1u);
    // A type that cannot be made gives null here too, so a caller must not take the result for
    // granted.
    EXPECT_EQ(skills.OnLevelUpSkill(Row(SkillType::ST_HunterDrone, 8)), nullptr);
    // The call goes to the unit, which passes the start of the zone on to its skills.
    monster->OnGameZoneStart();
    EXPECT_TRUE(first->IsActive());
}

// This and the next class do not commute, so the result gives the order away: 20 becomes 20 / 2 -
// 3 = 7 one way round and (20 - 3) / 2 = 8.5 the other.
class HalvingSkill : public Skill {
public:
    using Skill::Skill;
    float OnApplySkillToDamage(MonsterType, float value) override { return value / 2; }
};
class MinusThreeSkill : public Skill {
public:
    using Skill::Skill;
    float OnApplySkillToDamage(MonsterType, float value) override { return value - 3; }
};

TEST_F(SkillFixture, TheDamageChainFoldsInListOrder) {
    // Types without a class of their own, so the real table is left as it was.
    const auto halving = static_cast<SkillType>(901);
    const auto minusThree = static_cast<SkillType>(902);
    // The factory table is static and shared by all units, so an entry made here would outlast
    // this test; the last two lines take both out again.
    SkillManager::RegisterFactory(halving, [](SkillManager&, Unit* owner, const qlData::rtDataSkill* row) {
        return std::shared_ptr<Skill>(std::make_shared<HalvingSkill>(owner, row));
    });
    SkillManager::RegisterFactory(minusThree, [](SkillManager&, Unit* owner, const qlData::rtDataSkill* row) {
        return std::shared_ptr<Skill>(std::make_shared<MinusThreeSkill>(owner, row));
    });
    TestMonster* monster = Make(m_spawn);
    monster->OnAddSkill(Row(halving));
    monster->OnAddSkill(Row(minusThree));
    EXPECT_FLOAT_EQ(monster->GetSkillManager().OnApplySkillToDamage(MonsterType::MT_Normal, 20), 7);  // (20 / 2) - 3
    SkillManager::RegisterFactory(halving, nullptr);
    SkillManager::RegisterFactory(minusThree, nullptr);
}

// ---- target queries ------------------------------------------------------------------

TEST_F(UnitFixture, TargetQueriesTakeCandidatesInListOrder) {
    TestMonster* a = Make(m_spawn);
    TestMonster* b = Make(m_spawn);
    TestMonster* c = Make(m_spawn);
    a->SetPosition({5, 0, 0});
    a->SetColliderRadius(2);
    b->SetPosition({4, 0, 0});
    b->SetColliderRadius(0);
    c->SetPosition({0, 1, 0});
    c->SetColliderRadius(0);
    const eng::Vector3 origin;
    // Distances 5 (radius 2) then 4: both are taken in turn, the last one wins; reversed, 4 then 3 < 4.
    EXPECT_EQ(GlobalFunction::GetFindNearPointUnit({a, b}, origin, 10), b);
    // a is measured to its edge, 5 - 2 = 3, but once taken it sets the bound to its plain distance
    // 5, which is why b at 4 could still replace it above.
    EXPECT_EQ(GlobalFunction::GetFindNearPointUnit({b, a}, origin, 10), a);
    // The except list skips a candidate and the scan goes on.
    const Unit::UnitList except = {b};
    EXPECT_EQ(GlobalFunction::GetFindNearPointUnit({a, b}, origin, 10, &except), a);
    c->OnHit(UnitType::UT_Player, MonsterType::MT_None, 100, false, false, false);
    // a's edge at 3 is within 3.5 and b at 4 is not. c is nearest, at 1, but was just killed, and
    // the dead are left out by default.
    EXPECT_EQ(GlobalFunction::GetFindNearPointUnits({a, b, c}, origin, 3.5f), (Unit::UnitList{a}));
    // With both flags set the dead c is taken too. b at exactly 4 shows that the range includes
    // its bound.
    EXPECT_EQ(GlobalFunction::GetFindNearPointUnits({a, b, c}, origin, 4, nullptr, true, true),
              (Unit::UnitList{a, b, c}));
    // Sorting goes by plain distance, 1, 4, 5. By the distance to the edge, a with 3 would stand
    // before b.
    EXPECT_EQ(GlobalFunction::GetSortFindNearPointUnits({a, b, c}, origin, 10, nullptr, true, true),
              (Unit::UnitList{c, b, a}));
    // Only b and a lie within 45 degrees of +x; an angle of 0 keeps everything unsorted.
    EXPECT_EQ(
        GlobalFunction::GetSortFindNearPointUnitsInAngle({a, b, c}, origin, {1, 0, 0}, 10, 90, nullptr, true, true),
        (Unit::UnitList{b, a}));
    EXPECT_EQ(
        GlobalFunction::GetSortFindNearPointUnitsInAngle({a, b, c}, origin, {1, 0, 0}, 10, 0, nullptr, true, true),
        (Unit::UnitList{a, b, c}));
    // Far: above a bound that becomes the taken unit's plain distance (b: 4 > 0; then a: 5 - 2 = 3 is not above 4).
    EXPECT_EQ(GlobalFunction::GetFindFarPointUnit({b, a}, origin, 10), b);
    // a sets the bound to its plain distance 5, and b at 4 does not exceed it.
    EXPECT_EQ(GlobalFunction::GetFindFarPointUnit({a, b}, origin, 10), a);
    // The segment runs along x = 4, so b stands right on it while a's centre is 1 away.
    EXPECT_EQ(GlobalFunction::GetFindNearLineUnit({a, b}, {4, -5, 0}, {4, 5, 0}, 10), b);

    // Random picks within the plain range; the owner is left out.
    const Unit::UnitList all = {a, b};
    for (int i = 0; i < 5; ++i) {
        // Asks for 3 out of 2 candidates: both come back once, with no repeats to fill the number.
        // The order is random, so both lists are sorted before they are compared.
        Unit::UnitList picked = GlobalFunction::GetFindRandomUnitList(all, origin, 3, 10);
        std::sort(picked.begin(), picked.end());
        Unit::UnitList want = all;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(picked, want);
        // a is the owner and the centre of the search, so b is the one candidate left and the
        // random pick has a fixed answer.
        EXPECT_EQ(GlobalFunction::GetFindRandomUnit(all, a, 1, 10), b);
    }
    EXPECT_TRUE(GlobalFunction::GetFindRandomUnitList(all, origin, 0, 10).empty());
    // b is 4 away and a is 5. a's edge, at 3, would be in range, so the null shows that radii do
    // not count here.
    EXPECT_EQ(GlobalFunction::GetFindRandomUnit(all, origin, 1, 3.9f), nullptr);
}

TEST_F(UnitFixture, LeagueBossesTakeNoDamageAndOnlyStageMonstersDrop) {
    m_manager = std::make_unique<UnitManager>(nullptr, nullptr, GameModeType::GM_ChampionLeague);
    m_manager->SetInfo(&m_bed.cameraControl(), nullptr);
    const SpawnInfo boss = Spawn(30201);
    Unit* made = m_manager->OnCreateMonster(boss, 0, 0);
    ASSERT_NE(made, nullptr);
    const double full = made->GetHp();
    // The hit is accepted and returns true, although the boss's health does not change.
    EXPECT_TRUE(made->OnHit(UnitType::UT_Player, MonsterType::MT_None, 1000, false, false, false));
    EXPECT_DOUBLE_EQ(made->GetHp(), full);

    // The casts are unchecked, so this may be given monsters only; another unit's info would be
    // read as the wrong type.
    auto dropsOf = [](Unit* unit) {
        return static_cast<UnitInfoMonster*>(static_cast<UnitActor*>(unit)->GetUnitInfo())
            ->GetMonsterDropItem()
            .first.size();
    };
    EXPECT_EQ(dropsOf(Make(m_spawn)), 0u);
    // The same spawn under a stage manager does get drops, so the mode decides and not the row.
    // The league manager and its units are destroyed by this assignment.
    m_manager = std::make_unique<UnitManager>(nullptr, nullptr, GameModeType::GM_Stage);
    m_manager->SetInfo(&m_bed.cameraControl(), nullptr);
    EXPECT_GT(dropsOf(Make(m_spawn)), 0u);
}

TEST_F(UnitFixture, AnimatorHooksAndTheAirship) {
    TestMonster* monster = Make(m_spawn);
    auto* animator = monster->sceneObject()->AddComponent<eng::Animator>();
    auto graph = std::make_shared<eng::AnimatorGraph>();
    graph->AddState("Idle", eng::AnimationClip::Make("Idle", 1, eng::WrapMode::Loop));
    animator->SetController(graph);
    // The animator is found when the unit wakes; this one came later, so look again through a fresh unit.
    auto* late = monster->sceneObject()->AddComponent<TestMonster>();
    // The step lets the new unit wake, and it is then that it finds the animator on its object.
    m_bed.Step();
    EXPECT_TRUE(late->IsAni());
    EXPECT_TRUE(late->IsAnimatorIdle());
    // The graph has no clip of this name, yet the call returns true: the result tells that there
    // is an animator to ask, not that the clip exists.
    EXPECT_TRUE(late->OnAnimatorPlay("Attack"));

    eng::SceneObject* ship = m_bed.engine().CreateObject("Airship");
    eng::SceneObject* point = m_bed.engine().CreateObject("CarryPoint", ship->transform());
    auto* airship = ship->AddComponent<AirshipChampion>();
    airship->m_tranMove = point->transform();
    airship->OnAttachPlayer(monster);
    // Moved after the attachment, so the unit has to follow the carry point from step to step and
    // not just copy its place once.
    point->transform()->SetPosition({1, 2, 0});
    m_bed.Step();
    EXPECT_EQ(monster->GetPosition(), eng::Vector3(1, 2, 0));
    airship->OnDetachPlayer();
    point->transform()->SetPosition({3, 3, 0});
    m_bed.Step();
    // Once detached, the unit stays where it was last put, although the point has moved on to (3,
    // 3).
    EXPECT_EQ(monster->GetPosition(), eng::Vector3(1, 2, 0));
}

}  // namespace
