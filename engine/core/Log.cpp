/*
 * Routes each message to one place: the calling thread's LogCapture if one is active, otherwise
 * the current engine's hub, otherwise straight to Echo. The hub drops messages below its minimum
 * level, echoes the rest and then calls its subscribers.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"

namespace nw {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

namespace {
void Echo(LogLevel level, std::string_view message, bool toStderr, bool infoToStdout) {
    if (level >= LogLevel::Warning && toStderr) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision, which printf takes as an int.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
    } else if (level < LogLevel::Warning && infoToStdout) {
        std::fprintf(stdout, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
}
}  // namespace

void LogHub::Write(LogLevel level, std::string_view message) {
    if (level < minimumLevel) return;
    Echo(level, message, echoToStderr, echoInfoToStdout);
    // A message logged by a subscriber is still echoed above, but is not delivered to subscribers.
    if (depth_ > 0) return;
    ++depth_;
    // Copy so a subscriber may unsubscribe itself or others while being called.
    const auto subscribers = subscribers_;
    for (const auto& s : subscribers) s.fn(level, message);
    --depth_;
}

int LogHub::Subscribe(Subscriber subscriber) {
    subscribers_.push_back({nextId_, std::move(subscriber)});
    return nextId_++;
}

void LogHub::Unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Entry& e) { return e.id == id; });
}

namespace {
// One pointer per thread, so a capture on a worker leaves other threads' logging alone.
thread_local LogCapture* capturing = nullptr;
}

// Captures nest: the newest receives the messages, and its destructor puts the previous one back.
// They must therefore end in reverse order, on the thread that created them.
LogCapture::LogCapture() : previous_(capturing) { capturing = this; }
LogCapture::~LogCapture() { capturing = previous_; }

// Entries go through Log::Write again, so a capture active on the replaying thread would collect
// them.
void LogCapture::Replay(std::vector<Entry> entries) {
    for (const Entry& e : entries) Log::Write(e.level, e.message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (capturing) {
        capturing->entries.push_back({level, std::string(message)});
        return;
    }
    if (Engine* engine = Engine::Current()) {
        engine->log.Write(level, message);
    } else {
        // Without an engine, warnings and errors reach stderr, while debug and info messages are
        // dropped.
        Echo(level, message, true, false);
    }
}

int Log::Subscribe(LogHub::Subscriber subscriber) {
    Engine* engine = Engine::Current();
    // Hub ids start at 1, so 0 matches no subscription.
    return engine ? engine->log.Subscribe(std::move(subscriber)) : 0;
}

void Log::Unsubscribe(int id) {
    if (Engine* engine = Engine::Current()) engine->log.Unsubscribe(id);
}

}  // namespace nw
