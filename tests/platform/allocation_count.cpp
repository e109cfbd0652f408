// The global operator new and delete, replaced by versions that count the
// allocations an AllocationCount asks for. Kept in a file of their own so
// that no caller sees a new and a free side by side.
#include "tests/platform/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

long allocations = 0;
bool counting = false;

void* allocate(std::size_t n) {
    if (counting) ++allocations;
    return std::malloc(n ? n : 1);
}

}  // namespace

namespace ptest {

AllocationCount::AllocationCount() {
    allocations = 0;
    counting = true;
}

AllocationCount::~AllocationCount() { counting = false; }

long AllocationCount::stop() {
    counting = false;
    return allocations;
}

}  // namespace ptest

void* operator new(std::size_t n) {
    if (void* p = allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
