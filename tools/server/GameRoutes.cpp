/*
 * Keeps login sessions in the database and registers routes for requests the server answers with a
 * refusal. A session starts in NewSession, is looked up by FindSession and deleted by EndSession,
 * all three keyed by the token's hash. AddNotServedRoutes fills the listed paths that have no
 * handler, so it has to run after the routes that do.
 */
#include "tools/server/GameRoutes.h"

#include "platform/Log.h"
#include "tools/server/ServerCrypto.h"
#include "tools/server/ServerDatabase.h"

namespace server {

namespace {
// 32 random bytes: 43 base64url characters.
constexpr size_t kAccessTokenBytes = 32;
constexpr int64_t kPruneBatch = 64;
}  // namespace

// The inner select carries the limit, so one call deletes at most `limit` rows, in no particular
// order; later calls take the rest.
void PruneExpiredSessions(ServerDatabase& db, int64_t now, int64_t limit) {
    db.Query(
        "DELETE FROM sessions WHERE token_hash IN (SELECT token_hash FROM sessions WHERE expires_at <= ?1 LIMIT ?2)",
        {now, limit});
}

std::string GameServices::NewSession(int64_t accountId, const std::string& deviceId, int64_t now) const {
    std::string token = RandomToken(kAccessTokenBytes);
    // Every login sweeps a bounded batch of anyone's expired sessions, so the table holds live ones only.
    PruneExpiredSessions(db, now, kPruneBatch);
    // Stores the hash alone, so the token handed back here cannot be read from the table later.
    // With now 1000 and a lifetime of 3600 the row expires at 4600.
    db.Query("INSERT INTO sessions (token_hash, account_id, device_id, expires_at) VALUES (?1, ?2, ?3, ?4)",
             {HashSecret(token), accountId, deviceId, now + config.accessTokenSeconds});
    return token;
}

std::optional<GameServices::Session> GameServices::FindSession(const std::string& token, int64_t now) const {
    if (token.empty()) return std::nullopt;
    auto row = db.QueryOne("SELECT account_id, device_id, expires_at FROM sessions WHERE token_hash = ?1",
                           {HashSecret(token)});
    // The end time itself counts as expired, as in the sweep. The test is needed because the sweep
    // is bounded and an expired row may still be there.
    if (!row || row->Int(2) <= now) return std::nullopt;
    return Session{row->Int(0), row->Text(1)};
}

// An unknown token matches no row and nothing is deleted.
void GameServices::EndSession(const std::string& token) const {
    db.Query("DELETE FROM sessions WHERE token_hash = ?1", {HashSecret(token)});
}

void GameRoutes::NotServed(const std::string& path, std::string name) {
    // Copied before `name` is moved into Add; the handler keeps its own copies of path and label,
    // as it may run long after this call returns.
    std::string label = name;
    Add(
        path, std::move(name),
        [path, label](GameCall&) -> Json {
            eng::Log::Warning("[Server] " + path + " (" + label + ") is not served by this server yet");
            throw RequestError(code::kNotServed, "not served");
        },
        false);
}

void MarkReadRoutes(GameRoutes& routes) {
    routes.MarkReads({"notice/list", "shop/getInfo", "shop/getInfo/simple", "daily_bonus/getInfo",
                      "welcome_bonus/getInfo", "patrol/get_normal_info", "patrol/get_quick_info", "challenge/info/get",
                      "challenge/user_info/get", "rank/champion_league/get", "rank/champion_league_hof/get",
                      "mission/get_info", "game/trials_main_stage/getInfo", "bm/membership/get", "growthFund/get_info",
                      "game/stage/get_save", "game/trials_main_stage/get_save"});
}

void AddNotServedRoutes(GameRoutes& routes) {
    // The lobby screens' writes: they are served with the lobby's own screens.
    const std::pair<const char*, const char*> lobby[] = {
        {"inventory/equip", "NPDT_EquipItemEquip"},
        {"inventory/unequip", "NPDT_EquipItemUnquip"},
        {"equip/levelUp", "NPDT_EquipItemLevelUp"},
        {"equip/levelUpAll", "NPDT_EquipItemLevelUpAll"},
        {"equip/levelDown", "NPDT_EquipItemLevelDown"},
        {"equip/downGrade", "NPDT_EquipItemDowngrade"},
        {"equip/merge", "NPDT_EquipMerge"},
        {"equip/merge_all", "NPDT_EquipMergeAll"},
        {"daily_bonus/earn_normal", "NPDT_GetDailyBonusRewardDay"},
        {"daily_bonus/earn_accum", "NPDT_GetDailyBonusRewardAccum"},
        {"welcome_bonus/reward", "NPDT_GetWelcomeBonusReward"},
        {"mission/init", "NPDT_MissionInit"},
        {"mission/login", "NPDT_MissionLogin"},
        {"mission/reward/point", "NPDT_MissionReward"},
        {"mission/reward/accume", "NPDT_MissionPointReward"},
        {"mission/reward/achievement", "NPDT_MissionAchievementReward"},
        {"bm/membership/reward", "NPDT_MembershipDailyReward"},
        {"bm/first_purchase/reward", "NPDT_FirstPurchaseReward"},
        {"growthFund/reward", "NPDT_GrowthFundReward"},
    };
    // A path already registered keeps its handler: once AddEquipRoutes has added
    // "inventory/equip", its entry here is skipped.
    for (auto [path, name] : lobby)
        if (!routes.Find(path)) routes.NotServed(path, name);
}

}  // namespace server
