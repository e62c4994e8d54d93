/*
 * Keeps the handlers of one action phase and lets those handlers rebind the same list while it
 * runs. Outside a run a change goes straight into entries_. During Invoke, which running_ counts
 * because runs can nest, changes queue in pending_ and are replayed in order when the outermost
 * run ends.
 */
#include "engine/input/InputHandler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"

namespace nw {

// A duplicate returns before anything is touched, so the bound entry keeps its place and its old
// stamp and is not silenced for the current dispatch.
void InputCallbackList::AddNow(InputHandler handler, std::uint64_t dispatch) {
    for (const Entry& e : entries_)
        if (e.handler == handler) return;
    entries_.push_back({std::move(handler), dispatch});
}

void InputCallbackList::RemoveNow(const InputHandler& handler) {
    std::erase_if(entries_, [&](const Entry& e) { return e.handler == handler; });
}

void InputCallbackList::DropDead() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handler.alive(); });
}

void InputCallbackList::Add(InputHandler handler) {
    if (running_ > 0) {
        pending_.push_back({std::move(handler), true});
        return;
    }
    // Must come before the duplicate check: handlers compare by owner address, so a dead entry
    // could otherwise block a new object created at the same address.
    DropDead();
    AddNow(std::move(handler), action_->CurrentDispatch());
}

void InputCallbackList::Remove(const InputHandler& handler) {
    if (running_ > 0) {
        pending_.push_back({handler, false});
        return;
    }
    RemoveNow(handler);
}

void InputCallbackList::Clear() {
    if (running_ > 0) {
        // Collected separately because appending to pending_ while looping over it would
        // invalidate the iteration. Handlers with a queued add are removed too; an add made after
        // Clear survives.
        std::vector<Change> removes;
        for (const Entry& e : entries_) removes.push_back({e.handler, false});
        for (const Change& c : pending_) removes.push_back({c.handler, false});
        for (Change& c : removes) pending_.push_back(std::move(c));
        return;
    }
    entries_.clear();
}

bool InputCallbackList::Contains(const InputHandler& handler) const {
    bool bound = std::any_of(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.handler == handler && e.handler.alive(); });
    for (const Change& c : pending_)
        if (c.handler == handler) bound = c.add;
    return bound;
}

std::size_t InputCallbackList::size() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.handler.alive()) ++n;
    if (pending_.empty()) return n;
    // Count what the list will hold once the running handlers finish.
    std::vector<const InputHandler*> seen;
    for (const Change& c : pending_)
        if (std::none_of(seen.begin(), seen.end(), [&](const InputHandler* h) { return *h == c.handler; }))
            seen.push_back(&c.handler);
    // Each distinct handler adjusts the count once. With A and C bound and the changes "remove A,
    // add B, remove B", only A differs, so 2 becomes 1.
    for (const InputHandler* h : seen) {
        const bool now = std::any_of(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.handler == *h && e.handler.alive(); });
        const bool later = Contains(*h);
        if (now && !later) --n;
        if (!now && later) ++n;
    }
    return n;
}

void InputCallbackList::Invoke(const InputCallbackContext& context) {
    const std::uint64_t dispatch = action_->CurrentDispatch();
    ++running_;
    // Nothing changes entries_ while running_ is set: changes wait in pending_.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Dispatch 0 never matches, so a handler stamped 0 is not held back.
        if (dispatch != 0 && entry.quietDispatch == dispatch) continue;
        if (!entry.handler.alive()) continue;
        try {
            entry.handler(context);
        } catch (const std::exception& e) {
            Log::Error("a handler of input action \"" + action_->name() + "\" failed: " + e.what());
        }
    }
    // An outer run still refers into entries_, so a nested one must leave the queue alone.
    if (--running_ > 0) return;
    DropDead();
    std::vector<Change> changes;
    changes.swap(pending_);
    // A handler queued during dispatch 7 is stamped 7, so a later Invoke in that dispatch skips it
    // as well.
    const std::uint64_t now = action_->CurrentDispatch();
    for (Change& c : changes) {
        if (c.add) {
            AddNow(std::move(c.handler), now);
        } else {
            RemoveNow(c.handler);
        }
    }
}

}  // namespace nw
