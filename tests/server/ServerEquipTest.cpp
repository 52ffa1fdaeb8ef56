// The equipment requests: wearing into a slot that is taken, level-up costs
// and caps, level-up-all stopping where the balance ends, level-down refunds
// equal to what the levels cost, the downgrade, and lying requests refused
// with the database unchanged.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;

constexpr int kGold = 4;
constexpr int kWeaponChip = 2001;
constexpr int kWeaponMaterial = 3001;
constexpr int kBasicWeapon = 101001;
constexpr int kEliteWeapon = 101004;
constexpr int kElite1Weapon = 101005;

// The starter set with the gold and weapon chips given, the worn basic
// weapon, and one more copy of each listed weapon (index, level), not worn.
std::function<void(Json&)> Starter(int64_t gold, int64_t chips, std::vector<std::pair<int, int>> spare) {
    return [=](Json& config) {
        Json items = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != kGold && item["idx"] != kWeaponChip) items.push_back(item);
        items.push_back({{"idx", kGold}, {"count", gold}});
        if (chips > 0) items.push_back({{"idx", kWeaponChip}, {"count", chips}});
        for (auto [idx, level] : spare) items.push_back({{"idx", idx}, {"count", 1}, {"level", level}});
        config["starterItems"] = items;
    };
}

struct Equip {
    explicit Equip(std::function<void(Json&)> tweak) : t(std::move(tweak)) { login = t.SignInAndLogin("device-1"); }

    // The record id of the account's n-th copy of an item (in the order granted).
    int64_t Id(int idx, int n = 0) {
        auto rows = t.server().database().Query(
            "SELECT items.id FROM items JOIN accounts ON accounts.id = items.account_id "
            "WHERE accounts.login_id = ?1 AND items.idx = ?2 ORDER BY items.id",
            {login.loginId, int64_t{idx}});
        return static_cast<size_t>(n) < rows.size() ? rows[n].Int(0) : 0;
    }
    int64_t Count(int idx) {
        auto row = t.server().database().QueryOne(
            "SELECT COALESCE(SUM(items.count), 0) FROM items JOIN accounts ON accounts.id = items.account_id "
            "WHERE accounts.login_id = ?1 AND items.idx = ?2",
            {login.loginId, int64_t{idx}});
        return row ? row->Int(0) : 0;
    }
    int64_t Level(int64_t id) {
        auto row = t.server().database().QueryOne("SELECT level FROM items WHERE id = ?1", {id});
        return row ? row->Int(0) : -1;
    }
    Reply Post(const char* path, Json itemId) { return t.Post(path, TestServer::Body(login, {{"itemId", itemId}})); }

    TestServer t;
    Login login;
};

const Json* ItemIn(const Reply& r, int64_t id) {
    for (const Json& item : r.data["items"])
        if (item["id"] == id) return &item;
    return nullptr;
}

TEST(ServerEquip, EquipIntoATakenSlotTakesTheOldItemOff) {
    Equip e(Starter(1000, 0, {{kEliteWeapon, 1}}));
    const int64_t worn = e.Id(kBasicWeapon), spare = e.Id(kEliteWeapon);
    Reply r = e.Post("inventory/equip", spare);
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(ItemIn(r, worn) && ItemIn(r, spare));
    EXPECT_EQ((*ItemIn(r, worn))["equiped"], false);
    EXPECT_EQ((*ItemIn(r, spare))["equiped"], true);

    // Taking it off leaves the slot empty; a second take-off is refused.
    Reply off = e.Post("inventory/unequip", spare);
    ASSERT_EQ(off.code, 0);
    EXPECT_EQ((*ItemIn(off, spare))["equiped"], false);
    EXPECT_EQ(e.Post("inventory/unequip", spare).code, 2000);
}

