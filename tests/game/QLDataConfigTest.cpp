// The server's game and shop configuration applied to the data index, and the
// routine that requests the shop information.

#include <map>

#include "QLDataTestSupport.h"

namespace {

using namespace qldatatest;
using namespace qlData;
using CommDefine::ItemType;

JsonPtr Json(const char* text) {
    JsonPtr object = SerializerJson::ParseJson(text);
    EXPECT_TRUE(object) << text;
    return object;
}

// The game-server client and player model as the data index sees them.
class FakeServices : public IQLDataServices {
public:
    bool sendShopInfo(int marketType, ShopSuccessEvent s, ShopFailEvent f, DoneEvent d) override {
        ++sends;
        lastMarketType = marketType;
        if (inFlight) return false;
        inFlight = true;
        success = std::move(s);
        fail = std::move(f);
        done = std::move(d);
        return true;
    }
    int GetShopMarketType() const override { return static_cast<int>(CommDefine::ShopMarketType::SMT_AOS); }
    int64_t GetItemCount(ItemType type, int32_t index) const override {
        auto it = owned.find({type, index});
        return it == owned.end() ? 0 : it->second;
    }
    // The exchange's end as the client reports it.
    void Succeed(JsonPtr data) {
        inFlight = false;
        success(std::move(data));
        done();
    }
    void Fail() {
        inFlight = false;
        if (fail) fail(-1, nullptr);
        done();
    }

    int sends = 0;
    int lastMarketType = -1;
    bool inFlight = false;
    ShopSuccessEvent success;
    ShopFailEvent fail;
    DoneEvent done;
    std::map<std::pair<ItemType, int32_t>, int64_t> owned;
};

class QLConfigTest : public QLDataFixture {
protected:
    void SetUp() override {
        QLDataFixture::SetUp();
        ruby = Add<rtDataItemCurrency>(TABLE::ItemCurrency, 2, [](auto& r) { r.m_eItemType = ItemType::IT_Currency; });
        key = Add<rtDataItemCurrency>(TABLE::ItemCurrency, 11, [](auto& r) { r.m_eItemType = ItemType::IT_Currency; });
        services = std::make_shared<FakeServices>();
        QLDataManager::SetServices(services);
    }
    const rtDataItem* ruby = nullptr;
    const rtDataItem* key = nullptr;
    std::shared_ptr<FakeServices> services;
};

// ---- game configuration ----

TEST_F(QLConfigTest, GameSettingMergesKeyByKeyAcrossReplies) {
    const auto& setting = QLDataManager::m_GameSetting;
    EXPECT_EQ(setting.m_nDefaultBulletIdx, 10000);
    QLDataManager::SetGameInfo(Json(R"({"gameSetting": {"energyChargeTime": 300, "rebirthAdsPlacement": "rebirth",
        "shufflePayRubyCount": ["10", 20, "x", {"a": 1}]}, "noticeURL": "https://notice.example"})"));
    EXPECT_EQ(setting.m_nEnergyChargeTime, 300);
    EXPECT_EQ(setting.m_strRebirthAdsPlacement, "rebirth");
    EXPECT_EQ(setting.m_arrShufflePayRubyCount, (std::vector<int32_t>{10, 20, 0, 0}));
    EXPECT_EQ(QLDataManager::m_strNoticeUrl, "https://notice.example");

    QLDataManager::SetGameInfo(Json(R"({"patrolSetting": {"rewardStageAddCount": 2}})"));
    EXPECT_EQ(setting.m_nEnergyChargeTime, 300) << "a reply without gameSetting keeps it";
    EXPECT_EQ(QLDataManager::m_PatrolSetting.m_nRewardStageAddCount, 2);
    QLDataManager::SetGameInfo(Json(R"({"gameSetting": {"energyChargeMaxCount": 30}})"));
    EXPECT_EQ(setting.m_nEnergyChargeTime, 300);
    EXPECT_EQ(setting.m_nEnergyChargeMaxCount, 30);
    EXPECT_EQ(setting.m_arrShufflePayRubyCount.size(), 4u);
    EXPECT_EQ(setting.m_nDefaultBulletIdx, 10000);
}

