// Counts the heap allocations a stretch of code makes. A binary that links
// allocation_count.cpp has every global operator new counted, so it holds
// only the tests that want that.
#pragma once

namespace ptest {

// Counts the operator new calls made while it lives, up to stop().
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long stop();
};

}  // namespace ptest
