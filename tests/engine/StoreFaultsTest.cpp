// Faults of the saved state other than a kill: each through the real file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/GooglyProcess.h"

namespace fs = std::filesystem;

namespace googly::test {
namespace {

void RawSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

int SetAsideCount(const TempDir& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos &&
            e.path().extension() != ".sqlite-wal")
            ++n;
    return n;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LogCapture {
    LogCapture() {
        id = GlobalLog().AddSink([this](LogLevel, const std::string& line) { text += line + "\n"; });
    }
    ~LogCapture() { GlobalLog().RemoveSink(id); }
    int id;
    std::string text;
};

// Another process holds the file locked, as a second copy of the game in the
// middle of a long write would.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                             "INSERT INTO prefs (key, kind, value) VALUES ('held', 0, 1) "
                             "ON CONFLICT(key) DO UPDATE SET value = 1;",
                         nullptr, nullptr, nullptr);
            char ok = 1;
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            for (;;) pause();
        }
        close(ready[1]);
        char ok;
        if (read(ready[0], &ok, 1) != 1) pid_ = -1;
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    void Release() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool holding() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

class StoreFaults : public ::testing::Test {
protected:
    TempDir dir{"store"};
    const std::string path = dir / "prefs.sqlite";
    SqliteStoreOptions quick{.busyTimeoutMs = 100};

    void Seed() {
        auto store = OpenSqliteStore(path);
        store->SetInt("levelAt", 7);
        store->SetInt("SolKeyNo", 4);
    }
};

TEST_F(StoreFaults, ALockedFileIsWaitedForThenKeptAndWrittenWhenFree) {
    Seed();
    LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    LogCapture log;
    auto store = OpenSqliteStore(path, quick);
    EXPECT_EQ(store->health(), StoreHealth::Busy);
    store->SetInt("SolKeyNo", 9);
    EXPECT_EQ(store->GetInt("SolKeyNo", 3), 9);  // the game plays on from memory
    EXPECT_EQ(store->unsavedWrites(), 1);
    EXPECT_FALSE(store->SaveAll());
    EXPECT_EQ(SetAsideCount(dir), 0);
    EXPECT_NE(log.text.find("tries again"), std::string::npos) << log.text;

    holder.Release();
    EXPECT_TRUE(store->SaveAll());
    EXPECT_EQ(store->health(), StoreHealth::Ok);
    EXPECT_EQ(store->GetInt("levelAt", 0), 7);  // what was saved before comes back
    auto reopened = OpenSqliteStore(path);
    EXPECT_EQ(reopened->GetInt("SolKeyNo", 3), 9);
    EXPECT_EQ(reopened->GetInt("levelAt", 0), 7);
}

TEST_F(StoreFaults, AFullDiskKeepsTheSavedValuesAndRefusesTheWrite) {
    Seed();
    SqliteStoreOptions full = quick;
    full.maxPageCount = 4;  // no room past the pages the file has
    auto store = OpenSqliteStore(path, full);
    ASSERT_EQ(store->health(), StoreHealth::Ok);
    store->SetString("_timer", std::string(64 * 1024, 'x'));
    EXPECT_EQ(store->health(), StoreHealth::Full);
    EXPECT_EQ(store->unsavedWrites(), 1);
    EXPECT_FALSE(StoreNotice(store->health()).empty());
    store.reset();
    auto reopened = OpenSqliteStore(path);
    EXPECT_EQ(reopened->GetString("_timer"), "");
    EXPECT_EQ(reopened->GetInt("levelAt", 0), 7);
    EXPECT_EQ(SetAsideCount(dir), 0);
}

TEST_F(StoreFaults, AReadOnlyFileIsReadAndNeverAcknowledgesAWrite) {
    Seed();
    SqliteStoreOptions readOnly = quick;
    readOnly.readOnly = true;
    auto store = OpenSqliteStore(path, readOnly);
    EXPECT_EQ(store->health(), StoreHealth::ReadOnly);
    EXPECT_EQ(store->GetInt("levelAt", 0), 7);
    store->SetInt("levelAt", 9);
    EXPECT_EQ(store->unsavedWrites(), 1);
    EXPECT_FALSE(store->SaveAll());
    store.reset();
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("levelAt", 0), 7);
    EXPECT_EQ(SetAsideCount(dir), 0);
}

TEST_F(StoreFaults, TheUnlockMarkNeverGoesDownWhenTwoCopiesShareAFolder) {
    auto first = OpenSqliteStore(path);
    auto second = OpenSqliteStore(path);  // its copy in memory goes stale
    first->RaiseInt("levelAt", 5);
    second->RaiseInt("levelAt", 5);
    first->RaiseInt("levelAt", 12);
    second->RaiseInt("levelAt", 7);
    EXPECT_EQ(second->GetInt("levelAt", 0), 12);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("levelAt", 0), 12);
}

