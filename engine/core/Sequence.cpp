/*
 * Drives coroutines as tasks, each with a root handle that owns the frames and a leaf handle to
 * resume next. Start runs a task to its first wait, whose awaiter stores the condition in the
 * task; the two resume passes then ask IsDue and continue the leaf. Nested sequences move the leaf
 * down when awaited and back up when they end. Stopping only marks a task, and Reap frees it once
 * no pass is under way.
 */
#include "engine/core/Sequence.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace nw {

// Returning the continuation resumes the awaiting sequence directly, without going back through
// the scheduler. A root has none, so the no-op handle returns control to Resume. The ended frame
// stays suspended, which lets await_resume still read its exception.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.task) promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

// The task is handed down from the awaiting sequence, so a wait at any depth lands on the same
// task. If A awaits B and B awaits C, the leaf is C, then B once C ends, then A.
std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    auto& promise = handle_.promise();
    promise.continuation = awaiting;
    promise.task = awaiting.promise().task;
    if (promise.task) promise.task->leaf = handle_;
    return handle_;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceTask* task = h.promise().task;
    if (!task) return;
    // Stamped when the wait begins, which is what lets IsDue hold it back for the rest of this
    // frame's update phase.
    wait.frame = Engine::Current() ? Engine::Current()->clock.frameCount : 0;
    task->wait = std::move(wait);
    task->leaf = h;
}

WaitSeconds::WaitSeconds(double seconds) {
    wait.kind = WaitKind::Seconds;
    // The deadline is fixed when the awaitable is constructed: 0.5 s at time 12 ends at 12.5. An
    // engine must be current at that point.
    wait.until = Engine::Current()->clock.time + seconds;
}
WaitRealtime::WaitRealtime(double seconds) {
    wait.kind = WaitKind::Realtime;
    wait.until = Engine::Current()->clock.unscaledTime + seconds;
}
NextFrame::NextFrame() { wait.kind = WaitKind::NextFrame; }
EndOfFrame::EndOfFrame() { wait.kind = WaitKind::EndOfFrame; }
WaitUntil::WaitUntil(std::function<bool()> predicate) {
    wait.kind = WaitKind::Until;
    wait.predicate = std::move(predicate);
}

SequenceScheduler::~SequenceScheduler() {
    // Destroying the root is enough: awaited sequences are held by the frames that await them and
    // are destroyed along with those.
    for (auto& task : tasks_)
        if (task->root) task->root.destroy();
}

// Returns 0 when nothing was started; real ids begin at 1. A refused sequence is freed by its own
// destructor. The returned id may belong to a task that has already ended, and Stop then finds
// nothing.
SequenceId SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("Sequence not started: " + owner.DebugName() + " is inactive");
        return 0;
    }
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->root = sequence.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    // Stays valid if the sequence starts others and tasks_ grows, since the vector holds pointers.
    // Raising passDepth_ below keeps Reap from freeing the task while it runs.
    SequenceTask& ref = *task;
    tasks_.push_back(std::move(task));
    const SequenceId id = ref.id;
    ++passDepth_;
    Resume(ref);  // runs up to the first wait
    --passDepth_;
    if (reapNeeded_ && passDepth_ == 0) Reap();
    return id;
}

void SequenceScheduler::Stop(SequenceId id) {
    for (auto& task : tasks_)
        if (task->id == id && !task->stopped) {
            task->stopped = true;
            reapNeeded_ = true;
        }
    if (reapNeeded_ && passDepth_ == 0) Reap();
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (auto& task : tasks_)
        if (task->owner == &owner && !task->stopped) {
            task->stopped = true;
            reapNeeded_ = true;
        }
    if (reapNeeded_ && passDepth_ == 0) Reap();
}

bool SequenceScheduler::IsDue(const SequenceTask& task, bool endOfFrame) const {
    const Clock& clock = engine_.clock;
    const SequenceWait& w = task.wait;
    if (task.owner->IsMarkedForDestroy()) return false;  // goes at the end of this frame
    // Tested before the frame check, so an end-of-frame wait can end in the frame it began. A
    // timed wait begun in frame 10 is due in frame 11 at the earliest, even for 0 seconds.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    if (w.kind == WaitKind::EndOfFrame || w.frame >= clock.frameCount) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return clock.time >= w.until;
        case WaitKind::Realtime:
            return clock.unscaledTime >= w.until;
        case WaitKind::Until:
            return !w.predicate || w.predicate();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void SequenceScheduler::Resume(SequenceTask& task) {
    task.running = true;
    // Cleared before resuming, because the coroutine stores its next wait during the call.
    task.wait = {};
    task.leaf.resume();
    task.running = false;
    // Only the root is checked: an exception in a nested sequence is rethrown in the one awaiting
    // it, and reaches the root unless caught on the way.
    if (task.root.done()) {
        if (auto error = task.root.promise().exception) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Sequence of " + task.owner->DebugName() + " failed: " + what);
        }
        task.stopped = true;
        reapNeeded_ = true;
    }
}

void SequenceScheduler::ResumeUpdatePhase() {
    // Sequences started during this pass have already run to their first wait.
    const std::size_t count = tasks_.size();
    ++passDepth_;
    // Goes by index because a resumed sequence may start another and make tasks_ reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask& task = *tasks_[i];
        if (task.stopped || !IsDue(task, false)) continue;
        Resume(task);
    }
    --passDepth_;
    if (reapNeeded_ && passDepth_ == 0) Reap();
}

void SequenceScheduler::ResumeEndOfFrame() {
    const std::size_t count = tasks_.size();
    ++passDepth_;
    // Each task is visited once per pass, so a loop that awaits EndOfFrame again runs once a
    // frame.
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask& task = *tasks_[i];
        if (task.stopped || !IsDue(task, true)) continue;
        Resume(task);
    }
    --passDepth_;
    if (reapNeeded_ && passDepth_ == 0) Reap();
}

void SequenceScheduler::Reap() {
    // A sequence that stops itself (its object deactivated mid-step) is freed once it suspends.
    for (auto& task : tasks_)
        if (task->stopped && !task->running && task->root) {
            auto root = std::exchange(task->root, {});
            root.destroy();
        }
    bool anyRunning = false;
    std::erase_if(tasks_, [&](const std::unique_ptr<SequenceTask>& t) {
        if (t->stopped && t->running) anyRunning = true;
        return t->stopped && !t->running;
    });
    // Stays set while a stopped task is still running, so a later call frees it.
    reapNeeded_ = anyRunning;
}

// Leaves out tasks that are stopped but not yet freed.
std::size_t SequenceScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped; }));
}

}  // namespace nw
