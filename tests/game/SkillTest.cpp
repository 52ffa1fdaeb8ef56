// The buff and modifier skills: their rolls, masks, counters and factors on
// the hit and damage chains, and a self-buff's carry-over at a level-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Buff/Buff.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Skill/SkillBuff.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/Skill/SkillModifiers.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "platform/Random.h"
#include "tests/support/BattleTestBed.h"

namespace {

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::MonsterType;
using tamrelData::CommDefine::SkillTargetType;
using tamrelData::CommDefine::SkillType;
using tamrelData::rtDataEnum::TABLE;

// A monster that records what its skills do to its buffs.
class BuffLogMonster : public UnitMonster {
public:
    // Entries keep the call order, such as "del 8" before "add 8", and the tests compare that
    // order too.
    std::vector<std::string> log;
    // The base method is not called, so a buff arriving this way is logged but never applied.
    // Tests that need real strength values read the buff manager instead.
    void OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue*) override {
        log.push_back("add " + std::to_string(buffIndex));
    }
    void OnUpgradeBuff(int32_t buffIndex, int32_t upgradeIndex) override {
        log.push_back("up " + std::to_string(buffIndex) + ">" + std::to_string(upgradeIndex));
    }
    void OnDelBuff(int32_t buffIndex) override { log.push_back("del " + std::to_string(buffIndex)); }
};
// Only counts the buffs it is given, enough to tell whether a boss was reached.
class LogBoss : public UnitBoss {
public:
    int added = 0;
    void OnAddBuff(int32_t, Unit*, const SkillItemValue*) override { ++added; }
};

// Every integer draw answers the same value, kept inside the draw's range.
class FixedDraw : public eng::RandomSource::Script {
public:
    // With value 29, a draw over 3 to 6 (end excluded) answers 5, and a draw over 0 to 100 answers
    // 29.
    int value = 0;
    // The upper end is excluded, hence b - 1. The range must hold at least one number, since clamp
    // needs its low bound not above its high one.
    int Range(int a, int b) override { return std::clamp(value, a, b - 1); }
    // Float draws ignore the value and give the lower end of their range.
    float Range(float a, float) override { return a; }
};

// Records what a skill fires instead of firing it.
class FiringLog : public BulletController {
public:
    // One entry per shot in firing order, so a unit shot at twice appears twice.
    std::vector<Unit*> targets;
    void FireAttack(const BulletAttackInfo*, Unit* target, const eng::Vector3&, eng::Transform*, const eng::Vector3&,
                    int32_t, float, Skill*) override {
        targets.push_back(target);
    }
};

