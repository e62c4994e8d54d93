#pragma once
// Counts calls into the C allocator (operator new and every container end up there) while a counting
// scope is open, for the tests that prove a hot path allocates nothing frame to frame. The sanitizers
// bring their own allocator, so nothing is counted under them: tests skip when !available().
namespace nw::test {

class AllocationCounter {
public:
    static bool available();
    AllocationCounter();  // starts counting from zero
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long count() const;
};

}  // namespace nw::test
