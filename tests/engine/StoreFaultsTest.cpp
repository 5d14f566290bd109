// Faults of the saved state other than a kill: each through the real file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/driver/InputDriver.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Ui.h"
#include "tests/support/GooglyProcess.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestNames.h"

namespace fs = std::filesystem;

namespace googly::test {
namespace {

// Drives the SQLite store through locks, full disks, read-only folders, damaged files and values
// of other kinds, each time on a real file. Most tests seed that file through one store, disturb
// it from outside with RawSql, a LockHolder or changed permissions, and then open another store or
// run the game as a process. The outcome is mostly read back through a fresh store, so that it
// comes from the file and not from memory. A held lock must be released before that last read.
void RawSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Skips a name whose extension is .sqlite-wal, so a log set aside beside its database does not
// count as a second damaged file.
int SetAsideCount(const TempDir& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos &&
            e.path().extension() != ".sqlite-wal")
            ++n;
    return n;
}

// The stored value's text as SQLite gives it, whatever its kind.
std::string SqlText(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string text = "(none)";
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1;", -1, &q, nullptr);
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // sqlite3_column_text turns a number into text, so a stored real reads "40.0" where an
        // integer reads "40". The bytes belong to the statement and are copied before it is
        // finalized.
        if (sqlite3_step(q) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
    }
    // Called even when the open failed, since SQLite usually hands back a handle then that still
    // has to be released.
    sqlite3_close(db);
    return text;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gathers log lines for as long as it lives. The sink captures this object, so the destructor
// removes the sink before the text goes away.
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
    // Waits for a byte that the child sends after running its lock statements, so tests need no
    // sleep. The insert needs the prefs table, so Seed has to come first. If the pipe or the fork
    // fails, holding() stays false.
    explicit LockHolder(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read, so the
            // exclusive locking mode is set before it to shut readers out as well. The transaction
            // is never committed, so the 'held' row is gone once the child dies.
            sqlite3_exec(db,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT INTO prefs (key, kind, value) VALUES ('held', 0, 1) "
                         "ON CONFLICT(key) DO UPDATE SET value = 1;",
                         nullptr, nullptr, nullptr);
            char ok = 1;
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            for (;;) pause();
        }
        // If the parent kept this end open, a child that died early would leave the read below
        // waiting for good.
        close(ready[1]);
        char ok;
        if (read(ready[0], &ok, 1) != 1) pid_ = -1;
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    // The system drops a process's file locks when it ends, and waitpid makes sure that has
    // happened before the caller goes on. A second call, such as the destructor's, does nothing
    // because pid_ is back at -1.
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
    // Built from dir, so it must stay declared after it.
    const std::string path = dir / "prefs.sqlite";
    // A short busy timeout, so that a test against a locked file gives up soon.
    SqliteStoreOptions quick{.busyTimeoutMs = 100};

    // The store closes at the end of this scope, which leaves the file free of this process before
    // a test locks or alters it.
    void Seed() {
        auto store = OpenSqliteStore(path);
        store->SetInt("levelAt", 40);
        store->SetInt("SolKeyNo", 50);
    }
    // Opens a store of its own on each call, so the answer comes from the file and not from the
    // memory of the store under test. A result of -1 means the key was not there to read.
    int Saved(const std::string& key) { return OpenSqliteStore(path)->GetInt(key, -1); }
};

// Changes made before the file is read have to be kept as operations, not as results. Taking 1
// from the default 3 shows 2 meanwhile, but after the release the same step is applied to the
// saved 50 and gives 49. Storing the 2 would have wiped out the balance.
TEST_F(StoreFaults, ChangesMadeBeforeALockedFileReadsLandOnWhatWasSaved) {
    Seed();
    LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    LogCapture log;
    auto store = OpenSqliteStore(path, quick);
    EXPECT_EQ(store->health(), StoreHealth::NotRead);
    // The game plays on from its defaults meanwhile.
    EXPECT_EQ(store->AddInt("SolKeyNo", -1, 3, 0), 2);
    store->RaiseInt("levelAt", 5);
    store->SetInt("LevelPlaying", 4);
    EXPECT_EQ(store->unsavedWrites(), 3);
    EXPECT_FALSE(store->SaveAll());
    EXPECT_EQ(store->health(), StoreHealth::NotRead);
    EXPECT_NE(log.text.find("nothing is written until it is"), std::string::npos) << log.text;

    holder.Release();
    EXPECT_TRUE(store->SaveAll());
    EXPECT_EQ(store->health(), StoreHealth::Ok);
    EXPECT_EQ(store->GetInt("SolKeyNo", 3), 49);  // spent from the saved balance
    EXPECT_EQ(store->GetInt("levelAt", 0), 40);   // the raise never lowers it
    EXPECT_EQ(Saved("SolKeyNo"), 49);
    EXPECT_EQ(Saved("levelAt"), 40);
    EXPECT_EQ(Saved("LevelPlaying"), 4);
    EXPECT_EQ(SetAsideCount(dir), 0);
}

// One hint is taken under the lock and one after the release, both in the same engine. Each costs
// a key, so the label and the file must both end at 50 - 2 = 48, whatever the game showed while it
// could not read the file.
TEST_F(StoreFaults, KeysSpentInALevelBeforeTheFileReadsAreSpentFromTheSavedBalance) {
    Seed();
    LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    EngineServices services;
    services.store = OpenSqliteStore(path, quick);
    Engine engine(AssetsDir(), std::move(services));
    InputDriver driver(engine);
    engine.LoadScene(1);
    driver.Frames(1);
    driver.Run("tap HintButton; tap CloseSolutionButton; wait 1; tap RestartButton; wait 0.5");
    holder.Release();
    driver.Run("tap HintButton; tap CloseSolutionButton");
    EXPECT_EQ(engine.Find("SolutionKeys")->Get<TextLabel>()->text, "48");
    EXPECT_TRUE(engine.store().SaveAll());
    EXPECT_EQ(Saved("SolKeyNo"), 48);
    EXPECT_EQ(Saved("levelAt"), 40);
    EXPECT_EQ(Saved("LevelPlaying"), 1);
}

TEST_F(StoreFaults, AFullDiskKeepsTheSavedValuesAndRefusesTheWrite) {
    Seed();
    SqliteStoreOptions full = quick;
    full.maxPageCount = 4;  // no room past the pages the file has
    auto store = OpenSqliteStore(path, full);
    ASSERT_EQ(store->health(), StoreHealth::Ok);
    // At SQLite's usual page size of 4 KiB, four pages hold 16 KiB, so a value of 64 KiB cannot
    // fit.
    store->SetString("_timer", std::string(64 * 1024, 'x'));
    EXPECT_EQ(store->health(), StoreHealth::Full);
    EXPECT_EQ(store->unsavedWrites(), 1);
    EXPECT_FALSE(StoreNotice(store->health()).empty());
    // Closed before the reopen, so what the next store reads can only have come from the disk.
    store.reset();
    auto reopened = OpenSqliteStore(path);
    EXPECT_EQ(reopened->GetString("_timer"), "");
    EXPECT_EQ(reopened->GetInt("levelAt", 0), 40);
    EXPECT_EQ(SetAsideCount(dir), 0);
}

TEST_F(StoreFaults, AReadOnlyFileIsReadAndNeverAcknowledgesAWrite) {
    Seed();
    SqliteStoreOptions readOnly = quick;
    readOnly.readOnly = true;
    auto store = OpenSqliteStore(path, readOnly);
    EXPECT_EQ(store->health(), StoreHealth::ReadOnly);
    EXPECT_EQ(store->GetInt("levelAt", 0), 40);
    store->SetInt("levelAt", 9);
    // A refused write stays counted as unsaved, which is how a caller can tell that it never
    // reached the file.
    EXPECT_EQ(store->unsavedWrites(), 1);
    EXPECT_FALSE(store->SaveAll());
    store.reset();
    EXPECT_EQ(Saved("levelAt"), 40);
    EXPECT_EQ(SetAsideCount(dir), 0);
}

TEST_F(StoreFaults, TheUnlockMarkNeverGoesDownWhenTwoCopiesShareAFolder) {
    auto first = OpenSqliteStore(path);
    auto second = OpenSqliteStore(path);  // its copy in memory goes stale
    first->RaiseInt("levelAt", 5);
    second->RaiseInt("levelAt", 5);
    first->RaiseInt("levelAt", 12);
    // The file holds 12 by now, while this store last saw 5. Judged by its own copy, 7 would look
    // like a raise and would lower the mark, so the comparison has to be made against the file.
    second->RaiseInt("levelAt", 7);
    EXPECT_EQ(second->GetInt("levelAt", 0), 12);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("levelAt", 0), 12);
}

