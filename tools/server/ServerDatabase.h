#pragma once
// The local game server's one SQLite database (WAL journal) and a small
// statement layer over it. One writing connection serves every request that
// may change something: such a request takes the connection's lock for its
// whole transaction, so writes apply one after another and a failed one rolls
// back whole. Requests that only read run on read-only connections of their
// own (`DbSnapshot`), beside the writer and each other, each on one
// consistent snapshot; a write attempted there raises DbReadOnly.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write attempted inside a DbSnapshot: the request runs again as a writer.
class DbReadOnly : public DbError {
public:
    using DbError::DbError;
};

using DbValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

struct DbRow {
    std::vector<DbValue> values;
    int64_t Int(size_t i) const;
    double Real(size_t i) const;
    std::string Text(size_t i) const;
    bool IsNull(size_t i) const { return std::holds_alternative<std::nullptr_t>(values.at(i)); }
};

class ServerDatabase {
public:
    // Opens (or makes) the file, turns on WAL and creates the schema; null with
    // the reason when it cannot.
    static std::unique_ptr<ServerDatabase> Open(const std::filesystem::path& file, std::string& error);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // Runs one statement with its parameters (?1, ?2, ... in order) and returns
    // every row. Prepared statements are kept by their text. Raises DbError.
    std::vector<DbRow> Query(const std::string& sql, const std::vector<DbValue>& args = {});
    std::optional<DbRow> QueryOne(const std::string& sql, const std::vector<DbValue>& args = {});
    // Rows changed by the last statement.
    int Changes() const;
    int64_t LastInsertId() const;
    // Whether a transaction is open (the database may end one itself, as on a full disk).
    bool InTransaction() const;
    // Plain statements without parameters (schema, pragmas).
    void Exec(const std::string& sql);

    // Held by a writing request for its whole transaction.
    std::mutex& Lock() { return m_lock; }

private:
    friend class DbSnapshot;
    struct Connection {
        sqlite3* db = nullptr;
        std::unordered_map<std::string, sqlite3_stmt*> statements;
    };
    ServerDatabase(sqlite3* db, std::filesystem::path file);
    void CreateSchema();
    // The connection of this thread's snapshot, else the writer.
    Connection& Current();
    const Connection& Current() const;
    sqlite3_stmt* Statement(Connection& c, const std::string& sql);
    static void Close(Connection& c);

    std::filesystem::path m_file;
    Connection m_writer;
    std::mutex m_lock;
    std::mutex m_readersLock;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
};

// A read transaction on a read-only connection: every query of this thread
// runs on it until the snapshot ends. Takes no lock and writes nothing.
class DbSnapshot {
public:
    explicit DbSnapshot(ServerDatabase& db);
    ~DbSnapshot();
    DbSnapshot(const DbSnapshot&) = delete;
    DbSnapshot& operator=(const DbSnapshot&) = delete;

private:
    ServerDatabase& m_db;
    std::unique_ptr<ServerDatabase::Connection> m_connection;
};

// One transaction: begun on construction, rolled back on destruction unless committed.
class DbTransaction {
public:
    explicit DbTransaction(ServerDatabase& db);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    void Commit();

private:
    ServerDatabase& m_db;
    bool m_done = false;
};

}  // namespace server
