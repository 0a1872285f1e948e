// A test program whose one case hangs on purpose, for the test of what a hung
// case prints (HangDumpTest): its case joins a thread that waits for a wake-up
// that never comes, so it runs until KORVEL_CASE_TIMEOUT ends it. The program
// exports its symbols, so that even the in-process dump names these functions.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace hang_helper {

__attribute__((noinline)) void WaitForAWakeUpThatNeverComes()
{
    std::mutex mutex;
    std::condition_variable woken;
    std::unique_lock lock(mutex);
    woken.wait(lock, [] { return false; });
}

__attribute__((noinline)) void JoinAThreadThatNeverEnds()
{
    std::thread waiter(&WaitForAWakeUpThatNeverComes);
    waiter.join();
}

} // namespace hang_helper

TEST(HangOnPurpose, JoinsAThreadThatNeverEnds)
{
    hang_helper::JoinAThreadThatNeverEnds();
}