TEST_F(QLConfigTest, AValueThatDoesNotConvertStopsTheRecordWithAWarning) {
    QLDataManager::SetGameInfo(Json(R"({"gameSetting": {"energyChargeTime": 5, "energyChargeCount": "many",
        "energyChargeMaxCount": 9}, "noticeURL": {"bad": 1}})"));
    EXPECT_EQ(QLDataManager::m_GameSetting.m_nEnergyChargeTime, 5);
    EXPECT_EQ(QLDataManager::m_GameSetting.m_nEnergyChargeMaxCount, 0);
    EXPECT_TRUE(Log().Contains(eng::LogLevel::Warning, "json error"));
    EXPECT_TRUE(Log().Contains(eng::LogLevel::Warning, "noticeURL"));
}

TEST_F(QLConfigTest, MembershipsRewardsAndTheFirstPurchase) {
    QLDataManager::SetGameInfo(Json(R"({
        "membershipInfo": [{"idx": 1, "membershipType": 2, "abilityType_1": 3, "abilityValue_1": 5,
                            "indexDailyItem": 2}, {"idx": 2}, 7],
        "firstPurchaseInfo": {"idx": 9, "itemCount_1": 100, "indexItem_1": 2, "itemCount_2": 3, "indexItem_2": 424242},
        "championLeagueRewardInfo": [{"idx": 1, "startRanking": 1, "endRanking": 1},
                                     {"idx": 2, "startRanking": 11, "endRanking": 0}],
        "championLeagueAttendRewardInfo": [{"idx": 1, "playCount": 3, "indexRewardItem_1": 11}]})"));
    ASSERT_EQ(QLDataManager::m_listMembership.size(), 3u) << "an element that is no object still gives a record";
    const auto gold = QLDataManager::GetDataMembership(1);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->m_eMembershipType, CommDefine::MembershipType::MT_Gold);
    EXPECT_EQ(gold->m_eAbilityType_1, CommDefine::MembershipAbilityType::MAT_MaxEnergy);
    EXPECT_EQ(gold->linkDailyItem, ruby);
    EXPECT_EQ(QLDataManager::GetDataMembership(5), nullptr);
    EXPECT_EQ(QLDataManager::m_listMembership[2]->Index, 0);

    const auto& first = QLDataManager::m_dataFirstPurchase;
    EXPECT_EQ(first.linkRewardItem_1, ruby);
    EXPECT_EQ(first.linkRewardItem_2, nullptr) << "no item row has the index";
    EXPECT_EQ(first.m_nRewardItemCount_2, 3);
    ASSERT_EQ(QLDataManager::m_listChampionLeagueReward.size(), 2u);
    EXPECT_EQ(QLDataManager::m_listChampionLeagueReward[1]->m_nEndRanking, 0);
    EXPECT_EQ(QLDataManager::m_listChampionLeagueAttendReward[0]->linkRewardItem_1, key);

    QLDataManager::SetGameInfo(Json(R"({"noticeURL": "x"})"));
    EXPECT_EQ(QLDataManager::m_listMembership.size(), 3u) << "a reply without the key keeps the list";
    EXPECT_EQ(QLDataManager::m_dataFirstPurchase.m_nRewardItemCount_1, 100);
    QLDataManager::SetGameInfo(Json(R"({"membershipInfo": []})"));
    EXPECT_TRUE(QLDataManager::m_listMembership.empty());
}

// ---- shop configuration ----

std::vector<std::vector<int32_t>> GoldGroupIds() {
    std::vector<std::vector<int32_t>> groups;
    for (const auto& group : QLDataManager::m_listShopGold) {
        groups.emplace_back();
        for (const auto& row : group) groups.back().push_back(row->m_nGroupId);
    }
    return groups;
}

