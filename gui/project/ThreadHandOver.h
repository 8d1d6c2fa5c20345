#pragma once

// The toolkit is not built for ThreadSanitizer, so the order its thread start
// and wait make is told to it here: what one thread did before it announced a
// hand-over at an address is seen by the thread that takes it there (what the
// GUI thread did before a start is seen by the new thread, what a thread did
// is seen after the wait for it).

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

inline void HmAnnounceHandOver([[maybe_unused]] void* at)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(at);
#endif
}

inline void HmTakeHandOver([[maybe_unused]] void* at)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(at);
#endif
}
