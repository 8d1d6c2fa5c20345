// Test main for every test program, on the offscreen platform unless the
// caller chose another; the programs for a virtual X server (built with
// VELLOMAR_TEST_XVFB) take its windows when there is a display, as ctest runs
// them. The core's tests need fonts, text drawing and
// pictures, so a QGuiApplication; only the programs that test widgets are
// built with VELLOMAR_TEST_WIDGETS and get a QApplication.
#ifdef VELLOMAR_TEST_WIDGETS
#include <QApplication>
using HmTestApplication = QApplication;
#else
#include <QGuiApplication>
using HmTestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

#include <spawn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

extern char** environ;

namespace {
// Never destroyed: destroying it unloads Qt's picture plugins, and the leak
// check at exit then trips over the thread storage they leave behind. It
// stays reachable through this pointer, so it is no leak.
HmTestApplication* g_pTestApplication = nullptr;
// A test that waits for ever is ended, with the stacks of all the program's
// threads on the error output, well before ctest's own time-out kills it
// without a word: a wait that blocks only under load then says where it
// waits. The stacks come from gdb where it is installed.
class CHmHangWatch : public testing::EmptyTestEventListener
{
public:
    CHmHangWatch()
    {
        if (const char* text = std::getenv("VELLOMAR_TEST_HANG_SECONDS"))
            m_dLimit = std::atof(text);
        // Under Yama a program may be looked into only by its ancestors unless
        // it says otherwise.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        m_Thread = std::thread([this] { Watch(); });
    }
    ~CHmHangWatch() override
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStop = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }

    void OnTestStart(const testing::TestInfo& info) override
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_sTest = std::string(info.test_suite_name()) + "." + info.name();
        m_Deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(m_dLimit));
        m_bArmed = m_dLimit > 0.0;
        m_Changed.notify_all();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_bArmed = false;
        m_Changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            if (m_bStop)
                return;
            if (!m_bArmed)
            {
                m_Changed.wait(lock);
                continue;
            }
            const auto deadline = m_Deadline;
            if (m_Changed.wait_until(lock, deadline) == std::cv_status::timeout && m_bArmed && !m_bStop &&
                m_Deadline == deadline)
            {
                std::fprintf(stderr, "\n%s has run for %g s and is ended; the stacks of its threads:\n",
                             m_sTest.c_str(), m_dLimit);
                std::fflush(stderr);
                DumpStacks();
                std::fflush(stderr);
                _exit(3);
            }
        }
    }

    // gdb's view of every thread, on the error output; it is given a minute.
    static void DumpStacks()
    {
        const std::string pid = std::to_string(getpid());
        const char* argv[] = {"gdb", "-p", pid.c_str(), "-batch", "-nx", "-ex", "set pagination off",
                              "-ex", "thread apply all bt", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t child = 0;
        const int failed = posix_spawnp(&child, "gdb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
        {
            std::fputs("(gdb is not installed: no stacks)\n", stderr);
            return;
        }
        for (int tenths = 0; tenths < 600; ++tenths)
        {
            if (waitpid(child, nullptr, WNOHANG) == child)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    // Below ctest's 300 s for one test program, above the longest test.
    double m_dLimit = 240.0;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::string m_sTest;
    std::chrono::steady_clock::time_point m_Deadline;
    bool m_bArmed = false;
    bool m_bStop = false;
    std::thread m_Thread;
};
} // namespace

#if __has_include("plan/PlanBandsQt.h")
#include "plan/PlanBandsQt.h"
#define VELLOMAR_TEST_BAND_THREADS 1
#endif

int main(int argc, char** argv)
{
#ifdef VELLOMAR_TEST_XVFB
    // The offscreen platform keeps a GL window's surface at its first size.
    const char* platform = std::getenv("DISPLAY") ? "xcb" : "offscreen";
#else
    const char* platform = "offscreen";
#endif
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", platform, 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Owned by gtest's listener list from here on.
    ::testing::UnitTest::GetInstance()->listeners().Append(new CHmHangWatch());
    static int appArgc = argc;
    g_pTestApplication = new HmTestApplication(appArgc, argv);
    const int result = RUN_ALL_TESTS();
#if VELLOMAR_TEST_BAND_THREADS
    // Their per-thread caches are freed only when they end.
    HM_StopBandThreads();
#endif
    return result;
}
