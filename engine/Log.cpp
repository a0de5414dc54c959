/*
 * Funnels the three public log calls into one write, which hands the message to the installed sink
 * or, when there is none, prints it to stderr with a prefix for its level. One mutex guards both
 * the sink and the quiet flag; these live in function-local statics, so they are constructed on
 * first use, even by code that logs during static initialisation.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }

void Debug::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

void Debug::SetQuiet(bool quiet) {
    std::lock_guard lock(LogMutex());
    Quiet() = quiet;
}

void Debug::Write(LogLevel level, const std::string& message) {
    Sink sink;
    {
        std::lock_guard lock(LogMutex());
        // Copied so that the call below happens after the lock is released; a sink that logs again
        // would otherwise lock the mutex twice.
        sink = CurrentSink();
        if (!sink) {
            if (level == LogLevel::Info && Quiet()) return;
            const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "[log] ";
            std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
            return;
        }
    }
    sink(level, message);
}

}  // namespace engine
