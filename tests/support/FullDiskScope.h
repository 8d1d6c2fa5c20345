#pragma once

// While it lives, writes of regular files past a few bytes fail as on a full
// disk: the process's file size limit, with the signal it raises ignored.

#include <csignal>
#include <sys/resource.h>

class CHmFullDiskScope
{
public:
    explicit CHmFullDiskScope(rlim_t bytes)
    {
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_Old);
        rlimit limit = m_Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CHmFullDiskScope()
    {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    CHmFullDiskScope(const CHmFullDiskScope&) = delete;
    CHmFullDiskScope& operator=(const CHmFullDiskScope&) = delete;

private:
    rlimit m_Old{};
    void (*m_OldHandler)(int) = nullptr;
};
