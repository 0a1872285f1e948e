/*
 * Runs one function on a std::thread and tracks its end through a State that the thread co-owns,
 * so the thread can still mark itself finished after this object has let it go. Start makes a new
 * State for each thread. Join and JoinOrDetach copy m_state, wait on that copy, and join or detach
 * only while m_state still is it. Detach swaps in a fresh, finished State, so IsRunning turns
 * false and Start works again.
 */
#include "platform/system/CThread.h"

#include "platform/system/DebugTrace.h"
#include "platform/system/UiThreadWait.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>

struct CThread::State
{
    std::mutex lock;
    std::condition_variable ended;
    // Starts true, so an object that never started a thread is not running and a wait on it
    // returns at once.
    bool finished = true;
};

CThread::CThread() : m_state(std::make_shared<State>()) {}

CThread::~CThread()
{
    if (!m_thread.joinable())
        return;
    if (IsRunning())
        m_thread.detach();
    else
        m_thread.join();
}

bool CThread::Start(std::function<void()> body)
{
    if (IsRunning())
        return false;
    // An ended but unjoined thread is joined first, because assigning to a joinable std::thread
    // terminates the program.
    if (m_thread.joinable())
        m_thread.join();
    auto state = std::make_shared<State>();
    state->finished = false;
    try {
        m_thread = std::thread([state, body = std::move(body)] {
            try {
                if (body)
                    body();
            } catch (const std::exception& e) {
                DebugTrace("thread ended by an exception: %s", e.what());
            } catch (...) {
                DebugTrace("thread ended by an exception");
            }
            {
                std::lock_guard lock(state->lock);
                state->finished = true;
            }
            // Notified after the lock is released; Wake makes a UI-thread wait look again at once.
            state->ended.notify_all();
            ui_wait::Wake();
        });
    } catch (const std::system_error&) {
        return false;
    }
    // Set only once the thread exists: when std::thread throws, the old State is kept.
    m_state = std::move(state);
    return true;
}

bool CThread::Join(DWORD timeoutMs)
{
    const auto state = m_state;
    const bool ended = WaitFor(state, timeoutMs);
    // m_state changes only with the thread this object holds: when it is
    // still the one waited for, so is m_thread.
    if (ended && m_state == state && m_thread.joinable())
        m_thread.join();
    return ended;
}

bool CThread::JoinOrDetach(DWORD timeoutMs)
{
    const auto state = m_state;
    const bool ended = WaitFor(state, timeoutMs);
    if (m_state != state)
        return ended; // let go by a call served during the wait
    if (ended) {
        if (m_thread.joinable())
            m_thread.join();
    } else {
        Detach();
    }
    return ended;
}

bool CThread::WaitFor(const std::shared_ptr<State>& state, DWORD timeoutMs)
{
    const auto finished = [&state] {
        std::lock_guard lock(state->lock);
        return state->finished;
    };
    if (ui_wait::IsUiThread())
        return ui_wait::WaitServingUi(finished, timeoutMs);
    std::unique_lock lock(state->lock);
    // INFINITE is handled apart so that it means no limit rather than a count of milliseconds.
    if (timeoutMs == INFINITE) {
        state->ended.wait(lock, [&] { return state->finished; });
        return true;
    }
    return state->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state->finished; });
}

bool CThread::IsRunning() const
{
    std::lock_guard lock(m_state->lock);
    return !m_state->finished;
}

void CThread::Detach()
{
    if (m_thread.joinable())
        m_thread.detach();
    m_state = std::make_shared<State>();
}
