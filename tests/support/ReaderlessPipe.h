#pragma once

// A named pipe with no reader, where a file is to be written: a writer that
// opens it blocking waits for ever. While it lives, a watcher thread lets
// such a writer go once the time limit has passed (it opens the pipe for
// reading and drains what comes until the writer closes), so a test of a
// writer that blocks fails with a message instead of hanging the program.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

class CHmReaderlessPipe
{
public:
    explicit CHmReaderlessPipe(std::string path, int limitMs = 5000) : m_Path(std::move(path))
    {
        ::unlink(m_Path.c_str());
        m_bMade = ::mkfifo(m_Path.c_str(), 0600) == 0;
        m_Watcher = std::thread([this, limitMs] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
            while (!m_bStop.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (m_bStop.load() || !m_bMade)
                return;
            // A writer waiting in its open goes on once a reader is there.
            const int fd = ::open(m_Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                return;
            const auto drainUntil = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            bool writer = false;
            while (std::chrono::steady_clock::now() < drainUntil)
            {
                pollfd wait{fd, POLLIN, 0};
                ::poll(&wait, 1, 100);
                char buffer[65536];
                const ssize_t got = ::read(fd, buffer, sizeof buffer);
                if (got > 0)
                    writer = true;
                else if (got == 0 && (writer || m_bStop.load()))
                    break; // the writer has closed (or never came and the test ends)
            }
            m_bWriterWaited.store(writer);
            ::close(fd);
        });
    }
    ~CHmReaderlessPipe()
    {
        m_bStop.store(true);
        m_Watcher.join();
        ::unlink(m_Path.c_str());
    }
    CHmReaderlessPipe(const CHmReaderlessPipe&) = delete;
    CHmReaderlessPipe& operator=(const CHmReaderlessPipe&) = delete;

    bool Made() const { return m_bMade; }
    const std::string& Path() const { return m_Path; }
    // Whether a writer was still waiting on the pipe at the time limit.
    bool WriterWaited() const { return m_bWriterWaited.load(); }

private:
    std::string m_Path;
    bool m_bMade = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bWriterWaited{false};
    std::thread m_Watcher;
};