TEST_F(StoreFaults, TwoProcessesRaisingAtOnceLoseNoStep) {
    OpenSqliteStore(path)->SetInt("levelAt", 0);
    constexpr int kSteps = 150;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        if (children[c] == 0) {
            auto store = OpenSqliteStore(path);
            for (int i = 1 + c; i <= kSteps; i += 2) store->RaiseInt("levelAt", i);
            _exit(store->unsavedWrites() == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("levelAt", 0), kSteps);
}

TEST_F(StoreFaults, ValuesOfTheWrongKindAreConvertedOnlyWithoutLoss) {
    OpenSqliteStore(path)->SetInt("levelAt", 1);
    RawSql(path,
           "UPDATE prefs SET kind = 1, value = '9' WHERE key = 'levelAt';"
           "INSERT INTO prefs VALUES ('SolKeyNo', 0, 'lots');"
           "INSERT INTO prefs VALUES ('timePlayer', 0, 1000000000000);"
           "INSERT INTO prefs VALUES ('GetRewardNo', 0, 2.5);");
    LogCapture log;
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("levelAt", 0), 9);
    EXPECT_EQ(store->GetInt("SolKeyNo", 3), 3);
    EXPECT_EQ(store->GetInt("timePlayer", 0), 0);
    EXPECT_EQ(store->GetInt("GetRewardNo", 0), 0);
    EXPECT_NE(log.text.find("'SolKeyNo' holds 'lots'"), std::string::npos) << log.text;
    store->RaiseInt("levelAt", 5);
    store->RaiseInt("SolKeyNo", 2);
    EXPECT_EQ(store->GetInt("levelAt", 0), 9);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("levelAt", 0), 9);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("SolKeyNo", 0), 2);
    EXPECT_EQ(SetAsideCount(dir), 0);
}

TEST_F(StoreFaults, TheFileRecordsItsLayoutVersion) {
    Seed();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 1);
    sqlite3_finalize(q);
    sqlite3_close(db);
}

TEST_F(StoreFaults, EachDamagedFileIsKeptUnderItsOwnName) {
    const std::string kinds[] = {"not a database, just bytes", "still not a database, other bytes"};
    for (const std::string& junk : kinds) {
        std::ofstream(path, std::ios::binary) << junk;
        auto store = OpenSqliteStore(path);
        EXPECT_EQ(store->health(), StoreHealth::Ok);
        store->SetInt("SolKeyNo", 5);
    }
    // Both starts fall in one second: the first kept copy must survive the second.
    std::set<std::string> kept;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) kept.insert(FileText(e.path()));
    EXPECT_EQ(kept, std::set<std::string>(std::begin(kinds), std::end(kinds)));
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("SolKeyNo", 3), 5);
}

TEST_F(StoreFaults, ABalanceAtTheIntLimitsIsStoredExactly) {
    for (int v : {INT_MAX, INT_MIN}) {
        OpenSqliteStore(path)->SetInt("SolKeyNo", v);
        EXPECT_EQ(OpenSqliteStore(path)->GetInt("SolKeyNo", 3), v);
    }
}

// The real binary, as a player whose folder or file may not be written.
class StoreFaultsThroughTheGame : public StoreFaults {
protected:
    void SetUp() override {
        // A checkout only root may enter cannot host an ordinary player.
        if (RunGooglyAs(AsPlayer(), "--validate").exitCode != 0)
            GTEST_SKIP() << "the game cannot run as an ordinary user from this checkout";
    }
    // Root writes anyway, so the game runs as an ordinary user there.
    std::string AsPlayer() const { return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : ""; }
    GooglyResult WinLevel1() { return RunGooglyAs(AsPlayer(), "--headless --play-solution 1 --data-dir " + dir.str()); }
    void LockFolder() {
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
};

TEST_F(StoreFaultsThroughTheGame, AReadOnlyFolderKeepsTheSaveAndTheRunFails) {
    Seed();
    LockFolder();
    GooglyResult r = WinLevel1();
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find("not saved"), std::string::npos) << r.out;
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(SetAsideCount(dir), 0);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("levelAt", 0), 7);
}

TEST_F(StoreFaultsThroughTheGame, ADamagedFileThatCannotBeMovedIsLeftAndTheLogSaysSo) {
    std::ofstream(path, std::ios::binary) << "not a database";
    LockFolder();
    GooglyResult r = WinLevel1();
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find("could not be set aside"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("started afresh"), std::string::npos) << r.out;
    EXPECT_EQ(FileText(path), "not a database");
}

TEST_F(StoreFaults, ALockedFileFailsTheGameRunAndIsNotRenamed) {
    Seed();
    LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    GooglyResult r = RunGooglyAs("", "--headless --play-solution 1 --data-dir " + dir.str());
    EXPECT_EQ(r.exitCode, 3) << r.out;
    holder.Release();
    EXPECT_EQ(SetAsideCount(dir), 0);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("levelAt", 0), 7);
}

}  // namespace
}  // namespace googly::test
