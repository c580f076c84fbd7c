#pragma once
// Levelled logging. Lines go to stderr and to every registered sink (crash reports copy them from there).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Lines below this level are not printed; sinks still see every line.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    [[nodiscard]] static Subscription AddSink(Sink sink);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