// Gives each test a unit manager over the sample data, with monster models replaced by logging
// ones. Units, skills and hits work on raw pointers, so the fixture keeps the spawn records, buffs
// and rows alive in its vectors for the length of the test.
class SkillKindsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // An assertion rather than an expectation, because units cannot be made without the rows.
        ASSERT_TRUE(m_kit.LoadData());
        for (const char* name : {"Monster_Normal_01", "Monster_Normal_02", "Monster_Elite_01"})
            AddModel<BuffLogMonster>(name);
        AddModel<LogBoss>("Monster_Boss_01");
        // The ricochet test takes this model from the object pool by its name, "Bullet_Test".
        m_kit.AddModel("Bullet_Test", [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.1f);
            root.AddComponent<BulletNormal>();
        });
        // Models are all added before this call and the unit manager is made after it; a new model
        // belongs above this line.
        m_kit.UseModels();
        m_manager = m_kit.MakeUnits(m_root);
    }
    void TearDown() override {
        // The random source is global while m_draw is a fixture member, so the script is taken out
        // before the fixture dies and leaves a dangling pointer. The units then go before the kit
        // is released.
        eng::Random().SetScript(nullptr);
        m_manager.reset();
        battletest::BattleUnitsKit::Release();
    }
    template <class T>
    void AddModel(const std::string& name) {
        // T is fixed when the template is instantiated, so the builder captures nothing and can be
        // called long after AddModel has returned.
        m_kit.AddModel(name, [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.3f);
            root.AddComponent<T>();
        });
    }
    template <class T = BuffLogMonster>
    T* Make(int32_t row) {
        // The record is passed by reference and kept on the heap, so its address stays the same
        // when the vector grows.
        m_spawns.push_back(std::make_unique<SpawnInfo>());
        m_spawns.back()->m_nMonsterIndex = row;
        // Gives null when the unit made is of another class: row 30201 builds a LogBoss, so it
        // needs Make<LogBoss>. Tests assert on the result where a wrong class would matter.
        return dynamic_cast<T*>(m_manager->OnCreateMonster(*m_spawns.back(), 0, 0));
    }
    // Sets just the index, by which the logs name a buff, and the ability type, by which level-ups
    // pair buffs.
    const qlData::rtDataBuff* Buff(int32_t index, AbilityType ability) {
        auto buff = std::make_unique<qlData::rtDataBuff>(TABLE::Buff, index);
        buff->m_eAbilityType = ability;
        m_buffs.push_back(std::move(buff));
        return m_buffs.back().get();
    }
    qlData::rtDataSkillPlayer* Row(SkillType type, std::vector<const qlData::rtDataBuff*> buffs = {},
                                   SkillTargetType target = SkillTargetType::STT_Enemy) {
        // The index is the number of rows so far plus one, so rows made here run 1, 2, 3 and stay
        // distinct within a test.
        auto row =
            std::make_unique<qlData::rtDataSkillPlayer>(TABLE::SkillPlayer, static_cast<int32_t>(m_rows.size()) + 1);
        row->m_eSkillType = type;
        row->m_eSkillTargetType = target;
        // The links are filled in directly with pointers, so no buff table lookup is needed for
        // these rows.
        row->linkBuff.m_listLinks = std::move(buffs);
        m_rows.push_back(std::move(row));
        // The row is returned writable on purpose of the tests: several change a rate or a factor
        // after the skill is made and expect the next hit to use it.
        return m_rows.back().get();
    }
    // A hit with the given value, no attack info and both flags off. The unit may be null, as in
    // the armour-piercing test.
    BulletHitInfo Hit(Unit* unit, float value) {
        BulletHitInfo hit;
        hit.SetInfo(nullptr, value, false, false);
        hit.OnStartHit(unit);
        return hit;
    }

    // Members are built from top to bottom and destroyed in reverse, so the bed must stay above
    // the kit that takes it.
    battletest::BattleTestBed m_bed;
    battletest::BattleUnitsKit m_kit{m_bed};
    battletest::RecordingBattleRoot m_root;
    std::unique_ptr<UnitManager> m_manager;
    std::vector<std::unique_ptr<SpawnInfo>> m_spawns;
    std::vector<std::unique_ptr<qlData::rtDataBuff>> m_buffs;
    std::vector<std::unique_ptr<qlData::rtDataSkillPlayer>> m_rows;
    // Has no effect until a test passes it to SetScript; other tests keep the normal random
    // source.
    FixedDraw m_draw;
};

// The rows carry nothing but their type, so creation must work with default values and empty buff
// links. A null means the type led to no skill.
TEST_F(SkillKindsFixture, EveryKindOfTheseFamiliesIsMade) {
    BuffLogMonster* owner = Make(30001);
    for (SkillType type :
         {SkillType::ST_UseBuff, SkillType::ST_ArmorPiercing, SkillType::ST_DeathShot, SkillType::ST_MonsterTypeAttack,
          SkillType::ST_MonsterTypeDamage, SkillType::ST_SkillExpFuelDrop, SkillType::ST_Splinter}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_NE(owner->OnAddSkill(Row(type)), nullptr);
    }
}

