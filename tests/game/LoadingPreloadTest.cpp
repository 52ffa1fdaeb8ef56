// What the loading scene preloads toward a battle: monster templates over
// consecutive spawn pairs, AI files, their path files and the bullet
// templates with their multiplier.

#include <gtest/gtest.h>

#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Loading/LoadingManager.h"
#include "platform/testing/TestEngine.h"

namespace {

using tamrelData::CommDefine::MonsterType;
using tamrelData::rtDataEnum::TABLE;

// Stands in for the monster table. Find hands out pointers to its own members, so the object must
// outlive every plan made from it. An index other than 1, 2 or 3 gives null, which is how the case
// with monster 99 reaches the unknown monster path.
struct Units {
    Units() {
        a.m_strPrefab = "MonsterA";
        b.m_strPrefab = "MonsterB";
        boss.m_strPrefab = "BossC";
        boss.m_eMosnterType = MonsterType::MT_Boss;
    }
    const qlData::rtDataUnit* Find(int32_t index) const {
        switch (index) {
            case 1: return &a;
            case 2: return &b;
            case 3: return &boss;
            default: return nullptr;
        }
    }
    qlData::rtDataUnitMonster a{TABLE::UnitMonster, 1}, b{TABLE::UnitMonster, 2}, boss{TABLE::UnitMonster, 3};
};

// The zone number serves both as the map key and as m_nIndex, so the two agree. Spawns are
// appended in the order given, and that order matters because the plan looks at neighbouring
// entries.
void AddZone(StageInfo& stage, int32_t zone, std::vector<std::tuple<int32_t, int32_t, std::string>> spawns) {
    ZoneInfo& z = stage.m_dicZoneInfo[zone];
    z.m_nIndex = zone;
    for (auto& [monster, count, ai] : spawns) {
        SpawnInfo s;
        s.m_nMonsterIndex = monster;
        s.m_nMonsterCount = count;
        s.m_strAIFileName = ai;
        z.m_listSpawnInfo.push_back(s);
    }
}

// Reduces the plan to template name and nMaxCount, so the comparison ignores the other fields of a
// unit and the order in which units were planned.
std::map<std::string, int32_t> Counts(const LoadingManager::StagePreload& plan) {
    std::map<std::string, int32_t> out;
    for (auto& [name, unit] : plan.units) out[name] = unit.nMaxCount;
    return out;
}

TEST(LoadingPreload, SpawnPairsTakeTheLargestCountAndABossCountsOne) {
    eng::test::TestEngine t;
    Units units;
    auto find = [&](int32_t i) { return units.Find(i); };
    struct Case {
        const char* name;
        std::vector<std::vector<std::tuple<int32_t, int32_t, std::string>>> zones;
        std::map<std::string, int32_t> counts;
        std::vector<std::string> ai;
    };
    // The numbers fit a sum over both counts of two neighbouring entries, booked to the first
    // entry's template, with the largest sum kept. A5 A3 B2 gives 5 + 3 = 8 and 3 + 2 = 5, so A
    // keeps 8 and B, which never comes first, gets nothing; its AI file is left out too. Over two
    // zones A gets 2 + 2 = 4 and 5 + 1 = 6, so 6 and not 10. Pairs overlap: after the unknown 99,
    // the pair A1 B1 still gives 2.
    const Case cases[] = {
        {"A5 A3 B2: 8 of A, none of B",
         {{{1, 5, "ai_a"}, {1, 3, "ai_a"}, {2, 2, "ai_b"}}},
         {{"MonsterA", 8}},
         {"ai_a"}},
        {"a boss counts 1", {{{3, 4, "ai_boss"}, {1, 6, ""}}}, {{"BossC", 1}}, {"ai_boss"}},
        {"largest pair over zones, not the sum",
         {{{1, 2, ""}, {2, 2, ""}}, {{1, 5, ""}, {2, 1, ""}}},
         {{"MonsterA", 6}},
         {}},
        {"one entry gives nothing", {{{1, 9, "ai_a"}}}, {}, {}},
        {"an unknown monster is skipped", {{{99, 1, "ai_x"}, {1, 1, ""}, {2, 1, ""}}}, {{"MonsterA", 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageInfo stage;
        // Numbering restarts at 1 for each case, so the unknown monster of the last case is logged
        // under zone 1.
        int zone = 1;
        for (auto& spawns : c.zones) AddZone(stage, zone++, spawns);
        auto plan = LoadingManager::PlanStagePreload(stage, find);
        EXPECT_EQ(Counts(plan), c.counts);
        EXPECT_EQ(plan.aiFiles, c.ai);
    }
    EXPECT_TRUE(t.log().Contains("Zone : 1, There are no monsters!!! : 99"));
}

TEST(LoadingPreload, BulletTemplatesCountEntriesTimesTheMultiplierOfTheirOwnName) {
    auto act = [](std::string path, std::vector<std::string> bullets) {
        auto a = std::make_shared<AIActNormalInfo>();
        a->m_strPathFileName = path;
        for (auto& b : bullets) {
            AIBulletInfo info;
            info.m_strBulletInfoFileName = b;
            a->m_listBulletInfo.push_back(info);
        }
        return a;
    };
    auto ai = std::make_shared<AIInfo>();
    auto phase = std::make_shared<AIPhaseInfo>();
    // path1 is named by two acts but expected once in the plan, and the act without bullets still
    // contributes path2. fileA stands twice in the same act, which is what raises its number to 2.
    phase->m_listAIActInfo = {act("path1", {"fileA", "fileA", "shot"}), act("path1", {"fileB"}), act("path2", {})};
    ai->m_listAIPhaseInfo = {phase};

    auto file = [](std::vector<std::string> templates) {
        auto f = std::make_shared<BulletAttackInfo>();
        for (auto& name : templates) {
            auto b = std::make_shared<BulletInfo>();
            b->m_strPrefab = name;
            f->m_listBulletInfo.push_back(b);
        }
        return f;
    };
    // "shot" is both a template and a file name: its per-file number (1) is below 2, so x1;
    // "fileA" names a template too and its file was used twice in one act, so that template counts x2.
    std::map<std::string, std::shared_ptr<BulletAttackInfo>> files = {
        {"fileA", file({"shot", "fileA"})}, {"fileB", file({"shot", "big"})}, {"shot", file({"shot"})}};
    // The lookup uses operator[], which would insert an empty pointer for a name outside the map.
    // The names the acts use, fileA, fileB and shot, are present.
    auto plan = LoadingManager::PlanAIPreload({ai}, [&](const std::string& name) { return files[name]; });
    EXPECT_EQ(plan.pathFiles, (std::vector<std::string>{"path1", "path2"}));
    // Copying into a map makes the check independent of the plan's order. Should a name be listed
    // twice, the map would keep the first pair and drop the other.
    std::map<std::string, int32_t> counts(plan.bulletTemplates.begin(), plan.bulletTemplates.end());
    // shot has one entry in each of the three files, so 3 x 1 = 3. fileA has one entry times its
    // own 2, so 2. big has one entry and no file of its own name, so 1. That fileA is used twice
    // does not count its shot entry twice.
    EXPECT_EQ(counts, (std::map<std::string, int32_t>{{"shot", 3}, {"fileA", 2}, {"big", 1}}));
}

}  // namespace
