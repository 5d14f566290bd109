// A write that has returned survives the process being killed at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/PreferenceStore.h"

namespace googly {
namespace {

// Forks a child that writes through a real SQLite file and sends one byte down a pipe after each
// pair of writes, so the parent knows how many steps had returned when it sends SIGKILL. The
// parent then reopens the same file and checks that no acknowledged step is missing. The second
// test puts plain text where the database belongs and checks that one set-aside copy appears while
// a fresh store takes writes.
TEST(SqliteStore, EveryReturnedWriteSurvivesKillNine) {
    const auto dir = std::filesystem::temp_directory_path() / ("googly-crash-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    constexpr int kWrites = 25;

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Opened after the fork, because an SQLite connection must not be carried from a parent
        // into its child.
        auto store = OpenSqliteStore(path);
        for (int i = 1; i <= kWrites; ++i) {
            store->SetInt("levelAt", i);
            store->SetString("_timer", "12:00:" + std::to_string(i));
            char ack = 1;
            if (write(pipeFds[1], &ack, 1) != 1) _exit(2);
        }
        for (;;) pause();  // killed here, with the store still open
    }
    // The parent's own write end has to go, or the draining read further down would never see end
    // of file and would block.
    close(pipeFds[1]);
    // Kill the child right after an acknowledged write, mid-run.
    int acked = 0;
    char ack;
    while (acked < kWrites / 2 && read(pipeFds[0], &ack, 1) == 1) ++acked;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(pipeFds[0], &ack, 1) == 1) ++acked;  // writes acknowledged before the kill landed
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = OpenSqliteStore(path);
    EXPECT_GE(store->GetInt("levelAt", 0), acked);
    // The kill may land between the two writes of one step, never inside one.
    const std::string timer = store->GetString("_timer");
    ASSERT_EQ(timer.rfind("12:00:", 0), 0u) << timer;
    const int timerStep = std::stoi(timer.substr(6));
    EXPECT_GE(timerStep, acked);
    // levelAt is written first in each step, so a kill between the two writes leaves the timer one
    // behind: with levelAt at 14 the timer may hold 13 or 14.
    EXPECT_TRUE(timerStep == store->GetInt("levelAt", 0) || timerStep + 1 == store->GetInt("levelAt", 0));
    store.reset();
    std::filesystem::remove_all(dir);
}

TEST(SqliteStore, ADamagedFileIsSetAsideAndAFreshStoreStarts) {
    const auto dir = std::filesystem::temp_directory_path() / ("googly-damaged-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("this is not a database, just some bytes that got here somehow", f);
        std::fclose(f);
    }
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("SolKeyNo", 3), 3);
    store->SetInt("SolKeyNo", 5);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("SolKeyNo", 3), 5);
    int setAside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) ++setAside;
    EXPECT_EQ(setAside, 1);
    store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace googly