// The children share out the steps: one raises through 1, 3, 5 up to 149, the other through 2, 4,
// 6 up to 150. If reading and writing the mark were not one transaction, a child could put its
// lower number over a higher one just stored by the other.
TEST_F(StoreFaults, TwoProcessesRaisingAtOnceLoseNoStep) {
    // Creates the file before the fork. The temporary store closes at the end of this statement,
    // so no open connection is inherited by the children.
    OpenSqliteStore(path)->SetInt("levelAt", 0);
    constexpr int kSteps = 150;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        if (children[c] == 0) {
            auto store = OpenSqliteStore(path);
            for (int i = 1 + c; i <= kSteps; i += 2) store->RaiseInt("levelAt", i);
            // A failed EXPECT in a child would not reach the parent's results, so the outcome
            // travels in the exit code. _exit also keeps the child from running the rest of the
            // test program.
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

// A value of another kind, as another tool or an older game may have left it.
struct KindCase {
    const char* label;
    const char* sql;      // the stored value
    int reads;            // as an int; -1: read as missing
    bool keptOverRaise7;  // a raise to 7 leaves it, rather than writing 7
};

// A whole number is read in whatever form it is stored, so '4e1' and '0.4e2' both give 40, and one
// outside the int range is clamped to the nearer limit. 40.5 cannot become an int without loss and
// reads as missing, yet it is still a number above 7, so a raise to 7 leaves it. Text such as
// 'lots' has no number to keep and is overwritten.
const KindCase kKindCases[] = {
    {"int", "40", 40, true},
    {"real", "40.0", 40, true},
    {"text with a point", "'40.0'", 40, true},
    {"text with spaces", "' 40 '", 40, true},
    {"text with a plus", "'+40'", 40, true},
    {"text of a real in exponent form", "'4e1'", 40, true},
    {"text of a small real", "'0.4e2'", 40, true},
    {"an exponent with no digits", "'4e+'", -1, false},
    {"beyond the int range", "1000000000000", INT_MAX, true},
    {"below the int range", "-1000000000000", INT_MIN, false},
    {"digits beyond the int range", "'99999999999999999999'", INT_MAX, true},
    {"not whole", "40.5", -1, true},
    {"not a number", "'lots'", -1, false},
    {"two signs", "'+-40'", -1, false},
    {"not finite", "'inf'", -1, false},
};

class StoredKinds : public StoreFaults, public ::testing::WithParamInterface<KindCase> {};

TEST_P(StoredKinds, ConvertWithoutLossAndNeverLowerTheUnlockMark) {
    const KindCase& c = GetParam();
    OpenSqliteStore(path)->SetInt("levelAt", 1);
    // The SetInt above made the row, so this update changes the value alone and leaves the rest of
    // the row as the store wrote it.
    RawSql(path, std::string("UPDATE prefs SET value = ") + c.sql + " WHERE key = 'levelAt';");
    const std::string before = SqlText(path, "levelAt");
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("levelAt", -1), c.reads);
    store->RaiseInt("levelAt", 7);
    // Compares the stored text and not the number: a raise that isn't needed must leave the value
    // untouched, so '+40' stays '+40' and is not rewritten as 40.
    EXPECT_EQ(SqlText(path, "levelAt"), c.keptOverRaise7 ? before : "7");
    // A higher raise starts from what is there.
    store->RaiseInt("levelAt", 42);
    // 42 is above 40, 40.5 and the 7 written over junk. Only the values clamped to INT_MAX are
    // higher, and those must stay.
    EXPECT_EQ(Saved("levelAt"), c.reads == INT_MAX ? INT_MAX : 42);
    EXPECT_EQ(SetAsideCount(dir), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return TestName(info.param.label); });

TEST_F(StoreFaults, ACountOfAnotherKindIsCountedOnWithoutLossAndJunkIsReported) {
    OpenSqliteStore(path)->SetInt("levelAt", 1);
    RawSql(path,
           "INSERT INTO prefs VALUES ('SolKeyNo', 0, 'lots');"
           "INSERT INTO prefs VALUES ('timePlayer', 1, '2.0');");
    // Set up before the store opens, so that a message logged during loading is caught too.
    LogCapture log;
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("SolKeyNo", 3), 3);
    EXPECT_NE(log.text.find("'SolKeyNo' holds 'lots'"), std::string::npos) << log.text;
    // 'lots' reads as missing, so the count starts from the fallback 3 and gives 2. The text '2.0'
    // in the next line is a whole 2 and is counted on to 3.
    EXPECT_EQ(store->AddInt("SolKeyNo", -1, 3, 0), 2);
    EXPECT_EQ(store->AddInt("timePlayer", 1, 0), 3);
    EXPECT_EQ(Saved("SolKeyNo"), 2);
    EXPECT_EQ(Saved("timePlayer"), 3);
}

