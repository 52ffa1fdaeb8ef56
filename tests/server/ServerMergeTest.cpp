// The merge requests: a good merge consumes exactly the ids and units it
// names, a worn sub leaves its slot, a lying client is refused with the
// database unchanged, and merge-all picks by itself what the rules allow.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;

constexpr int kGold = 4;
constexpr int kWeaponChip = 2001;
constexpr int kWeaponMaterial = 3001;  // a rare weapon material
constexpr int kShieldMaterial = 3002;
constexpr int kBasicWeapon = 101001;
constexpr int kNormalWeapon = 101002;
constexpr int kRareWeapon = 101003;
constexpr int kEliteWeapon = 101004;
constexpr int kLegendWeapon = 101011;
constexpr int kBasicShield = 102001;
constexpr int kEliteShield = 102004;

// The starter set (its worn basic weapon included) with the gold given and
// the listed items: equipment (index, level) one record each, materials
// (index, count).
std::function<void(Json&)> Starter(int64_t gold, std::vector<std::pair<int, int>> equipment,
                                   std::vector<std::pair<int, int>> materials = {}) {
    return [=](Json& config) {
        Json items = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != kGold && item["idx"] != kWeaponChip) items.push_back(item);
        items.push_back({{"idx", kGold}, {"count", gold}});
        for (auto [idx, level] : equipment) items.push_back({{"idx", idx}, {"count", 1}, {"level", level}});
        for (auto [idx, count] : materials) items.push_back({{"idx", idx}, {"count", count}});
        config["starterItems"] = items;
    };
}

struct Merge {
    explicit Merge(std::function<void(Json&)> tweak) : t(std::move(tweak)) { login = t.SignInAndLogin("device-1"); }

    // The record ids of the account's copies of an item, in the order granted.
    std::vector<int64_t> Ids(int idx) {
        std::vector<int64_t> ids;
        for (const auto& row :
             t.server().database().Query("SELECT items.id FROM items JOIN accounts ON accounts.id = items.account_id "
                                         "WHERE accounts.login_id = ?1 AND items.idx = ?2 ORDER BY items.id",
                                         {login.loginId, int64_t{idx}}))
            ids.push_back(row.Int(0));
        return ids;
    }
    int64_t Count(int idx) {
        auto row = t.server().database().QueryOne(
            "SELECT COALESCE(SUM(items.count), 0) FROM items JOIN accounts ON accounts.id = items.account_id "
            "WHERE accounts.login_id = ?1 AND items.idx = ?2",
            {login.loginId, int64_t{idx}});
        return row ? row->Int(0) : 0;
    }
    // The record's (idx, level, worn), or idx -1 when it is gone.
    std::tuple<int64_t, int64_t, bool> Record(int64_t id) {
        auto row = t.server().database().QueryOne("SELECT idx, level, equiped FROM items WHERE id = ?1", {id});
        return row ? std::tuple{row->Int(0), row->Int(1), row->Int(2) != 0}
                   : std::tuple{int64_t{-1}, int64_t{0}, false};
    }
    Reply Send(Json main, Json subs, Json materialIdx = 0, Json materialCount = 0) {
        return t.Post("equip/merge", TestServer::Body(login, {{"mainItemId", main},
                                                              {"arrSubEquipId", subs},
                                                              {"subMaterialIndex", materialIdx},
                                                              {"subMaterialCount", materialCount}}));
    }
    Reply SendAll() { return t.Post("equip/merge_all", TestServer::Body(login)); }

    TestServer t;
    Login login;
};

Json DeletedIds(const Reply& r) {
    Json ids = Json::array();
    for (const Json& d : r.data["delItems"]) ids.push_back(d["id"]);
    return ids;
}

