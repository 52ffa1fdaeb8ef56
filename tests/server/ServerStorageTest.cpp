// The server's database under trouble: a disk that is full, a database that
// another process holds locked, a damaged file at start; and what the server
// keeps from outside bounded: analytics within their budgets, sessions
// pruned once expired, the data folder's mode left to its owner.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <random>

#include "ServerTestSupport.h"
#include "platform/Log.h"
#include "tools/server/AnalyticsStore.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

// A file layer over the system's that counts the writes reaching any file and,
// while `full` is set, answers every write as a full disk would.
struct DiskShim {
    static inline std::atomic<bool> full{false};
    static inline std::atomic<int> writes{0};
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
    };
    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    DiskShim() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "tamrel_disk_shim";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = Open;
        sqlite3_vfs_register(&vfs, 1);
        full = false;
        writes = 0;
    }
    ~DiskShim() {
        sqlite3_vfs_register(real, 1);
        full = false;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        shim->inner = reinterpret_cast<sqlite3_file*>(shim + 1);
        int rc = real->xOpen(real, name, shim->inner, flags, outFlags);
        if (rc != SQLITE_OK || !shim->inner->pMethods) {
            shim->base.pMethods = nullptr;
            return rc;
        }
        methods = *shim->inner->pMethods;  // the system's methods, every file alike
        methods.iVersion = std::min(methods.iVersion, 3);
        methods.xClose = [](sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); };
        methods.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            return Inner(f)->pMethods->xRead(Inner(f), out, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
            ++writes;
            if (full) return SQLITE_FULL;
            return Inner(f)->pMethods->xWrite(Inner(f), in, n, at);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Inner(f)->pMethods->xTruncate(Inner(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Inner(f)->pMethods->xFileSize(Inner(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); };
        methods.xUnlock = [](sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
        };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return Inner(f)->pMethods->xFetch(Inner(f), at, n, out);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return Inner(f)->pMethods->xUnfetch(Inner(f), at, p);
        };
        shim->base.pMethods = &methods;
        return rc;
    }
};

const char* const kReads[] = {"notice/list",         "challenge/user_info/get",  "challenge/info/get",
                              "game/stage/get_save", "rank/champion_league/get", "mission/get_info"};

TEST(ServerStorage, ReadsWriteNothingAndAreAnsweredOnAFullDiskOrALockedDatabase) {
    DiskShim shim;
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, {{"stageNum", 1}, {"atk", 1}, {"hp", 1}})).code, 0);

    DiskShim::writes = 0;
    for (const char* path : kReads) EXPECT_EQ(t.Post(path, TestServer::Body(login)).code, 0) << path;
    EXPECT_EQ(DiskShim::writes.load(), 0) << "a request that changes nothing wrote to the database";

    DiskShim::full = true;
    for (const char* path : kReads) EXPECT_EQ(t.Post(path, TestServer::Body(login)).code, 0) << path;
    // Writes alone are off, each refused whole.
    std::string before = t.Snapshot();
    EXPECT_EQ(t.Post("game/stage/enter", TestServer::Body(login, {{"stageNum", 1}, {"atk", 1}, {"hp", 1}})).code, 9);
    EXPECT_EQ(t.Post("ae/client_enter", Json{{"loginId", login.loginId}}).code, 9);
    auto signIn = t.PostIdentity("signInAnonymously", {});
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 500);
    DiskShim::full = false;
    EXPECT_EQ(t.Snapshot(), before);
    EXPECT_EQ(t.Post("game/stage/enter", TestServer::Body(login, {{"stageNum", 1}, {"atk", 1}, {"hp", 1}})).code, 0);

    // Another process holding the write lock stops no read.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((t.dataFolder() / "game.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* path : kReads) EXPECT_EQ(t.Post(path, TestServer::Body(login)).code, 0) << path;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// Reads run on snapshots of their own: a writer holding the database's lock
// (a large account's long request, say) keeps no read waiting.
TEST(ServerStorage, ReadsRunBesideAWriterOnSnapshotsThatCannotWrite) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    server::ServerDatabase& db = t.server().database();
    {
        std::lock_guard<std::mutex> writer(db.Lock());
        for (const char* path : kReads) EXPECT_EQ(t.Post(path, TestServer::Body(login)).code, 0) << path;
    }
    {
        server::DbSnapshot snapshot(db);
        EXPECT_EQ(db.QueryOne("SELECT COUNT(*) FROM accounts")->Int(0), 1);
        EXPECT_THROW(db.Query("DELETE FROM sessions"), server::DbReadOnly);
    }
    // Past the snapshot this thread writes through the writer again.
    std::lock_guard<std::mutex> writer(db.Lock());
    db.Query("DELETE FROM analytics");
    EXPECT_EQ(db.QueryOne("SELECT COUNT(*) FROM sessions")->Int(0), 1);
}