TEST_F(StoreFaults, TheFileRecordsItsLayoutVersion) {
    Seed();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // SQLite leaves user_version at 0 in a new file, so a 1 here must have been set by the store.
    EXPECT_EQ(sqlite3_column_int(q, 0), 1);
    sqlite3_finalize(q);
    sqlite3_close(db);
}

TEST_F(StoreFaults, EachDamagedFileIsKeptUnderItsOwnName) {
    const std::string kinds[] = {"not a database, just bytes", "still not a database, other bytes"};
    for (const std::string& junk : kinds) {
        // The temporary stream closes at the end of this statement, so the junk is in the file
        // before the store opens it. In the second round it replaces the good database that the
        // first round left.
        std::ofstream(path, std::ios::binary) << junk;
        auto store = OpenSqliteStore(path);
        EXPECT_EQ(store->health(), StoreHealth::Ok);
        store->SetInt("SolKeyNo", 5);
    }
    // Both starts fall in one second: the first kept copy must survive the second.
    std::set<std::string> kept;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) kept.insert(FileText(e.path()));
    // Compared by content: had the second copy taken the first one's name, the set would hold one
    // text and not two.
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
    // A skip in SetUp keeps the test body from running, so a checkout the player cannot enter does
    // not show up as a store failure.
    void SetUp() override {
        // A checkout only root may enter cannot host an ordinary player.
        if (RunGooglyAs(AsPlayer(), "--validate").exitCode != 0)
            GTEST_SKIP() << "the game cannot run as an ordinary user from this checkout";
    }
    // Root writes anyway, so the game runs as an ordinary user there.
    std::string AsPlayer() const { return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : ""; }
    GooglyResult WinLevel1() { return RunGooglyAs(AsPlayer(), "--headless --play-solution 1 --data-dir " + dir.str()); }
    // The folder keeps its execute bits, without which no file in it could be opened by name. With
    // the write bits gone, SQLite cannot create its -wal and -shm files there, and a damaged file
    // cannot be renamed.
    void LockFolder() {
        const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        for (auto& e : fs::directory_iterator(dir.path())) fs::permissions(e.path(), readable);
        fs::permissions(dir.path(), readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    }
};