// Checks three gates on the way to an enemy buff: the rate draw, the rank mask and the row's
// target type.
TEST_F(SkillKindsFixture, EnemyBuffRateAndImmunityMask) {
    BuffLogMonster* owner = Make(30001);
    BuffLogMonster* normal = Make(30001);
    BuffLogMonster* elite = Make(30101);
    LogBoss* boss = Make<LogBoss>(30201);
    ASSERT_TRUE(owner && normal && elite && boss);
    ASSERT_EQ(elite->GetMonsterType(), MonsterType::MT_Elite);
    eng::Random().SetScript(&m_draw);

    // Buff 7 is what the log should name, as "add 7".
    auto* row = Row(SkillType::ST_UseBuff, {Buff(7, AbilityType::AT_AtkPer)});
    row->m_nImmuneMonsterType = 1 << 1;  // elites
    Skill* skill = owner->OnAddSkill(row);
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(owner->log.empty());  // an enemy-target row puts nothing on its owner

    struct Case {
        int32_t rate;
        int draw;
        bool buffed;
    };
    // Rates are in 1/100000, so 30000 is 30 percent. A draw strictly below the rate buffs: 29999
    // passes and 30000 fails, and rate 0 fails even on draw 0.
    for (const Case& c :
         {Case{100000, 99999, true}, Case{0, 0, false}, Case{30000, 29999, true}, Case{30000, 30000, false}}) {
        SCOPED_TRACE(c.rate);
        row->m_nApplyBuffRate = c.rate;
        m_draw.value = c.draw;
        normal->log.clear();
        BulletHitInfo hit = Hit(normal, 10);
        // The return value is false whether or not the buff was put on, so it says nothing about
        // the outcome.
        EXPECT_FALSE(skill->OnApplySkillToBullet(hit));
        EXPECT_EQ(normal->log, c.buffed ? std::vector<std::string>{"add 7"} : std::vector<std::string>{});
    }
    // The mask keeps the elite out; a boss is a unit of its own type and is never tested.
    row->m_nApplyBuffRate = 100000;
    // The mask holds one bit per rank value: elite is bit 1 and boss bit 2, which makes 6 here.
    row->m_nImmuneMonsterType = (1 << 1) | (1 << 2);
    BulletHitInfo eliteHit = Hit(elite, 10);
    skill->OnApplySkillToBullet(eliteHit);
    EXPECT_TRUE(elite->log.empty());
    BulletHitInfo bossHit = Hit(boss, 10);
    skill->OnApplySkillToBullet(bossHit);
    EXPECT_EQ(boss->added, 1);

    // A self-buff row never buffs whom its owner hits.
    Skill* self =
        owner->OnAddSkill(Row(SkillType::ST_UseBuff, {Buff(8, AbilityType::AT_HpPer)}, SkillTargetType::STT_Mine));
    normal->log.clear();
    BulletHitInfo selfHit = Hit(normal, 10);
    self->OnApplySkillToBullet(selfHit);
    EXPECT_TRUE(normal->log.empty());
    // Both entries come from adding the skill, not from the hit. The old buff is removed first
    // even when there was none, so adding twice does not stack it.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"del 8", "add 8"}));
}

// A level-up matches old and new buffs by ability type, not by place in the list. Here 1 and 11
// are partners, while 2, 12 and 13 have none.
TEST_F(SkillKindsFixture, SelfBuffLevelUpPairsByAbilityType) {
    BuffLogMonster* owner = Make(30001);
    const auto* atk = Buff(1, AbilityType::AT_AtkPer);
    const auto* speed = Buff(2, AbilityType::AT_AtkSpeedPer);
    const auto* atk2 = Buff(11, AbilityType::AT_AtkPer);
    const auto* hp2 = Buff(12, AbilityType::AT_HpPer);
    const auto* evade2 = Buff(13, AbilityType::AT_EvadePer);
    auto* level1 = Row(SkillType::ST_UseBuff, {atk, speed}, SkillTargetType::STT_Mine);
    Skill* skill = owner->OnAddSkill(level1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"del 1", "add 1", "del 2", "add 2"}));

    struct Case {
        const char* name;
        std::vector<const qlData::rtDataBuff*> next;
        std::vector<std::string> log;
    };
    // The expected order is old buffs first, each upgraded or removed, then new ones without a
    // partner. In the longer case the partner of 1 stands third in the new list, yet "up 1>11"
    // comes first, followed by 12 and 13 in list order.
    for (const Case& c : {
             // Same length: the attack buff upgraded, speed removed, HP added.
             Case{"same length", {atk2, hp2}, {"up 1>11", "del 2", "add 12"}},
             // The new row is longer than the old one: every lookup stays in its list.
             Case{"longer", {hp2, evade2, atk2}, {"up 1>11", "del 2", "add 12", "add 13"}},
             // Shorter: the leftover goes.
             Case{"shorter", {atk2}, {"up 1>11", "del 2"}},
         }) {
        SCOPED_TRACE(c.name);
        skill->OnLevelUpSkill(level1);  // back to the first row (its own pairing is logged, then cleared)
        owner->log.clear();
        skill->OnLevelUpSkill(Row(SkillType::ST_UseBuff, c.next, SkillTargetType::STT_Mine));
        EXPECT_EQ(owner->log, c.log);
    }
    // A revive renews the own buffs of the current row.
    owner->log.clear();
    // The last case left the one-buff row in force, so only buff 11 is renewed and nothing of the
    // first row returns.
    skill->OnUnitRebirth();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"del 11", "add 11"}));
}

