/*
 * Feeds JSON replies to a GameData and checks how they merge into the state it already holds. A
 * login reply through SetInfo replaces the item records, while UpdateInfo edits them by id and
 * gives back the count changes and the edited records. DelItemInfo removes records, and
 * UpdateBaseInfo decodes the user records one by one, so keys missing from a reply keep their
 * earlier values. The order of calls inside a test matters, because each reply is read against
 * what the replies before it left behind.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"

namespace {

using namespace gamedatatest;
using IT = tamrelData::CommDefine::ItemType;

class GameDataMergeTest : public qldatatest::QLDataFixture {
protected:
    // gtest builds a new fixture object for each test, so no records carry over from one test to
    // the next.
    GameData data;
};

TEST_F(GameDataMergeTest, ItemEditTable) {
    struct Case {
        const char* name;
        const char* before;  // login reply, or "" for none
        const char* reply;
        std::vector<ChangeItemInfo> changes;
        // Records held after the reply. This is checked apart from the changes because reward-only
        // entries are listed without being stored.
        size_t records;
    };
    // In the first case id 7 goes from 0 to 5 and then from 5 to 8, so the listed counts are 5 and
    // 3 while a single record remains.
    const std::vector<Case> cases = {
        {"same id twice: second edited against the first, both listed",
         "",
         R"({"items":[{"id":7,"idx":10,"count":5,"itemType":3},{"id":7,"count":8}]})",
         {{7, 10, 5, IT::IT_Currency, true}, {7, 10, 3, IT::IT_Currency, false}},
         1},
        {"reward-only with idx 0 and count 0 is not listed", "", R"({"items":[{"id":0,"idx":0,"count":0}]})", {}, 0},
        {"reward-only with idx above 0 is listed, stored nowhere",
         "",
         R"({"items":[{"id":0,"idx":5,"count":0,"itemType":3}]})",
         {{0, 5, 0, {}, false}},
         0},
        {"reward-only with a count is listed", "", R"({"items":[{"count":2}]})", {{0, 0, 2, {}, false}}, 0},
        {"count 5 then 3 gives -2",
         R"({"items":[{"id":9,"idx":11,"count":5,"itemType":6}]})",
         R"({"items":[{"id":9,"count":3}]})",
         {{9, 11, -2, IT::IT_Equip, false}},
         1},
        {"no items array: empty lists", R"({"items":[{"id":9,"idx":11,"count":5}]})", R"({"items":{"id":1}})", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData d;
        // An empty text skips the login, so the reply is merged into a GameData that has no
        // records.
        if (*c.before) d.SetInfo(J(c.before));
        auto result = d.UpdateInfo(J(c.reply));
        EXPECT_EQ(result.changes, c.changes);
        EXPECT_EQ(d.m_ItemInfoManager.GetItemInfoList().size(), c.records);
        // A change with id 0 has no record behind it, so it is taken off the expected number. The
        // first case still expects 2 edits, although both name the same record.
        EXPECT_EQ(result.edited.size(), c.changes.size() - std::count_if(c.changes.begin(), c.changes.end(),
                                                                         [](const auto& x) { return x.ulId == 0; }));
    }
}

TEST_F(GameDataMergeTest, EditedRecordsKeepAbsentKeysAndResetTheChargeTime) {
    data.SetInfo(J(R"({"items":[{"id":3,"idx":20,"count":1,"level":4,"equiped":true,
                      "energyNextChargeTime":"2026-01-01T10:00:00Z"}]})"));
    auto record = data.m_ItemInfoManager.GetItemInfo(3);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->m_bNew);
    EXPECT_EQ(record->m_dateEnergyChargeTime, eng::DateTime(2026, 1, 1, 10, 0, 0, 0, eng::DateTimeKind::Utc));

    auto result = data.UpdateInfo(J(R"({"items":[{"id":3,"count":2},{"id":4,"idx":21,"count":1}]})"));
    // The pointer was fetched before the merge and shows the new state, so an edit changes the
    // existing record in place. Level and equipped were absent from the reply and stay; the charge
    // time was absent too, but falls back to MinValue.
    EXPECT_EQ(record->m_nLevel, 4);
    EXPECT_TRUE(record->m_bEquiped);
    EXPECT_EQ(record->m_dateEnergyChargeTime, eng::DateTime::MinValue());
    ASSERT_EQ(result.edited.size(), 2u);
    EXPECT_EQ(result.edited[0], record);
    EXPECT_FALSE(result.edited[0]->m_bNew);
    EXPECT_TRUE(result.edited[1]->m_bNew);
}

TEST_F(GameDataMergeTest, ChangeListIsReusedAndEmptiedByTheNextMerge) {
    // Bound by reference to show that every merge hands out the same list. A caller that needs the
    // changes after the next UpdateInfo has to copy them first.
    const auto& first = data.UpdateInfo(J(R"({"items":[{"id":1,"idx":2,"count":3}]})")).changes;
    ASSERT_EQ(first.size(), 1u);
    const auto* address = &first;
    const auto& second = data.UpdateInfo(J(R"({"user":{"nickname":"x"}})")).changes;
    EXPECT_EQ(&second, address);
    EXPECT_TRUE(first.empty());
    data.UpdateInfo(nullptr);
    EXPECT_TRUE(second.empty());
}

TEST_F(GameDataMergeTest, LoginReplacesEveryItemEvenWithoutItems) {
    data.SetInfo(J(R"({"items":[{"id":1,"idx":2,"count":3},{"id":2,"idx":2,"count":3}]})"));
    data.UpdateInfo(J(R"({"items":[{"id":5,"idx":2,"count":1}]})"));
    // This reply has no items key, yet it drops id 1 and id 2 from the first login as well as id
    // 5, which was merged in later.
    data.SetInfo(J(R"({"user":{"loginId":"a"}})"));
    EXPECT_TRUE(data.m_ItemInfoManager.GetItemInfoList().empty());
    EXPECT_TRUE(data.m_ItemInfoManager.GetChangeItemInfoList().empty());
}

TEST_F(GameDataMergeTest, DeleteListsEveryIdAndRemovesOnlyOwnedOnes) {
    data.SetInfo(J(R"({"items":[{"id":1,"idx":2},{"id":2,"idx":3},{"id":1,"idx":4}]})"));
    // The entry without an id is listed as 0, and 99 is listed although nothing is owned under it,
    // so the returned ids are those asked for, not those removed.
    const auto& deleted = data.DelItemInfo(J(R"({"delItems":[{"id":1},{"id":99},{}]})"));
    EXPECT_EQ(deleted, (std::vector<uint64_t>{1, 99, 0}));
    ASSERT_EQ(data.m_ItemInfoManager.GetItemInfoList().size(), 2u);
    // Only the first record of a repeated id goes.
    EXPECT_EQ(data.m_ItemInfoManager.GetItemInfo(1)->m_nItemIndex, 4);
    EXPECT_TRUE(data.DelItemInfo(J(R"({"other":1})")).empty());

    // An id named twice takes its first two records; the others keep their order.
    data.SetInfo(
        J(R"({"items":[{"id":1,"idx":2},{"id":2,"idx":3},{"id":1,"idx":4},{"id":3,"idx":5},{"id":1,"idx":6}]})"));
    data.DelItemInfo(J(R"({"delItems":[{"id":1},{"id":1}]})"));
    std::vector<int32_t> left;
    for (const auto& record : data.m_ItemInfoManager.GetItemInfoList()) left.push_back(record->m_nItemIndex);
    EXPECT_EQ(left, (std::vector<int32_t>{3, 5, 6}));
}

TEST_F(GameDataMergeTest, WrongKindStopsOnlyItsRecordWithTwoWarnings) {
    // A text stands where the level number is expected. Decoding of the user record ends there,
    // while the two sibling records in the same reply are still read in full.
    data.UpdateBaseInfo(J(R"({"user":{"nickname":"Ann","level":"high","exp":5},
                              "userGameStage":{"zoneCount":4},
                              "userBM":{"bmOpen":6}})"));
    EXPECT_EQ(data.m_infoMy.m_strNickname, "Ann");     // read before the error
    EXPECT_EQ(data.m_infoMy.m_Exp.GetOrgValue(), 0u);  // after it: not read
    EXPECT_EQ(data.m_infoUserGameStage.m_nZoneCount, 4);
    EXPECT_EQ(data.m_infoUserBM.m_nBMOpen, 6);
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, "json error : "), 1);
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, "Unable to parse from JsonObject : "), 1);
}

TEST_F(GameDataMergeTest, UserReadsTheTopLevelWithoutUserAndKeepsMissingKeys) {
    data.UpdateBaseInfo(J(R"({"user":{"loginId":"L1","level":3,"exp":40,"nickname":"N"}})"));
    // A reply without "user" is read at its top level: a stray "level" overwrites.
    data.UpdateBaseInfo(J(R"({"level":9,"userGameStage":{"playCount":2}})"));
    // GetOrgValue gives the newest value from the server, 9, while GetValue stays at 3 until the
    // change is taken over.
    EXPECT_EQ(data.m_infoMy.m_Level.GetOrgValue(), 9);
    EXPECT_EQ(data.m_infoMy.m_Level.GetValue(), 3);
    EXPECT_EQ(data.m_infoMy.m_Exp.GetOrgValue(), 40u);
    EXPECT_EQ(data.m_infoMy.m_LoginId, "L1");
    EXPECT_EQ(data.m_infoUserGameStage.m_nPlayCount, 2);
}

TEST_F(GameDataMergeTest, DatesAreUtcAndNullOrBlankIsIgnored) {
    // The first date has no zone suffix and is still read as UTC, not as local time.
    data.UpdateBaseInfo(J(R"({"userBM":{"starterPackBuyLimitedAt":"2026-03-04T05:06:07",
                              "PremiumPackBuyLimitedAt":"2026-03-05T00:00:00Z"}})"));
    const eng::DateTime starter = data.m_infoUserBM.m_dateStarterPackBuyLimited;
    EXPECT_EQ(starter.Kind(), eng::DateTimeKind::Utc);
    EXPECT_EQ(starter, eng::DateTime(2026, 3, 4, 5, 6, 7, 0, eng::DateTimeKind::Utc));
    // Null and blank leave the earlier dates standing. The last key differs from the one read only
    // in the case of its first letter and is not taken, so the 2027 date never arrives.
    data.UpdateBaseInfo(J(R"({"userBM":{"starterPackBuyLimitedAt":null,"PremiumPackBuyLimitedAt":"  ",
                              "premiumPackBuyLimitedAt":"2027-01-01T00:00:00Z"}})"));
    EXPECT_EQ(data.m_infoUserBM.m_dateStarterPackBuyLimited, starter);
    EXPECT_EQ(data.m_infoUserBM.m_datePremiumPackBuyLimited,
              eng::DateTime(2026, 3, 5, 0, 0, 0, 0, eng::DateTimeKind::Utc));
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, "json error"), 0);
}

TEST_F(GameDataMergeTest, LoginHandsTheReplyToTheTokenHandler) {
    JsonPtr seen;
    GameData::SetAccessTokenHandler([&](const JsonPtr& d) { seen = d; });
    JsonPtr reply = J(R"({"accessToken":"t","user":{"loginId":"a"}})");
    data.SetInfo(reply);
    // The handler is set on the class, not on one object, and captures a local by reference, so it
    // must be cleared before that local goes out of scope.
    GameData::SetAccessTokenHandler({});
    EXPECT_EQ(seen, reply);
    EXPECT_EQ(data.m_infoMy.m_LoginId, "a");
}

TEST_F(GameDataMergeTest, AccountLevelCheckMergesEachElementAndKeepsItsOwnItems) {
    RecordingPlayerModel player(&data);
    data.SetPlayerModel(&player);
    data.UpdateBaseInfo(J(R"({"user":{"level":1}})"));
    // Each element is merged in turn, so the level ends at 3, that of the last one. Every entry
    // needs its own copy of the changes, since the merge reuses its list.
    const auto& list = data.UpdateAccountLevelUpInfo(J(R"({"arrUserLevelUpItem":[
        {"level":2,"items":[{"id":0,"idx":100,"count":5}]},
        {"level":3,"items":[{"id":0,"idx":101,"count":7},{"id":0,"idx":102,"count":1}]}]})"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_nLevel, 2);
    EXPECT_EQ(list[0].m_listChangeItemInfo, (std::vector<ChangeItemInfo>{{0, 100, 5, {}, false}}));
    EXPECT_EQ(list[1].m_listChangeItemInfo.size(), 2u);
    EXPECT_EQ(data.m_infoMy.m_Level.GetOrgValue(), 3);
    EXPECT_EQ(player.merged.size(), 2u);
    // The list is emptied by the next check, even without the key.
    EXPECT_TRUE(data.UpdateAccountLevelUpInfo(J(R"({})")).empty());
}

}  // namespace
