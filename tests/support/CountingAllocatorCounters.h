#pragma once
// The counters of the counting allocation functions (CountingAllocator.h):
// any source file of a binary that counts may include this; only one defines
// the functions.

#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocator {

inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocations{0};

// Called at each counted allocation when set (a benchmark's trace of where they come from);
// it runs with counting on, so it must not allocate itself.
inline void (*g_onCounted)() = nullptr;

inline void* Allocate(std::size_t size, std::size_t align = 0) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (void (*hook)() = g_onCounted) hook();
    }
    if (size == 0) size = 1;
    void* p = nullptr;
    if (align > alignof(std::max_align_t)) {
        if (posix_memalign(&p, align, size) != 0) p = nullptr;
    } else {
        p = std::malloc(size);
    }
    return p;
}

// Counting from now on, from zero.
inline void Start() {
    g_allocations = 0;
    g_counting = true;
}
// Stops counting; the allocations counted since Start.
inline long Stop() {
    g_counting = false;
    return g_allocations.load();
}

}  // namespace counting_allocator