// Whole-number division that drops the rest, so 10 by 3 gives 3. A zero divisor gives 0 instead of
// trapping, and INT32_MIN by -1, whose true result does not fit, gives INT32_MAX.
TEST_F(SkillKindsFixture, CountsWithDivisor) {
    struct Case {
        int32_t value, divisor, count;
    };
    for (const Case& c : {Case{10, 1, 10}, Case{10, 2, 5}, Case{10, 3, 3}, Case{10, 11, 0}, Case{10, 0, 0},
                          Case{INT32_MIN, -1, INT32_MAX}}) {
        SCOPED_TRACE(c.divisor);
        EXPECT_EQ(SkillCountWithDivisor(c.value, c.divisor), c.count);
    }
}

// Which of 20 main attacks also fire the armour-piercing bullet.
std::vector<int> ArmorPiercingShots(SkillArmorPiercing& skill) {
    std::vector<int> shots;
    for (int attack = 1; attack <= 20; ++attack) {
        // Called once per main attack, due or not, since the call itself moves the count on.
        if (skill.OnUpdateBulletCount()) {
            shots.push_back(attack);
            // The reload follows each due shot and begins the next round: with a count of 5 the
            // list is 5, 10, 15, 20.
            skill.ReloadBullet();
        }
    }
    return shots;
}

// First the rhythm of the extra shots, then the value and flags of their hits.
TEST_F(SkillKindsFixture, ArmorPiercingShotsAndHits) {
    BuffLogMonster* owner = Make(30001);
    auto* row = Row(SkillType::ST_ArmorPiercing);
    // Ten attacks per extra shot, to be divided by the item's value, and a damage factor of 2.
    row->m_nValue1 = 10;
    row->m_dValue1 = 2.0;
    row->m_strValue1 = "PlayerSkill_ArmorPiercing";
    struct Case {
        const char* name;
        std::optional<int32_t> divisor;
        std::vector<int> shots;
    };
    // Attacks 1 to 20. Ten divided by 11, or by 0, gives a count of 0, which means an extra shot
    // with every attack.
    std::vector<int> every(20);
    for (int i = 0; i < 20; ++i) every[static_cast<size_t>(i)] = i + 1;
    for (const Case& c : {Case{"no item value", std::nullopt, {10, 20}}, Case{"divisor 2", 2, {5, 10, 15, 20}},
                          Case{"divisor above the value", 11, every}, Case{"divisor 0", 0, every}}) {
        SCOPED_TRACE(c.name);
        SkillItemValue item;
        item.m_dataSkill = row;
        // Without a divisor the item is not passed at all, which differs from passing one with
        // divisor 0.
        if (c.divisor) item.m_nValue1 = *c.divisor;
        owner->GetSkillManager().AddSkill(row, c.divisor ? &item : nullptr);
        // The skill just added stands at the back of the list.
        auto* skill = dynamic_cast<SkillArmorPiercing*>(owner->GetSkillManager().GetSkillList().back().get());
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(ArmorPiercingShots(*skill), c.shots);
    }

    // Its hits deal the factor of the base attack; with row value 2 set, critical.
    auto* skill = dynamic_cast<SkillArmorPiercing*>(owner->GetSkillManager().GetSkillList().back().get());
    const float base = owner->GetBaseAttackHitValue();
    ASSERT_GT(base, 0);
    // The incoming value 1 plays no part: the result is the factor times the owner's base attack,
    // not a multiple of what the hit carried.
    BulletHitInfo hit = Hit(nullptr, 1);
    skill->OnApplySkillPrivateToBullet(hit);
    EXPECT_TRUE(hit.m_bApBullet);
    EXPECT_TRUE(hit.m_bHUDShow);
    EXPECT_FALSE(hit.m_bCritical);
    EXPECT_FLOAT_EQ(hit.m_fHitValue, 2.0f * base);
    // The same skill and hit are used again; only the row changes, so the row is read at hit time.
    row->m_nValue2 = 1;
    const double criticalPer = owner->GetUnitInfo()->GetAbilityInfo().CriticalDmgPer();
    skill->OnApplySkillPrivateToBullet(hit);
    EXPECT_TRUE(hit.m_bCritical);
    // The critical rate is in 1/100000: with base 10 and a rate of 150000 this is 2 x 15 = 30. The
    // earlier factor does not pile up, because the value is worked out anew from the base attack.
    // The inner cast to float repeats the skill's own rounding.
    EXPECT_FLOAT_EQ(hit.m_fHitValue, static_cast<float>(2.0 * static_cast<float>(base * criticalPer * 0.00001)));
}

