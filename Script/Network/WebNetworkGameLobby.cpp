/*
 * Sends lobby requests such as shop, equipment, upgrades, bonuses, patrol, missions and packs, and
 * offers some of them as routines that a caller can wait on. Plain senders fill a typed record, or
 * none, and hand it with the callbacks to a send helper; the two merge requests go through
 * QueueRecord instead. The routines wrap a send in a lambda for coSendWaiting, which supplies the
 * client and the success and done callbacks that the lambda must forward. The two pack routines
 * add a loading popup around the request through WithLoading.
 */
#include "Script/Network/ND_Lobby.h"
#include "Script/Network/WebNetworkGame.h"

// ---- Senders ----

bool WebNetworkGame::sendGameStagePrizeReward(int32_t stagePrizeIndex, SuccessEvent success, FailEvent fail,
                                              DoneEvent done) {
    // The [&] capture borrows stagePrizeIndex from this call's stack, so the lambda must have run
    // by the time SendRecord returns. The same holds for the other capturing senders below.
    return SendRecord<ND_GameStagePrizeReward>(
        [&](ND_GameStagePrizeReward& r) { r.m_nStagePrizeIndex = stagePrizeIndex; }, std::move(success),
        std::move(fail), std::move(done));
}

bool WebNetworkGame::sendShopInfo(int32_t shopMarketType, SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_ShopInfo>([&](ND_ShopInfo& r) { r.m_nShopMarketType = shopMarketType; }, std::move(success),
                                   std::move(fail), std::move(done));
}

