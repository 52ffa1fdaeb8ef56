#pragma once
// The analytics events the clients send, kept in the database within two
// byte budgets: one per client (its login id, or "" for events without one)
// and one for the whole table. An event that goes over a budget drops the
// oldest events first (the client's own, then anyone's), so no sender can
// fill the disk and the newest events are the ones kept.

#include <cstdint>
#include <string>

namespace server {

class ServerDatabase;

struct AnalyticsLimits {
    int64_t maxBytesPerClient = int64_t{1} << 20;
    int64_t maxBytesTotal = int64_t{64} << 20;
};

class AnalyticsStore {
public:
    // Reads the table's size; the caller holds the database's lock.
    AnalyticsStore(ServerDatabase& db, AnalyticsLimits limits);

    // Stores one event in its own transaction; raises DbError (nothing kept,
    // nothing dropped) when the database refuses. The caller holds the lock.
    void Record(const std::string& event, const std::string& loginId, const std::string& body, int64_t now);

    int64_t totalBytes() const { return m_total; }

private:
    ServerDatabase& m_db;
    AnalyticsLimits m_limits;
    int64_t m_total = 0;
};

}  // namespace server