// The count lives in the skill, not in the hit record, so it runs on across bullets.
TEST_F(SkillKindsFixture, DeathShotCountsOverAllHits) {
    BuffLogMonster* owner = Make(30001);
    BuffLogMonster* target = Make(30001);
    auto* row = Row(SkillType::ST_DeathShot);
    // Every third hit is raised: hits 3 and 6 of the seven, with hit 7 starting the next round.
    row->m_nValue1 = 3;
    row->m_dValue1 = 2.5;
    Skill* skill = owner->OnAddSkill(row);
    std::vector<float> values;
    for (int i = 0; i < 7; ++i) {
        BulletHitInfo hit = Hit(target, 11);  // a fresh record per hit, as different bullets
        skill->OnApplySkillToBullet(hit);
        values.push_back(hit.m_fHitValue);
    }
    EXPECT_EQ(values, (std::vector<float>{11, 11, 27, 11, 11, 27, 11}));  // int(2.5 x 11)
}

// The row says which rank is meant and the item says how much, one skill raising the damage dealt
// and the other lowering the damage taken.
TEST_F(SkillKindsFixture, MonsterRankAttackAndDamage) {
    BuffLogMonster* owner = Make(30001);
    BuffLogMonster* normal = Make(30001);
    BuffLogMonster* elite = Make(30101);
    auto* attackRow = Row(SkillType::ST_MonsterTypeAttack);
    attackRow->m_nValue1 = static_cast<int32_t>(MonsterType::MT_Elite);
    auto* damageRow = Row(SkillType::ST_MonsterTypeDamage);
    damageRow->m_nValue1 = static_cast<int32_t>(MonsterType::MT_Elite);

    // Without an item value neither gives anything.
    Skill* bare = owner->OnAddSkill(attackRow);
    BulletHitInfo bareHit = Hit(elite, 100);
    bare->OnApplySkillToBullet(bareHit);
    EXPECT_FLOAT_EQ(bareHit.m_fHitValue, 100);
    EXPECT_FLOAT_EQ(owner->GetSkillManager().OnApplySkillToDamage(MonsterType::MT_Elite, 100), 100);

    SkillItemValue item;
    // In 1/100000, so 30 percent. Only the added part is cut to a whole number, not the sum.
    item.m_nValue1 = 30000;
    owner->GetSkillManager().AddSkill(attackRow, &item);
    Skill* attack = owner->GetSkillManager().GetSkillList().back().get();
    BulletHitInfo eliteHit = Hit(elite, 101);
    attack->OnApplySkillToBullet(eliteHit);
    EXPECT_FLOAT_EQ(eliteHit.m_fHitValue, 131);  // 101 + int(30.3)
    BulletHitInfo normalHit = Hit(normal, 101);
    attack->OnApplySkillToBullet(normalHit);
    EXPECT_FLOAT_EQ(normalHit.m_fHitValue, 101);

    owner->GetSkillManager().AddSkill(damageRow, &item);
    // Damage taken drops by the same 30 percent, 100 to 70, and a boss hit stays whole because the
    // row names the elite rank.
    EXPECT_FLOAT_EQ(owner->GetSkillManager().OnApplySkillToDamage(MonsterType::MT_Elite, 100), 70);
    EXPECT_FLOAT_EQ(owner->GetSkillManager().OnApplySkillToDamage(MonsterType::MT_Boss, 100), 100);
}

// The sample rank rows name the boss rank (value 2); a boss-rank monster is a boss unit.
TEST_F(SkillKindsFixture, SampleRankRowsApplyToBossUnits) {
    BuffLogMonster* owner = Make(30001);
    BuffLogMonster* normal = Make(30001);
    LogBoss* boss = Make<LogBoss>(30201);
    ASSERT_TRUE(owner && normal && boss);
    ASSERT_EQ(boss->GetUnitType(), UnitType::UT_Boss);
    const auto* store = QLDataManager::GetMethod();
    // The cast gives null if the row is absent or of another type, and the assertion below stops
    // the test then.
    const auto* attackRow = dynamic_cast<const qlData::rtDataSkill*>(store->GetData(TABLE::SkillItem, 54005));
    const auto* damageRow = dynamic_cast<const qlData::rtDataSkill*>(store->GetData(TABLE::SkillItem, 54012));
    ASSERT_TRUE(attackRow && damageRow);
    SkillItemValue item;
    // 20 percent, so 100 becomes 120 when dealing and 80 when taking damage.
    item.m_nValue1 = 20000;
    owner->GetSkillManager().AddSkill(attackRow, &item);
    Skill* attack = owner->GetSkillManager().GetSkillList().back().get();
    owner->GetSkillManager().AddSkill(damageRow, &item);

    BulletHitInfo bossHit = Hit(boss, 100);
    attack->OnApplySkillToBullet(bossHit);
    EXPECT_FLOAT_EQ(bossHit.m_fHitValue, 120);
    BulletHitInfo normalHit = Hit(normal, 100);
    attack->OnApplySkillToBullet(normalHit);
    EXPECT_FLOAT_EQ(normalHit.m_fHitValue, 100);
    EXPECT_FLOAT_EQ(owner->GetSkillManager().OnApplySkillToDamage(MonsterType::MT_Boss, 100), 80);
    EXPECT_FLOAT_EQ(owner->GetSkillManager().OnApplySkillToDamage(MonsterType::MT_Normal, 100), 100);
}