// How the last run left the folder before it became read-only.
enum class LeftBy { CleanExit, CrashWithItsLog, CrashLogWithoutIndex };

struct ReadOnlyCase {
    const char* label;
    LeftBy leftBy;
};

const ReadOnlyCase kReadOnlyCases[] = {
    {"after a clean exit", LeftBy::CleanExit},
    {"after a crash, its writes only in the log", LeftBy::CrashWithItsLog},
    {"after a crash, the log's index gone", LeftBy::CrashLogWithoutIndex},
};

class ReadOnlyFolders : public StoreFaultsThroughTheGame, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyFolders, ShowTheSavedStateAndKeepIt) {
    const ReadOnlyCase& c = GetParam();
    if (c.leftBy == LeftBy::CleanExit) {
        Seed();
    } else {
        // Killed before the file took its log back in.
        const pid_t child = fork();
        if (child == 0) {
            auto store = OpenSqliteStore(path);
            store->SetInt("levelAt", 40);
            store->SetInt("SolKeyNo", 50);
            // _exit runs no destructors, so the store is never closed and its writes stay in the
            // log, as a crash would leave them.
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        // With an empty log this case would show no more than the clean exit does.
        ASSERT_GT(fs::file_size(path + "-wal"), 0u);
        // SQLite normally rebuilds this index from the log, but the folder is about to be locked
        // and leaves it no place to create the file.
        if (c.leftBy == LeftBy::CrashLogWithoutIndex) fs::remove(path + "-shm");
    }
    LockFolder();
    GooglyResult r = WinLevel1();
    // In these tests the game exits with 3 when it ran but could not save its progress.
    EXPECT_EQ(r.exitCode, 3) << r.out;
    ASSERT_TRUE(r.State().is_object()) << r.out;
    EXPECT_EQ(r.State()["prefs"]["levelAt"], 40) << r.out;
    EXPECT_EQ(r.State()["prefs"]["SolKeyNo"], 50) << r.out;
    EXPECT_NE(r.out.find(StoreNotice(StoreHealth::ReadOnly)), std::string::npos) << r.out;
    // The folder becomes writable again before a store reopens the file, so SQLite can create its
    // side files.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(SetAsideCount(dir), 0);
    EXPECT_EQ(Saved("levelAt"), 40);
    // A run that saves records the level being played, so the missing key shows that nothing was
    // written.
    EXPECT_EQ(Saved("LevelPlaying"), -1);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlyFolders, ::testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return TestName(info.param.label); });

