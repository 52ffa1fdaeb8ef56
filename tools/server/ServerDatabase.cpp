/*
 * Opens the SQLite file, checks it, and runs statements on whichever connection belongs to the
 * calling thread. Exec, Query and the status methods all ask Current(), which gives the reader
 * bound by a live DbSnapshot on this thread, or else the shared writer. DbSnapshot borrows readers
 * from an idle pool and hands them back, and DbTransaction wraps BEGIN and COMMIT around work on
 * the current connection. Connections are opened without SQLite's own mutex, so users of the
 * writer have to hold Lock(), while the pool has a lock of its own.
 */
#include "tools/server/ServerDatabase.h"

#include <sqlite3.h>

#include "platform/Log.h"

namespace server {

namespace {

// Accounts keep their most-read values as columns and the per-mode progress
// (stage, saved runs, league, trials) as one JSON object, read and written
// whole inside the request's transaction.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS identity_users (
  user_id TEXT PRIMARY KEY,
  refresh_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  login_id TEXT NOT NULL UNIQUE,
  device_id TEXT NOT NULL,
  device_type INTEGER NOT NULL DEFAULT 0,
  puid TEXT NOT NULL UNIQUE,
  nickname TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  level INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  level_checked INTEGER NOT NULL DEFAULT 1,
  tutorial INTEGER NOT NULL DEFAULT 0,
  unlock_contents INTEGER NOT NULL DEFAULT 0,
  rate_us INTEGER NOT NULL DEFAULT 0,
  nickname_change_count INTEGER NOT NULL DEFAULT 0,
  energy_next_charge INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  state TEXT NOT NULL DEFAULT '{}'
);
CREATE INDEX IF NOT EXISTS accounts_device ON accounts(device_id);
CREATE TABLE IF NOT EXISTS items (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  idx INTEGER NOT NULL,
  item_type INTEGER NOT NULL,
  count INTEGER NOT NULL,
  level INTEGER NOT NULL DEFAULT 0,
  equiped INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS items_account ON items(account_id);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  device_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS league_scores (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  turn INTEGER NOT NULL,
  best_score INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  rewarded INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (account_id, turn)
);
CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires_at);
CREATE TABLE IF NOT EXISTS analytics (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  event TEXT NOT NULL,
  login_id TEXT NOT NULL,
  body TEXT NOT NULL,
  received_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS analytics_login ON analytics(login_id, id);
CREATE TABLE IF NOT EXISTS store_receipts (
  receipt_id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  product_id TEXT NOT NULL,
  shop_index INTEGER NOT NULL,
  purchased_at INTEGER NOT NULL,
  receipt TEXT NOT NULL,
  state TEXT NOT NULL DEFAULT 'charged'
);
CREATE INDEX IF NOT EXISTS store_receipts_account ON store_receipts(account_id, state);
CREATE TABLE IF NOT EXISTS store_redeemed (
  receipt_id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  shop_index INTEGER NOT NULL,
  redeemed_at INTEGER NOT NULL
);
)SQL";

}  // namespace

// A real is cut toward zero, so 2.9 reads as 2. NULL and text read as 0, which IsNull can tell
// from a stored 0 only for NULL. An index past the last column throws std::out_of_range.
int64_t DbRow::Int(size_t i) const {
    const DbValue& v = values.at(i);
    if (auto p = std::get_if<int64_t>(&v)) return *p;
    if (auto p = std::get_if<double>(&v)) return static_cast<int64_t>(*p);
    return 0;
}

double DbRow::Real(size_t i) const {
    const DbValue& v = values.at(i);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
    return 0;
}

// Integers are written in decimal; NULL and reals give an empty string.
std::string DbRow::Text(size_t i) const {
    const DbValue& v = values.at(i);
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<int64_t>(&v)) return std::to_string(*p);
    return {};
}

std::unique_ptr<ServerDatabase> ServerDatabase::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // SQLite may hand back a handle even when opening fails. It carries the error message and
        // still has to be closed.
        if (db) sqlite3_close(db);
        return nullptr;
    }
    // From here the object owns the handle, so every early return below closes it through the
    // destructor.
    std::unique_ptr<ServerDatabase> out(new ServerDatabase(db, file));
    try {
        // Set first, so that the statements after it wait up to 5000 ms for a lock held by another
        // process instead of failing at once.
        out->Exec("PRAGMA busy_timeout=5000");
        // A damaged file is refused before anything reads or writes it.
        auto check = out->Query("PRAGMA quick_check");
        // A sound file answers with exactly one row, \"ok\". Otherwise the rows describe problems,
        // and the first goes into the message.
        if (check.size() != 1 || check.front().Text(0) != "ok") {
            error = file.string() + " is damaged (" + (check.empty() ? "no answer" : check.front().Text(0)) +
                    "); restore it from a backup or move it away";
            return nullptr;
        }
        // With a WAL journal, readers go on seeing their snapshot while the writer commits, which
        // DbSnapshot depends on.
        out->Exec("PRAGMA journal_mode=WAL");
        // In WAL mode this syncs less often: a power cut may lose the latest commits but does not
        // corrupt the file.
        out->Exec("PRAGMA synchronous=NORMAL");
        out->Exec("PRAGMA foreign_keys=ON");
        out->CreateSchema();
    } catch (const DbError& e) {
        error = file.string() + ": " + e.what();
        return nullptr;
    }
    return out;
}

