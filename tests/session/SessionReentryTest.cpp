// The session's waits on the UI thread serve carried calls, and a call served
// there may come back to the very session that waits. These cases make one
// do so: a walk's call-back carries a call to the UI thread that starts a
// request on the same session, while the UI thread waits inside the session
// (stopping the walk in Open, closing it, destroying it, or taking its lock).
// Done wrong, the UI thread ends in a join that serves nothing (the process
// hangs: the family runs these cases one by one, under the case time limit),
// or a walk runs on under a request rewritten for another.
#include "SessionTestSupport.h"

#include "platform/snmp/SnmpPduType.h"
#include "platform/snmp/SnmpStatus.h"
#include "platform/snmp/SnmpValueType.h"
#include "platform/system/CThread.h"
#include "platform/system/UiThreadWait.h"
#include "platform/ui/UiThreadCalls.h"
#include "ui/UiTestSupport.h"

#include <atomic>
#include <functional>

namespace session_test {

namespace {

// Runs fn on the UI thread and waits for it, as a window call from a worker.
void CarryToUi(const std::function<void()>& fn)
{
    UiThreadCalls::Run(nullptr, fn);
}

// The request a served call starts: every reply of it carries a call to the
// UI thread, so that a UI thread stuck in a plain join would never answer.
struct NestedRequest
{
    std::atomic<int> nReplies{0};
    std::atomic<int> nLastStatus{1};
    CCommonSNMP* pSession = nullptr;

    static int OnReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
    {
        std::unique_ptr<CSnmp> pResponse(pResponseIn);
        auto* pThis = static_cast<NestedRequest*>(pUserData);
        ++pThis->nReplies;
        pThis->nLastStatus = nStatus;
        CarryToUi([] {});
        if (!pThis->pSession->FindRequestID(nRequestID))
            return 0;
        if (nStatus != 0) {
            pThis->pSession->SignalDone();
            return 0;
        }
        // Not a walk of its own: one reply is all it asks for.
        pThis->pSession->SignalDone();
        return 0;
    }
};

// A walk whose first reply carries `served` to the UI thread (and raises
// bCarrying while it waits there).
struct CarryingWalk
{
    CCommonSNMP* pSession = nullptr;
    std::function<void()> served;
    std::atomic<bool> bCarrying{false};
    std::atomic<int> nReplies{0};

    static int OnReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
    {
        std::unique_ptr<CSnmp> pResponse(pResponseIn);
        auto* pThis = static_cast<CarryingWalk*>(pUserData);
        if (!pThis->pSession->FindRequestID(nRequestID))
            return 0;
        if (nStatus != 0) {
            pThis->pSession->SignalDone();
            return 0;
        }
        if (++pThis->nReplies == 1) {
            pThis->bCarrying = true;
            CarryToUi(pThis->served);
        }
        pThis->pSession->StartAsync(&CarryingWalk::OnReply, pThis);
        return 0;
    }
};

class SessionReentryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        UiThreadCalls::Install();
        ASSERT_TRUE(ui_wait::IsUiThread());
        ASSERT_TRUE(m_sim.Running());
        UseSimulator(m_sim);
    }

    // Starts a walk of the VLAN names on the session.
    static bool StartWalk(CCommonSNMP& session, SnmpCallback pfn, void* pUserData)
    {
        return session.Open(SnmpPduGetNext) && session.AddValue(kVlanNames, SnmpValueNull) >= 0 &&
               session.StartAsync(pfn, pUserData);
    }

    // Serves carried calls on the UI thread until ready or the time-out.
    static bool Serve(const std::function<bool()>& ready, DWORD timeoutMs)
    {
        return ui_wait::WaitServingUi(ready, timeoutMs);
    }

    enum class Outer
    {
        Open,
        Close,
        Destroy,
    };

