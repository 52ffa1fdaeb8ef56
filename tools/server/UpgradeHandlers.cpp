// The account upgrades: two chains (normal and special) bought strictly in
// order. A buy names one row; the server checks that the row is the next of
// its own chain, that the account has reached the row's level and that the
// price is covered, and only then takes the price and moves the chain on.

#include "Script/Data/rtDataProgress.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

constexpr int kUpgradeLevelLow = 2200;
constexpr int kUpgradeAlreadyDone = 2201;
constexpr int kUpgradeOnlyNext = 2203;
constexpr int64_t kMaxIndex = 1'000'000'000;

Json BuyUpgrade(GameCall& call, bool special) {
    const char* bodyKey = special ? "upgradeSpecialtIndex" : "upgradeNormalIndex";
    const char* stateKey = special ? "upgradeSpecialIdx" : "upgradeNormalIdx";
    // Read.
    const int64_t idx = call.body.Int(bodyKey, 1, kMaxIndex);
    Player& p = *call.player;
    const auto& chain = call.services.content.UpgradeChain(special);
    size_t pos = 0;
    while (pos < chain.size() && chain[pos]->Index != idx) ++pos;
    // Check: the row exists, is not bought, follows a bought row (or is the
    // first), the account has its level and the price is covered.
    Require(pos < chain.size(), code::kBadRequest, "no such upgrade row");
    const qlData::rtDataUpgrade& row = *chain[pos];
    const int64_t last = p.UpgradeRoot().value(stateKey, int64_t{0});
    Require(row.Index > last, kUpgradeAlreadyDone, "the upgrade is bought already");
    Require(pos == 0 || chain[pos - 1]->Index <= last, kUpgradeOnlyNext, "the upgrade before it is not bought");
    Require(p.account().level >= row.m_nLevel, kUpgradeLevelLow, "the account level is below the upgrade's");
    const auto* pay = row.linkPayItem.m_linkData;
    Require(pay != nullptr || row.m_nPayItemCount <= 0, code::kItemInvalid, "the upgrade's pay item is gone");
    // Apply (Spend refuses with 2001 and the missing count before it takes anything).
    if (pay) p.Spend(pay->Index, static_cast<int64_t>(row.m_nPayItemCount));
    p.account().state["upgrade"][stateKey] = row.Index;
    CountMission(p, special ? mission::kUpgradeSpecial : mission::kUpgradeNormal, 0);
    return Json{{"userUpgrade", p.UpgradeRoot()}, {"items", p.ChangedItems()}};
}

}  // namespace

void AddUpgradeRoutes(GameRoutes& routes) {
    routes.Add("upgrade/normal", "NPDT_UpgradeNormal", [](GameCall& call) { return BuyUpgrade(call, false); });
    routes.Add("upgrade/special", "NPDT_UpgradeSpecial", [](GameCall& call) { return BuyUpgrade(call, true); });
}

}  // namespace server
