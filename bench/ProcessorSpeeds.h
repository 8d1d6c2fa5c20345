#pragma once

// Processor time weighed by the speed of the processor that spent it.
//
// On a virtual machine the processors need not run alike: on the machine
// these benchmarks were tuned on, the same fixed loop pinned to each of its
// 15 processors in turn took 61 to 121 ms, and which ones were slow drifted
// from minute to minute. A thread's processor time then measures the work it
// did only up to the speed of where it ran: a banded repaint spread over all
// processors and one thread's repaint on one of them compare unlike units.
// Here each processor's speed is taken with the same loop just before the
// work, each thread's time on the processor is read from the kernel
// (/proc/self/task/*/schedstat, in nanoseconds) before and after it, and the
// time each thread spent is counted at the speed of the processor it last
// ran on, against the median processor's.

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace hm_bench
{
// The fixed loop: integer work that stays in registers, alike on every
// processor but for its speed.
inline std::uint64_t SpeedLoop(std::uint64_t rounds)
{
    std::uint64_t a = 1, b = 2, c = 3, d = 4;
    for (std::uint64_t i = 0; i < rounds; ++i)
    {
        a += b ^ i;
        b += c * 3;
        c ^= d + i;
        d += a;
    }
    return a + b + c + d;
}

// The milliseconds the loop takes on each processor this process may run on
// (0 for those it may not), each measured on a thread pinned to it.
inline std::vector<double> ProcessorLoopMs(std::uint64_t rounds = 2'000'000)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return {};
    const int count = std::max(CPU_COUNT(&allowed), 1);
    std::vector<double> ms;
    for (int cpu = 0, seen = 0; cpu < CPU_SETSIZE && seen < count; ++cpu)
    {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        ++seen;
        ms.resize(static_cast<size_t>(cpu) + 1, 0.0);
        std::thread pinned([&ms, cpu, rounds] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            const auto start = std::chrono::steady_clock::now();
            volatile std::uint64_t sink = SpeedLoop(rounds);
            (void)sink;
            ms[static_cast<size_t>(cpu)] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        });
        pinned.join();
    }
    return ms;
}

// Each thread of the process: nanoseconds on a processor so far, and the
// processor it last ran on.
struct SThreadRun
{
    std::uint64_t ns = 0;
    int cpu = -1;
};

inline std::map<int, SThreadRun> ThreadRuns()
{
    std::map<int, SThreadRun> runs;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return runs;
    while (const dirent* e = readdir(dir))
    {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        const std::string base = std::string("/proc/self/task/") + e->d_name;
        SThreadRun run;
        if (FILE* f = std::fopen((base + "/schedstat").c_str(), "r"))
        {
            unsigned long long ns = 0;
            if (std::fscanf(f, "%llu", &ns) == 1)
                run.ns = ns;
            std::fclose(f);
        }
        if (FILE* f = std::fopen((base + "/stat").c_str(), "r"))
        {
            // The processor is the 39th field; the second, the name, is in
            // parentheses and may hold spaces.
            char line[1024] = {};
            const size_t n = std::fread(line, 1, sizeof line - 1, f);
            std::fclose(f);
            line[n] = '\0';
            const char* p = std::strrchr(line, ')');
            int field = 2;
            while (p && *p && field < 39)
            {
                ++p;
                if (*p == ' ')
                    ++field;
            }
            if (p && field == 39)
                run.cpu = std::atoi(p + 1);
        }
        runs[std::atoi(e->d_name)] = run;
    }
    closedir(dir);
    return runs;
}

// The processor time spent between `before` and `after`, in milliseconds
// of the median processor of `loopMs`: time on a processor whose loop took
// twice the median's counts half.
inline double MedianSpeedMs(const std::map<int, SThreadRun>& before, const std::map<int, SThreadRun>& after,
                            const std::vector<double>& loopMs)
{
    std::vector<double> known;
    for (const double ms : loopMs)
        if (ms > 0.0)
            known.push_back(ms);
    if (known.empty())
        return 0.0;
    std::nth_element(known.begin(), known.begin() + static_cast<long>(known.size() / 2), known.end());
    const double median = known[known.size() / 2];
    double total = 0.0;
    for (const auto& [tid, run] : after)
    {
        const auto was = before.find(tid);
        const std::uint64_t from = was == before.end() ? 0 : was->second.ns;
        if (run.ns <= from)
            continue;
        const double ms = static_cast<double>(run.ns - from) / 1e6;
        const bool measured = run.cpu >= 0 && static_cast<size_t>(run.cpu) < loopMs.size() &&
                              loopMs[static_cast<size_t>(run.cpu)] > 0.0;
        total += measured ? ms * median / loopMs[static_cast<size_t>(run.cpu)] : ms;
    }
    return total;
}
} // namespace hm_bench
