// The legacy dialogs' waits serve carried calls. Replacing a walker of the
// viewer frame (a restarted walk, a replaced scalar read) stops the old one,
// which waits for its call-back that is carrying a reply to the window's
// thread; the DHCP screening Apply waits for a running trunk walk. These
// cases make such a wait serve a call that comes back to the dialog: the
// superseded reply itself, a Refresh, or a close. Done wrong, the superseded
// reply counts as the new read's, a walk that the served Refresh started is
// thrown away, the frame walks on a walker that the close took away, or Apply
// writes what a served Refresh could no longer read (the family runs these
// cases one by one).
#include "legacy/C8021Status.h"
#include "legacy/CDHCPServerConfig.h"
#include "legacy_frame/LegacyTestSupport.h"
#include "platform/snmp/CSnmp.h"
#include "platform/system/UiThreadWait.h"
#include "platform/ui/CComboBox.h"
#include "resources/legacy.h"
#include "resources/legacy_test.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace legacy_frame_test {

using namespace legacytest;

namespace {

constexpr const char* kReentrySysName = "1.3.6.1.2.1.1.5.0";
constexpr const char* kReentryNoSuchObject = "1.3.6.1.2.1.1.99.0";

// A frame that reads scalars and records how each read ended (its tag, and
// whether it was read).
class ScalarReadDialog : public CLegacyFrame
{
public:
    ScalarReadDialog() : CLegacyFrame(IDD_LEGACY_FRAME_TEST, nullptr) { m_bReadOnInit = false; }

