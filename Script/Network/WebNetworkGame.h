#pragma once
// The game's one client of the game server, on the request queue of the
// transport (iWebNetworkGame): the cipher key, the server address, which
// request types are never pooled, the token refresh, where errors go, and
// one send method per request type.
//
// Send methods (`send...`) return false and change nothing while a request
// of their type is queued or in flight (the two merge senders always queue).
// Otherwise they take the type's record (pooled, or new for the types
// WebPacketDataCreator names), write every field from the arguments, queue it
// and return true. Callbacks: success(reply data object), fail(code, reply
// data object, null after a transport failure), done after either. Without a
// fail callback a failure goes to the popup hooks; a transport failure always
// shows the network-error box.
//
// Waiting routines (`coSend...`) send one request and keep the caller's
// sequence waiting until the exchange has ended. They call the caller's
// success only for a successful reply; after a failure (already shown by the
// error box) they end without it, so a caller never hangs on a failed request
// and goes on only when its success ran. A routine whose type is busy ends at
// once and calls nothing.
//
// Topics: WebNetworkGame.cpp (set-up, token, errors, account and start-up
// requests), WebNetworkGameLobby.cpp (lobby contents), WebNetworkGameBattle.cpp.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/core/iWebNetworkGame.h"
#include "platform/Routine.h"

class WebNetworkServerError;

class WebNetworkGame : public iWebNetworkGame<WebNetworkGame> {
public:
    using Base = iWebNetworkGame<WebNetworkGame>;
    using BoolEvent = std::function<void(bool)>;

    WebNetworkGame();

    // Once, before the first request: the body cipher key and the debug-log
    // switch from the settings, the server address, the pool predicate, the
    // refresh hook and the error hooks; the data index's shop request when it
    // has no way to the server yet. The first argument is not used.
    void Init(std::string testAddress, float refreshSeconds) override;
    using Base::Init;
    void SetAccessToken(std::string token) override;
    // "accessToken" of the object ("" when missing, with a warning), then SetAccessToken.
    void SetAccessTokenFromJson(const JsonPtr& data);
    // Below 100 the transport's names, from 100 the game's, else the decimal digits.
    std::string GetErrorCodeTypeString(int code) const override;
    // The refresh hook: queues "auth/token/refresh" unless one is queued or in flight.
    void OnRefreshAccessToken();
    void OnNetworkErrorMessage(const std::string& errorText);
    void OnErrorMessage(int code, const std::string& errorText);
    // The OK action of the error box of a failure nobody handles (none by
    // default). The start-up sets one that starts the title again, so a
    // start-up step that failed does not leave the player waiting for ever.
    void SetUnhandledErrorOk(std::function<void()> ok) { m_evtUnhandledErrorOk = std::move(ok); }
    // Asked first about a transport failure, with the server address and the
    // error; true when it took the failure over (no network-error box then).
    // The start-up sets one while a step waits, so its box can offer Retry.
    using UnreachableEvent = std::function<bool(const std::string& address, const std::string& error)>;
    void SetUnreachableEvent(UnreachableEvent unreachable) { m_evtUnreachable = std::move(unreachable); }

    // The store kind shop requests carry (SMT_AOS).
    static int GetShopMarketType() { return static_cast<int>(tamrelData::CommDefine::ShopMarketType::SMT_AOS); }
    // The error detail of code 2001, shared by whoever handles one.
    static WebNetworkServerError& g_WebNetworkServerError();
    // The configured server base address ("/network/gameServerAddress").
    const std::string& GetServerAddress() const { return m_strServerAddress; }

    // ---- Account, start-up and information ----
    void sendTestUserCheck(BoolEvent success);
    bool sendLogin(int32_t authProvider, const std::string& loginId, const std::string& identityToken,
                   const std::string& deviceUID, const std::string& country, const std::string& nickname,
                   SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetUserAccountLevelInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendItemEnergyCharge(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success = {}, FailEvent fail = {},
                              DoneEvent done = {});
    // The same without the busy check: a tutorial's second record while its first is in flight.
    void queueTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success, DoneEvent done);
    bool sendTutorialShopBuyItem(int32_t shopIndex, int32_t shopMarketType, SuccessEvent success = {},
                                 FailEvent fail = {}, DoneEvent done = {});
    bool sendTutorialPatrolComplete(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendRateUsOpen(tamrelData::CommDefine::RateUsOpenType type, SuccessEvent success = {}, FailEvent fail = {},
                        DoneEvent done = {});
    bool sendRateUsDone(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendChangeUserNickname(const std::string& nickname, SuccessEvent success = {}, FailEvent fail = {},
                                DoneEvent done = {});
    bool sendChangeUserProfile(int32_t characterItemIndex, SuccessEvent success = {}, FailEvent fail = {},
                               DoneEvent done = {});
    bool sendGetNoticeInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});

