#pragma once
// The application log. Every engine owns one; the static calls write to the current engine's log
// (or straight to stderr when no engine exists). Warnings and errors also go to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class LogHub {
public:
    using Subscriber = std::function<void(LogLevel, std::string_view)>;

    void Write(LogLevel level, std::string_view message);
    int Subscribe(Subscriber subscriber);
    void Unsubscribe(int id);

    bool echoToStderr = true;       // warnings and errors
    bool echoInfoToStdout = false;  // debug and info
    LogLevel minimumLevel = LogLevel::Debug;

private:
    struct Entry {
        int id;
        Subscriber fn;
    };
    std::vector<Entry> subscribers_;
    int nextId_ = 1;
    int depth_ = 0;  // a subscriber that logs must not recurse forever
};

class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // Returns an id for Unsubscribe; 0 when no engine exists.
    static int Subscribe(LogHub::Subscriber subscriber);
    static void Unsubscribe(int id);
};

// While one lives, what its thread logs through Log is kept in it instead of written: work run on
// another thread must not touch the engine's log, so it hands the entries back for Replay on the main
// thread.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    static void Replay(std::vector<Entry> entries);

    std::vector<Entry> entries;

private:
    LogCapture* previous_;
};

}  // namespace nw