TEST_F(SkillKindsFixture, SplinterChanceAndOwners) {
    // A chance of 30 fires for 30 of the 100 draws; 0 or less always fires.
    for (double chance : {30.0, 1.0, 99.0, 100.0, 0.0, -5.0}) {
        int fired = 0;
        // Draws run from 0 to 99 and one below the chance fires: 99 fires on 0 to 98, and 100 on
        // all of them.
        for (int draw = 0; draw < 100; ++draw) fired += SkillSplinter::IsSplinter(chance, draw) ? 1 : 0;
        EXPECT_EQ(fired, chance <= 0 ? 100 : static_cast<int>(chance)) << chance;
    }

    eng::Random().SetScript(&m_draw);
    auto* row = Row(SkillType::ST_Splinter);
    // Three to five bursts at a chance of 30.
    row->m_nValue1 = 3;
    row->m_nValue2 = 5;
    row->m_dValue1 = 30;
    row->m_strValue1 = "EnemySkill_Splinter";
    struct Case {
        int32_t monster;
        int draw;
        int32_t bursts;
    };
    // The fixed draw serves the chance and then the count (clamped into 3..5).
    for (const Case& c : {Case{30001, 4, 4}, Case{30001, 29, 5}, Case{30001, 30, 0}, Case{30101, 4, 0}}) {
        SCOPED_TRACE(c.monster);
        m_draw.value = c.draw;
        auto* monster = Make(c.monster);
        monster->OnAddSkill(row);
        auto* skill = dynamic_cast<SkillSplinter*>(monster->GetSkill(SkillType::ST_Splinter));
        ASSERT_NE(skill, nullptr);
        // Called on the skill directly, so the burst is tested without killing the monster.
        skill->OnUnitDead();
        EXPECT_EQ(skill->GetLastBurstCount(), c.bursts);
    }
}

// Walks the skill through its steps, its cap, a move and a zone change, reading the real buff
// strength after each.
TEST_F(SkillKindsFixture, ConcentrationStepsWhileStillAndAMoveEndsIt) {
    BuffLogMonster* owner = Make(30001);
    owner->SetWarp({0, 0, 0});
    auto buffRow = std::make_unique<qlData::rtDataBuff>(TABLE::Buff, 901);
    buffRow->m_eBuffType = tamrelData::CommDefine::BuffType::BT_Ability;
    buffRow->m_eAbilityType = AbilityType::AT_AtkPer;
    // Each step adds 1000, so the strengths are 1000, 2000 and then 2500, where 3000 would pass
    // the cap.
    buffRow->m_nValue1 = 1000;
    buffRow->m_nValue2 = 2500;  // the cap: the third step only reaches it
    auto* row = Row(SkillType::ST_Concentration, {buffRow.get()}, SkillTargetType::STT_Mine);
    // Seconds of standing still per step.
    row->m_dValue1 = 2;
    auto* skill = dynamic_cast<SkillConcentration*>(owner->OnAddSkill(row));
    ASSERT_NE(skill, nullptr);
    // Zero stands for both no buff and one that has ended.
    auto atk = [&]() -> int32_t {
        auto* buff = dynamic_cast<BuffAbility*>(owner->GetBuffManager().GetActiveBuff(901));
        return buff && buff->IsActive() ? buff->GetAbilityInfo().m_nValue : 0;
    };
    // Sixty frames to the second; the added half rounds to the nearest frame, so 1.9 s is 114
    // frames and a sixtieth is exactly one.
    auto run = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            m_bed.Step();
            owner->GetBuffManager().OnUpdate();  // ended buffs go back to the stock
            skill->OnUpdate();
        }
    };
    // Stops just short of the first period, so a step that comes too early shows up.
    run(1.9f);
    EXPECT_EQ(atk(), 0);
    run(0.2f);  // 2 s still
    EXPECT_EQ(skill->GetHeldBuffCount(), 1u);
    EXPECT_EQ(atk(), 1000);
    run(2.0f);  // 4 s
    EXPECT_EQ(atk(), 2000);
    run(2.0f);  // 6 s: capped
    EXPECT_EQ(atk(), 2500);

    // One frame of movement ends the buffs and the count starts again from the full period.
    owner->SetWarp({0.5f, 0, 0});
    run(1.0f / 60);
    EXPECT_EQ(skill->GetHeldBuffCount(), 0u);
    EXPECT_EQ(atk(), 0);
    run(1.9f);
    EXPECT_EQ(atk(), 0);
    // The 1.9 s before and this 0.2 s together pass one full period, which shows the move left no
    // time over from before.
    run(0.2f);
    EXPECT_EQ(atk(), 1000);

    // Zone done ends them and nothing counts until the next zone starts.
    skill->OnGameZoneDone();
    EXPECT_EQ(atk(), 0);
    // Longer than a period without moving, so a count that was still running would have shown a
    // buff.
    run(3.0f);
    EXPECT_EQ(atk(), 0);
    skill->OnGameZoneStart();
    run(2.1f);
    EXPECT_EQ(atk(), 1000);
}

