/*
 * Prints each log line to stderr unless quiet is set or it is a debug line without verbose, then
 * hands it to the sinks in the order they were added, whatever those flags say.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace googly {

void Log::Write(LogLevel level, const std::string& line) {
    static const char* const kNames[] = {"debug", "info", "error"};
    if (!quiet_ && (level != LogLevel::Debug || verbose_))
        std::fprintf(stderr, "[%s] %s\n", kNames[static_cast<int>(level)], line.c_str());
    for (auto& [id, sink] : sinks_) sink(level, line);
}

int Log::AddSink(Sink sink) {
    sinks_.emplace_back(nextSinkId_, std::move(sink));
    return nextSinkId_++;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

Log& GlobalLog() {
    static Log log;
    return log;
}

}  // namespace googly
