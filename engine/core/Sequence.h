#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence runs at once up to its first
// wait when started and resumes in the update phase once its wait is over:
//
//   Sequence Door::Swing() {
//       PlayOpenSound();
//       co_await WaitSeconds(0.5f);      // scaled game time; stops while the time scale is 0
//       co_await WaitRealtime(1.0f);     // unscaled time
//       co_await NextFrame();
//       co_await EndOfFrame();           // after rendering, before destruction is applied
//       co_await WaitUntil([this] { return isClosed; });
//       co_await Fade();                 // another sequence, run to its end
//   }
//
// A wait begun in a frame never ends in that same frame's update phase. Deactivating or destroying
// the owner's object stops its sequences; an exception that escapes a sequence is logged with the
// owner's name and ends that sequence only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nw {

class Component;
class Engine;
struct SequenceTask;

using SequenceId = std::uint64_t;

class Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;          // the running task this frame belongs to
        std::coroutine_handle<> continuation;  // the sequence awaiting this one
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const {
        if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    }

private:
    Handle handle_;
};

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

struct SequenceWait {
    WaitKind kind = WaitKind::None;
    double until = 0;        // clock reading at which a timed wait ends
    std::int64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
};

// Shared by the awaitables: records the wait on the task and suspends.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct WaitSeconds : WaitAwaiter {
    explicit WaitSeconds(double seconds);
};
struct WaitRealtime : WaitAwaiter {
    explicit WaitRealtime(double seconds);
};
struct NextFrame : WaitAwaiter {
    NextFrame();
};
struct EndOfFrame : WaitAwaiter {
    EndOfFrame();
};
struct WaitUntil : WaitAwaiter {
    explicit WaitUntil(std::function<bool()> predicate);
};

struct SequenceTask {
    SequenceId id = 0;
    Component* owner = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;  // innermost suspended sequence
    SequenceWait wait;
    bool stopped = false;
    bool running = false;
};

// Runs every sequence of one engine.
class SequenceScheduler {
public:
    explicit SequenceScheduler(Engine& engine) : engine_(engine) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceId Start(Component& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    // Resumes the sequences whose waits are over (update phase or end of frame).
    void ResumeUpdatePhase();
    void ResumeEndOfFrame();
    std::size_t RunningCount() const;

private:
    bool IsDue(const SequenceTask& task, bool endOfFrame) const;
    void Resume(SequenceTask& task);
    void Reap();

    Engine& engine_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    SequenceId nextId_ = 1;
    bool reapNeeded_ = false;
    int passDepth_ = 0;  // tasks are only freed outside a pass, so indices stay valid during one
};

}  // namespace nw
