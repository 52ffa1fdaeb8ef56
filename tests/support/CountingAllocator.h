#pragma once
// Replaces the global allocation functions with ones that count heap
// allocations while counting is on. Replacement functions may be defined only
// once per program, so exactly one source file of a binary includes this
// (the allocation test and the battle benchmark are binaries of their own).

#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocator {

inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocations{0};

inline void* Allocate(std::size_t size, std::size_t align = 0) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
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

void* operator new(std::size_t size) {
    if (void* p = counting_allocator::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counting_allocator::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = counting_allocator::Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = counting_allocator::Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counting_allocator::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counting_allocator::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return counting_allocator::Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return counting_allocator::Allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