    BOOL Read(int tag, const std::vector<std::string>& oids) { return ReadScalars(tag, oids); }
    using CLegacyFrame::ScalarReadPending;
    std::vector<std::pair<int, bool>> ends;

protected:
    void OnScalarsRead(int tag, CSnmp&, bool) override { ends.emplace_back(tag, true); }
    void OnScalarsFailed(int tag) override { ends.emplace_back(tag, false); }
};

// Waits on the window's thread without serving anything: a call-back that
// carries a reply to it stays held in its carried call.
void HoldWindowThread(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A call carried to the window's thread from another thread, queued before
// the window's thread waits next (it is held meanwhile). `served` records
// whether it ran inside the frame's action that the test runs next.
class CarriedCall
{
public:
    explicit CarriedCall(std::function<void()> fn)
    {
        m_thread = std::thread([this, fn = std::move(fn)] {
            m_bQueued = true;
            UiThreadCalls::Run(nullptr, [this, &fn] {
                m_bServedInside = m_bInside.load();
                fn();
            });
            m_bDone = true;
            ui_wait::Wake();
        });
        while (!m_bQueued)
            std::this_thread::yield();
        HoldWindowThread(200);
    }
    ~CarriedCall()
    {
        // Served here at the latest, so that the join never waits for it.
        ui_wait::WaitServingUi([this] { return m_bDone.load(); }, INFINITE);
        m_thread.join();
    }
    // Runs the frame's action, inside which the call should be served.
    void Around(const std::function<void()>& action)
    {
        m_bInside = true;
        action();
        m_bInside = false;
    }
    // Whether the call ran (once the test served it).
    bool ServedInside() const { return m_bServedInside; }

private:
    std::thread m_thread;
    std::atomic<bool> m_bQueued{false};
    std::atomic<bool> m_bInside{false};
    std::atomic<bool> m_bServedInside{false};
    std::atomic<bool> m_bDone{false};
};

class LegacyReentryTest : public LegacyTest
{
protected:
    // Holds the window's thread until the switch has answered `kind` number
    // `count` and the call-back carrying that reply waits for this thread.
    void HoldUntilAnswered(const char* kind, std::size_t count)
    {
        for (int i = 0; i < 500 && Requests(kind).size() < count; ++i)
            HoldWindowThread(10);
        ASSERT_GE(Requests(kind).size(), count);
        HoldWindowThread(400);
    }
};

} // namespace

// A scalar read replaced while the reply of the one before is being carried:
// the old walker's stop serves that reply, which is stale. Only the new
// read's end reaches the dialog (before, the old read's failure came as the
// new one's).
TEST_F(LegacyReentryTest, AReplacedScalarReadsReplyServedWhileItsWalkerStopsIsStale)
{
    StartLegacySwitch();
    ScalarReadDialog dialog;
    RunModal<ScalarReadDialog>(dialog, [&](ScalarReadDialog& d) {
        ASSERT_TRUE(d.Read(1, {kReentryNoSuchObject}));
        HoldUntilAnswered("GET", 1);
        ASSERT_TRUE(d.Read(2, {kReentrySysName}));
        ASSERT_TRUE(Pump([&] { return !d.ScalarReadPending(); }, 10000));
        PumpFor(200);
        EXPECT_EQ(d.ends, (std::vector<std::pair<int, bool>>{{2, true}}));
    });
}

// A Refresh served while a restarted walk's old walker stops starts the walk
// on the new walker; the restart leaves it as it is. The switch is walked
// once, each row asked once (before, the restart started a second first step
// on the same walker and threw the served Refresh's walk away).
TEST_F(LegacyReentryTest, ARefreshServedWhileAWalkRestartsRunsAloneAndWhole)
{
    StartLegacySwitch();
    ASSERT_TRUE(sim->SetReplyDelay(60));
    C8021Status dialog;
    RunModal<C8021Status>(dialog, [&](C8021Status& d) {
        // The opening walk, the only one yet, for the number of steps a
        // whole walk takes.
        ASSERT_TRUE(WaitForWalk(d, IDC_8021X_STATUS_LIST, 28, 30000));
        PumpFor(200);
        const std::size_t steps = Requests("GETNEXT").size();

        // Again, a Refresh carried in while the walk's step is held.
        ClickButton(d, IDC_LEGACY_REFRESH_8021X);
        ASSERT_TRUE(Pump([&] { return List(d, IDC_8021X_STATUS_LIST).GetItemCount() >= 3; }, 15000));
        const std::size_t asked = Requests("GETNEXT").size();
        HoldUntilAnswered("GETNEXT", asked);
        const std::size_t restart = Requests("GETNEXT").size();
        CarriedCall refresh([&] { ClickButton(d, IDC_LEGACY_REFRESH_8021X); });
        refresh.Around([&] { ClickButton(d, IDC_LEGACY_REFRESH_8021X); });
        ASSERT_TRUE(refresh.ServedInside());
        ASSERT_TRUE(WaitForWalk(d, IDC_8021X_STATUS_LIST, 28, 30000));
        PumpFor(300);
        EXPECT_EQ(Requests("GETNEXT").size() - restart, steps);
        const Rows rows = ListRows(d, IDC_8021X_STATUS_LIST);
        ASSERT_EQ(rows.size(), 28u);
        for (int port = 1; port <= 28; ++port)
            EXPECT_EQ(rows[static_cast<std::size_t>(port - 1)][0],
                      sim->Get("1.0.8802.1.1.1.1.2.2.1.1." + std::to_string(port)))
                << port;
        EXPECT_TRUE(d.LastWalkComplete());
    });
}

// A close served while a walker is replaced: nothing more is started, and
// nothing runs on the walker the close took away (before, the frame went on
// with no walker and the process died).
TEST_F(LegacyReentryTest, ACloseServedWhileAWalkerIsReplacedEndsTheRead)
{
    StartLegacySwitch();
    ASSERT_TRUE(sim->SetReplyDelay(60));
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CLegacyFrame>()> make;
        UINT templateId;
        std::function<void(CLegacyFrame&)> start;   // a read whose reply is then held (beside the opening's)
        const char* kind;                            // what that read asks
        std::function<void(CLegacyFrame&)> replace; // replaces it
    };
    const Case cases[] = {
        {"a restarted walk", [] { return std::make_unique<C8021Status>(); }, IDD_8021X_STATUS,
         [](CLegacyFrame&) {}, "GETNEXT", [](CLegacyFrame& f) { f.RefreshTable(); }},
        {"a replaced scalar read", [] { return std::make_unique<ScalarReadDialog>(); }, IDD_LEGACY_FRAME_TEST,
         [](CLegacyFrame& f) { EXPECT_TRUE(static_cast<ScalarReadDialog&>(f).Read(1, {kReentrySysName})); }, "GET",
         [](CLegacyFrame& f) { EXPECT_FALSE(static_cast<ScalarReadDialog&>(f).Read(2, {kReentrySysName})); }},
    };
    for (const Case& c : cases) {
        const std::size_t asked = Requests(c.kind).size();
        std::unique_ptr<CLegacyFrame> frame = c.make();
        ASSERT_TRUE(frame->Create(c.templateId, nullptr)) << c.what;
        c.start(*frame);
        HoldUntilAnswered(c.kind, asked + 1);
        const std::size_t replaced = Requests(c.kind).size();
        {
            CarriedCall close([&] { frame->DestroyWindow(); });
            close.Around([&] { c.replace(*frame); });
            EXPECT_TRUE(close.ServedInside()) << c.what;
        }
        EXPECT_FALSE(IsWindow(frame->GetSafeHwnd())) << c.what;
        PumpFor(500);
        EXPECT_EQ(Requests(c.kind).size(), replaced) << c.what;
        frame.reset();
    }
}