TEST_F(QLConfigTest, GoldGroupsAndAReplyWithOnlyGold) {
    QLDataManager::SetShopInfo(Json(R"({"shopRuby": [{"idx": 1, "bonusItemCount": 5}],
        "shopGold": [{"idx": 90, "groupId": 1}]})"));
    ASSERT_NE(QLDataManager::GetShopData(90), nullptr);
    QLDataManager::SetShopInfo(Json(R"({"shopGold": [{"idx": 11, "groupId": 3}, {"idx": 12, "groupId": 0},
        {"idx": 13, "groupId": 3}, {"idx": 14, "groupId": 7}, {"idx": 15, "groupId": 0}]})"));
    EXPECT_EQ(GoldGroupIds(), (std::vector<std::vector<int32_t>>{{3, 3}, {0}, {7}, {0}}));
    EXPECT_EQ(QLDataManager::m_listShopRuby.size(), 1u);
    EXPECT_NE(QLDataManager::GetShopData(1), nullptr) << "the dictionary is rebuilt from every list";
    EXPECT_NE(QLDataManager::GetShopData(15), nullptr);
    EXPECT_EQ(QLDataManager::GetShopData(90), nullptr);

    auto freeNext = [](int32_t idx) {
        auto row = QLDataManager::GetDataShopGoldFreeNext(idx);
        return row ? row->Index : -1;
    };
    EXPECT_EQ(freeNext(0), 11);
    EXPECT_EQ(freeNext(11), 13);
    EXPECT_EQ(freeNext(13), -1);
}

TEST_F(QLConfigTest, StagePackagesOpenByIndexAndCloseByStage) {
    QLDataManager::SetShopInfo(Json(R"({"shopStagePackage": [{"idx": 12, "stageNum": 3, "color_res": "FF0000"},
        {"idx": 13, "stageNum": 4}, "not a row"], "shopStagePackageOpen": ["12", 40, 13]})"));
    ASSERT_EQ(QLDataManager::m_listShopStagePackage.size(), 2u) << "a row that does not decode is skipped";
    ASSERT_EQ(QLDataManager::m_listShopStagePackageOpen.size(), 2u);
    EXPECT_EQ(QLDataManager::m_listShopStagePackageOpen[0]->Index, 12);
    EXPECT_EQ(QLDataManager::GetDataShopStagePackage(12)->m_colorRes, eng::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(QLDataManager::GetDataShopStagePackage(13)->m_colorRes, eng::Color(1, 1, 1, 0.5f));
    QLDataManager::UpdateStagePackageList({3, 99});
    ASSERT_EQ(QLDataManager::m_listShopStagePackageOpen.size(), 1u);
    EXPECT_EQ(QLDataManager::m_listShopStagePackageOpen[0]->Index, 13);
}

TEST_F(QLConfigTest, PayableCountsAndTheSparePayment) {
    QLDataManager::SetShopInfo(Json(R"({"shopSupplyChest": [
        {"idx": 1, "supplyType": 0, "paymentItemCount": 300, "indexPaymentItem": 2, "indexSparePaymentItem": 0},
        {"idx": 2, "supplyType": 1, "paymentItemCount": 300, "indexPaymentItem": 2,
         "sparePaymentItemCount": 1, "indexSparePaymentItem": 11}]})"));
    const auto* normal = QLDataManager::m_dicShopSupplyChest.Find(CommDefine::ShopSupplyType::SST_Normal);
    const auto* high = QLDataManager::m_dicShopSupplyChest.Find(CommDefine::ShopSupplyType::SST_High);
    ASSERT_TRUE(normal && high);
    const auto& plain = normal->front();
    const auto& spare = high->front();
    EXPECT_EQ(plain->linkSparePaymentItem, nullptr);
    EXPECT_EQ(spare->linkSparePaymentItem, key);

    services->owned[{ItemType::IT_Currency, 2}] = 299;
    EXPECT_FALSE(plain->IsPayableCount());
    EXPECT_FALSE(spare->IsPayableCount());
    services->owned[{ItemType::IT_Currency, 11}] = 1;
    EXPECT_FALSE(plain->IsPayableCount());
    EXPECT_TRUE(spare->IsPayableCount()) << "paid with the key";
    services->owned[{ItemType::IT_Currency, 2}] = 300;
    EXPECT_TRUE(plain->IsPayableCount());
}