namespace {
// The snapshot this thread runs in, if any.
struct Bound {
    // Compared with `this` in Current(), so a snapshot of one database does not redirect queries
    // made to another.
    const ServerDatabase* owner = nullptr;
    // Untyped because ServerDatabase::Connection is private and cannot be named here. Current()
    // casts it back.
    void* connection = nullptr;
};
// Each thread has a single slot, and the end of a snapshot empties it instead of restoring an
// earlier one. A thread should therefore hold one snapshot at a time.
thread_local Bound t_bound;
}  // namespace

ServerDatabase::ServerDatabase(sqlite3* db, std::filesystem::path file) : m_file(std::move(file)) { m_writer.db = db; }

// Only readers that were handed back are in the pool, so every DbSnapshot has to end before the
// database does.
ServerDatabase::~ServerDatabase() {
    for (auto& reader : m_idleReaders) Close(*reader);
    Close(m_writer);
}

void ServerDatabase::Close(Connection& c) {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    for (auto& [sql, stmt] : c.statements) sqlite3_finalize(stmt);
    c.statements.clear();
    sqlite3_close(c.db);
    c.db = nullptr;
}

// Takes no lock itself. When no snapshot is bound the result is the shared writer, and the caller
// needs to hold Lock() for as long as it uses it.
ServerDatabase::Connection& ServerDatabase::Current() {
    if (t_bound.owner == this) return *static_cast<Connection*>(t_bound.connection);
    return m_writer;
}

const ServerDatabase::Connection& ServerDatabase::Current() const {
    if (t_bound.owner == this) return *static_cast<const Connection*>(t_bound.connection);
    return m_writer;
}

// Every statement says IF NOT EXISTS, so an existing file keeps its tables and rows. For the same
// reason a column added to kSchema does not reach a table that is already there.
void ServerDatabase::CreateSchema() { Exec(kSchema); }

void ServerDatabase::Exec(const std::string& sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(Current().db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        // The low byte of an extended result code is its primary code: 264 & 0xFF is 8,
        // SQLITE_READONLY. The special type has to be thrown before the general one for callers to
        // tell them apart.
        if ((rc & 0xFF) == SQLITE_READONLY) throw DbReadOnly("database: " + text);
        throw DbError("database: " + text);
    }
}