TEST(ServerMerge, AGoodMergeConsumesExactlyItsInputsAndAWornSubLeavesItsSlot) {
    // A spare basic weapon at level 3 as main; subs: the worn starter weapon and a spare at level 2.
    Merge m(Starter(10, {{kBasicWeapon, 3}, {kBasicWeapon, 2}, {kBasicWeapon, 1}}));
    const std::vector<int64_t> basics = m.Ids(kBasicWeapon);
    ASSERT_EQ(basics.size(), 4U);
    const int64_t worn = basics[0], main = basics[1], levelled = basics[2], untouched = basics[3];
    ASSERT_TRUE(std::get<2>(m.Record(worn)));

    Reply r = m.Send(main, Json::array({worn, levelled}));
    ASSERT_EQ(r.code, 0) << r.data.dump();
    EXPECT_EQ(m.Record(main), std::tuple(int64_t{kNormalWeapon}, int64_t{3}, false));
    EXPECT_EQ(std::get<0>(m.Record(worn)), -1);
    EXPECT_EQ(std::get<0>(m.Record(levelled)), -1);
    EXPECT_EQ(m.Record(untouched), std::tuple(int64_t{kBasicWeapon}, int64_t{1}, false));
    EXPECT_EQ(DeletedIds(r), Json::array({worn, levelled}));
    bool mainInReply = false;
    for (const Json& item : r.data["items"])
        if (item["id"] == main) mainInReply = item["idx"] == kNormalWeapon;
    EXPECT_TRUE(mainInReply);
    // The level-2 sub gives back its one level's price (100 gold, 1 chip).
    EXPECT_EQ(m.Count(kGold), 10 + 100);
    EXPECT_EQ(m.Count(kWeaponChip), 1);
}

TEST(ServerMerge, MaterialUnitsFillSubSlotsByTheLastMaterialsIndexAndCount) {
    Merge m(Starter(1, {{kRareWeapon, 1}, {kRareWeapon, 1}, {kRareWeapon, 1}}, {{kWeaponMaterial, 3}}));
    const std::vector<int64_t> rares = m.Ids(kRareWeapon);
    // One equipment sub and one unit.
    Reply one = m.Send(rares[0], Json::array({rares[1]}), kWeaponMaterial, 1);
    ASSERT_EQ(one.code, 0) << one.data.dump();
    EXPECT_EQ(std::get<0>(m.Record(rares[0])), kEliteWeapon);
    EXPECT_EQ(m.Count(kWeaponMaterial), 2);
    // Two units of the one stack and no equipment.
    Reply two = m.Send(rares[2], Json::array(), kWeaponMaterial, 2);
    ASSERT_EQ(two.code, 0) << two.data.dump();
    EXPECT_EQ(std::get<0>(m.Record(rares[2])), kEliteWeapon);
    EXPECT_EQ(m.Count(kWeaponMaterial), 0);
    EXPECT_FALSE(two.data.contains("delItems"));
}

