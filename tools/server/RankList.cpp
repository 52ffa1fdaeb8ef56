#include "tools/server/RankList.h"

#include "tools/server/ServerDatabase.h"

namespace server {

namespace {

constexpr const char* kRanked =
    "SELECT a.id, a.puid, a.nickname, s.best_score, "
    "(SELECT idx FROM items WHERE account_id = a.id AND item_type = 8 AND equiped = 1 ORDER BY id LIMIT 1) "
    "FROM league_scores s JOIN accounts a ON a.id = s.account_id "
    "ORDER BY s.best_score DESC, s.updated_at ASC, a.id ASC LIMIT ?1";

Json Entry(const DbRow& row, int64_t rank, int64_t accountId) {
    return Json{{"loginId", row.Int(0) == accountId ? std::string() : row.Text(1)},
                {"rank", rank},
                {"nickname", row.Text(2)},
                {"score", row.Int(3)},
                {"profileItemIdx", row.IsNull(4) ? 0 : row.Int(4)}};
}

}  // namespace

void RecordLeagueScore(ServerDatabase& db, int64_t accountId, int64_t score, int64_t now) {
    db.Query(
        "INSERT INTO league_scores (account_id, best_score, updated_at) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(account_id) DO UPDATE SET best_score = excluded.best_score, updated_at = excluded.updated_at "
        "WHERE excluded.best_score > league_scores.best_score",
        {accountId, score, now});
}

std::optional<Json> OwnRankEntry(ServerDatabase& db, int64_t accountId) {
    auto own = db.QueryOne(
        "SELECT a.id, a.puid, a.nickname, s.best_score, "
        "(SELECT idx FROM items WHERE account_id = a.id AND item_type = 8 AND equiped = 1 ORDER BY id LIMIT 1), "
        "s.updated_at FROM league_scores s JOIN accounts a ON a.id = s.account_id WHERE a.id = ?1",
        {accountId});
    if (!own) return std::nullopt;
    auto above = db.QueryOne(
        "SELECT COUNT(*) FROM league_scores WHERE best_score > ?1 OR (best_score = ?1 AND (updated_at < ?2 OR "
        "(updated_at = ?2 AND account_id < ?3)))",
        {own->Int(3), own->Int(5), accountId});
    return Entry(*own, 1 + (above ? above->Int(0) : 0), accountId);
}

Json LeagueRanks(ServerDatabase& db, int64_t accountId, int32_t size) {
    Json list = Json::array();
    int64_t rank = 0;
    for (const DbRow& row : db.Query(kRanked, {int64_t{size}})) list.push_back(Entry(row, ++rank, accountId));
    Json mine = Json::object();
    if (auto own = OwnRankEntry(db, accountId)) {
        mine = *own;
    } else {
        auto me = db.QueryOne("SELECT nickname FROM accounts WHERE id = ?1", {accountId});
        mine = Json{
            {"loginId", ""}, {"rank", 0}, {"nickname", me ? me->Text(0) : ""}, {"score", 0}, {"profileItemIdx", 0}};
    }
    return Json{{"rankList", list}, {"myRank", mine}};
}

Json LeagueHallOfFame(ServerDatabase& db, int64_t accountId) {
    Json list = Json::array();
    int64_t rank = 0;
    for (const DbRow& row : db.Query(kRanked, {int64_t{3}})) {
        Json entry = Entry(row, ++rank, accountId);
        entry["rank_1"] = rank == 1 ? 1 : 0;
        entry["rank_2"] = rank == 2 ? 1 : 0;
        entry["rank_3"] = rank == 3 ? 1 : 0;
        list.push_back(entry);
    }
    return Json{{"rankHOFList", list}};
}

}  // namespace server