// The cache belongs to the connection, since a prepared statement works only on the one that
// prepared it. It is keyed by the exact text and never trimmed, so values should be passed as
// parameters: text with values built in would add an entry for each value.
sqlite3_stmt* ServerDatabase::Statement(Connection& c, const std::string& sql) {
    auto found = c.statements.find(sql);
    if (found != c.statements.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(c.db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw DbError(std::string("database: ") + sqlite3_errmsg(c.db));
    c.statements.emplace(sql, stmt);
    return stmt;
}

std::vector<DbRow> ServerDatabase::Query(const std::string& sql, const std::vector<DbValue>& args) {
    Connection& c = Current();
    sqlite3* handle = c.db;
    sqlite3_stmt* stmt = Statement(c, sql);
    // A cached statement may still be mid-run or hold old values, for instance after a bind error
    // threw. Clearing the bindings makes any parameter without an argument NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < args.size(); ++i) {
        // SQLite numbers parameters from 1, so args[0] binds to ?1.
        int n = static_cast<int>(i + 1);
        const DbValue& v = args[i];
        int rc = SQLITE_OK;
        if (auto p = std::get_if<int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, n, *p);
        else if (auto p = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt, n, *p);
        else if (auto p = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(stmt, n, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(stmt, n);
        if (rc != SQLITE_OK) throw DbError(std::string("database: ") + sqlite3_errmsg(handle));
    }
    std::vector<DbRow> rows;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // The message is copied before the reset, as later calls on the connection may replace
            // it.
            std::string text = sqlite3_errmsg(handle);
            sqlite3_reset(stmt);
            if ((rc & 0xFF) == SQLITE_READONLY) throw DbReadOnly("database: " + text);
            throw DbError("database: " + text);
        }
        DbRow row;
        int columns = sqlite3_column_count(stmt);
        row.values.reserve(columns);
        // The type is that of the stored value, not the declared column, so one column may give
        // different variants from row to row.
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.values.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT: row.values.emplace_back(sqlite3_column_double(stmt, c)); break;
                case SQLITE_NULL: row.values.emplace_back(nullptr); break;
                default: {
                    // Text and blobs both arrive here. The text is fetched before its byte count,
                    // since fetching may convert the value, and the count keeps zero bytes inside
                    // the string.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.values.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(stmt, c)));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    // Ends the statement's read now. Left unreset, it could hold its read transaction open until
    // its next use.
    sqlite3_reset(stmt);
    return rows;
}

// Query still fetches every row and only the first is kept, so a broad statement needs its own
// LIMIT.
std::optional<DbRow> ServerDatabase::QueryOne(const std::string& sql, const std::vector<DbValue>& args) {
    auto rows = Query(sql, args);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// This count and the last insert id belong to the connection and change with later writes, so read
// them right after the statement, under the same lock.
int ServerDatabase::Changes() const { return sqlite3_changes(Current().db); }
int64_t ServerDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(Current().db); }
// Autocommit is off exactly between a BEGIN and its COMMIT or ROLLBACK.
bool ServerDatabase::InTransaction() const { return sqlite3_get_autocommit(Current().db) == 0; }

// Deferred: a request that only reads takes no write lock and writes nothing, so
// it is still answered while the disk is full or another process holds the
// database's write lock. Every writer of this process holds the connection's
// lock, so no two of them race for the upgrade.
DbTransaction::DbTransaction(ServerDatabase& db) : m_db(db) { m_db.Exec("BEGIN"); }

DbTransaction::~DbTransaction() {
    // SQLite can roll back by itself after some errors, and a ROLLBACK with no open transaction
    // would then be an error.
    if (m_done || !m_db.InTransaction()) return;
    // A destructor must not let an exception out, least of all while another is unwinding, so a
    // failure is only logged.
    try {
        m_db.Exec("ROLLBACK");
    } catch (const DbError& e) {
        eng::Log::Error(std::string("[Server] rollback failed: ") + e.what());
    }
}

void DbTransaction::Commit() {
    // If COMMIT throws, m_done stays false and the destructor rolls back whatever is still open.
    m_db.Exec("COMMIT");
    m_done = true;
}

DbSnapshot::DbSnapshot(ServerDatabase& db) : m_db(db) {
    {
        // The lock covers only the pool, so opening a new reader below does not hold up other
        // threads.
        std::lock_guard<std::mutex> lock(m_db.m_readersLock);
        if (!m_db.m_idleReaders.empty()) {
            m_connection = std::move(m_db.m_idleReaders.back());
            m_db.m_idleReaders.pop_back();
        }
    }
    // A reader is opened only when none is idle, so the pool grows to the largest number of
    // snapshots alive at once.
    if (!m_connection) {
        sqlite3* reader = nullptr;
        int rc =
            sqlite3_open_v2(m_db.m_file.string().c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            std::string text = reader ? sqlite3_errmsg(reader) : sqlite3_errstr(rc);
            sqlite3_close(reader);
            throw DbError("database: cannot open a reader: " + text);
        }
        sqlite3_busy_timeout(reader, 5000);
        m_connection = std::make_unique<ServerDatabase::Connection>();
        m_connection->db = reader;
    }
    // The binding has to come before BEGIN, because Exec picks its connection through Current().
    // Without it the BEGIN would go to the writer.
    t_bound = Bound{&m_db, m_connection.get()};
    try {
        // A plain BEGIN is deferred: the snapshot is fixed by the first read after it, not by this
        // line.
        m_db.Exec("BEGIN");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the binding is undone and the
        // reader handed back here.
        t_bound = Bound{};
        std::lock_guard<std::mutex> lock(m_db.m_readersLock);
        m_db.m_idleReaders.push_back(std::move(m_connection));
        throw;
    }
}

DbSnapshot::~DbSnapshot() {
    // Calls SQLite directly, since Exec could throw out of the destructor. Nothing was written, so
    // rolling back just ends the read.
    if (sqlite3_get_autocommit(m_connection->db) == 0)
        sqlite3_exec(m_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Clears the slot of the thread that runs this, so a snapshot has to end on the thread that
    // began it. It comes before the hand-over, after which another thread may take the reader.
    t_bound = Bound{};
    std::lock_guard<std::mutex> lock(m_db.m_readersLock);
    m_db.m_idleReaders.push_back(std::move(m_connection));
}

}  // namespace server