TEST_F(StoreFaultsThroughTheGame, ADamagedFileThatCannotBeMovedIsLeftAndTheLogSaysSo) {
    std::ofstream(path, std::ios::binary) << "not a database";
    LockFolder();
    GooglyResult r = WinLevel1();
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find("could not be set aside"), std::string::npos) << r.out;
    // The log may speak of a fresh start only if the old file was moved away. Here it stays in
    // place with its bytes unchanged.
    EXPECT_EQ(r.out.find("started afresh"), std::string::npos) << r.out;
    EXPECT_EQ(FileText(path), "not a database");
}

// The lock outlasts the run, so even the last attempt to save fails and the exit code is 3. In the
// next test it goes after three seconds and the run ends with 0.
TEST_F(StoreFaults, ALockHeldAllRunLongFailsTheRunAndWritesNothing) {
    Seed();
    LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    GooglyResult r = RunGoogly("--headless --play-solution 1 --data-dir " + dir.str());
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find("nothing is written until it is"), std::string::npos) << r.out;
    holder.Release();
    EXPECT_EQ(SetAsideCount(dir), 0);
    EXPECT_EQ(Saved("levelAt"), 40);
    EXPECT_EQ(Saved("LevelPlaying"), -1);
}

TEST_F(StoreFaults, ALockHeldWhileTheGameStartsCostsNoSavedKey) {
    Seed();
    const std::string words = dir / "words.json";
    // Three hints with a restart after each of the first two. All three must come off the saved
    // 50, which leaves 47, even if some are taken before the file can be read.
    std::ofstream(words) << R"(["tap HintButton", "tap CloseSolutionButton", "wait 1", "tap RestartButton", "wait 0.5",
                              "tap HintButton", "tap CloseSolutionButton", "wait 1", "tap RestartButton", "wait 0.5",
                              "tap HintButton"])";
    LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    // Another copy of the game holding the file for 3 s, as the game opens it.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        holder.Release();
    });
    GooglyResult r = RunGoogly("--headless --scene 1 --input " + words + " --data-dir " + dir.str());
    // Joined before the checks, so the lock is gone when Saved opens the file and the thread no
    // longer uses holder.
    release.join();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Saved("SolKeyNo"), 47);
    EXPECT_EQ(Saved("levelAt"), 40);
    EXPECT_EQ(Saved("LevelPlaying"), 1);
}

