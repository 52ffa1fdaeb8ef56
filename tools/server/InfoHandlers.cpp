// Start-up and information requests: answered from stored state and the
// server's configuration; none of them changes anything but the energy
// recharge that reading the account applies.

#include <algorithm>

#include "Script/Data/rtDataMode.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/RankList.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ShopOffers.h"

namespace server {

namespace {

constexpr int64_t kInt32Max = 2147483647;
constexpr int32_t kMarketAos = 1;

// Market 1 is the only one served: a body naming 0 or 2 throws a bad-request error. Both shop
// handlers call this before they build anything.
void CheckMarket(const RequestBody& body) {
    if (body.Int("shopMarketType", 0, kInt32Max) != kMarketAos) throw RequestError(code::kBadRequest, "unknown market");
}

// The stage packages on offer are the account's own: opened by its progress, under their limit.
void AddOpenStagePackages(GameCall& call, Json& data) {
    // The state is read through a const reference, where the index operator must not be given a
    // missing key, so each look-up is guarded by contains. An account with no shop section passes
    // a null pointer on.
    const Json& state = call.player->account().state;
    const Json* shop = state.is_object() && state.contains("shop") ? &state["shop"] : nullptr;
    int32_t stageNum = 0;
    // stageNum stays 0 when the account has no stage section or its stored index names no stage
    // row.
    if (state.is_object() && state.contains("stage"))
        if (const auto* current = call.services.content.StageByIndex(state["stage"].value("stageIdx", 0)))
            stageNum = current->m_nStageNum;
    data["shopStagePackageOpen"] = OpenStagePackages(shop, call.services.config, stageNum);
}

Json ShopInfo(GameCall& call) {
    CheckMarket(call.body);
    // This is a copy, so the account's own packages and shop state added below never reach the
    // configuration that all requests share.
    Json data = call.services.config.shopInfo;
    AddOpenStagePackages(call, data);
    data["userShop"] = call.player->ShopRoot();
    return data;
}

Json ShopSimpleInfo(GameCall& call) {
    CheckMarket(call.body);
    const ServerConfig& config = call.services.config;
    Json data = Json::object();
    // The simple reply is a selection from the full shop information. A key listed in the
    // configuration but absent from shopInfo is left out, not sent as null.
    for (const std::string& key : config.shopSimpleKeys)
        if (config.shopInfo.contains(key)) data[key] = config.shopInfo[key];
    // A copied package list is the configuration's, so it is replaced with the account's own. When
    // the simple keys do not select it, it stays out of the reply.
    if (data.contains("shopStagePackageOpen")) AddOpenStagePackages(call, data);
    data["userShop"] = call.player->ShopRoot();
    return data;
}

Json WelcomeBonus(GameCall& call) { return Json{{"UserWelcomeBounusDTO", call.player->WelcomeRoot()}}; }

// The league's period is the turn its scores are kept in (RankList.h).
Json Challenges(GameCall& call) {
    Json list = Json::array();
    const int64_t turnSeconds = call.services.config.battle.leagueTurnSeconds;
    // Turn number times turn length gives the second at which the turn starts: with turns of 100
    // seconds, turn 3 runs from 300 to 400.
    const int64_t turnStart = LeagueTurn(call.now, turnSeconds) * turnSeconds;
    // Each event is taken by value, so the dates filled in here belong to this reply alone.
    // Written into the configuration, they would look configured at the next request and stay
    // fixed at an old turn.
    for (Json event : call.services.config.challenges) {
        // A configured date wins over the turn's. The two dates are tested apart, so an event with
        // only a start of its own still ends with the current turn.
        if (!event.contains("startAt")) event["startAt"] = ServerClock::Utc(turnStart);
        if (!event.contains("endAt")) event["endAt"] = ServerClock::Utc(turnStart + turnSeconds);
        list.push_back(std::move(event));
    }
    Json data{{"arrChallengeInfo", list}};
    // Without a league stage in the content the key is left out of the reply.
    if (const auto* league = call.services.content.LeagueStage())
        data["gameChampionLeague"] = Json{{"stageIdx", league->Index}};
    return data;
}

Json TrialsInfo(GameCall& call) {
    Json& trials = call.player->TrialsState();
    Json list = Json::array();
    // The content's rows decide what is listed, so a stored record whose row does not exist there
    // is not sent.
    for (const auto* row : call.services.content.TrialsRows()) {
        std::string key = std::to_string(row->Index);
        // The contains test keeps the index operator from adding an empty record to the account. A
        // stage without a record is reported as zone 0, state 0, and nothing is stored for it.
        Json entry = trials.contains(key) ? trials[key] : Json{{"zone", 0}, {"state", 0}};
        list.push_back(Json{{"trialsMainStageIdx", row->Index}, {"zone", entry["zone"]}, {"state", entry["state"]}});
    }
    return Json{{"arrGameTrialsMainStage", list}};
}

}  // namespace

// Ties each request path and packet name to its handler. The two routes that pass false as the
// last argument have handlers that read only the clock and the configuration, never call.player.
void AddInfoRoutes(GameRoutes& routes) {
    routes.Add(
        "app/time", "NPDT_GetServerTime",
        [](GameCall& call) {
            return Json{{"server_time", ServerClock::Local(call.now)}, {"server_utc_time", ServerClock::Utc(call.now)}};
        },
        false);
    routes.Add(
        "info/gameInfo", "NPDT_GetGameInfo", [](GameCall& call) { return call.services.config.gameInfo; }, false);
    routes.Add("shop/getInfo", "NPDT_ShopInfo", ShopInfo);
    routes.Add("shop/getInfo/simple", "NPDT_ShopSimpleInfo", ShopSimpleInfo);
    routes.Add("notice/list", "NPDT_GetNoticeInfo", [](GameCall& call) {
        // The pop-up flag is true exactly when there is at least one notice to show.
        return Json{{"userPopUp", !call.services.config.notices.empty()}, {"arrNotice", call.services.config.notices}};
    });
    routes.Add("daily_bonus/getInfo", "NPDT_GetDailyBonusInfo", [](GameCall& call) {
        return Json{{"userDailyBonus", call.player->DailyBonusRoot()}};
    });
    routes.Add("welcome_bonus/getInfo", "NPDT_GetWelcomeBonusInfo", WelcomeBonus);
    routes.Add("challenge/info/get", "NPDT_ChallengeInfo", Challenges);
    routes.Add("challenge/user_info/get", "NPDT_ChallengeUserInfo", [](GameCall& call) {
        return Json{{"userChampionLeague", call.player->LeagueRoot()}};
    });
    routes.Add("rank/champion_league/get", "NPDT_RankChampionLeague", [](GameCall& call) {
        const BattleRules& rules = call.services.config.battle;
        // The turn comes from the same clock and turn length as in Challenges, so the ranks belong
        // to the period whose dates that reply gives.
        return LeagueRanks(call.services.db, call.player->account().id, LeagueTurn(call.now, rules.leagueTurnSeconds),
                           rules.rankListSize);
    });
    routes.Add("rank/champion_league_hof/get", "NPDT_RankChampionLeagueHOF", [](GameCall& call) {
        return LeagueHallOfFame(call.services.db, call.player->account().id,
                                LeagueTurn(call.now, call.services.config.battle.leagueTurnSeconds));
    });
    routes.Add("mission/get_info", "NPDT_GetMissionInfo", [](GameCall& call) {
        Json data = Json::object();
        call.player->AddMissionRoots(data);
        return data;
    });
    routes.Add("game/trials_main_stage/getInfo", "NPDT_TrialsMainStageGetInfo", TrialsInfo);
    routes.Add("bm/membership/get", "NPDT_MembershipGet", [](GameCall& call) {
        return Json{{"arrMembership", call.player->MembershipRoot()}, {"userBM", call.player->BMRoot()}};
    });
    routes.Add("growthFund/get_info", "NPDT_GrowthFundInfo", [](GameCall& call) {
        return Json{{"userGrowthFundReward", call.player->GrowthFundRoot()}};
    });
}

}  // namespace server