TEST(ServerEquip, LyingRequestsAreRefusedAndChangeNothing) {
    // Gold for no level at all, no chips; a basic weapon at its most level (5) and at level 1.
    Equip e(Starter(50, 0, {{kBasicWeapon, 5}}));
    TestServer::Login other = e.t.SignInAndLogin("device-2");
    auto otherItem = e.t.server().database().QueryOne(
        "SELECT items.id FROM items JOIN accounts ON accounts.id = items.account_id WHERE accounts.login_id = ?1 "
        "AND items.idx = ?2",
        {other.loginId, int64_t{kBasicWeapon}});
    ASSERT_TRUE(otherItem);
    const int64_t atOne = e.Id(kBasicWeapon, 0), atMax = e.Id(kBasicWeapon, 1);
    struct Case {
        const char* what;
        const char* path;
        Json itemId;
        int code;
    };
    const Case cases[] = {
        {"another account's item", "inventory/equip", otherItem->Int(0), 2000},
        {"another account's item, level up", "equip/levelUp", otherItem->Int(0), 2000},
        {"an unknown id", "equip/levelUp", int64_t{987654321}, 2000},
        {"a gold record, not equipment", "inventory/equip", e.Id(kGold), 2000},
        {"not a count", "inventory/equip", -3, 8},
        {"past 64 bits signed", "inventory/equip", uint64_t{1} << 63, 8},
        {"level at its most", "equip/levelUp", atMax, 2010},
        {"level up all at its most", "equip/levelUpAll", atMax, 2010},
        {"too little for one level", "equip/levelUp", atOne, 2001},
        {"level up all, too little for one level", "equip/levelUpAll", atOne, 2001},
        {"level down at level 1", "equip/levelDown", atOne, 2000},
        {"downgrade without a rule row", "equip/downGrade", atOne, 2000},
        {"take off what is not worn", "inventory/unequip", atMax, 2000},
    };
    const std::string before = e.t.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply r = e.Post(c.path, c.itemId);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(e.t.Snapshot(), before);
    }
    // The missing count names the first level's price.
    EXPECT_EQ(e.Post("equip/levelUpAll", atOne).data, (Json{{"item_idx", kGold}, {"item_count", 50}}));
}

TEST(ServerEquip, LevelUpAllStopsWhereTheBalanceEndsAndLevelDownRefundsItAll) {
    // Levels 1->2, 2->3, 3->4 cost 100 + 200 + 300 gold and 1 + 1 + 2 chips; 4->5 would need 400 more.
    Equip e(Starter(650, 10, {}));
    const int64_t id = e.Id(kBasicWeapon);
    Reply up = e.Post("equip/levelUpAll", id);
    ASSERT_EQ(up.code, 0);
    EXPECT_EQ(e.Level(id), 4);
    EXPECT_EQ(e.Count(kGold), 50);
    EXPECT_EQ(e.Count(kWeaponChip), 6);
    EXPECT_EQ((*ItemIn(up, id))["level"], 4);

    Reply down = e.Post("equip/levelDown", id);
    ASSERT_EQ(down.code, 0);
    EXPECT_EQ(e.Level(id), 1);
    EXPECT_EQ(e.Count(kGold), 650);
    EXPECT_EQ(e.Count(kWeaponChip), 10);

    // One level at a time the same way; a rich account stops at the grade's most (5).
    ASSERT_EQ(e.Post("equip/levelUp", id).code, 0);
    EXPECT_EQ(e.Level(id), 2);
    EXPECT_EQ(e.Count(kGold), 550);
}

TEST(ServerEquip, LevelUpAllStopsAtTheGradesMostLevel) {
    Equip e(Starter(100000, 100, {}));
    const int64_t id = e.Id(kBasicWeapon);
    ASSERT_EQ(e.Post("equip/levelUpAll", id).code, 0);
    EXPECT_EQ(e.Level(id), 5);
    EXPECT_EQ(e.Count(kGold), 100000 - 1000);
    EXPECT_EQ(e.Post("equip/levelUpAll", id).code, 2010);
}

TEST(ServerEquip, DowngradeGivesTheLowerGradeTheMaterialAndTheLevelCosts) {
    Equip e(Starter(1, 0, {{kElite1Weapon, 3}}));
    const int64_t id = e.Id(kElite1Weapon);
    Reply r = e.Post("equip/downGrade", id);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(e.Id(kElite1Weapon), 0);
    ASSERT_NE(e.Id(kEliteWeapon), 0);
    EXPECT_EQ(e.Level(e.Id(kEliteWeapon)), 1);
    EXPECT_EQ(e.Count(kWeaponMaterial), 1);
    EXPECT_EQ(e.Count(kGold), 1 + 300);  // levels 1 and 2
    EXPECT_EQ(e.Count(kWeaponChip), 2);
    EXPECT_EQ(r.data["delItems"], Json::array({Json{{"id", id}}}));
}

}  // namespace
}  // namespace server_test
