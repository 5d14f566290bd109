#pragma once
#include <functional>
#include <string>
#include <vector>

namespace googly {

// Debug lines are for a developer (shown when verbose); info lines say what
// went right again or what a run is doing; errors are faults worth a look.
enum class LogLevel { Debug, Info, Error };

// The game's log. Lines go to stderr (debug lines only when verbose)
// and to any sinks, which tests use to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void Debug(const std::string& line) { Write(LogLevel::Debug, line); }
    void Info(const std::string& line) { Write(LogLevel::Info, line); }
    void Error(const std::string& line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, const std::string& line);

    void SetVerbose(bool on) { verbose_ = on; }
    void SetQuiet(bool on) { quiet_ = on; }
    int AddSink(Sink sink);
    void RemoveSink(int id);

private:
    bool verbose_ = false;
    bool quiet_ = false;
    int nextSinkId_ = 1;
    std::vector<std::pair<int, Sink>> sinks_;
};

Log& GlobalLog();

}  // namespace googly
