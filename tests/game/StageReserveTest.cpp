// What a stage's load parks ahead of its battle, worked out from the stage
// file, the monster rows, their AI files and bullet patterns.

#include "Script/Game/Stage/StageReserve.h"

#include <gtest/gtest.h>

#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "framework/core/SerializerJson.h"
#include "platform/testing/TestEngine.h"

namespace {

using tamrelData::rtDataEnum::TABLE;
using Counts = std::map<std::string, size_t>;

// Rows: 1 a monster with a shadow and a death effect dropping two gold, 2 a plain one.
struct Rows {
    Rows() {
        a.m_strPrefab = "MonsterA";
        a.m_strShadowPrefab = "ShadowA";
        a.m_strExplotionEffect = "FX_Boom";
        b.m_strPrefab = "MonsterB";
    }
    const qlData::rtDataUnitMonster* Find(int32_t index) const { return index == 1 ? &a : index == 2 ? &b : nullptr; }
    qlData::rtDataUnitMonster a{TABLE::UnitMonster, 1}, b{TABLE::UnitMonster, 2};
};

// An AI file of one spawn act firing the named patterns at the given times.
std::shared_ptr<AIInfo> Ai(bool loop, float loopWait, const std::vector<std::pair<float, std::string>>& fires) {
    std::string bullets;
    for (const auto& [time, file] : fires)
        bullets += (bullets.empty() ? "" : ",") + std::string(R"({"fireTime":)") + std::to_string(time) +
                   R"(,"pos_x":0,"pos_y":0,"bullet":")" + file + R"(","target":false})";
    auto ai = std::make_shared<AIInfo>();
    EXPECT_TRUE(ai->StartJsonDecode(SerializerJson::ParseJson(
        std::string(R"({"phase":[{"condition":"spawn","conditionValue":0,"acts":[{"actType":"spawn","path":"",)") +
        R"("bulletLoop":)" + (loop ? "true" : "false") + R"(,"bulletLoopWaitTime":)" + std::to_string(loopWait) +
        R"(,"bullets":[)" + bullets + "]}]}]}")));
    return ai;
}

// A pattern of `count` bullets of one template at a fixed speed, sparking `hit` where they land.
std::shared_ptr<BulletAttackInfo> Pattern(const std::string& prefab, int count, float speed,
                                          const std::string& hit = "") {
    auto pattern = std::make_shared<BulletAttackInfo>();
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<BulletInfo>();
        entry->m_strPrefab = prefab;
        entry->m_strHitEffect = hit;
        entry->m_fRanMinSpeed = entry->m_fRanMaxSpeed = speed;
        pattern->m_listBulletInfo.push_back(entry);
    }
    return pattern;
}

// An AI file of one phase whose acts each fire once the named patterns.
std::shared_ptr<AIInfo> ActsAi(const std::vector<std::vector<std::string>>& acts) {
    std::string list;
    for (const auto& files : acts) {
        std::string bullets;
        for (const std::string& file : files)
            bullets += (bullets.empty() ? "" : ",") + std::string(R"({"fireTime":0,"pos_x":0,"pos_y":0,"bullet":")") +
                       file + R"(","target":false})";
        list += (list.empty() ? "" : ",") + std::string(R"({"actType":"normal","path":"","bulletLoop":false,)") +
                R"("bulletLoopWaitTime":0,"bullets":[)" + bullets + "]}";
    }
    auto ai = std::make_shared<AIInfo>();
    EXPECT_TRUE(ai->StartJsonDecode(SerializerJson::ParseJson(
        std::string(R"({"phase":[{"condition":"none","conditionValue":0,"acts":[)") + list + "]}]}")));
    return ai;
}

void AddSpawn(StageInfo& stage, int32_t zone, int32_t monster, int32_t rows, int32_t count, const std::string& ai) {
    ZoneInfo& z = stage.m_dicZoneInfo[zone];
    z.m_nIndex = zone;
    SpawnInfo s;
    s.m_nMonsterIndex = monster;
    s.m_nRowCount = rows;
    s.m_nMonsterCount = count;
    s.m_strAIFileName = ai;
    z.m_listSpawnInfo.push_back(s);
}

