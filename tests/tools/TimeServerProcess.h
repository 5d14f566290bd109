#pragma once
// googly-timeserver as a real process on a free port.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace googly::test {

// Runs the time server with the given arguments and reads the port it chose.
class TimeServer {
public:
    // `fileLimit` > 0 caps the descriptors the process may hold.
    explicit TimeServer(std::vector<std::string> args, int fileLimit = 0) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(GOOGLY_TIMESERVER)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
            if (fileLimit > 0) {
                const rlimit limit{rlim_t(fileLimit), rlim_t(fileLimit)};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            execv(GOOGLY_TIMESERVER, argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {};
        if (f && fgets(line, sizeof line, f)) firstLine = line;
        if (f) fclose(f);
        std::smatch m;
        static const std::regex listening(R"(listening on http://([0-9.]+):([0-9]+)(/\S*))");
        if (std::regex_search(firstLine, m, listening)) {
            host = m[1];
            port = std::stoi(m[2]);
            url = "http://" + host + ":" + std::to_string(port) + std::string(m[3]);
        }
    }
    ~TimeServer() { Stop(); }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    // Waits for the process to end by itself; its exit code.
    int Exit() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string firstLine, host, url;
    int port = 0;

private:
    pid_t pid_ = -1;
};

}  // namespace googly::test
