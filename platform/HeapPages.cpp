#include "platform/HeapPages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace eng {

namespace {

#if defined(__linux__)
// The kernel's request to make large pages of a range at once, instead of in
// the background long after (older headers do not name it; an older kernel
// refuses it, and the range still gets large pages where it is touched anew).
#ifndef MADV_COLLAPSE
constexpr int MADV_COLLAPSE = 25;
#endif

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

// The heap's range from the process's own map, lines "start-end perms ... [heap]": one line at
// first, several once parts of it were given large pages (each part is listed on its own).
bool HeapRange(uintptr_t& start, uintptr_t& end) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    bool found = false;
    while (std::getline(maps, line)) {
        if (line.size() < 6 || line.compare(line.size() - 6, 6, "[heap]") != 0) continue;
        const size_t dash = line.find('-');
        const size_t space = line.find(' ', dash);
        if (dash == std::string::npos || space == std::string::npos) return false;
        uintptr_t from = 0, to = 0;
        try {
            from = std::stoull(line.substr(0, dash), nullptr, 16);
            to = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
        } catch (...) {
            return false;
        }
        start = found ? std::min(start, from) : from;
        end = found ? std::max(end, to) : to;
        found = true;
    }
    return found && start < end;
}
#endif

}  // namespace

size_t BackHeapWithLargePages() {
#if defined(__linux__)
    uintptr_t start = 0, end = 0;
    if (!HeapRange(start, end)) return 0;
    // Only whole large pages within the heap: the ends stay in small ones.
    start = (start + kLargePage - 1) & ~(kLargePage - 1);
    end &= ~(kLargePage - 1);
    if (end <= start) return 0;
    // The address is the process map's own, not a pointer derived from an object.
    void* at = std::bit_cast<void*>(start);
    const size_t length = end - start;
    if (madvise(at, length, MADV_HUGEPAGE) != 0) return 0;
    // Best effort: where the pages cannot be gathered now they are still large where touched anew.
    (void)madvise(at, length, MADV_COLLAPSE);
    return length;
#else
    return 0;
#endif
}

}  // namespace eng
