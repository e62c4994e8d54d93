#pragma once
// One writer and one reader exchange whole values without locks or allocation: the writer fills
// Back() and publishes it; the reader takes the newest published value, skipping any it missed.
#include <atomic>
#include <cstdint>

namespace nw::detail {

template <class T>
class TripleBuffer {
public:
    T& Back() { return buffers_[back_]; }
    void Publish() {
        back_ =
            middle_.exchange(static_cast<std::uint8_t>(back_ | kFresh), std::memory_order_acq_rel) & kIndex;
    }

    // True when a newer value was taken into Front().
    bool Acquire() {
        if (!(middle_.load(std::memory_order_acquire) & kFresh)) return false;
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
        return true;
    }
    const T& Front() const { return buffers_[front_]; }

private:
    static constexpr std::uint8_t kIndex = 3;
    static constexpr std::uint8_t kFresh = 4;
    T buffers_[3]{};
    std::uint8_t back_ = 0;
    std::uint8_t front_ = 2;
    std::atomic<std::uint8_t> middle_{1};
};

}  // namespace nw::detail
