/*
 * Checks how AbilityInfo gathers game stats from table rows, typed values and entries, and how
 * percentage stats then change the base ones. The first test runs a table of cases: each one acts
 * on a fresh AbilityInfo and then reads the result through a const reference. The other two tests
 * cover adding, subtracting, copying and resetting whole objects, and the bare percentage
 * calculation. Percentages are integers in which 100000 means the full base value, so 15000 is
 * 15%.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Info/AbilityInfo.h"

namespace {

using AT = tamrelData::CommDefine::AbilityType;
using tamrelData::rtDataEnum::TABLE;

// One row of the operations table. act may change the object or replace it entirely, while check
// receives it as const and can only read.
struct AbilityCase {
    std::string name;
    std::function<void(AbilityInfo&)> act;
    std::function<void(const AbilityInfo&)> check;
};

// Builds an AbilityInfo from type and value pairs. The values are int32_t, so every pair goes
// through the integer overload, which ignores AT_AtkSpeed; an attack interval has to be added
// separately with a float.
AbilityInfo With(std::initializer_list<std::pair<AT, int32_t>> values) {
    AbilityInfo a;
    for (auto [type, value] : values) a.AddAbilityInfo(type, value);
    return a;
}

TEST(AbilityInfoTest, OperationsTable) {
    // The lambdas below capture these rows by reference, so the rows must stay alive until the
    // loop at the end of the test has run.
    qlData::rtDataUnitMonster monster(TABLE::UnitMonster, 1);
    monster.m_nAtk = 10;
    monster.m_nHP = 50;
    monster.m_fAtkSpeed = 0.5f;
    monster.m_nCriticalDmgPer = 150000;
    qlData::rtDataUnitPlayer player(TABLE::UnitPlayer, 2);
    player.m_nAtk = 7;
    player.m_nUltimate = 100;
    player.m_fUltimateTime = 4.5f;
    qlData::rtDataBulletPlayer bullet(TABLE::BulletPlayer, 3);
    bullet.m_fCoolTime = 0.25f;

    const std::vector<AbilityCase> cases = {
        {"monster row adds flat stats, sets pick-up distance, no ultimate",
         [&](AbilityInfo& a) { a.AddAbilityInfo(&monster); },
         [](const AbilityInfo& a) {
             EXPECT_FLOAT_EQ(a.Atk(), 10);
             EXPECT_EQ(a.Hp(), 50);
             EXPECT_FLOAT_EQ(a.AtkSpeed(), 0.5f);
             EXPECT_EQ(a.CriticalDmgPer(), 150000);
             // The pick-up distance comes from adding a unit row, since the test assigns no such
             // value to the monster.
             EXPECT_FLOAT_EQ(a.AbsorbGetItemDist(), 1.0f);
             EXPECT_EQ(a.Ultimate(), 0);
             EXPECT_FLOAT_EQ(a.UltimateTime(), 0);
         }},
        {"two unit rows leave the pick-up distance at 1, not 2",
         [&](AbilityInfo& a) {
             a.AddAbilityInfo(&monster);
             a.AddAbilityInfo(&player);
         },
         [](const AbilityInfo& a) {
             // Attack accumulates over both rows (10 + 7 = 17), but the distance is assigned
             // rather than summed, so a second row leaves it at 1.
             EXPECT_FLOAT_EQ(a.AbsorbGetItemDist(), 1.0f);
             EXPECT_FLOAT_EQ(a.Atk(), 17);
             EXPECT_EQ(a.Ultimate(), 100);
             EXPECT_FLOAT_EQ(a.UltimateTime(), 4.5f);
         }},
        {"missing rows change nothing",
         [](AbilityInfo& a) {
             // The casts choose the overload; a bare nullptr would not say which row type is
             // meant.
             a.AddAbilityInfo(static_cast<const qlData::rtDataUnit*>(nullptr));
             a.AddAbilityInfo(static_cast<const qlData::rtDataBulletPlayer*>(nullptr));
         },
         [](const AbilityInfo& a) { EXPECT_EQ(a, AbilityInfo{}); }},
        {"bullet cool time adds to the attack interval", [&](AbilityInfo& a) { a.AddAbilityInfo(&bullet); },
         [](const AbilityInfo& a) { EXPECT_FLOAT_EQ(a.AtkSpeed(), 0.25f); }},
        {"integer attack interval is ignored, integer attack converts",
         [](AbilityInfo& a) {
             a.AddAbilityInfo(AT::AT_AtkSpeed, 500);
             a.AddAbilityInfo(AT::AT_Attack, 3);
         },
         [](const AbilityInfo& a) {
             EXPECT_FLOAT_EQ(a.AtkSpeed(), 0);
             EXPECT_FLOAT_EQ(a.Atk(), 3.0f);
         }},
        {"real values reach only the three real types",
         [](AbilityInfo& a) {
             a.AddAbilityInfo(AT::AT_AtkSpeed, 0.5f);
             a.AddAbilityInfo(AT::AT_Attack, 2.5f);
             a.AddAbilityInfo(AT::AT_Hp, 2.5f);
         },
         [](const AbilityInfo& a) {
             EXPECT_FLOAT_EQ(a.AtkSpeed(), 0.5f);
             EXPECT_FLOAT_EQ(a.Atk(), 0);
             EXPECT_EQ(a.Hp(), 0);
         }},
        {"entry of cool-time type adds both values",
         [](AbilityInfo& a) {
             // For this type the integer and the real part are both added: 1 + 0.5 = 1.5.
             a.AddAbilityInfo(stAbilityInfo{AT::AT_CoolTimeDown, 1, 0.5});
         },
         [](const AbilityInfo& a) { EXPECT_FLOAT_EQ(a.CoolTimeDown(), 1.5f); }},
        {"entry of attack-interval type adds only its real value",
         [](AbilityInfo& a) {
             a.AddAbilityInfo(stAbilityInfo{AT::AT_AtkSpeed, 9, 0.25});
         },
         [](const AbilityInfo& a) { EXPECT_FLOAT_EQ(a.AtkSpeed(), 0.25f); }},
        {"entry of a percentage type ignores its real value",
         [](AbilityInfo& a) {
             a.AddAbilityInfo(stAbilityInfo{AT::AT_EvadePer, 3000, 7.0});
         },
         [](const AbilityInfo& a) { EXPECT_EQ(a.EvadePer(), 3000); }},
        {"value 9, none and out-of-table types change nothing",
         [](AbilityInfo& a) {
             // 9 is a gap inside the range of types, while 24 and -1 lie just outside it. The last
             // call passes a float so that the real-valued overload meets an out-of-range type
             // too.
             a.AddAbilityInfo(static_cast<AT>(9), 5);
             a.AddAbilityInfo(AT::AT_None, 5);
             a.AddAbilityInfo(static_cast<AT>(24), 5);
             a.AddAbilityInfo(static_cast<AT>(-1), 5.0f);
         },
         [](const AbilityInfo& a) { EXPECT_EQ(a, AbilityInfo{}); }},
        {"critical damage type feeds the critical damage factor",
         [](AbilityInfo& a) { a.AddAbilityInfo(AT::AT_CriticalDmbPer, 20000); },
         [](const AbilityInfo& a) { EXPECT_EQ(a.CriticalDmgPer(), 20000); }},
        {"apply: hit-point increase truncated (999 + 99.9 -> 1098)",
         [](AbilityInfo& a) {
             a = With({{AT::AT_Hp, 999}, {AT::AT_HpPer, 10000}});
             // The percentage stays stored after it is applied, so a second call would start from
             // 1098 with 10000 still set.
             a.ApplyPerAbilityValue();
         },
         [](const AbilityInfo& a) {
             EXPECT_EQ(a.Hp(), 1098);
             EXPECT_EQ(a.HpPer(), 10000);
         }},
        {"apply: negative percentage truncates toward zero (101 - 50.5 -> 51)",
         [](AbilityInfo& a) {
             // The increase is truncated, not the total: -50.5 becomes -50, giving 51. Truncating
             // 50.5 afterwards would give 50, so this case tells the two orders apart.
             a = With({{AT::AT_Hp, 101}, {AT::AT_HpPer, -50000}});
             a.ApplyPerAbilityValue();
         },
         [](const AbilityInfo& a) { EXPECT_EQ(a.Hp(), 51); }},
        {"apply: attack increase stays fractional (105 -> 120.75)",
         [](AbilityInfo& a) {
             a = With({{AT::AT_Attack, 105}, {AT::AT_AtkPer, 15000}});
             a.ApplyPerAbilityValue();
         },
         [](const AbilityInfo& a) { EXPECT_FLOAT_EQ(a.Atk(), 120.75f); }},
        {"apply: attack interval and ultimate duration, other percentages left",
         [](AbilityInfo& a) {
             a = With({{AT::AT_UltimateUseTime, 4}, {AT::AT_UltimateUseTimePer, 50000}, {AT::AT_CriticalPer, 7}});
             // The float literal matters here, because an integer attack interval would be
             // dropped. The results are 2 - 25% = 1.5 and 4 + 50% = 6.
             a.AddAbilityInfo(AT::AT_AtkSpeed, 2.0f);
             a.AddAbilityInfo(AT::AT_AtkSpeedPer, -25000);
             a.ApplyPerAbilityValue();
         },
         [](const AbilityInfo& a) {
             EXPECT_FLOAT_EQ(a.AtkSpeed(), 1.5f);
             EXPECT_FLOAT_EQ(a.UltimateTime(), 6.0f);
             EXPECT_EQ(a.CriticalPer(), 7);
         }},
        {"apply with 0 percentages changes nothing",
         [](AbilityInfo& a) {
             a = With({{AT::AT_Attack, 33}, {AT::AT_Hp, 77}});
             a.ApplyPerAbilityValue();
         },
         [](const AbilityInfo& a) {
             EXPECT_EQ(a, With({{AT::AT_Attack, 33}, {AT::AT_Hp, 77}}));
         }},
        {"set per: attack increase truncated (105 + 15.75 -> 120)",
         [](AbilityInfo& a) {
             a = With({{AT::AT_Attack, 105}});
             // Unlike ApplyPerAbilityValue, this applies the given percentage at once, without
             // storing it, and cuts the attack increase of 15.75 down to 15.
             a.SetAbilityInfoPer(AT::AT_AtkPer, 15000);
         },
         [](const AbilityInfo& a) {
             EXPECT_FLOAT_EQ(a.Atk(), 120.0f);
             EXPECT_EQ(a.AtkPer(), 0);
         }},
        {"set per: hit points and ultimate duration",
         [](AbilityInfo& a) {
             a = With({{AT::AT_Hp, 999}, {AT::AT_UltimateUseTime, 2}});
             a.SetAbilityInfoPer(AT::AT_HpPer, 10000);
             // Only the hit-point increase is cut to a whole number (99.9 to 99); the duration
             // keeps its fraction, 2 + 0.5 = 2.5.
             a.SetAbilityInfoPer(AT::AT_UltimateUseTimePer, 25000);
         },
         [](const AbilityInfo& a) {
             EXPECT_EQ(a.Hp(), 1098);
             EXPECT_FLOAT_EQ(a.UltimateTime(), 2.5f);
         }},
        {"set per with 0 or a consumer-applied type changes nothing",
         [](AbilityInfo& a) {
             a = With({{AT::AT_Attack, 105}, {AT::AT_Hp, 10}});
             a.SetAbilityInfoPer(AT::AT_AtkPer, 0);
             // A percentage type that has no base value here is neither applied nor stored, so the
             // critical percentage also stays 0.
             a.SetAbilityInfoPer(AT::AT_CriticalPer, 50000);
         },
         [](const AbilityInfo& a) {
             EXPECT_EQ(a, With({{AT::AT_Attack, 105}, {AT::AT_Hp, 10}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case keeps results from leaking between cases. The EXPECT checks do not
        // stop the test, so later cases still run, and the trace names the one that failed.
        AbilityInfo a;
        c.act(a);
        c.check(a);
    }
}

TEST(AbilityInfoTest, SumsAndDifferencesLeaveOperandsAndCoverEveryValue) {
    AbilityInfo a = With({{AT::AT_Attack, 5}, {AT::AT_Hp, 10}, {AT::AT_ActSpeedPer, 3}, {AT::AT_ReduceDmgPer, -7}});
    a.AddAbilityInfo(AT::AT_AtkSpeed, 0.5f);
    AbilityInfo b = With({{AT::AT_Attack, 1}, {AT::AT_Hp, 2}, {AT::AT_ActSpeedPer, 4}, {AT::AT_MoveSpeedPer, 9}});
    // Snapshots taken before the sum, so that a + that altered either operand would be noticed.
    const AbilityInfo a0 = a.Copy();
    const AbilityInfo b0 = b.Copy();

    AbilityInfo sum = a + b;
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
    EXPECT_FLOAT_EQ(sum.Atk(), 6);
    EXPECT_EQ(sum.Hp(), 12);
    EXPECT_EQ(sum.ActSpeedPer(), 7);
    EXPECT_EQ(sum.MoveSpeedPer(), 9);
    EXPECT_EQ(sum.ReduceDmgPer(), -7);
    EXPECT_FLOAT_EQ(sum.AtkSpeed(), 0.5f);
    // These small values and 0.5 are exact in binary floating point, so taking b away again gives
    // back exactly a.
    EXPECT_EQ(sum - b, a);

    // Every one of the 22 values takes part in the sum.
    AbilityInfo all;
    // The loop also passes 9, which has no effect, and the integer attack interval, which is
    // ignored; the float call after it fills that last value.
    for (int t = 1; t <= 23; ++t) all.AddAbilityInfo(static_cast<AT>(t), 1);
    all.AddAbilityInfo(AT::AT_AtkSpeed, 1.0f);
    AbilityInfo twice = all + all;
    AbilityInfo back = twice - all;
    EXPECT_EQ(back, all);
    // The round trip alone would also succeed if + and - both left a value untouched, so the sum
    // must also differ from its operand and show doubled values.
    EXPECT_NE(twice, all);
    EXPECT_FLOAT_EQ(twice.CoolTimeDown(), 2);
    EXPECT_EQ(twice.BulletSpeedPer(), 2);

    twice.Init();
    EXPECT_EQ(twice, AbilityInfo{});
}

TEST(AbilityInfoTest, CalAbilityPerIsPercentageOfBase) {
    // 200 * 15000 / 100000 = 30. The result is the increase alone, not base plus increase, and it
    // keeps the sign of a negative percentage.
    EXPECT_DOUBLE_EQ(AbilityInfo::CalAbilityPer(200, 15000), 30.0);
    EXPECT_DOUBLE_EQ(AbilityInfo::CalAbilityPer(200, 0), 0.0);
    EXPECT_DOUBLE_EQ(AbilityInfo::CalAbilityPer(80, -50000), -40.0);
}

}  // namespace
