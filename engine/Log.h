#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's debug log: messages for the developer, never for the user.
// Never pass secrets (tokens, keys) to it.
class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // Replaces the default stderr output; an empty sink restores it.
    static void SetSink(Sink sink);
    // Quiet mode drops Info messages from the default output.
    static void SetQuiet(bool quiet);

private:
    static void Write(LogLevel level, const std::string& message);
};

}  // namespace engine