    eng::Routine coSendUserCheck(std::string deviceUID, BoolEvent success);
    eng::Routine coSendGetServerTime(SuccessEvent success, DoneEvent done = {});
    eng::Routine coSendGetGameInfo(SuccessEvent success, DoneEvent done = {});
    eng::Routine coSendGetNoticeInfo(SuccessEvent success);
    // Blocks the screen's input while it waits.
    eng::Routine coSendTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success);
    eng::Routine coSendTutorialUnlockContents(tamrelData::CommDefine::UnlockContentsType type, SuccessEvent success);
    // "atk" and "hp" are the player's figures when the routine runs.
    eng::Routine coSendTutorialGamePlay(SuccessEvent success);
    eng::Routine coSendTutorialPatrolGet(SuccessEvent success);

    // ---- Lobby contents (WebNetworkGameLobby.cpp) ----
    bool sendGameStagePrizeReward(int32_t stagePrizeIndex, SuccessEvent success = {}, FailEvent fail = {},
                                  DoneEvent done = {});
    bool sendShopInfo(int32_t shopMarketType, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendShopSimpleInfo(int32_t shopMarketType, SuccessEvent success = {}, FailEvent fail = {},
                            DoneEvent done = {});
    bool sendEquipItemEquip(uint64_t itemId, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendEquipItemUnequip(uint64_t itemId, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendEquipItemLevelUp(uint64_t itemId, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendEquipItemLevelUpAll(uint64_t itemId, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendEquipItemLevelDown(uint64_t itemId, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendEquipItemDowngrade(uint64_t itemId, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    // The two merges always queue, even while one is in flight; the sub-item
    // ids are copied at the call.
    bool sendEquipMerge(uint64_t mainItemId, const std::vector<uint64_t>& subItemIds, int32_t materialIndex,
                        int32_t materialCount, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendEquipMergeAll(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendBuyUpgradeNormal(int32_t upgradeIndex, SuccessEvent success = {}, FailEvent fail = {},
                              DoneEvent done = {});
    bool sendBuyUpgradeSpecial(int32_t upgradeIndex, SuccessEvent success = {}, FailEvent fail = {},
                               DoneEvent done = {});
    bool sendGetDailyBonusInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetDailyBonusDayReward(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetDailyBonusAccumReward(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetWelcomeBonusInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetWelcomeBonusReward(int32_t rewardDay, SuccessEvent success = {}, FailEvent fail = {},
                                   DoneEvent done = {});
    bool sendGetPatrolInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetPatrolQuickInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetPatrolReward(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetPatrolQuickReward(tamrelData::CommDefine::PatrolQuickRewardType type, SuccessEvent success = {},
                                  FailEvent fail = {}, DoneEvent done = {});
    bool sendChallengeInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendChallengeUserInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendChallengeChampionLeagueAttendRewardInfo(SuccessEvent success = {}, FailEvent fail = {},
                                                     DoneEvent done = {});
    bool sendGetRankChampionLeague(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetRankChampionLeagueHOF(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetRankChampionLeagueReward(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetMissionInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendMissionInit(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendMissionLogin(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    // The daily and weekly lists claim with day 0; the seven-day challenge with its day.
    bool sendMissionReward(tamrelData::CommDefine::MissionType type, int32_t rewardDay, SuccessEvent success = {},
                           FailEvent fail = {}, DoneEvent done = {});
    bool sendMissionPointReward(tamrelData::CommDefine::MissionType type, int32_t pointRewardIndex,
                                SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendMissionAchievementReward(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendTrialsMainStageInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendTrialsMainStageReward(int32_t trialsDifficultyIndex, SuccessEvent success = {}, FailEvent fail = {},
                                   DoneEvent done = {});
    bool sendMembershipGet(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendMembershipReward(int32_t membershipIndex, SuccessEvent success = {}, FailEvent fail = {},
                              DoneEvent done = {});
    bool sendFirstPurchaseReward(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendStartPackOpen(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendPremiumPackOpen(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetGrowthFundInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetGrowthFundReward(int32_t rewardIndex, SuccessEvent success = {}, FailEvent fail = {},
                                 DoneEvent done = {});

    // Fail and done are the caller's, on the exchange.
    eng::Routine coSendShopSimpleInfo(int32_t shopMarketType, SuccessEvent success, FailEvent fail = {},
                                      DoneEvent done = {});
    // "shopMarketType" is always SMT_AOS. Ends on its own done, then calls the caller's. A money row
    // carries the store's signed receipt (JSON text); every other row sends none.
    eng::Routine coSendShopBuyItem(int32_t shopIndex, int32_t buyCount, SuccessEvent success, FailEvent fail = {},
                                   DoneEvent done = {}, std::string receipt = {});
    eng::Routine coSendGetDailyBonusInfo(SuccessEvent success);
    eng::Routine coSendUserWelcomeBonusInfo(SuccessEvent success);
    eng::Routine coSendGetPatrolInfo(SuccessEvent success);
    eng::Routine coSendGetPatrolQuickInfo(SuccessEvent success);
    eng::Routine coSendChallengeInfo(SuccessEvent success);
    eng::Routine coSendChallengeUserInfo(SuccessEvent success);
    eng::Routine coSendGetRankChampionLeague(SuccessEvent success);
    eng::Routine coSendGetRankChampionLeagueHOF(SuccessEvent success);
    eng::Routine coSendGetMissionInfo(SuccessEvent success);
    eng::Routine coSendTrialsMainStageInfo(SuccessEvent success);
    eng::Routine coSendMembershipGet(SuccessEvent success);
    eng::Routine coSendGetGrowthFundInfo(SuccessEvent success);
    // Both show the loading popup when queued and hide it when the exchange is done.
    eng::Routine coSendStartPackOpen(SuccessEvent success);
    eng::Routine coSendPremiumPackOpen(SuccessEvent success);

    // ---- Battle (WebNetworkGameBattle.cpp) ----
    // "atk" and "hp" are the player's figures when the sender runs; skill
    // lists keep only player skills, in list order.
    bool sendGameShuffle(tamrelData::CommDefine::ShuffleUseContent useContent,
                         tamrelData::CommDefine::IngamePayItemType pay, SuccessEvent success = {}, FailEvent fail = {},
                         DoneEvent done = {});
    bool sendGameStageEnter(int32_t stageNum, SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGameStageZoneClear(int32_t stageNum, int32_t zoneNum, tamrelData::CommDefine::ZoneType zoneType,
                                tamrelData::CommDefine::GameResultType result, double zoneMilliseconds,
                                int32_t inGameLevel, int32_t exp, int32_t totalExp, int32_t gold, int32_t remainHp,
                                int32_t ultimate, const ActiveSkillList& skills, SuccessEvent success = {},
                                FailEvent fail = {}, DoneEvent done = {});
    bool sendGameStageBonus2X(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGameStageRebirth(int32_t stageNum, int32_t zoneNum, int32_t zoneType, int32_t inGameLevel, int32_t exp,
                              tamrelData::CommDefine::IngamePayItemType pay, const std::string& contextId,
                              const ActiveSkillList& skills, SuccessEvent success = {}, FailEvent fail = {},
                              DoneEvent done = {});
    bool sendGameStageSurrender(int32_t stageNum, int32_t zoneNum, tamrelData::CommDefine::GameResultType result,
                                int32_t inGameLevel, int32_t exp, int32_t totalExp, int32_t remainHp,
                                const ActiveSkillList& skills, SuccessEvent success = {}, FailEvent fail = {},
                                DoneEvent done = {});
    // Bonus items: item row index to count, in the map's order.
    using BonusItemMap = tamrelData::rtDataOrderedMap<int32_t, int32_t>;
    bool sendGameStageResult(int32_t stageNum, int32_t zoneNum, tamrelData::CommDefine::GameResultType result,
                             int32_t normalKills, int32_t eliteKills, int32_t bossKills, int32_t gold,
                             int32_t accountExp, int32_t inGameLevel, int32_t exp, int32_t totalExp, int32_t remainHp,
                             bool continued, const ActiveSkillList& skills, int32_t chipRewardRate,
                             const BonusItemMap& bonusItems, SuccessEvent success = {}, FailEvent fail = {},
                             DoneEvent done = {});
    bool sendGameStageRewardGold2X(int32_t goldCount, SuccessEvent success = {}, FailEvent fail = {},
                                   DoneEvent done = {});
    // The saved-run checks take no fail callback: a failure goes to the error box.
    bool sendGameStageGetSave(SuccessEvent success = {}, DoneEvent done = {});
    bool sendGameStageDelSave(SuccessEvent success = {}, DoneEvent done = {});
    bool sendGameChampionLeagueEnter(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGameChampionLeagueResult(int32_t bossIndex, int32_t penaltyIndex, int32_t bonusIndex, uint64_t bossDamage,
                                      int32_t normalKills, int32_t eliteKills, int32_t bossKills, float survivedSeconds,
                                      const ActiveSkillList& skills, SuccessEvent success = {}, FailEvent fail = {},
                                      DoneEvent done = {});
    bool sendTrialsMainStageEnter(int32_t trialsDifficultyIndex, SuccessEvent success = {}, FailEvent fail = {},
                                  DoneEvent done = {});
    // As the stage's zone clear; "gold" is always 0.
    bool sendTrialsMainStageZoneClear(int32_t stageNum, int32_t zoneNum, tamrelData::CommDefine::ZoneType zoneType,
                                      tamrelData::CommDefine::GameResultType result, double zoneMilliseconds,
                                      int32_t inGameLevel, int32_t exp, int32_t totalExp, int32_t remainHp,
                                      int32_t ultimate, const ActiveSkillList& skills, SuccessEvent success = {},
                                      FailEvent fail = {}, DoneEvent done = {});
    bool sendTrialgMainStageSurrender(int32_t trialsDifficultyIndex, int32_t zoneNum,
                                      tamrelData::CommDefine::GameResultType result, int32_t inGameLevel, int32_t exp,
                                      int32_t totalExp, int32_t remainHp, const ActiveSkillList& skills,
                                      SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendTrialgMainStageResult(int32_t trialsDifficultyIndex, int32_t zoneNum,
                                   tamrelData::CommDefine::GameResultType result, int32_t normalKills,
                                   int32_t eliteKills, int32_t bossKills, int32_t inGameLevel, int32_t exp,
                                   int32_t totalExp, int32_t remainHp, bool continued, const ActiveSkillList& skills,
                                   SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendTrialgMainStageGetSave(SuccessEvent success = {}, DoneEvent done = {});
    bool sendTrialsMainStageDelSave(SuccessEvent success = {}, DoneEvent done = {});

protected:
    // The request of the record class R, refused while its type is busy.
    template <class R, class Fill>
    bool SendRecord(Fill&& fill, SuccessEvent success, FailEvent fail, DoneEvent done) {
        if (IsDoingNetworkDataPacket(R::kType)) return false;
        QueueRecord<R>(std::forward<Fill>(fill), std::move(success), std::move(fail), std::move(done));
        return true;
    }
    // SendRecord for a report its sender keeps and sends again on its own (the
    // battle's zone reports and results): a transport failure reaches only its
    // fail callback, so no network-error box covers the battle and no restart
    // drops the report. Without a fail callback it is SendRecord.
    template <class R, class Fill>
    bool SendReport(Fill&& fill, SuccessEvent success, FailEvent fail, DoneEvent done) {
        const bool ownFailure = static_cast<bool>(fail);
        if (!SendRecord<R>(std::forward<Fill>(fill), std::move(success), std::move(fail), std::move(done)))
            return false;
        if (ownFailure && !m_listWaitWebData.empty()) m_listWaitWebData.back()->EventNetworkError = nullptr;
        return true;
    }
    // A record without fields of its own.
    template <class R>
    bool SendPlain(SuccessEvent success, FailEvent fail, DoneEvent done) {
        return SendRecord<R>([](R&) {}, std::move(success), std::move(fail), std::move(done));
    }
    // The same without the busy check.
    template <class R, class Fill>
    void QueueRecord(Fill&& fill, SuccessEvent success, FailEvent fail, DoneEvent done) {
        std::shared_ptr<R> record = GetWebNetworkDataPool<R>(R::kType);
        fill(*record);
        sendWebPacket(record, std::move(success), std::move(fail), std::move(done));
    }

    // Queues through `send` (given the routine's own success and done; false
    // when refused) and waits until the exchange has ended. The caller's
    // success runs before the routine ends; the caller's done runs after the
    // routine's own. With `blockScreen` the input blocker is shown while it waits.
    using QueueEvent = std::function<bool(WebNetworkGame&, SuccessEvent, DoneEvent)>;
    eng::Routine coSendWaiting(QueueEvent send, SuccessEvent success, DoneEvent done, bool blockScreen = false);
    static eng::Routine coWaitExchange(std::function<bool(SuccessEvent, DoneEvent)> send, SuccessEvent success,
                                       DoneEvent done, bool blockScreen);

private:
    std::string m_strServerAddress;
    std::function<void()> m_evtUnhandledErrorOk;
    UnreachableEvent m_evtUnreachable;
};
