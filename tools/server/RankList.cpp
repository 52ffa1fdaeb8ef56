/*
 * Keeps each account's best score per league turn in the league_scores table and shapes its rows
 * into the entries of the replies. No rank is stored: places come from counting along a sorted
 * result or from RankOf, and both must follow the same tie order for the list and the own entry to
 * agree. For a finished turn, PendingLeagueReward finds what is due and MarkLeagueRewarded then
 * closes it.
 */
#include "tools/server/RankList.h"

#include <algorithm>
#include <map>

#include "tools/server/ServerDatabase.h"

namespace server {

namespace {

// The same number stands as a literal 8 in kColumns and in the hall of fame query, so all three
// have to change together.
constexpr int32_t kItemCharacter = 8;

constexpr const char* kColumns =
    "SELECT a.id, a.puid, a.nickname, s.best_score, "
    "(SELECT idx FROM items WHERE account_id = a.id AND item_type = 8 AND equiped = 1 ORDER BY id LIMIT 1), "
    "s.updated_at FROM league_scores s JOIN accounts a ON a.id = s.account_id ";
// Ties go to the score reached first.
constexpr const char* kOrder = " ORDER BY s.best_score DESC, s.updated_at ASC, a.id ASC";

// Columns are read by position, so every query feeding this must start with id, puid, nickname,
// score and profile item. The item is null when nothing of that type is equipped, and becomes 0.
Json Entry(const DbRow& row, int64_t rank, int64_t accountId) {
    return Json{{"loginId", row.Int(0) == accountId ? std::string() : row.Text(1)},
                {"rank", rank},
                {"nickname", row.Text(2)},
                {"score", row.Int(3)},
                {"profileItemIdx", row.IsNull(4) ? 0 : row.Int(4)}};
}

int64_t RankOf(ServerDatabase& db, int64_t accountId, int64_t turn, int64_t score, int64_t updatedAt) {
    // Counts the rows that sort ahead and adds one. For a score of 500 reached at time 100, a 500
    // reached at 90 is ahead and one reached at 110 is not; at equal times the lower account id is
    // ahead.
    auto above = db.QueryOne(
        "SELECT COUNT(*) FROM league_scores WHERE turn = ?1 AND (best_score > ?2 OR (best_score = ?2 AND "
        "(updated_at < ?3 OR (updated_at = ?3 AND account_id < ?4))))",
        {turn, score, updatedAt, accountId});
    return 1 + (above ? above->Int(0) : 0);
}

}  // namespace

void RecordLeagueScore(ServerDatabase& db, int64_t accountId, int64_t turn, int64_t score, int64_t now) {
    // The WHERE leaves the row alone on an equal or lower score, updated_at included, so repeating
    // a best score does not cost the player the place among ties.
    db.Query(
        "INSERT INTO league_scores (account_id, turn, best_score, updated_at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(account_id, turn) DO UPDATE SET best_score = excluded.best_score, "
        "updated_at = excluded.updated_at WHERE excluded.best_score > league_scores.best_score",
        {accountId, turn, score, now});
}

std::optional<Json> OwnRankEntry(ServerDatabase& db, int64_t accountId, int64_t turn) {
    auto own = db.QueryOne(std::string(kColumns) + "WHERE a.id = ?1 AND s.turn = ?2", {accountId, turn});
    if (!own) return std::nullopt;
    return Entry(*own, RankOf(db, accountId, turn, own->Int(3), own->Int(5)), accountId);
}

Json LeagueRanks(ServerDatabase& db, int64_t accountId, int64_t turn, int32_t size) {
    Json list = Json::array();
    int64_t rank = 0;
    for (const DbRow& row :
         db.Query(std::string(kColumns) + "WHERE s.turn = ?1" + kOrder + " LIMIT ?2", {turn, int64_t{size}}))
        list.push_back(Entry(row, ++rank, accountId));
    Json mine;
    // Looked up apart from the list, so a player below the first `size` places still gets a rank;
    // rank 0 stands for no score in this turn.
    if (auto own = OwnRankEntry(db, accountId, turn)) {
        mine = *own;
    } else {
        auto me = db.QueryOne(
            "SELECT nickname, (SELECT idx FROM items WHERE account_id = ?1 AND item_type = ?2 AND equiped = 1 "
            "ORDER BY id LIMIT 1) FROM accounts WHERE id = ?1",
            {accountId, int64_t{kItemCharacter}});
        mine = Json{{"loginId", ""},
                    {"rank", 0},
                    {"nickname", me ? me->Text(0) : ""},
                    {"score", 0},
                    {"profileItemIdx", me && !me->IsNull(1) ? me->Int(1) : 0}};
    }
    return Json{{"rankList", list}, {"myRank", mine}};
}

Json LeagueHallOfFame(ServerDatabase& db, int64_t accountId, int64_t turn) {
    // Podium places per account over the finished turns.
    struct Podium {
        int64_t places[3] = {0, 0, 0};
        int64_t best = 0;
        DbRow row;
    };
    std::map<int64_t, Podium> podium;
    int64_t lastTurn = -1, place = 0;
    for (const DbRow& row :
         db.Query("SELECT a.id, a.puid, a.nickname, s.best_score, (SELECT idx FROM items WHERE account_id = a.id AND "
                  "item_type = 8 AND equiped = 1 ORDER BY id LIMIT 1), s.turn FROM league_scores s JOIN accounts a ON "
                  "a.id = s.account_id WHERE s.turn < ?1 ORDER BY s.turn, s.best_score DESC, s.updated_at, a.id",
                  {turn})) {
        // Relies on the query sorting by turn first and best score next: a new turn number
        // restarts the places.
        if (row.Int(5) != lastTurn) {
            lastTurn = row.Int(5);
            place = 0;
        }
        if (place >= 3) continue;
        Podium& p = podium[row.Int(0)];
        ++p.places[place++];
        // Only podium finishes reach this, and turns ascend, so on an equal score the later turn's
        // row is the one shown.
        if (row.Int(3) >= p.best) {
            p.best = row.Int(3);
            p.row = row;
        }
    }
    std::vector<Podium*> ordered;
    ordered.reserve(podium.size());
    for (auto& [id, p] : podium) ordered.push_back(&p);
    // Compares places as medals: one first place beats any number of seconds, and the best score
    // decides only when all three counts are equal.
    std::sort(ordered.begin(), ordered.end(), [](const Podium* a, const Podium* b) {
        if (a->places[0] != b->places[0]) return a->places[0] > b->places[0];
        if (a->places[1] != b->places[1]) return a->places[1] > b->places[1];
        if (a->places[2] != b->places[2]) return a->places[2] > b->places[2];
        return a->best > b->best;
    });
    Json list = Json::array();
    for (size_t i = 0; i < ordered.size() && i < 3; ++i) {
        Json entry = Entry(ordered[i]->row, static_cast<int64_t>(i + 1), accountId);
        entry["rank_1"] = ordered[i]->places[0];
        entry["rank_2"] = ordered[i]->places[1];
        entry["rank_3"] = ordered[i]->places[2];
        list.push_back(entry);
    }
    return Json{{"rankHOFList", list}};
}

std::optional<LeagueReward> PendingLeagueReward(ServerDatabase& db, int64_t accountId, int64_t turn) {
    auto row = db.QueryOne(
        "SELECT turn, best_score, updated_at, rewarded FROM league_scores WHERE account_id = ?1 AND turn < ?2 "
        "ORDER BY turn DESC LIMIT 1",
        {accountId, turn});
    // Only the newest finished turn with a score is looked at, so once it is marked rewarded
    // nothing is pending.
    if (!row || row->Int(3) != 0) return std::nullopt;
    return LeagueReward{row->Int(0), RankOf(db, accountId, row->Int(0), row->Int(1), row->Int(2))};
}

void MarkLeagueRewarded(ServerDatabase& db, int64_t accountId, int64_t turn) {
    db.Query("UPDATE league_scores SET rewarded = 1 WHERE account_id = ?1 AND turn = ?2", {accountId, turn});
}

}  // namespace server
