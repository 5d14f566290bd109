#pragma once
#include <functional>
#include <string>
#include <vector>

namespace googly {

enum class LogLevel { Debug, Error };

// The game's debug log. Lines go to stderr (debug lines only when verbose)
// and to any sinks, which tests use to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void Debug(const std::string& line) { Write(LogLevel::Debug, line); }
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