TEST_F(QLConfigTest, EnergyAndFreeRubySteps) {
    QLDataManager::SetShopInfo(Json(R"({"shopEnergy": [{"idx": 31, "energyType": 0}, {"idx": 41, "energyType": 1},
        {"idx": 32, "energyType": 0}], "shopRubyFree": [{"idx": 5}, {"idx": 6}, {"idx": 7}]})"));
    using CommDefine::ShopEnergyType;
    auto step = [](ShopEnergyType type, int32_t idx) {
        auto [current, next, count] = QLDataManager::GetDataShopEnergyNext(type, idx);
        return std::tuple{current ? current->Index : -1, next ? next->Index : -1, count};
    };
    EXPECT_EQ(step(ShopEnergyType::SET_Pay, 0), std::tuple(-1, 31, 2));
    EXPECT_EQ(step(ShopEnergyType::SET_Pay, 31), std::tuple(31, 32, 1));
    EXPECT_EQ(step(ShopEnergyType::SET_Pay, 32), std::tuple(32, 32, 0));
    EXPECT_EQ(step(ShopEnergyType::SET_Pay, 99), std::tuple(-1, -1, 0));
    EXPECT_EQ(QLDataManager::GetShopData(41)->Index, 41);

    auto ruby = [](int32_t idx) {
        auto [row, count] = QLDataManager::GetDataShopRubyFreeNext(idx);
        return std::pair{row ? row->Index : -1, count};
    };
    EXPECT_EQ(ruby(0), std::pair(5, 3));
    EXPECT_EQ(ruby(5), std::pair(6, 2));
    EXPECT_EQ(ruby(7), std::pair(-1, 0));
    EXPECT_EQ(QLDataManager::GetShopData(5), nullptr) << "free ruby offers are not in the dictionary";

    QLDataManager::SetShopInfo(Json(R"({"shopEnergy": [{"idx": 41, "energyType": 1}]})"));
    EXPECT_EQ(step(ShopEnergyType::SET_Pay, 0), std::tuple(-1, -1, 0));
}

TEST_F(QLConfigTest, DuplicatesKeepTheFirstWithAWarningAndTheRestApplies) {
    QLDataManager::SetShopInfo(Json(R"({"shopDaily": [{"idx": 50, "off": 1}],
        "shopRuby": [{"idx": 50}, {"idx": 51}],
        "shopGrowthFund": [{"idx": 60, "gradeNum": 11}, {"idx": 61, "gradeNum": 11}, {"idx": 62, "gradeNum": 12}],
        "randomBoxProbability": [{"key": 4, "infos": [{"idx": 101, "probability": "12.5"}]},
                                 {"key": 4, "infos": []}, {"infos": [{"idx": 102}]}, {"key": 8}]})"));
    EXPECT_NE(std::dynamic_pointer_cast<const rtDataShopDaily>(QLDataManager::GetShopData(50)), nullptr);
    EXPECT_NE(QLDataManager::GetShopData(51), nullptr);
    using CommDefine::GrowthFundGradeType;
    EXPECT_EQ(QLDataManager::GetDataShopGrowthFund(GrowthFundGradeType::GFGT_Premium1)->Index, 60);
    EXPECT_EQ(QLDataManager::GetDataShopGrowthFund(GrowthFundGradeType::GFGT_Premium2)->Index, 62);
    EXPECT_EQ(QLDataManager::GetShopData(61), nullptr);
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, "given twice"), 3);

    const auto* odds = QLDataManager::GetDataRandomBoxProbability(4);
    ASSERT_NE(odds, nullptr);
    ASSERT_EQ(odds->size(), 1u);
    EXPECT_EQ(odds->front()->m_nItemIndex, 101);
    EXPECT_EQ(odds->front()->m_strProbability, "12.5");
    ASSERT_NE(QLDataManager::GetDataRandomBoxProbability(0), nullptr) << "an element without a key";
    EXPECT_EQ(QLDataManager::GetDataRandomBoxProbability(0)->front()->m_nItemIndex, 102);
    ASSERT_NE(QLDataManager::GetDataRandomBoxProbability(8), nullptr);
    EXPECT_TRUE(QLDataManager::GetDataRandomBoxProbability(8)->empty());
}

