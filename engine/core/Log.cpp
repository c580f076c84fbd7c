/*
 * Prints lines at or above the console level to stderr, then passes every line to the sinks. The
 * mutex, level and sink list are function-local statics built on first use, so static initializers
 * elsewhere can already log.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

LogLevel& ConsoleLevelRef() {
    static LogLevel level = LogLevel::Info;
    return level;
}

Event<LogLevel, std::string_view>& Sinks() {
    static Event<LogLevel, std::string_view> sinks;
    return sinks;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::None:
            break;
    }
    return "none";
}

void Log::Write(LogLevel level, std::string_view line) {
    {
        // Held for the level check and the print only. The sinks run after it is released, so one
        // can read or set the console level without deadlocking.
        std::lock_guard lock(LogMutex());
        if (level >= ConsoleLevelRef() && level != LogLevel::None) {
            // The precision bounds the print, since a string_view need not end in a null.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
        }
    }
    Sinks().Invoke(level, line);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    ConsoleLevelRef() = level;
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(LogMutex());
    return ConsoleLevelRef();
}

Subscription Log::AddSink(Sink sink) {
    return Sinks().Subscribe(std::move(sink));
}

}  // namespace engine
