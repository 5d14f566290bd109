// Durability under kill -9: each iteration starts a writer, kills it after a
// random number of acknowledged writes and counts the acknowledged ones lost.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/store/PreferenceStore.h"

namespace googly {
namespace {

// The child sends a value down the pipe only after SetInt has returned for it, so what the parent
// reads counts as acknowledged. After the kill the parent opens the same file and compares.
void BM_StoreKillNine(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("googly-bench-kill-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    // A fixed seed gives the same run of waits each time.
    std::mt19937 rng(7);
    long kills = 0, lost = 0, damaged = 0;
    int next = 0;  // the writer's values only grow, across kills
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const int first = next + 1;
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            auto store = OpenSqliteStore(path);
            for (int v = first;; ++v) {
                store->SetInt("levelAt", v);
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(2);
            }
        }
        // Without this the parent would itself hold the pipe open, and the draining loop after the
        // kill would wait forever instead of reaching end of file.
        close(fds[1]);
        // Between 1 and 20 acknowledgements are awaited before the kill.
        const int waitFor = 1 + static_cast<int>(rng() % 20);
        int acked = next, v;
        for (int n = 0; n < waitFor && read(fds[0], &v, sizeof v) == sizeof v; ++n) acked = v;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;  // acknowledged before the kill landed
        close(fds[0]);
        ++kills;
        auto store = OpenSqliteStore(path);
        const int stored = store->GetInt("levelAt", 0);
        // A stored value above acked is no loss: the kill fell between SetInt and the pipe write.
        // With 7 acknowledged, a stored 8 passes and a stored 6 counts once, however many writes
        // are gone.
        if (stored < acked) ++lost;
        if (store->health() != StoreHealth::Ok) ++damaged;
        // Starting above both numbers keeps an old value from being mistaken for a new write.
        next = std::max(stored, acked);
    }
    state.counters["kills"] = static_cast<double>(kills);
    state.counters["writes_lost"] = static_cast<double>(lost);
    state.counters["stores_not_ok"] = static_cast<double>(damaged);
    long setAside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) ++setAside;
    state.counters["files_set_aside"] = static_cast<double>(setAside);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreKillNine)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace googly