TEST(ServerMerge, LyingRequestsAreRefusedAndChangeNothing) {
    Merge m(Starter(10,
                    {{kBasicWeapon, 1},
                     {kBasicWeapon, 1},
                     {kBasicWeapon, 1},
                     {kNormalWeapon, 1},
                     {kBasicShield, 1},
                     {kRareWeapon, 1},
                     {kRareWeapon, 1},
                     {kEliteWeapon, 1},
                     {kEliteWeapon, 1},
                     {kEliteShield, 1},
                     {kLegendWeapon, 1}},
                    {{kWeaponMaterial, 5}, {kShieldMaterial, 5}}));
    Login other = m.t.SignInAndLogin("device-2");
    auto otherWeapon = m.t.server().database().QueryOne(
        "SELECT items.id FROM items JOIN accounts ON accounts.id = items.account_id WHERE accounts.login_id = ?1 "
        "AND items.idx = ?2",
        {other.loginId, int64_t{kBasicWeapon}});
    ASSERT_TRUE(otherWeapon);
    const std::vector<int64_t> basic = m.Ids(kBasicWeapon);  // [0] is the worn starter weapon
    const int64_t main = basic[1], sub = basic[2], sub2 = basic[3], normal = m.Ids(kNormalWeapon)[0];
    const int64_t shield = m.Ids(kBasicShield)[0], gold = m.Ids(kGold)[0];
    const std::vector<int64_t> rare = m.Ids(kRareWeapon), elite = m.Ids(kEliteWeapon);
    struct Case {
        const char* what;
        Json main, subs, materialIdx, materialCount;
        int code;
    };
    const Case cases[] = {
        {"a sub that is the main", main, {main, sub}, 0, 0, 2000},
        {"a repeated sub id", main, {sub, sub}, 0, 0, 2000},
        {"another account's sub", main, {sub, otherWeapon->Int(0)}, 0, 0, 2000},
        {"an unknown sub id", main, {sub, 987654321}, 0, 0, 2000},
        {"an unknown main", 987654321, {sub, basic[0]}, 0, 0, 2000},
        {"another account's main", otherWeapon->Int(0), {sub, basic[0]}, 0, 0, 2000},
        {"a main that is not equipment", gold, {sub, basic[0]}, 0, 0, 2000},
        {"a sub id naming a material", main, {sub, gold}, 0, 0, 2102},
        {"a wrong-grade sub", main, {sub, normal}, 0, 0, 2103},
        {"a sub of another type", main, {sub, shield}, 0, 0, 2103},
        {"a set rule's sub of another grade group", elite[0], {m.Ids(kEliteShield)[0]}, 0, 0, 2103},
        {"too few subs", main, {sub}, 0, 0, 2104},
        {"too many subs", main, {sub, sub2, basic[0]}, 0, 0, 2104},
        {"a material count above the held stack", rare[0], Json::array(), kWeaponMaterial, 6, 2001},
        {"a material of another type", rare[0], {rare[1]}, kShieldMaterial, 1, 2103},
        {"a material the basic rule does not take", main, {sub}, kWeaponMaterial, 1, 2103},
        {"a material index that is no material", rare[0], {rare[1]}, kGold, 1, 2102},
        {"subs and units above the rule's count", rare[0], {rare[1]}, kWeaponMaterial, 2, 2104},
        {"units alone short of the rule's count", rare[0], Json::array(), kWeaponMaterial, 1, 2104},
        {"a legend main has no next grade", m.Ids(kLegendWeapon)[0], {elite[1]}, 0, 0, 2100},
        {"a negative material count", rare[0], {rare[1]}, kWeaponMaterial, -1, 8},
        {"a sub id that is not a number", main, {sub, "x"}, 0, 0, 8},
    };
    const std::string before = m.t.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply r = m.Send(c.main, c.subs, c.materialIdx, c.materialCount);
        EXPECT_EQ(r.code, c.code) << r.data.dump();
        EXPECT_EQ(m.t.Snapshot(), before);
    }
    // The refusal names what the material misses.
    EXPECT_EQ(m.Send(rare[0], Json::array(), kWeaponMaterial, 6).data,
              (Json{{"item_idx", kWeaponMaterial}, {"item_count", 1}}));
}

TEST(ServerMerge, MergeAllMergesWhatTheRulesAllowInRoundsOfRisingGrade) {
    // The worn weapon and eight spare basics; two weapon materials; two basic shields (one short of a merge).
    std::vector<std::pair<int, int>> spares(8, {kBasicWeapon, 1});
    spares.insert(spares.end(), {{kBasicShield, 1}, {kBasicShield, 1}, {kEliteWeapon, 1}});
    Merge m(Starter(1, spares, {{kWeaponMaterial, 2}}));
    const int64_t worn = m.Ids(kBasicWeapon)[0];
    const std::vector<int64_t> shields = m.Ids(kBasicShield);
    const int64_t elite = m.Ids(kEliteWeapon)[0];

    Reply r = m.SendAll();
    ASSERT_EQ(r.code, 0) << r.data.dump();
    // Basic: the worn one and two spares each take two subs; normal: the worn one takes the two
    // new normals; rare: the worn one takes the two material units. The worn item is never a sub.
    EXPECT_EQ(m.Record(worn), std::tuple(int64_t{kEliteWeapon}, int64_t{1}, true));
    EXPECT_TRUE(m.Ids(kBasicWeapon).empty());
    EXPECT_TRUE(m.Ids(kNormalWeapon).empty());
    EXPECT_EQ(m.Count(kWeaponMaterial), 0);
    EXPECT_EQ(DeletedIds(r).size(), 8U);
    EXPECT_EQ(m.Ids(kBasicShield), shields);
    EXPECT_EQ(m.Record(elite), std::tuple(int64_t{kEliteWeapon}, int64_t{1}, false));

    // Nothing is left to merge: refused, and nothing changes.
    const std::string before = m.t.Snapshot();
    EXPECT_EQ(m.SendAll().code, 2101);
    EXPECT_EQ(m.t.Snapshot(), before);
}

}  // namespace
}  // namespace server_test
