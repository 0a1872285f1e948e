// Asynchronous sends and walks, and requests on several threads at once.
#include "platform/snmp/CSnmp4w.h"
#include "platform/snmp/CSnmpTable4w.h"
#include "tests/snmp/SnmpTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace snmp_test {

namespace {

// What the call-backs saw, filled on the library's threads.
struct Replies
{
    // Every field below is guarded by this mutex: the call-backs lock it on the library's threads,
    // and the tests lock it before reading what they recorded.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> ids;
    std::vector<int> statuses;
    std::vector<std::string> values;
    std::set<std::thread::id> threads;
    CSnmpTable4w* walker = nullptr; // set for walks: the call-back asks for the next row
    std::string host;
    bool finished = false;

    // Waits at most ms milliseconds and returns false on a time-out. The predicate form also
    // returns at once if finished was set before the wait began, and it rides out spurious
    // wake-ups.
    bool WaitFinished(int ms)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return finished; });
    }
};

// Wrapping response in a unique_ptr deletes it when the call-back returns. A reply whose status is
// not SnmpStatusOk records an empty value, so values stays the same length as ids and statuses.
// Setting finished and notifying under the lock wakes WaitFinished.
int OnReply(CSnmp* response, int id, void* user, int status)
{
    auto* replies = static_cast<Replies*>(user);
    std::unique_ptr<CSnmp> owned(response);
    std::lock_guard lock(replies->mutex);
    replies->ids.push_back(id);
    replies->statuses.push_back(status);
    replies->values.push_back(status == SnmpStatusOk ? ValueText(response, 0) : "");
    replies->threads.insert(std::this_thread::get_id());
    replies->finished = true;
    replies->changed.notify_all();
    return 0;
}

// Chains a walk from inside the call-back: each good row asks for the next one, and only a status
// other than SnmpStatusOk ends the walk and wakes the waiter.
int OnRow(CSnmp* response, int id, void* user, int status)
{
    auto* replies = static_cast<Replies*>(user);
    std::unique_ptr<CSnmp> owned(response);
    std::lock_guard lock(replies->mutex);
    replies->ids.push_back(id);
    replies->statuses.push_back(status);
    replies->threads.insert(std::this_thread::get_id());
    if (status == SnmpStatusOk) {
        replies->values.push_back(ValueText(response, 0));
        // The next request is started while the mutex is held, so its reply's call-back blocks
        // until this one has recorded its row. The same user pointer keeps every row in one
        // Replies.
        replies->walker->getNextAsync(replies->host.c_str(), OnRow, user, nullptr, 2000);
    } else {
        replies->finished = true;
        replies->changed.notify_all();
    }
    return 0;
}

TEST(SnmpAsync, SendAsyncRunsTheCallBackOnALibraryThread)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    ASSERT_TRUE(sim.SetReplyDelay(200));
    Replies replies;
    CSnmp4w sender;
    {
        auto request = V1(SnmpPduGet);
        request->addValue("1.3.6.1.2.1.1.5.0", SnmpValueNull);
        sender.setRequest(request.get());
    } // the sender keeps its own copy
    ASSERT_EQ(sender.sendAsync(sim.Host().c_str(), OnReply, &replies, nullptr, 3000), CSnmp4w::EC_NO_ERROR);
    const int first = sender.getRequestID();
    EXPECT_GT(first, 0);
    ASSERT_TRUE(replies.WaitFinished(5000));
    {
        std::lock_guard lock(replies.mutex);
        EXPECT_EQ(replies.ids, std::vector<int>{first});
        EXPECT_EQ(replies.statuses, std::vector<int>{SnmpStatusOk});
        EXPECT_EQ(replies.values, std::vector<std::string>{"korvel-switch"});
        // The test thread's id must be absent from the recorded threads, which shows the call-back
        // ran on another thread.
        EXPECT_EQ(replies.threads.count(std::this_thread::get_id()), 0U);
        // Clearing finished makes the next WaitFinished wait for the second reply instead of
        // returning at once on the first.
        replies.finished = false;
    }
    // The form with the extra argument after the host; a new id.
    ASSERT_EQ(sender.sendAsync(sim.Host().c_str(), 0, OnReply, &replies, nullptr, 3000), 0);
    EXPECT_GT(sender.getRequestID(), first);
    ASSERT_TRUE(replies.WaitFinished(5000));
    std::lock_guard lock(replies.mutex);
    EXPECT_EQ(replies.ids.back(), sender.getRequestID());

    // Nothing to send: refused at once.
    CSnmp4w empty;
    EXPECT_EQ(empty.sendAsync(sim.Host().c_str(), OnReply, &replies, nullptr, 0), -1);
}

TEST(SnmpAsync, TimedOutSendReportsFailure)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    // The silence lasts longer than the 500 ms time-out below, so the only call-back must report
    // SnmpStatusFailed. The 3000 ms wait leaves room for that time-out to fire.
    ASSERT_TRUE(sim.SilenceFor(5000));
    Replies replies;
    auto request = V1(SnmpPduGet);
    request->addValue("1.3.6.1.2.1.1.5.0", SnmpValueNull);
    CSnmp4w sender(request.get());
    ASSERT_EQ(sender.sendAsync(sim.Host().c_str(), OnReply, &replies, nullptr, 500), 0);
    ASSERT_TRUE(replies.WaitFinished(3000));
    std::lock_guard lock(replies.mutex);
    EXPECT_EQ(replies.statuses, std::vector<int>{SnmpStatusFailed});
}

