#pragma once
// The account's missions as the server counts them: one record per mission
// row (count and state), the daily, weekly and seven-day points with their
// opened chests, and the periods' reset times. Progress comes only from what
// a handler performed inside its own transaction (an entry, a checked
// result, an upgrade, a purchase, a redeemed receipt), never from a figure a
// body claims. Every access first applies the resets the server clock has
// reached, once.

#include <cstdint>
#include <string>

#include "tools/server/ServerConfig.h"

namespace server {

class Player;

namespace mission {
// MissionConditionType values the handlers count.
constexpr int32_t kLogin = 1;
constexpr int32_t kUserLevel = 2;
constexpr int32_t kGameTrial = 10;
constexpr int32_t kGameChampionLeague = 11;
constexpr int32_t kGameStagePlay = 20;
constexpr int32_t kGameStageClear = 21;
constexpr int32_t kGameStageEnemyKill = 22;
constexpr int32_t kUpgradeNormal = 30;
constexpr int32_t kUpgradeSpecial = 31;
constexpr int32_t kItemLevelUpCount = 41;
constexpr int32_t kItemPurchase = 43;
constexpr int32_t kItemPurchaseIAP = 44;
constexpr int32_t kCurrencyItemEarn = 45;
constexpr int32_t kCurrencyItemSpend = 46;
constexpr int32_t kOpenBox = 47;
constexpr int32_t kEquipGradeArrival = 50;
constexpr int32_t kEquipMerge = 51;
constexpr int32_t kEquipLevelArrivalCount = 53;
constexpr int32_t kEquipGradeArrivalCount = 54;
constexpr int32_t kEquipLevelUpCount = 55;
constexpr int32_t kPatrolNormalCount = 60;
constexpr int32_t kPatrolQuickCount = 61;
constexpr int32_t kPatrolRewardCurrency = 62;
}  // namespace mission

// The mission record ("mission" in the account's state) with every reset the
// clock has reached applied and a record for every mission row.
Json& MissionState(Player& player);

// Adds `amount` to every open mission of the condition type whose parameter
// matches `param` (a row's 0, 99, or 90 for boxes, matches any). A mission
// reaching its target becomes claimable. The records changed are answered in
// the reply's "arrEditMission".
void CountMission(Player& player, int32_t conditionType, int32_t param, int64_t amount = 1);

// The handlers' one-line calls.
void CountStageEntry(Player& player, int32_t stageNum);
// A stage result the server accepted: the checked kill counts of the body and
// the clear of the stage. The changed missions join `reply` at once, so the
// reply stored for a repeated result carries them too.
void CountStageResult(Player& player, const Json& body, int32_t stageNum, bool cleared, Json& reply);
// A shop row bought for game currency, named by its shop category ("shopGold");
// a crate row also counts as a box opened.
void CountShopPurchase(Player& player, const std::string& shopCategory);
// Levels an equipment item gained in one request.
void CountEquipLevelUps(Player& player, int64_t levels);
// A store receipt redeemed by the server: the store purchase missions. The
// receipt redemption calls this once per receipt it accepts.
void CountStoreReceipt(Player& player);
// Currency a patrol claim paid (the item row and the amount granted).
void CountPatrolCurrency(Player& player, int32_t idx, int64_t amount);
// The day's login (once per server day).
void CountMissionLogin(Player& player);

// "userMissionInfo" and the four mission lists.
void AddMissionRoots(Player& player, Json& data);
// "userMissionInfo" as it stands.
Json MissionUserRoot(Player& player);
// Run after every handler, inside its transaction: the currency the request
// granted and took is counted as earned and spent (refunds are neither), the
// arrival conditions (account level, equipment levels and grades) take their
// current value, and a reply whose request changed missions carries
// "arrEditMission" and "userMissionInfo".
void FinishMissionReply(Player& player, Json& data);

}  // namespace server
