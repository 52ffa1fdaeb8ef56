/*
 * Stores analytics events in the database and makes room for each by deleting old rows. The
 * constructor sums the stored body sizes once, and Record keeps that total up to date afterwards,
 * while a client's own sum is queried anew for each event. Deletes and the insert share one
 * transaction, and the running total changes only after the commit.
 */
#include "tools/server/AnalyticsStore.h"

#include "tools/server/ServerDatabase.h"

namespace server {

namespace {
// Rows dropped per statement while a budget is exceeded.
constexpr int64_t kDropBatch = 64;
}  // namespace

AnalyticsStore::AnalyticsStore(ServerDatabase& db, AnalyticsLimits limits) : m_db(db), m_limits(limits) {
    // The cast to BLOB makes length count bytes instead of characters, the same unit as
    // body.size() in Record.
    auto row = m_db.QueryOne("SELECT COALESCE(SUM(length(CAST(body AS BLOB))), 0) FROM analytics");
    m_total = row ? row->Int(0) : 0;
}

void AnalyticsStore::Record(const std::string& event, const std::string& loginId, const std::string& body,
                            int64_t now) {
    auto size = static_cast<int64_t>(body.size());
    DbTransaction tx(m_db);
    // Works on a copy, so an exception before the commit leaves m_total matching the rolled back
    // table.
    int64_t total = m_total;
    auto own = m_db.QueryOne("SELECT COALESCE(SUM(length(CAST(body AS BLOB))), 0) FROM analytics WHERE login_id = ?1",
                             {loginId});
    int64_t client = own ? own->Int(0) : 0;
    // Oldest first: the client's own events while it is over its budget, then anyone's while the table is.
    while (client + size > m_limits.maxBytesPerClient && client > 0) {
        auto rows =
            m_db.Query("SELECT id, length(CAST(body AS BLOB)) FROM analytics WHERE login_id = ?1 ORDER BY id LIMIT ?2",
                       {loginId, kDropBatch});
        if (rows.empty()) break;
        for (const DbRow& r : rows) {
            // Stops inside a batch as soon as the event fits. With a budget of 100, 90 stored and
            // 30 arriving, two rows of 15 go and the rest stay.
            if (client + size <= m_limits.maxBytesPerClient) break;
            m_db.Query("DELETE FROM analytics WHERE id = ?1", {r.Int(0)});
            client -= r.Int(1);
            total -= r.Int(1);
        }
    }
    // The total already lacks the client's rows dropped above, so those bytes are not freed twice.
    while (total + size > m_limits.maxBytesTotal && total > 0) {
        auto rows =
            m_db.Query("SELECT id, length(CAST(body AS BLOB)) FROM analytics ORDER BY id LIMIT ?1", {kDropBatch});
        if (rows.empty()) break;
        for (const DbRow& r : rows) {
            if (total + size <= m_limits.maxBytesTotal) break;
            m_db.Query("DELETE FROM analytics WHERE id = ?1", {r.Int(0)});
            total -= r.Int(1);
        }
    }
    m_db.Query("INSERT INTO analytics (event, login_id, body, received_at) VALUES (?1, ?2, ?3, ?4)",
               {event, loginId, body, now});
    tx.Commit();
    m_total = total + size;
}

}  // namespace server
