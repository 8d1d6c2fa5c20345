#pragma once

// A named pipe with no writer, where a file is expected: a reader that opens
// it blocking waits for ever. While it lives, a watcher thread lets such a
// reader go once the time limit has passed (opening the pipe for writing and
// closing it again ends the wait with an empty read), so a test of a reader
// that blocks fails with a message instead of hanging the test program.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class CHmPipeTrap
{
public:
    explicit CHmPipeTrap(std::string path, int limitMs = 20000) : m_Path(std::move(path))
    {
        ::unlink(m_Path.c_str());
        m_bMade = ::mkfifo(m_Path.c_str(), 0600) == 0;
        m_Watcher = std::thread([this, limitMs] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
            while (!m_bStop.load())
            {
                if (std::chrono::steady_clock::now() >= until)
                {
                    // Succeeds only while a reader holds the pipe open.
                    const int fd = ::open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0)
                    {
                        m_bReaderWaited.store(true);
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~CHmPipeTrap()
    {
        m_bStop.store(true);
        m_Watcher.join();
        ::unlink(m_Path.c_str());
    }
    CHmPipeTrap(const CHmPipeTrap&) = delete;
    CHmPipeTrap& operator=(const CHmPipeTrap&) = delete;

    bool Made() const { return m_bMade; }
    const std::string& Path() const { return m_Path; }
    // Whether a reader was still waiting in the pipe at the time limit.
    bool ReaderWaited() const { return m_bReaderWaited.load(); }

private:
    std::string m_Path;
    bool m_bMade = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bReaderWaited{false};
    std::thread m_Watcher;
};