TEST(ServerStorage, ADamagedDatabaseIsRefusedAtStartNamingItsFile) {
    eng::Log::SetConsoleEnabled(false);
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"not a database at all", [](const std::filesystem::path& db) { std::ofstream(db) << std::string(9000, 'x'); }},
        {"a page of the tables overwritten",
         [](const std::filesystem::path& db) {
             std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096);  // the whole second page: the first table's root
             std::string noise(4096, '\xA5');
             file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
         }},
    };
    for (const auto& c : cases) {
        TestServer t;
        t.SignInAndLogin("device-1");
        t.Stop();
        std::filesystem::path db = t.dataFolder() / "game.db";
        ASSERT_FALSE(std::filesystem::exists(t.dataFolder() / "game.db-wal") &&
                     std::filesystem::file_size(t.dataFolder() / "game.db-wal") > 0)
            << "the log was not folded back at stop";
        c.damage(db);
        server::ServerOptions options;
        options.configFile = t.configFile();
        options.dataFolder = t.dataFolder();
        options.contentFolder = TAMREL_CONTENT_DIR;
        options.port = 0;
        options.httpsPort = -1;
        std::string error;
        EXPECT_EQ(server::GameServer::Create(options, error), nullptr) << c.what;
        EXPECT_NE(error.find(db.string()), std::string::npos) << c.what << ": " << error;
    }
    eng::Log::SetConsoleEnabled(true);
}

TEST(ServerStorage, AnalyticsStayWithinTheirBudgetsDroppingTheOldestFirst) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tamrel_analytics_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::string error;
    auto db = server::ServerDatabase::Open(folder / "game.db", error);
    ASSERT_TRUE(db) << error;
    {
        server::AnalyticsStore store(*db, server::AnalyticsLimits{300, 400});
        std::string body(100, 'e');
        auto record = [&](const std::string& who, int n) {
            for (int i = 0; i < n; ++i) store.Record("client_enter", who, body + who + std::to_string(i), i);
        };
        auto kept = [&](const std::string& who) {
            std::vector<std::string> out;
            for (const auto& row : db->Query("SELECT body FROM analytics WHERE login_id = ?1 ORDER BY id", {who}))
                out.push_back(row.Text(0).substr(100));
            return out;
        };
        // One client over its budget drops its own oldest.
        record("a", 5);
        EXPECT_EQ(kept("a"), (std::vector<std::string>{"a3", "a4"}));
        // Another client fills the table: the oldest of anyone's go, then its own budget holds too.
        record("b", 3);
        EXPECT_EQ(kept("a"), (std::vector<std::string>{"a4"}));
        EXPECT_EQ(kept("b"), (std::vector<std::string>{"b1", "b2"}));
        EXPECT_EQ(store.totalBytes(), 3 * 102);
    }
    // The budget holds across a restart: the table's size is read back.
    server::AnalyticsStore again(*db, server::AnalyticsLimits{300, 400});
    EXPECT_EQ(again.totalBytes(), 3 * 102);
    db.reset();
    std::filesystem::remove_all(folder);
}

TEST(ServerStorage, ExpiredSessionsArePrunedAndTheDataFolderKeepsItsOwnersMode) {
    TestServer t;
    TestServer::Login first = t.SignInAndLogin("device-1");
    auto sessions = [&t] {
        auto& db = t.server().database();
        std::lock_guard<std::mutex> lock(db.Lock());
        return db.QueryOne("SELECT COUNT(*) FROM sessions")->Int(0);
    };
    EXPECT_EQ(sessions(), 1);
    // Past the token's life, the next login (of anyone) removes the dead session.
    ASSERT_TRUE(t.server().clock().Advance(int64_t{2} * 86400 * 365 * 1000));
    t.SignInAndLogin("device-2");
    EXPECT_EQ(sessions(), 1);
    EXPECT_EQ(t.Post("notice/list", TestServer::Body(first)).code, 105);

    // The folder the server made is its own; a folder that was there keeps its mode.
    struct stat made {};
    ASSERT_EQ(::stat(t.dataFolder().c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700U);
    t.Stop();
    ::chmod(t.dataFolder().c_str(), 0750);
    t.Start();
    struct stat kept {};
    ASSERT_EQ(::stat(t.dataFolder().c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 0777, 0750U);
}

}  // namespace
}  // namespace server_test