TEST(StageReserve, TheBusiestZoneSetsEachTemplateAndVolleysFlyWhileTheyCrossTheReach) {
    eng::test::TestEngine t;
    Rows rows;
    std::map<std::string, std::shared_ptr<AIInfo>> ais = {
        // Every 1 s (fire at 0.5, wait 0.5): bullets at 2 per second over a reach of 5 live 2.5 s, so 3 volleys.
        {"loop", Ai(true, 0.5f, {{0.5f, "Spread"}})},
        // Fires once: one volley whatever its speed.
        {"once", Ai(false, 0, {{0.2f, "Spread"}, {0.4f, "Big"}})},
        // A missing pattern and an empty name add nothing.
        {"broken", Ai(true, 1, {{0, "Missing"}, {0, ""}})},
    };
    std::map<std::string, std::shared_ptr<BulletAttackInfo>> patterns = {{"Spread", Pattern("Small", 3, 2)},
                                                                         {"Big", Pattern("Large", 1, 1)}};
    StageInfo stage;
    AddSpawn(stage, 1, 1, 2, 5, "loop");    // 10 of A
    AddSpawn(stage, 1, 2, 1, 4, "once");    // 4 of B
    AddSpawn(stage, 1, 99, 1, 9, "loop");   // no such row: nothing
    AddSpawn(stage, 2, 2, 3, 4, "broken");  // 12 of B, busier but firing nothing
    AddSpawn(stage, 2, 1, 0, 3, "");        // a row count of 0 reads as 1: 3 of A, no AI
    // Alerts: zone 1 flags two cautions (one on the spawn without a row, whose
    // alert still shows) and a red line; zone 2 one caution.
    std::vector<SpawnInfo>& first = stage.m_dicZoneInfo[1].m_listSpawnInfo;
    first[0].m_bCaution = first[0].m_bRedLine = first[2].m_bCaution = true;
    stage.m_dicZoneInfo[2].m_listSpawnInfo[0].m_bCaution = true;
    const StageReserve plan = StageReserve::Plan(
        stage, [&rows](int32_t i) { return rows.Find(i); }, [&ais](const std::string& n) { return ais[n]; },
        [&patterns](const std::string& n) { return patterns.count(n) ? patterns[n] : nullptr; },
        [](const qlData::rtDataUnitMonster& row) {
            return row.m_strPrefab == "MonsterA" ? Counts{{"Gold", 2}} : Counts{};
        },
        5);
    EXPECT_EQ(plan.monsters, (Counts{{"MonsterA", 10}, {"ShadowA", 10}, {"MonsterB", 12}}));
    EXPECT_EQ(plan.busiestZoneMonsters, 15u);
    // Zone 1: A 10 x 3 volleys x 3 bullets, B 4 x 1 volley x 3; B's large one 4.
    EXPECT_EQ(plan.bullets, (Counts{{"Small", 102}, {"Large", 4}}));
    EXPECT_EQ(plan.attackers, 10u * 3 + 4u * 2);
    EXPECT_EQ(plan.bulletsPerVolley, 3u);
    EXPECT_EQ(plan.effects, (Counts{{"FX_Boom", 10}}));
    EXPECT_EQ(plan.items, (Counts{{"Gold", 20}}));
    EXPECT_EQ(plan.cautions, 2u);
    EXPECT_EQ(plan.redLines, 1u);
}

TEST(StageReserve, BulletsThatNeverMoveOrLoopWithoutAPeriodCountOneVolley) {
    eng::test::TestEngine t;
    Rows rows;
    std::map<std::string, std::shared_ptr<AIInfo>> ais = {{"still", Ai(true, 1, {{0, "Still"}})},
                                                          {"instant", Ai(true, 0, {{0, "Spread"}})}};
    std::map<std::string, std::shared_ptr<BulletAttackInfo>> patterns = {{"Still", Pattern("Mine", 2, 0)},
                                                                         {"Spread", Pattern("Small", 1, 1)}};
    for (const char* ai : {"still", "instant"}) {
        SCOPED_TRACE(ai);
        StageInfo stage;
        AddSpawn(stage, 1, 2, 1, 5, ai);
        const StageReserve plan = StageReserve::Plan(
            stage, [&rows](int32_t i) { return rows.Find(i); }, [&ais](const std::string& n) { return ais[n]; },
            [&patterns](const std::string& n) { return patterns[n]; }, nullptr, 100);
        EXPECT_EQ(plan.attackers, 5u);
        size_t bullets = 0;
        for (const auto& [name, count] : plan.bullets) bullets += count;
        EXPECT_EQ(bullets, std::string(ai) == "still" ? 10u : 5u);
    }
}

// A boss runs one act at a time, but each act may fire another template: every
// template gets what its own busiest act keeps in flight (before, only the
// busiest act's templates were parked and the others built in the battle).
// The craft's side adds its weapon (one level at a time) and its skills.
TEST(StageReserve, EachTemplateTakesItsBusiestActAndTheCraftAddsItsFire) {
    eng::test::TestEngine t;
    Rows rows;
    std::map<std::string, std::shared_ptr<AIInfo>> ais = {{"boss", ActsAi({{"Spiral"}, {}, {"Fan", "Fan"}})}};
    std::map<std::string, std::shared_ptr<BulletAttackInfo>> patterns = {
        {"Spiral", Pattern("Medium", 12, 2, "FX_Small")}, {"Fan", Pattern("Large", 5, 2, "FX_Big")}};
    StageInfo stage;
    AddSpawn(stage, 1, 2, 1, 1, "boss");
    StageReserve plan = StageReserve::Plan(
        stage, [&rows](int32_t i) { return rows.Find(i); }, [&ais](const std::string& n) { return ais[n]; },
        [&patterns](const std::string& n) { return patterns[n]; }, nullptr, 5);
    EXPECT_EQ(plan.bullets, (Counts{{"Medium", 12}, {"Large", 10}}));
    EXPECT_EQ(plan.attackers, 2u);  // the fan act's two volleys
    EXPECT_EQ(plan.bulletsPerVolley, 12u);
    EXPECT_EQ(plan.hitEffects, (std::set<std::string>{"FX_Small", "FX_Big"}));

    // The weapon every 0.25 s, its bullets given speed 10 over a reach of 5:
    // each lives 0.5 s, so two volleys; its levels fire 1 and 3, one at a time.
    const auto level1 = Pattern("Shot", 1, 0, "FX_Small"), level2 = Pattern("Shot", 3, 0, "FX_Spark");
    plan.AddCraftFire({level1.get(), level2.get()}, 0.25f, 10, 5);
    // A skill now and then: one volley.
    const auto missile = Pattern("Missile", 2, 1);
    plan.AddCraftFire({missile.get()}, 0, 0, 5);
    EXPECT_EQ(plan.bullets, (Counts{{"Medium", 12}, {"Large", 10}, {"Shot", 6}, {"Missile", 2}}));
    EXPECT_EQ(plan.attackers, 2u + 2 + 1);
    EXPECT_EQ(plan.hitEffects, (std::set<std::string>{"FX_Small", "FX_Big", "FX_Spark"}));
}

}  // namespace
