#pragma once
// The process heap's pages. A battle frame reads a few objects of every
// flying bullet and unit (its component, its transform, its shape), spread
// over tens of megabytes of heap. With the system's small pages nearly every
// one of those reads needs an address translation of its own, more than the
// processor's translation cache holds; large pages let a few hundred
// translations cover the whole heap. Outcomes never depend on this: it
// changes only how fast memory is reached.

#include <cstddef>

namespace eng {

// Asks the system to back the heap as it stands with large pages, both the
// pages already touched and those touched later within it. The bytes the
// request covered: 0 where the system has no such pages or refuses them.
size_t BackHeapWithLargePages();

}  // namespace eng
