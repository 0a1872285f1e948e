// In every test program run by CTest: a case that runs longer than
// KORVEL_CASE_TIMEOUT seconds (the family's time-out for one case) ends the
// program at once, naming the case, so that a hang fails in minutes and the
// rest of its suite is not waited for. So does a case still running when the
// program has run KORVEL_RUN_TIMEOUT seconds (its suite's time, when set):
// CTest's own time-out comes later, and would end the program silently.
// Without KORVEL_CASE_TIMEOUT (a run by hand, under a debugger) cases have no
// limit. An alarm signal keeps the time, not a thread: a test that forks stays
// single-threaded.
//
// Before it ends the program, the alarm prints every thread's stack to the
// standard error (which CTest shows for a failed test), so that a hang can be
// read from the log:
//  - gdb, in batch mode, attached to this process (found on PATH when the
//    limit is installed), its output cut to the threads' headers and frames,
//    and ended when it takes longer than kGdbSeconds;
//  - where gdb is missing, may not attach, or shows no frame: each thread in
//    turn writes its own backtrace from a signal handler (glibc's backtrace;
//    resolve the program's own addresses with addr2line), waited for a bounded
//    time each.
// KORVEL_HANG_DUMP=in-process skips gdb.
//
// Everything the dump needs (gdb's arguments and environment, this process's
// id, the dump signal's handler, the unwinder) is prepared when the limit is
// installed; the handlers make system calls and, in the in-process dump, call
// glibc's backtrace. They make the system calls directly (syscall()), not
// through the C library's wrappers: the sanitizers intercept fork, wait, read
// and write, and a lock that an interceptor takes, held by another thread when
// the alarm strikes, would be held for ever in a child forked from a handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace support_time_limit {