TEST(SnmpAsync, WalkRowByRowWithNewIds)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    auto request = V1(SnmpPduGetNext);
    request->addValue("1.3.6.1.2.1.2.2.1.2", SnmpValueNull);
    CSnmpTable4w walker(request.get());
    Replies replies;
    replies.walker = &walker;
    replies.host = sim.Host();
    int first = 0;
    {
        // The call-back starts each next step on the library's thread, under
        // the lock: held here, the first step's id is read before that.
        std::lock_guard lock(replies.mutex);
        ASSERT_EQ(walker.getNextAsync(sim.Host().c_str(), OnRow, &replies, nullptr, 2000), 0);
        first = request->getRequestID();
    }
    ASSERT_TRUE(replies.WaitFinished(20000));
    std::lock_guard lock(replies.mutex);
    // The table has 28 rows. That gives 28 good replies plus one end-of-walk reply, hence 29 ids;
    // a set of size 29 shows that every step got a distinct id.
    ASSERT_EQ(replies.values.size(), 28U);
    EXPECT_EQ(replies.values[27], "Port 28");
    EXPECT_EQ(replies.statuses.back(), SnmpStatusEndOfWalk);
    ASSERT_EQ(replies.ids.size(), 29U);
    EXPECT_EQ(replies.ids.front(), first);
    EXPECT_EQ(std::set<int>(replies.ids.begin(), replies.ids.end()).size(), 29U);
    EXPECT_EQ(replies.ids.back(), request->getRequestID());
}

TEST(SnmpAsync, DeletingTheSenderDropsALateReply)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    // The 500 ms reply delay outlasts the scope below, so both objects are destroyed before any
    // answer arrives. The 1500 ms sleep then covers the delay with time to spare.
    ASSERT_TRUE(sim.SetReplyDelay(500));
    Replies replies;
    auto request = V1(SnmpPduGet);
    request->addValue("1.3.6.1.2.1.1.5.0", SnmpValueNull);
    {
        CSnmp4w sender(request.get());
        ASSERT_EQ(sender.sendAsync(sim.Host().c_str(), OnReply, &replies, nullptr, 2000), 0);
        // The walker is built from the same request as the sender, and both use OnReply, so any
        // reply that got through would show up in ids.
        auto walker = std::make_unique<CSnmpTable4w>(request.get());
        ASSERT_EQ(walker->getNextAsync(sim.Host().c_str(), OnReply, &replies, nullptr, 2000), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::lock_guard lock(replies.mutex);
    EXPECT_TRUE(replies.ids.empty());
}

TEST(SnmpAsync, TwoThreadsSendAtOnce)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    std::atomic<int> failures{0};
    // Sends 25 synchronous GETs one after another. A bad status or an unexpected value bumps the
    // shared atomic counter rather than failing inside the thread.
    auto run = [&](bool v3, const std::string& oid, const std::string& expected) {
        for (int i = 0; i < 25; ++i) {
            std::unique_ptr<CSnmp> request =
                v3 ? std::unique_ptr<CSnmp>(V3(SnmpPduGet, "korvel-sha-des", 3, 1, "sha-auth-pass", 0, "sha-priv-pass"))
                   : std::unique_ptr<CSnmp>(V1(SnmpPduGet));
            request->addValue(oid.c_str(), SnmpValueNull);
            CSnmp* raw = nullptr;
            if (request->send(sim.Host().c_str(), raw, 3000) != SnmpStatusOk || ValueText(raw, 0) != expected)
                ++failures;
            // raw is deleted whether or not the send succeeded; deleting nullptr does nothing.
            delete raw;
        }
    };
    auto walk = [&] {
        auto request = V3(SnmpPduGetNext, "korvel-md5", 1, 0, "md5-auth-pass");
        request->addValue("1.3.6.1.2.1.2.2.1.1", SnmpValueNull);
        CSnmpTable table(request.get());
        int rows = 0;
        CSnmp* raw = nullptr;
        int status = 0;
        while ((status = table.getNext(sim.Host().c_str(), raw, 3000)) == SnmpStatusOk) {
            // Row values must count up from 1: the third row's value must be "3".
            if (ValueText(raw, 0) != std::to_string(++rows))
                ++failures;
            delete raw;
        }
        // The walk must stop with SnmpStatusEndOfWalk after exactly 28 rows. Any other status, or
        // any other row count, is a failure.
        if (status != SnmpStatusEndOfWalk || rows != 28)
            ++failures;
    };
    // Four threads hit one simulator at once: a V1 sender, two differently configured V3 senders
    // and a V3 walk. This mixes protocol versions and security settings across concurrent
    // requests.
    std::thread a(run, false, "1.3.6.1.2.1.1.5.0", "korvel-switch");
    std::thread b(run, true, "1.3.6.1.2.1.1.6.0", "Lab rack 1");
    std::thread c(walk);
    std::thread d(run, true, "1.3.6.1.2.1.2.2.1.2.3", "Port 3");
    a.join();
    b.join();
    c.join();
    d.join();
    // All four threads increment failures, which is why it is atomic. It is read only after every
    // join.
    EXPECT_EQ(failures.load(), 0);
}

} // namespace

} // namespace snmp_test
