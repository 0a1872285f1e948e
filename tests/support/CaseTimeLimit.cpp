// In every test program run by CTest: a case that runs longer than
// KORVEL_CASE_TIMEOUT seconds (the family's time-out for one case) ends the
// program at once, naming the case, so that a hang fails in minutes and the
// rest of its suite is not waited for. Without the variable (a run by hand,
// under a debugger) cases have no limit. An alarm signal keeps the time, not
// a thread: a test that forks stays single-threaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace support_time_limit {

namespace {

// What the signal handler writes: "\nSUITE.CASE ran longer than a case may
// (N s): ended as hung\n", set when the case starts.
char g_message[512];
std::size_t g_length = 0;

void OnAlarm(int)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, g_message, g_length);
    _exit(124);
}

class CaseTimeLimit : public ::testing::EmptyTestEventListener
{
public:
    explicit CaseTimeLimit(unsigned seconds) : m_seconds(seconds) {}

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        const std::string text = "\n" + std::string(info.test_suite_name()) + "." + info.name() +
                                 " ran longer than a case may (" + std::to_string(m_seconds) + " s): ended as hung\n";
        g_length = std::min(text.size(), sizeof g_message);
        std::memcpy(g_message, text.data(), g_length);
        std::signal(SIGALRM, &OnAlarm);
        alarm(m_seconds);
    }

    void OnTestEnd(const ::testing::TestInfo&) override { alarm(0); }

private:
    const unsigned m_seconds;
};

// Installed before main runs the tests (GoogleTest owns the listener).
[[maybe_unused]] const bool g_installed = [] {
    const char* text = std::getenv("KORVEL_CASE_TIMEOUT");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    if (seconds <= 0)
        return false;
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseTimeLimit(static_cast<unsigned>(seconds)));
    return true;
}();

} // namespace

} // namespace support_time_limit