namespace {

// How long gdb may take to attach and print; a thread of the in-process dump,
// to answer, and that dump in all; and at most how much of gdb's output is
// shown. Together under a minute: CTest waits that long beyond a test's limit
// (cmake/KorvelTestList.cmake).
constexpr int kGdbSeconds = 30;
constexpr int kThreadAnswerMs = 1000;
constexpr int kInProcessSeconds = 20;
constexpr std::size_t kGdbOutputCap = 256 * 1024;
constexpr int kFramesPerThread = 48;

// What the signal handler writes: "\nSUITE.CASE ran longer than a case may
// (N s): ended as hung\n", set when the case starts; g_length is stored last.
char g_message[512];
std::atomic<std::size_t> g_length{0};

// ---- System calls for the handlers and the children forked there.

long Sys(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0)
{
    return syscall(number, a, b, c, d, e);
}

void Put(const char* text, std::size_t length)
{
    while (length > 0) {
        const long n = Sys(SYS_write, STDERR_FILENO, reinterpret_cast<long>(text), static_cast<long>(length));
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

void Put(const char* text)
{
    Put(text, std::strlen(text));
}

// Writes n in decimal into out (at least 24 bytes); returns out.
char* Decimal(long n, char* out)
{
    char digits[24];
    int count = 0;
    const bool negative = n < 0;
    unsigned long u = negative ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        digits[count++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    char* p = out;
    if (negative)
        *p++ = '-';
    while (count > 0)
        *p++ = digits[--count];
    *p = '\0';
    return out;
}

void PutNumber(long n)
{
    char text[24];
    Put(Decimal(n, text));
}

long MonotonicMs()
{
    timespec now{};
    Sys(SYS_clock_gettime, CLOCK_MONOTONIC, reinterpret_cast<long>(&now));
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

void SleepMs(long ms)
{
    timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    Sys(SYS_nanosleep, reinterpret_cast<long>(&pause), 0);
}

// A fork that runs no handler of the C library's or a sanitizer's.
long RawFork()
{
    return Sys(SYS_clone, SIGCHLD, 0, 0, 0, 0);
}

// Waits for the child pid; its status, or -1 when it could not be waited for.
int WaitChild(long pid)
{
    int status = 0;
    for (;;) {
        const long r = Sys(SYS_wait4, pid, reinterpret_cast<long>(&status), __WALL, 0);
        if (r == pid)
            return status;
        if (r < 0 && errno != EINTR)
            return -1;
    }
}

void SetSignalMask(bool blockAll)
{
    sigset_t set;
    std::memset(&set, blockAll ? 0xff : 0, sizeof set);
    Sys(SYS_rt_sigprocmask, SIG_SETMASK, reinterpret_cast<long>(&set), 0, 8);
}

// ---- What the dump needs, prepared when the limit is installed.

struct Plan
{
    long pid = 0;
    bool useGdb = false;
    std::string gdb;                                 // gdb's path
    std::vector<std::string> argStrings, envStrings; // own the texts below
    std::vector<char*> argv, envp;                   // null-terminated
    int dumpSignal = 0;                              // in-process: each thread's cue
};

Plan* g_plan = nullptr;

// ---- gdb.

// Filters gdb's output, in the watchdog child: passes the threads' headers and
// frames to the standard error, up to kGdbOutputCap, and keeps the first other
// lines (gdb's complaints) to show when no frame came.
struct GdbOutput
{
    char line[2048];
    std::size_t lineLength = 0;
    bool lineCut = false;
    std::size_t shown = 0;
    int frames = 0;
    char other[2048];
    std::size_t otherLength = 0;

    void Take(const char* data, long length)
    {
        for (long i = 0; i < length; ++i) {
            if (data[i] == '\n') {
                EndLine();
            } else if (lineLength < sizeof line - 1) {
                line[lineLength++] = data[i];
            } else {
                lineCut = true;
            }
        }
    }

    void EndLine()
    {
        const auto startsWith = [this](const char* prefix) {
            const std::size_t n = std::strlen(prefix);
            return lineLength >= n && std::memcmp(line, prefix, n) == 0;
        };
        const bool frame = startsWith("#");
        if (frame || startsWith("Thread ") || startsWith("(More stack frames") || lineLength == 0) {
            frames += frame ? 1 : 0;
            if (shown < kGdbOutputCap) {
                Put(line, lineLength);
                Put(lineCut ? " ...\n" : "\n");
                shown += lineLength + 1;
                if (shown >= kGdbOutputCap)
                    Put("(gdb's output cut here)\n");
            }
        } else {
            const std::size_t n = std::min(lineLength, sizeof other - 1 - otherLength);
            std::memcpy(other + otherLength, line, n);
            otherLength += n;
            if (otherLength < sizeof other - 1)
                other[otherLength++] = '\n';
        }
        lineLength = 0;
        lineCut = false;
    }
};

// The watchdog, a child of the hung process: runs gdb on it, shows what gdb
// prints, ends gdb after kGdbSeconds. Exits 0 when gdb showed frames.
[[noreturn]] void RunGdbWatchdog(const Plan& plan)
{
    SetSignalMask(true);
    int out[2];
    if (Sys(SYS_pipe2, reinterpret_cast<long>(out), O_CLOEXEC) != 0)
        Sys(SYS_exit_group, 2);
    const long gdb = RawFork();
    if (gdb == 0) {
        Sys(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL);
        Sys(SYS_dup2, out[1], STDOUT_FILENO);
        Sys(SYS_dup2, out[1], STDERR_FILENO);
        const long null = Sys(SYS_open, reinterpret_cast<long>("/dev/null"), O_RDONLY);
        if (null >= 0)
            Sys(SYS_dup2, null, STDIN_FILENO);
        SetSignalMask(false);
        Sys(SYS_execve, reinterpret_cast<long>(plan.gdb.c_str()), reinterpret_cast<long>(plan.argv.data()),
            reinterpret_cast<long>(plan.envp.data()));
        Sys(SYS_exit_group, 127);
    }
    Sys(SYS_close, out[1]);
    if (gdb < 0)
        Sys(SYS_exit_group, 2);

    GdbOutput output;
    const long deadline = MonotonicMs() + kGdbSeconds * 1000L;
    bool timedOut = false;
    for (;;) {
        const long left = deadline - MonotonicMs();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        if (Sys(SYS_poll, reinterpret_cast<long>(&ready), 1, left) <= 0)
            continue;
        char data[4096];
        const long n = Sys(SYS_read, out[0], reinterpret_cast<long>(data), sizeof data);
        if (n <= 0)
            break;
        output.Take(data, n);
    }
    if (output.lineLength > 0)
        output.EndLine();
    if (timedOut) {
        Sys(SYS_kill, gdb, SIGKILL);
        Put("(gdb took longer than ");
        PutNumber(kGdbSeconds);
        Put(" s: ended)\n");
    }
    const int status = WaitChild(gdb);
    // gdb ended by a signal, maybe while it held the process stopped: let it
    // run on.
    if (status == -1 || !WIFEXITED(status))
        Sys(SYS_kill, plan.pid, SIGCONT);
    if (output.frames > 0)
        Sys(SYS_exit_group, 0);
    Put("gdb showed no stack");
    if (output.otherLength > 0) {
        Put(":\n");
        Put(output.other, output.otherLength);
    } else {
        Put(".\n");
    }
    Sys(SYS_exit_group, 1);
    __builtin_unreachable();
}

bool DumpWithGdb(const Plan& plan)
{
    Put("Every thread's stack (gdb):\n");
    const long watchdog = RawFork();
    if (watchdog == 0)
        RunGdbWatchdog(plan);
    if (watchdog < 0) {
        Put("(could not start gdb)\n");
        return false;
    }
    const int status = WaitChild(watchdog);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ---- In-process: each thread writes its own backtrace when its turn comes.

// The thread whose turn it is; its negation while it writes; 0 between turns.
std::atomic<long> g_turn{0};

void PutThreadHeader(long tid)
{
    Put("Thread ");
    PutNumber(tid);
    char path[64] = "/proc/self/task/";
    char number[24];
    std::strcat(path, Decimal(tid, number));
    std::strcat(path, "/comm");
    const long fd = Sys(SYS_open, reinterpret_cast<long>(path), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char name[32];
        const long n = Sys(SYS_read, fd, reinterpret_cast<long>(name), sizeof name);
        Sys(SYS_close, fd);
        if (n > 1) {
            Put(" \"");
            Put(name, static_cast<std::size_t>(n - 1)); // without its newline
            Put("\"");
        }
    }
}

void PutOwnBacktrace()
{
    void* frames[kFramesPerThread];
    const int count = backtrace(frames, kFramesPerThread);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

void OnDumpSignal(int)
{
    const long self = Sys(SYS_gettid);
    long expected = self;
    // A late answer, after its turn was given up: say nothing.
    if (!g_turn.compare_exchange_strong(expected, -self))
        return;
    Put("\n");
    PutThreadHeader(self);
    Put(":\n");
    PutOwnBacktrace();
    g_turn.store(0);
}

// Has thread tid write its stack; waits for it up to kThreadAnswerMs, and never
// past deadline.
void AskThread(const Plan& plan, long tid, long deadline)
{
    g_turn.store(tid);
    if (Sys(SYS_tgkill, plan.pid, tid, plan.dumpSignal) != 0) {
        g_turn.store(0);
        return; // ended meanwhile
    }
    const long answerBy = std::min(MonotonicMs() + kThreadAnswerMs, deadline);
    while (g_turn.load() == tid && MonotonicMs() < answerBy)
        SleepMs(2);
    long waiting = tid;
    if (g_turn.compare_exchange_strong(waiting, 0)) {
        Put("\n");
        PutThreadHeader(tid);
        Put(": no answer within ");
        PutNumber(kThreadAnswerMs);
        Put(" ms\n");
        return;
    }
    // Writing: let it finish, within bounds.
    const long finishBy = std::min(MonotonicMs() + 2L * kThreadAnswerMs, deadline);
    while (g_turn.load() != 0 && MonotonicMs() < finishBy)
        SleepMs(2);
}

void DumpInProcess(const Plan& plan)
{
    const long deadline = MonotonicMs() + kInProcessSeconds * 1000L;
    Put("Every thread's stack (in-process; resolve a frame PROGRAM(+0xOFFSET) with addr2line -f -C -e PROGRAM "
        "0xOFFSET):\n");
    const long self = Sys(SYS_gettid);
    PutThreadHeader(self);
    Put(", where the time limit struck:\n");
    PutOwnBacktrace();

    const long dir = Sys(SYS_open, reinterpret_cast<long>("/proc/self/task"), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        Put("(cannot list the threads)\n");
        return;
    }
    alignas(8) char entries[4096];
    for (;;) {
        const long n = Sys(SYS_getdents64, dir, reinterpret_cast<long>(entries), sizeof entries);
        if (n <= 0)
            break;
        for (long at = 0; at < n;) {
            // struct linux_dirent64: ino (8), off (8), reclen (2), type (1), name
            unsigned short length = 0;
            std::memcpy(&length, entries + at + 16, sizeof length);
            const char* name = entries + at + 19;
            at += length;
            if (name[0] < '0' || name[0] > '9')
                continue;
            long tid = 0;
            for (const char* c = name; *c >= '0' && *c <= '9'; ++c)
                tid = tid * 10 + (*c - '0');
            if (tid == self)
                continue;
            if (MonotonicMs() >= deadline) {
                Put("\n(the in-process dump's time is up: the other threads were not asked)\n");
                Sys(SYS_close, dir);
                return;
            }
            AskThread(plan, tid, deadline);
        }
    }
    Sys(SYS_close, dir);
}

void OnAlarm(int)
{
    const std::size_t length = g_length.load(std::memory_order_acquire);
    Put(g_message, length);
    if (g_plan != nullptr) {
        if (!g_plan->useGdb || !DumpWithGdb(*g_plan))
            DumpInProcess(*g_plan);
        Put(g_message, length);
    }
    Sys(SYS_exit_group, 124);
}

// gdb's path on PATH, or empty.
std::string FindOnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

Plan* PreparePlan()
{
    auto* plan = new Plan;
    plan->pid = getpid();

    // Loads the unwinder now: the first backtrace() opens libgcc_s, which a
    // signal handler may not do.
    void* warm[4];
    backtrace(warm, 4);
    plan->dumpSignal = SIGRTMIN + 5;
    struct sigaction action
    {
    };
    action.sa_handler = &OnDumpSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(plan->dumpSignal, &action, nullptr);

    const char* mode = std::getenv("KORVEL_HANG_DUMP");
    plan->gdb = FindOnPath("gdb");
    plan->useGdb = !plan->gdb.empty() && !(mode != nullptr && std::strcmp(mode, "in-process") == 0);
    if (!plan->useGdb)
        return plan;
    // Where ptrace is limited to a process's descendants (Yama's
    // ptrace_scope 1), name this process as its own tracer's ancestor: gdb,
    // its grandchild, may then attach to it.
    prctl(PR_SET_PTRACER, plan->pid, 0, 0, 0);
    const std::string pid = std::to_string(plan->pid);
    plan->argStrings = {plan->gdb, "-nx",
                        "-batch",  "-q",
                        "-iex",    "set print thread-events off",
                        "-iex",    "set print inferior-events off",
                        "-iex",    "set width 0",
                        "-iex",    "set print entry-values no",
                        "-p",      pid,
                        "-ex",     "thread apply all bt " + std::to_string(kFramesPerThread)};
    // gdb runs without the tests' environment (sanitizer options, preloads)
    // and fetches no debug information from afar.
    const char* path = std::getenv("PATH");
    const char* home = std::getenv("HOME");
    plan->envStrings = {std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"), "LC_ALL=C",
                        "DEBUGINFOD_URLS="};
    if (home != nullptr)
        plan->envStrings.push_back(std::string("HOME=") + home);
    for (std::string& s : plan->argStrings)
        plan->argv.push_back(s.data());
    plan->argv.push_back(nullptr);
    for (std::string& s : plan->envStrings)
        plan->envp.push_back(s.data());
    plan->envp.push_back(nullptr);
    return plan;
}

class CaseTimeLimit : public ::testing::EmptyTestEventListener
{
public:
    CaseTimeLimit(unsigned seconds, unsigned runSeconds)
        : m_seconds(seconds), m_runSeconds(runSeconds), m_start(std::chrono::steady_clock::now())
    {
    }

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        const std::string name = std::string(info.test_suite_name()) + "." + info.name();
        unsigned seconds = m_seconds;
        std::string text =
            "\n" + name + " ran longer than a case may (" + std::to_string(m_seconds) + " s): ended as hung\n";
        // The program's own time, when it is shorter than the case's.
        if (m_runSeconds > 0) {
            const auto spent =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_start);
            const long left = static_cast<long>(m_runSeconds) - static_cast<long>(spent.count());
            if (left < static_cast<long>(seconds)) {
                seconds = static_cast<unsigned>(std::max(1L, left));
                text = "\n" + name + " was still running when its program's time ran out (" +
                       std::to_string(m_runSeconds) + " s): ended as hung\n";
            }
        }
        const std::size_t length = std::min(text.size(), sizeof g_message);
        std::memcpy(g_message, text.data(), length);
        g_length.store(length, std::memory_order_release);
        std::signal(SIGALRM, &OnAlarm);
        alarm(seconds);
    }

    void OnTestEnd(const ::testing::TestInfo&) override { alarm(0); }

private:
    const unsigned m_seconds;
    const unsigned m_runSeconds;
    const std::chrono::steady_clock::time_point m_start;
};

unsigned SecondsFrom(const char* variable)
{
    const char* text = std::getenv(variable);
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? static_cast<unsigned>(seconds) : 0;
}

// Installed before main runs the tests (GoogleTest owns the listener).
[[maybe_unused]] const bool g_installed = [] {
    const unsigned seconds = SecondsFrom("KORVEL_CASE_TIMEOUT");
    if (seconds == 0)
        return false;
    g_plan = PreparePlan();
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new CaseTimeLimit(seconds, SecondsFrom("KORVEL_RUN_TIMEOUT")));
    return true;
}();

} // namespace

} // namespace support_time_limit