// Apply waits for the trunk walk that Refresh started. A Refresh served in
// that wait, whose read of the screened ports fails (a value too short for
// the ports), leaves Apply nothing it may write: it is refused (before, it
// wrote the ports of the read before over the switch's).
TEST_F(LegacyReentryTest, AFailedRefreshServedWhileApplyWaitsForTheTrunksRefusesTheApply)
{
    const std::string screening = "1.3.6.1.4.1.32473.10.76.19.1.14.7.1.0";
    StartSwitch({KorvelSimulator::BaseData(), KorvelSimulator::TestData("trunk.snmprec")}, 28);
    ASSERT_EQ(sim->Set(screening, SnmpValueOctetString, std::string("\x08\x80\x00\x00", 4)), 0);
    BoxRecorder boxes;
    std::string served;
    CDHCPServerConfig dialog;
    RunModal<CDHCPServerConfig>(dialog, [&](CDHCPServerConfig& d) {
        ASSERT_TRUE(Pump([&] { return !d.TrunkWalkRunning() && Enabled(d, IDC_DHCPSC_APPLY); }, 20000));
        ASSERT_TRUE(sim->SetReplyDelay(100));
        ClickButton(d, IDC_DHCPSC_REFRESH);
        ASSERT_TRUE(d.TrunkWalkRunning());
        Item<CComboBox>(d, IDC_DHCPSC_FROM).SetCurSel(0);
        Item<CComboBox>(d, IDC_DHCPSC_TO).SetCurSel(1);
        Item<CComboBox>(d, IDC_DHCPSC_STATE).SetCurSel(1);
        CarriedCall refresh([&] {
            EXPECT_EQ(sim->Set(screening, SnmpValueOctetString, std::string("\x08", 1)), 0);
            served = sim->Get(screening);
            ClickButton(d, IDC_DHCPSC_REFRESH);
        });
        refresh.Around([&] { ClickButton(d, IDC_DHCPSC_APPLY); });
        ASSERT_TRUE(refresh.ServedInside());
        ASSERT_TRUE(Pump([&] { return !d.TrunkWalkRunning(); }, 20000));
        PumpFor(200);
    });
    EXPECT_EQ(sim->Get(screening), served);
    ASSERT_FALSE(boxes.Calls().empty());
    EXPECT_EQ(boxes.Calls().back().text, CReadReport::UnreadText("the settings"));
}

} // namespace legacy_frame_test