TEST_F(StoreFaults, ANearlyFullDiskIsReadAndSortedAsFull) {
    Seed();
    // The prefix is shell text placed in front of the game's command. The first one ignores XFSZ,
    // a setting that survives exec, because the signal would otherwise kill the game at the size
    // limit where a write should just fail.
    struct Way {
        const char* label;
        std::string prefix;
        std::string dataDir;
    };
    // Files may not grow past 8 KiB: the file is read, but the 32 KiB that
    // SQLite's shared index needs cannot be had, as on a disk that is nearly full.
    std::vector<Way> ways = {
        {"a file size limit", "sh -c 'trap \"\" XFSZ; exec \"$0\" \"$@\"' prlimit --fsize=8192 -- ", dir.str()}};
    // A disk that is full to the last block, where a mount of our own may be made.
    const std::string full = dir / "full";
    fs::create_directories(full);
    // Runs true in a mount namespace of its own just to learn whether that is allowed. The real
    // command then mounts a 256 KiB tmpfs, copies the database there and lets dd fill what is
    // left. dd is bound to fail when the space runs out, so its result is ignored.
    if (std::system("unshare --mount --propagation private true 2>/dev/null") == 0)
        ways.push_back({"a full disk",
                        "unshare --mount --propagation private sh -c 'mount -t tmpfs -o size=256k tmpfs \"$1\" && "
                        "cp \"$2\" \"$1\"/ && { dd if=/dev/zero of=\"$1\"/fill bs=1k 2>/dev/null; true; } && "
                        "shift 2 && exec \"$@\"' sh " +
                            full + " " + path + " ",
                        full});
    else std::printf("not tried on a full disk: no mount of our own may be made here (it needs root)\n");
    for (const Way& way : ways) {
        GooglyResult r = RunGooglyAs(way.prefix, "--headless --play-solution 1 --data-dir " + way.dataDir);
        EXPECT_EQ(r.exitCode, 3) << way.label << "\n" << r.out;
        ASSERT_TRUE(r.State().is_object()) << way.label << "\n" << r.out;
        EXPECT_EQ(r.State()["prefs"]["levelAt"], 40) << way.label << "\n" << r.out;
        EXPECT_EQ(r.State()["prefs"]["SolKeyNo"], 50) << way.label << "\n" << r.out;
        EXPECT_NE(r.out.find(StoreNotice(StoreHealth::Full)), std::string::npos) << way.label << "\n" << r.out;
    }
    EXPECT_EQ(SetAsideCount(dir), 0);
    EXPECT_EQ(Saved("levelAt"), 40);
}

TEST_F(StoreFaults, ALevelWonOverAnUnlockMarkOfAnotherKindKeepsIt) {
    for (const char* kind : {"40.0", "'40.0'", "' 40'", "'+40'"}) {
        // Puts the row back to a plain integer before each kind, so a 40 left by the round before
        // cannot pass for this round's result.
        OpenSqliteStore(path)->SetInt("levelAt", 1);
        RawSql(path, std::string("UPDATE prefs SET value = ") + kind + " WHERE key = 'levelAt';");
        GooglyResult r = RunGoogly("--headless --play-solution 5 --data-dir " + dir.str());
        EXPECT_EQ(r.exitCode, 0) << kind << r.out;
        EXPECT_EQ(Saved("levelAt"), 40) << kind;
    }
}

}  // namespace
}  // namespace googly::test