TEST_F(QLConfigTest, PacksLiveAcrossRepliesAndMembershipOffersLinkTheirMemberships) {
    QLDataManager::SetGameInfo(Json(R"({"membershipInfo": [{"idx": 1, "indexShopMembership": 70},
                                                            {"idx": 2, "indexShopMembership": 71}]})"));
    QLDataManager::SetShopInfo(Json(R"({"shopMembership": [{"idx": 70}],
        "shopStarterPack": {"idx": 80, "bmType": 2, "buyItemCount_2": 4, "indexBuyItem_2": 2}})"));
    EXPECT_EQ(QLDataManager::GetDataMembership(1)->linkShopMembership, QLDataManager::GetShopData(70));
    EXPECT_EQ(QLDataManager::GetDataMembership(2)->linkShopMembership, nullptr);
    EXPECT_EQ(QLDataManager::GetShopData(0), nullptr) << "the premium pack was never sent";

    QLDataManager::SetShopInfo(Json(R"({"shopStarterPack": {"buyItemCount_3": 9}})"));
    const auto& pack = *QLDataManager::m_dataShopStarterPack;
    EXPECT_EQ(pack.Index, 80);
    EXPECT_EQ(pack.m_nBuyItemCount_2, 4);
    EXPECT_EQ(pack.m_nBuyItemCount_3, 9);
    EXPECT_EQ(pack.linkBuyItem_2, ruby);
    EXPECT_EQ(QLDataManager::GetShopData(80), QLDataManager::m_dataShopStarterPack);
}

// ---- requesting the shop information ----

class ShopHost : public eng::Component {};

class QLShopRoutineTest : public QLConfigTest {
protected:
    void SetUp() override {
        QLConfigTest::SetUp();
        host = m_engine->engine().CreateObject("host")->AddComponent<ShopHost>();
    }
    eng::RoutineHandle Start() {
        return host->StartRoutine(QLDataManager::coStartShopInfo([this](JsonPtr data) { userShop.push_back(data); },
                                                                 [this] { ++done; }, [this] { ++failed; }));
    }
    ShopHost* host = nullptr;
    std::vector<JsonPtr> userShop;
    int done = 0;
    int failed = 0;
};

TEST_F(QLShopRoutineTest, EndsAfterASuccessWithTheReplyApplied) {
    eng::RoutineHandle routine = Start();
    EXPECT_TRUE(QLDataManager::isLoadingShopInfo());
    EXPECT_EQ(services->lastMarketType, 1);
    m_engine->Step(3);
    EXPECT_TRUE(routine.IsRunning());
    services->Succeed(Json(R"({"shopPlacement": ["shop_ad"]})"));
    EXPECT_FALSE(QLDataManager::isLoadingShopInfo());
    m_engine->Step();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(QLDataManager::m_listShopPlacement, std::vector<std::string>{"shop_ad"});
    EXPECT_EQ(userShop.size(), 1u);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(QLShopRoutineTest, EndsAfterAFailureAndReportsIt) {
    eng::RoutineHandle routine = Start();
    EXPECT_EQ(services->fail, nullptr) << "the client's own error handling stays";
    m_engine->Step(2);
    services->Fail();
    m_engine->Step();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(QLDataManager::isLoadingShopInfo());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(userShop.empty());
}

TEST_F(QLShopRoutineTest, ASecondRoutineWaitsForTheRequestInFlight) {
    eng::RoutineHandle first = Start();
    eng::RoutineHandle second = Start();
    EXPECT_EQ(services->sends, 2);
    m_engine->Step(2);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    services->Succeed(Json("{}"));
    m_engine->Step();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(done, 2) << "the refused routine's done runs when the request in flight ends";
    EXPECT_EQ(failed, 0);
}

TEST_F(QLShopRoutineTest, ARefusalWithNothingOfOursInFlightEndsAsAFailure) {
    services->inFlight = true;  // busy with a request that is not a routine's
    eng::RoutineHandle routine = Start();
    m_engine->Step();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(QLDataManager::isLoadingShopInfo());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(QLShopRoutineTest, WithoutAClientItEndsAtOnceWithAnError) {
    QLDataManager::SetServices(nullptr);
    eng::RoutineHandle routine = Start();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(QLDataManager::isLoadingShopInfo());
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Log().Contains(eng::LogLevel::Error, "coStartShopInfo"));
}

}  // namespace