TEST_F(SkillKindsFixture, HomingMissileTargetsByModuloAndSpecialBulletNeedsItsItemValue) {
    BuffLogMonster* owner = Make(30001);
    BuffLogMonster* a = Make(30001);
    BuffLogMonster* b = Make(30001);
    Unit::UnitList enemies;
    // The call is qualified to reach the base version of SetEvent. The list is captured by
    // reference, so filling it later is seen by the skill without another call.
    owner->Unit::SetEvent(nullptr, nullptr, nullptr, [&] { return &enemies; });
    FiringLog firing;
    auto* row = Row(SkillType::ST_HomingMissile);
    // Three missiles per volley, one volley each half second.
    row->m_nValue1 = 3;
    row->m_dValue1 = 0.5;
    // Built by hand rather than through the manager so that its shots go into the log.
    SkillHomingMissile homing(owner, row, &firing);
    homing.OnStart();
    auto run = [&](Skill& skill, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            m_bed.Step();
            skill.OnUpdate();
        }
    };
    // No enemy: nothing flies, the cool-down restarts.
    run(homing, 0.55f);
    EXPECT_TRUE(firing.targets.empty());
    EXPECT_GT(homing.GetCoolTime(), 0.4);
    // Three shots over two enemies: the third goes to the first one picked again.
    enemies = {a, b};
    run(homing, 0.5f);
    ASSERT_EQ(firing.targets.size(), 3u);
    EXPECT_NE(firing.targets[0], firing.targets[1]);
    // Shot i takes target i modulo the number of enemies: 0, 1, 0. Which enemy comes first is left
    // open.
    EXPECT_EQ(firing.targets[2], firing.targets[0]);

    // The special bullet fires on the equipment's cool-down, and without an item value never.
    auto* special = Row(SkillType::ST_SpecialBullet);
    for (bool withItem : {false, true}) {
        SCOPED_TRACE(withItem);
        firing.targets.clear();
        // Declared before the skill, so it outlives the skill that is given its address.
        SkillItemValue item;
        item.m_fValue1 = 0.5f;
        // In 1/100000, so a hit of 100 becomes 150.
        item.m_nValue1 = 150000;
        SkillSpecialBullet skill(owner, special, &firing);
        skill.SetSkillItemValue(withItem ? &item : nullptr);
        skill.OnStart();
        // 63 frames cover two cool-downs of 0.5 s, which makes two shots.
        run(skill, 1.05f);
        EXPECT_EQ(firing.targets.size(), withItem ? 2u : 0u);
        BulletHitInfo hit = Hit(a, 100);
        skill.OnApplySkillPrivateToBullet(hit);
        EXPECT_FLOAT_EQ(hit.m_fHitValue, withItem ? 150 : 100);
    }
}

