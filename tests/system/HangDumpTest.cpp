// What a test case that runs past its time limit prints (the time limits of
// every test program, tests/support/CaseTimeLimit.cpp): a helper program whose
// case joins a thread that waits for ever runs with a limit of 2 s (the case's
// or the program's), and its output must name the case as hung and show both
// threads' stacks, the case's thread in the join and the other in its
// condition wait; the program must end within a bound, gdb or not.
#include "support/BoundChild.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace system_test {

namespace {

struct HangDumpCase
{
    const char* name;
    const char* mode;    // KORVEL_HANG_DUMP, or null
    const char* limits;  // KORVEL_CASE_TIMEOUT, and KORVEL_RUN_TIMEOUT if any
    const char* verdict; // what names the case as hung
    const char* header;  // how the dump begins
    int boundSeconds;    // from the start to the end of the helper's output
};

void PrintTo(const HangDumpCase& c, std::ostream* os)
{
    *os << c.name;
}

struct HangRun
{
    std::string output;
    int status = -1;
    double seconds = 0;
};

// Runs the helper with the case's limits and dump; gives up (and kills it)
// after limitSeconds.
HangRun RunHangingHelper(const HangDumpCase& c, int limitSeconds)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("KORVEL_CASE_TIMEOUT=", 0) != 0 && entry.rfind("KORVEL_RUN_TIMEOUT=", 0) != 0 &&
            entry.rfind("KORVEL_HANG_DUMP=", 0) != 0)
            env.push_back(entry);
    }
    for (std::string limits = c.limits; !limits.empty();) {
        const std::size_t space = limits.find(' ');
        env.push_back(limits.substr(0, space));
        limits = space == std::string::npos ? "" : limits.substr(space + 1);
    }
    if (c.mode != nullptr)
        env.push_back(std::string("KORVEL_HANG_DUMP=") + c.mode);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    HangRun run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = support_child::SpawnBoundChild({KORVEL_HANG_HELPER}, out[1], envp.data());
    close(out[1]);
    if (pid <= 0) {
        close(out[0]);
        return run;
    }
    const auto deadline = start + std::chrono::seconds(limitSeconds);
    // Until everything that holds its output (gdb too) has closed it.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0)
            continue;
        char data[4096];
        const ssize_t n = read(out[0], data, sizeof data);
        if (n <= 0)
            break;
        run.output.append(data, static_cast<std::size_t>(n));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

// The stack of the thread (from its "Thread " line to the next) whose frames
// name `function`, or empty.
std::string StackNaming(const std::string& output, const std::string& function)
{
    std::size_t at = output.find(function);
    if (at == std::string::npos)
        return {};
    const std::size_t begin = output.rfind("\nThread ", at);
    const std::size_t end = output.find("\nThread ", at);
    return output.substr(begin == std::string::npos ? 0 : begin,
                         end == std::string::npos ? std::string::npos : end - begin);
}

class HangDump : public ::testing::TestWithParam<HangDumpCase>
{
};

TEST_P(HangDump, NamesTheHungCaseAndShowsEachThreadWhereItWaits)
{
    const HangDumpCase& c = GetParam();
    if (c.mode == nullptr && std::system("command -v gdb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no gdb on PATH (scripts/setup installs it)";

    const HangRun run = RunHangingHelper(c, c.boundSeconds + 30);
    SCOPED_TRACE(run.output);
    EXPECT_LT(run.seconds, c.boundSeconds);
    ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 124);
    EXPECT_NE(run.output.find(std::string("HangOnPurpose.JoinsAThreadThatNeverEnds ") + c.verdict), std::string::npos);
    EXPECT_NE(run.output.find(c.header), std::string::npos);
    if (c.mode == nullptr) {
        // gdb did it: no fallback.
        EXPECT_EQ(run.output.find("gdb showed no stack"), std::string::npos);
        EXPECT_EQ(run.output.find("(in-process"), std::string::npos);
    }

    const std::string joining = StackNaming(run.output, "JoinAThreadThatNeverEnds");
    const std::string waiting = StackNaming(run.output, "WaitForAWakeUpThatNeverComes");
    ASSERT_FALSE(joining.empty());
    ASSERT_FALSE(waiting.empty());
    EXPECT_NE(joining, waiting);
    // gdb demangles, the in-process dump does not.
    EXPECT_TRUE(joining.find("std::thread::join") != std::string::npos ||
                joining.find("_ZNSt6thread4joinEv") != std::string::npos)
        << joining;
    EXPECT_NE(waiting.find("pthread_cond_wait"), std::string::npos) << waiting;
}

constexpr const char* kCaseTooLong = "ran longer than a case may (2 s): ended as hung";

INSTANTIATE_TEST_SUITE_P(
    Dumps, HangDump,
    ::testing::Values(HangDumpCase{"Gdb", nullptr, "KORVEL_CASE_TIMEOUT=2", kCaseTooLong,
                                   "Every thread's stack (gdb):", 45},
                      HangDumpCase{"InProcess", "in-process", "KORVEL_CASE_TIMEOUT=2", kCaseTooLong,
                                   "Every thread's stack (in-process", 15},
                      HangDumpCase{"ProgramTimeRunsOut", "in-process", "KORVEL_CASE_TIMEOUT=100 KORVEL_RUN_TIMEOUT=2",
                                   "was still running when its program's time ran out (2 s): ended as hung",
                                   "Every thread's stack (in-process", 15}),
    [](const ::testing::TestParamInfo<HangDumpCase>& info) { return info.param.name; });

} // namespace

} // namespace system_test
