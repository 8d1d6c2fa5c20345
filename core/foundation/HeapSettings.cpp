#include "foundation/HeapSettings.h"

#include <malloc.h>

void HM_KeepFreedHeapForReuse()
{
    // Blocks up to 32 MiB (glibc's largest threshold) come from the heap and
    // are reused: one floor's object vector of a large project is about that.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Larger blocks too: one floor's object vector of a project of 160,000
    // objects is some 54 MB, and as a mapping of its own it was faulted in
    // afresh and unmapped on every load, which made a load of 16 times the
    // objects cost 25-28 times as long. Heaps of worker threads still map a
    // block larger than their own heap can hold.
    mallopt(M_MMAP_MAX, 0);
    // Up to 128 MiB of free memory may stay at the heap's top, and the heap
    // grows by 16 MiB beyond each request, so a load does not call brk for
    // every few objects.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
}

void HM_GiveFreedHeapBack()
{
    malloc_trim(0);
}