// Follows one real bullet through three enemies, then a second one that finds nobody to bounce to.
TEST_F(SkillKindsFixture, RicochetBouncesToTheNearestOtherEnemyWithItsFactor) {
    auto* bullets = m_bed.engine().CreateObject("BulletManager")->AddComponent<BulletManager>();
    bullets->Init(&m_bed.cameraControl(), m_manager.get());
    BuffLogMonster* owner = Make(30001);
    BuffLogMonster* a = Make(30001);
    BuffLogMonster* b = Make(30001);
    BuffLogMonster* c = Make(30001);
    BuffLogMonster* far = Make(30001);
    // A monster's bullets fly straight down.
    owner->SetWarp({0, 3, 0}, {0, -1, 0});
    a->SetWarp({0, 0, 0});
    b->SetWarp({2, 0, 0});      // nearest to a
    // From a, b is 2 away and c 2.5; from b, c is 1.5 away and a is 2.
    c->SetWarp({2, -1.5f, 0});  // nearest to b but for a
    far->SetWarp({-4, 3, 0});
    Unit::UnitList enemies = {a, b, c, far};
    owner->Unit::SetEvent(nullptr, nullptr, nullptr, [&] { return &enemies; });
    auto* row = Row(SkillType::ST_Ricochet);
    // Two bounces, half the damage, and a search range of 5.
    row->m_nValue1 = 2;
    row->m_dValue1 = 0.5;
    row->m_dValue2 = 5;
    owner->OnAddSkill(row);

    BulletInfo entry;
    entry.m_strPrefab = "Bullet_Test";
    // Equal limits leave no room for a random speed. The way of 3 + 2 + 1.5 units takes a little
    // over a second, well within the 3 s stepped below.
    entry.m_fRanMinSpeed = entry.m_fRanMaxSpeed = 6;
    auto* bullet = ObjectPoolManager::Instance()->CreateObject("Bullet_Test")->GetComponent<Bullet>();
    bullet->SetEvent([&](const eng::Vector3& p, float margin) { return bullets->CheckInCamera(p, margin); },
                     [&](UnitType) { return &enemies; });
    std::vector<Unit*> hitUnits;
    std::vector<float> values;
    std::vector<bool> live;
    bullet->SetEventUnit(
        [&](BulletHitInfo& hit) {
            // The skills must run before the recording, because they set the value and the live
            // flag that the lists keep.
            owner->GetSkillManager().OnApplySkillToBullet(hit);
            hitUnits.push_back(hit.m_unitHit);
            values.push_back(hit.m_fHitValue);
            live.push_back(hit.m_bLive);
        },
        nullptr);
    bullet->SetInfo(owner, &entry, nullptr, {}, nullptr, {}, 0, nullptr);
    // Read before firing, as the reference for the first hit and both bounces.
    const float own = bullet->GetHitInfo().m_fOrgHitValue;
    ASSERT_GT(own, 0);
    bullet->OnFire(owner);
    m_bed.StepSeconds(3);
    ASSERT_EQ(hitUnits, (std::vector<Unit*>{a, b, c}));
    // Half of the bullet's original value with the fraction dropped. Both bounces carry the same
    // amount, so the factor does not compound to a quarter.
    const float bounced = static_cast<float>(static_cast<int64_t>(0.5 * own));
    EXPECT_EQ(values, (std::vector<float>{own, bounced, bounced}));
    EXPECT_EQ(live, (std::vector<bool>{true, true, false}));  // no third bounce
    EXPECT_FALSE(bullet->IsActive());

    // Nothing within range: the first hit ends the bullet.
    row->m_dValue2 = 0.5;
    hitUnits.clear();
    live.clear();
    auto* second = ObjectPoolManager::Instance()->CreateObject("Bullet_Test")->GetComponent<Bullet>();
    second->SetEvent([&](const eng::Vector3& p, float margin) { return bullets->CheckInCamera(p, margin); },
                     [&](UnitType) { return &enemies; });
    second->SetEventUnit(
        [&](BulletHitInfo& hit) {
            owner->GetSkillManager().OnApplySkillToBullet(hit);
            hitUnits.push_back(hit.m_unitHit);
            live.push_back(hit.m_bLive);
        },
        nullptr);
    second->SetInfo(owner, &entry, nullptr, {}, nullptr, {}, 0, nullptr);
    second->OnFire(owner);
    m_bed.StepSeconds(3);
    EXPECT_EQ(hitUnits, (std::vector<Unit*>{a}));
    // A first hit with no bounce to follow is already the last, so the live flag is false at once,
    // though both bounces were still left.
    EXPECT_EQ(live, (std::vector<bool>{false}));
}

}  // namespace