bool WebNetworkGame::sendShopSimpleInfo(int32_t shopMarketType, SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Takes the same market type as sendShopInfo; the record type alone decides whether the full
    // or the simple request is made.
    return SendRecord<ND_ShopSimpleInfo>([&](ND_ShopSimpleInfo& r) { r.m_nShopMarketType = shopMarketType; },
                                         std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendEquipItemEquip(uint64_t itemId, SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Item ids are uint64_t from parameter to record here and in the other equipment senders;
    // passing one through an int32_t on the way would cut off its upper half.
    return SendRecord<ND_EquipItemEquip>([&](ND_EquipItemEquip& r) { r.m_nItemId = itemId; }, std::move(success),
                                         std::move(fail), std::move(done));
}

bool WebNetworkGame::sendEquipItemUnequip(uint64_t itemId, SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_EquipItemUnequip>([&](ND_EquipItemUnequip& r) { r.m_nItemId = itemId; }, std::move(success),
                                           std::move(fail), std::move(done));
}

bool WebNetworkGame::sendEquipItemLevelUp(uint64_t itemId, SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_EquipItemLevelUp>([&](ND_EquipItemLevelUp& r) { r.m_nItemId = itemId; }, std::move(success),
                                           std::move(fail), std::move(done));
}

bool WebNetworkGame::sendEquipItemLevelUpAll(uint64_t itemId, SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Despite the All in the name, a single item id is sent, so the request concerns that one item
    // and not the whole inventory.
    return SendRecord<ND_EquipItemLevelUpAll>([&](ND_EquipItemLevelUpAll& r) { r.m_nItemId = itemId; },
                                              std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendEquipItemLevelDown(uint64_t itemId, SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_EquipItemLevelDown>([&](ND_EquipItemLevelDown& r) { r.m_nItemId = itemId; },
                                             std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendEquipItemDowngrade(uint64_t itemId, SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Level down and downgrade are separate requests with the same argument, so calling the wrong
    // one still compiles.
    return SendRecord<ND_EquipItemDowngrade>([&](ND_EquipItemDowngrade& r) { r.m_nItemId = itemId; },
                                             std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendBuyUpgradeNormal(int32_t upgradeIndex, SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Normal and special upgrades have separate record types and separately named index fields, so
    // an index for one must not be passed to the other sender; both are int32_t and the compiler
    // cannot tell them apart.
    return SendRecord<ND_UpgradeNormal>([&](ND_UpgradeNormal& r) { r.m_nUpgradeNormalIndex = upgradeIndex; },
                                        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendBuyUpgradeSpecial(int32_t upgradeIndex, SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_UpgradeSpecial>([&](ND_UpgradeSpecial& r) { r.m_nUpgradeSpecialIndex = upgradeIndex; },
                                         std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetWelcomeBonusReward(int32_t rewardDay, SuccessEvent success, FailEvent fail,
                                               DoneEvent done) {
    // The caller names the day to claim, unlike the daily bonus senders, which pass no day at all.
    return SendRecord<ND_WelcomeBonusReward>([&](ND_WelcomeBonusReward& r) { r.m_nPickRewardDay = rewardDay; },
                                             std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetPatrolQuickReward(tamrelData::CommDefine::PatrolQuickRewardType type, SuccessEvent success,
                                              FailEvent fail, DoneEvent done) {
    // The reward type is the only thing the caller chooses; the ordinary patrol reward,
    // sendGetPatrolReward, has no such choice.
    return SendRecord<ND_PatrolQuickReward>([&](ND_PatrolQuickReward& r) { r.m_eRewardType = type; },
                                            std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTrialsMainStageReward(int32_t trialsDifficultyIndex, SuccessEvent success, FailEvent fail,
                                               DoneEvent done) {
    // Uses the same index field name as the trials enter request, but no player status is added.
    return SendRecord<ND_TrialsMainStageReward>(
        [&](ND_TrialsMainStageReward& r) { r.m_nTrialsMainStageIdx = trialsDifficultyIndex; }, std::move(success),
        std::move(fail), std::move(done));
}

bool WebNetworkGame::sendMembershipReward(int32_t membershipIndex, SuccessEvent success, FailEvent fail,
                                          DoneEvent done) {
    // One membership index goes with each request, so claiming for two memberships takes two
    // calls. sendMembershipGet, in contrast, names none.
    return SendRecord<ND_MembershipDailyReawrd>(
        [&](ND_MembershipDailyReawrd& r) { r.m_nMembershipIdx = membershipIndex; }, std::move(success), std::move(fail),
        std::move(done));
}

bool WebNetworkGame::sendGetGrowthFundReward(int32_t rewardIndex, SuccessEvent success, FailEvent fail,
                                             DoneEvent done) {
    // The index picks one growth fund reward and is forwarded without a range check, so a negative
    // or too large value goes into the record as it is.
    return SendRecord<ND_GrowthFundReward>([&](ND_GrowthFundReward& r) { r.m_nIndexReward = rewardIndex; },
                                           std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetDailyBonusInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_DailyBonusInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetDailyBonusDayReward(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // No day or index is sent with this claim or the accumulated one below, so the caller has no
    // way to pick which reward is meant.
    return SendPlain<ND_DailyBonusDay>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetDailyBonusAccumReward(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_DailyBonusAccum>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetWelcomeBonusInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_UserWelcomeBonus>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetPatrolInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_PatrolInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetPatrolQuickInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_PatrolQuickInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetPatrolReward(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Claims with no amount or elapsed time attached; the caller states nothing about what the
    // patrol earned.
    return SendPlain<ND_PatrolReward>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendChallengeInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_ChallengeInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendChallengeUserInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_ChallengeUserInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendChallengeChampionLeagueAttendRewardInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Goes through SendPlain like the other league queries, so no league or season can be selected
    // by the caller.
    return SendPlain<ND_ChallengeChampionLeagueAttendRewardInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetRankChampionLeague(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_RankChampionLeagueInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetRankChampionLeagueHOF(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_RankChampionLeagueHOFInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetRankChampionLeagueReward(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // The ranking, hall of fame and reward queries differ in nothing but their record type, so a
    // copied sender with the wrong type would compile and ask for the wrong data.
    return SendPlain<ND_RankChampionLeagueRewardInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetMissionInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_MissionInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendMissionInit(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_MissionInit>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendMissionLogin(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_MissionLogin>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendMissionAchievementReward(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Unlike sendMissionReward and sendMissionPointReward, no mission type or index is given.
    return SendPlain<ND_MissionAchievementReward>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTrialsMainStageInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_TrialsMainStageInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendMembershipGet(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_MembershipGet>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendFirstPurchaseReward(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_FirstPurchaseReward>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendStartPackOpen(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Can be called directly, but then no loading popup appears; coSendStartPackOpen adds that
    // around this same sender, and the premium pack works the same way.
    return SendPlain<ND_StarterPackOpen>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendPremiumPackOpen(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_PremiumrPackOpen>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetGrowthFundInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_GrowthFundInfo>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendEquipMerge(uint64_t mainItemId, const std::vector<uint64_t>& subItemIds, int32_t materialIndex,
                                    int32_t materialCount, SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Merges go through QueueRecord, whose outcome is not passed on to the caller.
    QueueRecord<ND_EquipMerge>(
        [&](ND_EquipMerge& r) {
            r.m_nMainItemId = mainItemId;
            // assign replaces whatever the list held, so it ends up with exactly the given ids in
            // the given order. Sub items {11, 12} give a list of two; an empty vector gives an
            // empty list, leaving just the material index and count beside the main item.
            r.m_listSubEquipId.assign(subItemIds.begin(), subItemIds.end());
            r.m_nSubMaterialIndex = materialIndex;
            r.m_nSubMaterialCount = materialCount;
        },
        std::move(success), std::move(fail), std::move(done));
    // The result is a constant, so true tells the caller nothing about how the merge went; that
    // has to come from the callbacks.
    return true;
}

bool WebNetworkGame::sendEquipMergeAll(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // The empty lambda is there because QueueRecord is called with a fill step even when the
    // record has nothing to set. No item ids are given.
    QueueRecord<ND_EquipMergeAll>([](ND_EquipMergeAll&) {}, std::move(success), std::move(fail), std::move(done));
    return true;
}

bool WebNetworkGame::sendMissionReward(tamrelData::CommDefine::MissionType type, int32_t rewardDay,
                                       SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_MissionReward>(
        [&](ND_MissionReward& r) {
            // The mission type goes with the day because the same day number can be claimed under
            // different types: day 3 alone would not say which mission list is meant.
            r.m_eMissionType = type;
            r.m_nRewardDay = rewardDay;
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendMissionPointReward(tamrelData::CommDefine::MissionType type, int32_t pointRewardIndex,
                                            SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_MissionPointReward>(
        [&](ND_MissionPointReward& r) {
            r.m_eMissionType = type;
            // Point rewards are picked by index, not by day, so the value passed here is not
            // interchangeable with the rewardDay of sendMissionReward although both are int32_t.
            r.m_nMissionPointRewardIndex = pointRewardIndex;
        },
        std::move(success), std::move(fail), std::move(done));
}

// ---- Waiting routines ----

eng::Routine WebNetworkGame::coSendShopSimpleInfo(int32_t shopMarketType, SuccessEvent success, FailEvent fail,
                                                  DoneEvent done) {
    // The lambda owns its data, with the market type copied and fail moved in, because the
    // returned routine outlives this call and references to the parameters would dangle.
    return coSendWaiting(
        [shopMarketType, fail = std::move(fail)](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            // fail is copied rather than moved: the lambda is not mutable, so its captures are
            // const and remain intact after a call. s and d are its own by-value parameters, so
            // they can be moved on.
            return c.sendShopSimpleInfo(shopMarketType, std::move(s), fail, std::move(d));
        },
        std::move(success), std::move(done));
}

eng::Routine WebNetworkGame::coSendShopBuyItem(int32_t shopIndex, int32_t buyCount, SuccessEvent success,
                                               FailEvent fail, DoneEvent done, std::string receipt) {
    // receipt is taken by value and moved into the lambda, so the text stays available until the
    // request is built, even if the caller's string is gone by then.
    return coSendWaiting(
        [shopIndex, buyCount, fail = std::move(fail), receipt = std::move(receipt)](WebNetworkGame& c, SuccessEvent s,
                                                                                    DoneEvent d) {
            // The inner [&] refers to the values stored in the outer lambda, not to the parameters
            // of coSendShopBuyItem. They are valid as long as the outer lambda is alive, which it
            // is while this call runs.
            return c.SendRecord<ND_ShopBuyItem>(
                [&](ND_ShopBuyItem& r) {
                    r.m_nShopIndex = shopIndex;
                    r.m_nBuyCount = buyCount;
                    // Assigned whatever it holds; an empty receipt is not treated differently
                    // here.
                    r.m_strReceipt = receipt;
                },
                std::move(s), fail, std::move(d));
        },
        std::move(success), std::move(done));
}

eng::Routine WebNetworkGame::coSendGetDailyBonusInfo(SuccessEvent success) {
    // Two different done callbacks are involved. The final nullptr means the caller has none,
    // while d comes from coSendWaiting and must still reach the sender; without it the request
    // would carry no done callback at all. The info routines below follow the same pattern.
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendGetDailyBonusInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendUserWelcomeBonusInfo(SuccessEvent success) {
    // Pairs with sendGetWelcomeBonusInfo, though this routine's name has User in it and lacks Get.
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendGetWelcomeBonusInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendGetPatrolInfo(SuccessEvent success) {
    // With nullptr in the fail slot, a failure is not reported to the caller. Code that has to
    // react to one should call sendGetPatrolInfo directly with its own callback.
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendGetPatrolInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendGetPatrolQuickInfo(SuccessEvent success) {
    // The lambda captures nothing, so starting the routine later is no problem; everything it
    // needs arrives as a parameter.
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendGetPatrolQuickInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendChallengeInfo(SuccessEvent success) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendChallengeInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendChallengeUserInfo(SuccessEvent success) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendChallengeUserInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendGetRankChampionLeague(SuccessEvent success) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendGetRankChampionLeague(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendGetRankChampionLeagueHOF(SuccessEvent success) {
    return coSendWaiting(
        [](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            // The sender's bool is returned because coSendWaiting gets its answer from this
            // lambda; the callbacks alone would not show whether the send was accepted.
            return c.sendGetRankChampionLeagueHOF(std::move(s), nullptr, std::move(d));
        },
        std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendGetMissionInfo(SuccessEvent success) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendGetMissionInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendTrialsMainStageInfo(SuccessEvent success) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendTrialsMainStageInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendMembershipGet(SuccessEvent success) {
    // Offers the membership query as a waitable step; the daily membership claim has no routine
    // here and is sent with sendMembershipReward.
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendMembershipGet(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendGetGrowthFundInfo(SuccessEvent success) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.sendGetGrowthFundInfo(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

namespace {
// Queues through `send` and, when it was queued, shows the loading popup
// until the exchange is done.
bool WithLoading(const std::function<bool(WebNetworkGame::DoneEvent)>& send, WebNetworkGame::DoneEvent done) {
    // The caller's done is moved into a wrapper, so the callback handed to send both closes the
    // popup and passes the event on. WithLoading calls done nowhere else, so when send returns
    // false it does not signal the caller itself.
    bool queued = send([done = std::move(done)] {
        // The popup is fetched again at this point instead of being kept from the time it was
        // shown, and a null one is skipped. Hiding comes before done, so a loading popup that done
        // itself opens is not closed straight away.
        if (const auto& popup = WebNetworkServices::Popup()) popup->HideLoading();
        // done may be empty, and calling an empty std::function would throw.
        if (done) done();
    });
    // Shown only after a successful send: with a refused request no callback could be relied on to
    // hide the popup again. The order also assumes that the callback runs after send has returned,
    // so that show comes before hide.
    if (queued) {
        if (const auto& popup = WebNetworkServices::Popup()) popup->ShowLoading(false);
    }
    // Passes the answer of send through, so the popup handling does not change what coSendWaiting
    // sees.
    return queued;
}
}  // namespace

eng::Routine WebNetworkGame::coSendStartPackOpen(SuccessEvent success) {
    return coSendWaiting(
        [](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            // The [&] lambda moves s out of this scope, so it must be called at most once and
            // before this function returns. WithLoading meets both conditions by calling it once,
            // directly. hide is the wrapped done callback and has to be the one given to the
            // sender; passing d there instead would leave the popup open.
            return WithLoading(
                [&](DoneEvent hide) { return c.sendStartPackOpen(std::move(s), nullptr, std::move(hide)); },
                std::move(d));
        },
        std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendPremiumPackOpen(SuccessEvent success) {
    return coSendWaiting(
        [](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            // Same arrangement as the starter pack, with d moved into WithLoading and reaching the
            // sender only inside hide. The popup therefore closes first and the waiting side is
            // told afterwards.
            return WithLoading(
                [&](DoneEvent hide) { return c.sendPremiumPackOpen(std::move(s), nullptr, std::move(hide)); },
                std::move(d));
        },
        std::move(success), nullptr);
}