    // A walk on the session carries a call to the UI thread that starts a
    // request on the same session; meanwhile the UI thread runs `outer` on
    // the session, whose wait serves that call. The start must be refused,
    // and `outer` must end.
    void StartServedInside(Outer outer)
    {
        auto pSession = std::make_unique<CCommonSNMP>();
        NestedRequest nested;
        nested.pSession = pSession.get();
        bool bNestedOpened = true;
        bool bNestedStarted = true;
        bool bServed = false;
        CarryingWalk walk;
        walk.pSession = pSession.get();
        // (unique_ptr::reset forgets the pointer before it destroys the
        // session: the served call keeps its own.)
        CCommonSNMP* const pServedOn = pSession.get();
        walk.served = [&, pServedOn] {
            bServed = true;
            bNestedOpened = pServedOn->Open(SnmpPduGet);
            pServedOn->AddValue(kSysName, SnmpValueNull);
            bNestedStarted = pServedOn->StartAsync(&NestedRequest::OnReply, &nested);
        };
        ASSERT_TRUE(StartWalk(*pSession, &CarryingWalk::OnReply, &walk));
        // The call-back now waits for the UI thread, which does not serve yet.
        ASSERT_TRUE(Eventually([&] { return walk.bCarrying.load(); }, 20000));

        const auto start = Clock::now();
        switch (outer) {
        case Outer::Open:
            EXPECT_TRUE(pSession->Open(SnmpPduGet));
            break;
        case Outer::Close:
            pSession->Close();
            break;
        case Outer::Destroy:
            pSession.reset();
            break;
        }
        EXPECT_LT(MsSince(start), 2500) << "the wait went on after the walk it stopped had ended";
        EXPECT_TRUE(bServed);
        EXPECT_FALSE(bNestedOpened);
        EXPECT_FALSE(bNestedStarted);

        // Nothing of the refused request comes later.
        Serve([] { return false; }, 300);
        EXPECT_EQ(nested.nReplies.load(), 0);

        // The session still serves its owner as the outer call left it.
        if (outer == Outer::Open) {
            ASSERT_GE(pSession->AddValue(kSysName, SnmpValueNull), 0);
            std::unique_ptr<CSnmp> pResponse;
            EXPECT_EQ(pSession->SendFor(pResponse), CCommonSNMP::SendResult::Answered);
        } else if (outer == Outer::Close) {
            const size_t nSteps = LogLinesOf(m_sim, "GETNEXT").size() + LogLinesOf(m_sim, "GET").size();
            Serve([] { return false; }, 300);
            EXPECT_EQ(LogLinesOf(m_sim, "GETNEXT").size() + LogLinesOf(m_sim, "GET").size(), nSteps)
                << "a request ran on after Close";
            EXPECT_TRUE(StartWalk(*pSession, &CarryingWalk::OnReply, &walk)) << "Open after Close opens again";
            pSession->Close();
        }
    }

    KorvelSimulator m_sim;
};

TEST_F(SessionReentryTest, JoinActsOnlyOnTheThreadItWaitedFor)
{
    // The first thread carries a call that lets it go and starts a second
    // one on the same object, which then runs until the test releases it.
    CThread thread;
    std::atomic<bool> bRelease{false};
    const auto second = [&] {
        for (int i = 0; i < 3000 && !bRelease; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    ASSERT_TRUE(thread.Start([&] {
        CarryToUi([&] {
            thread.Detach();
            thread.Start(second);
        });
    }));
    const auto start = Clock::now();
    EXPECT_TRUE(thread.Join(INFINITE));
    EXPECT_LT(MsSince(start), 5000);
    EXPECT_TRUE(thread.IsRunning()) << "the thread started meanwhile was joined or let go";
    bRelease = true;
    EXPECT_TRUE(thread.Join(10000));
}

TEST_F(SessionReentryTest, AStartServedWhileOpenStopsAWalkIsRefused)
{
    StartServedInside(Outer::Open);
}

TEST_F(SessionReentryTest, AStartServedWhileCloseWaitsIsRefused)
{
    StartServedInside(Outer::Close);
}

TEST_F(SessionReentryTest, AStartServedWhileTheSessionIsDestroyedIsRefused)
{
    StartServedInside(Outer::Destroy);
}

TEST_F(SessionReentryTest, AWalkAnotherSessionCarriesInIsNeverRewrittenByALockedCall)
{
    // Another session's call-back carries a call that starts a walk on this
    // session while the UI thread prepares and sends a GET on it.
    CCommonSNMP session;
    CCommonSNMP other;
    WalkRecorder nested(session);
    bool bNestedStarted = false;
    bool bServed = false;
    CarryingWalk walk;
    walk.pSession = &other;
    walk.served = [&] {
        bServed = true;
        bNestedStarted = StartWalk(session, &WalkRecorder::OnReply, &nested);
    };
    ASSERT_TRUE(StartWalk(other, &CarryingWalk::OnReply, &walk));
    ASSERT_TRUE(Eventually([&] { return walk.bCarrying.load(); }, 20000));

    ASSERT_TRUE(session.Open(SnmpPduGet));
    ASSERT_GE(session.AddValue(kSysName, SnmpValueNull), 0);
    std::unique_ptr<CSnmp> pResponse;
    EXPECT_EQ(session.SendFor(pResponse), CCommonSNMP::SendResult::Answered);

    // Whenever the carried call is served, the walk it starts runs on its own
    // request to the end of its column (or its start fails and says so): it
    // is never left running on a request rewritten under it.
    ASSERT_TRUE(Serve([&] { return bServed && (!bNestedStarted || nested.Ended()); }, 10000))
        << "the walk did not end: " << nested.Count() << " replies";
    EXPECT_LT(nested.Count(), 100u);
    if (bNestedStarted) {
        const auto replies = nested.Replies();
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(replies.back().nStatus, SnmpStatusEndOfWalk);
    }
    other.Close();
}

} // namespace

} // namespace session_test
