// The STP Global Settings dialog on the simulated switch: the settings shown,
// Apply's refusals, its write sequence with spanning tree on already, switched
// on and switched off, the loopback detection exclusion, MSTP, and a switch
// that does not answer.
#include "common/CReadReport.h"
#include "features/layer2/CPrivateSpanTBridge.h"
#include "stp/StpTestSupport.h"

#include <chrono>
#include <thread>

using namespace stptest;

namespace {

// The six settings the state box turns on and off. The port setting button is not among them: it
// follows the state the switch holds.
constexpr int kSettingControls[] = {IDC_STP_VERSION, IDC_STP_PRIORITY,      IDC_STP_TX_HOLD,
                                    IDC_STP_MAX_AGE, IDC_STP_FORWARD_DELAY, IDC_STP_HELLO_TIME};

// The read has arrived: Apply is on.
bool WaitForRead(CWnd& d, std::size_t reads, const std::function<std::size_t()>& readsSoFar)
{
    // The count keeps the wait from ending on an earlier read's Apply still being on. It waits up
    // to 10 s.
    return Pump([&] { return readsSoFar() >= reads && Enabled(d, IDOK); }, 10000);
}

// The four timer fields exactly as typed, so that empty text and text that is not a number can be
// tested as well.
struct Values
{
    const char *txHold, *maxAge, *forwardDelay, *helloTime;
};

// Fills only the four timer boxes; the priority and version keep whatever the read put there.
void Type(CWnd& d, const Values& v)
{
    d.GetDlgItem(IDC_STP_TX_HOLD)->SetWindowText(v.txHold);
    d.GetDlgItem(IDC_STP_MAX_AGE)->SetWindowText(v.maxAge);
    d.GetDlgItem(IDC_STP_FORWARD_DELAY)->SetWindowText(v.forwardDelay);
    d.GetDlgItem(IDC_STP_HELLO_TIME)->SetWindowText(v.helloTime);
}

class BridgeDialogTest : public StpTest
{
protected:
    // The global reads so far: GETs that ask for the state among others.
    std::size_t Reads() const
    {
        // The global read is the only GET with twelve bindings and the state in its eleventh,
        // which sets it apart from the loopback detection port GETs.
        std::size_t count = 0;
        for (const auto& request : Requests("GET"))
            if (request.size() == 12 && request[10] == Asked(kState))
                ++count;
        return count;
    }
    bool WaitForRead(CWnd& d, std::size_t reads) const
    {
        // Waits with this fixture's read count, so a test names the read it expects by its number:
        // 1 for the opening read, 2 for the first one after Apply.
        return ::WaitForRead(d, reads, [this] { return Reads(); });
    }
};

} // namespace

TEST_F(BridgeDialogTest, ShowsTheSwitchsSettingsInWholeSeconds)
{
    StartStpSwitch();
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        EXPECT_EQ(d.GetWindowText(), "STP Global Settings");
        EXPECT_TRUE(Checked(d, IDC_STP_STATE));
        EXPECT_EQ(ComboSelection(d, IDC_STP_VERSION), "RSTP");
        EXPECT_EQ(Text(d, IDC_STP_PRIORITY), "32768");
        EXPECT_EQ(Text(d, IDC_STP_TX_HOLD), "6");
        EXPECT_EQ(Text(d, IDC_STP_MAX_AGE), "20");
        EXPECT_EQ(Text(d, IDC_STP_FORWARD_DELAY), "15");
        EXPECT_EQ(Text(d, IDC_STP_HELLO_TIME), "2");
        // The root bridge shows as eight colon-separated octets: the priority 80:00 (32768)
        // followed by the bridge MAC address.
        EXPECT_EQ(Text(d, IDC_STP_ROOT_BRIDGE), "80:00:00:11:22:33:44:55");
        EXPECT_EQ(Text(d, IDC_STP_ROOT_COST), "0");
        EXPECT_EQ(Text(d, IDC_STP_ROOT_PORT), "0");
        EXPECT_EQ(Text(d, IDC_STP_ROOT_MAX_AGE), "20");
        EXPECT_EQ(Text(d, IDC_STP_ROOT_FORWARD_DELAY), "15");
        for (int id : kSettingControls)
            EXPECT_TRUE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, IDC_STP_PORT_SETTING));

        // The box switches the settings, not the port table's button.
        ClickButton(d, IDC_STP_STATE);
        for (int id : kSettingControls)
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, IDC_STP_PORT_SETTING));
    });
    // Reading the settings and toggling the box neither showed a message nor wrote to the switch.
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(BridgeDialogTest, ApplyRefusesValuesOutOfRangeWithTheirMessageAndWritesNothing)
{
    const std::string holdCount = "Invalid Transmit Hold Count(1-10).";
    const std::string age = "Invalid Age Time value, the valid Age Time range is  (6-40)s !";
    const std::string delay = "Invalid Forward Delay value, the valid Forward Delay range is (4-30)s !";
    const std::string hello = "Invalid Hello Time value, the valid Hello Time range is (1-10)s !";
    const std::string helloAge = "To set the parameters Hello Time and Max Age the following relation is to be "
                                 "satisfied: \nMax Age >= (2*(Hello Time + 1.0))";
    const std::string delayAge = "To set the parameters Forward Delay and Max Age, the following relation is to be "
                                 "satisfied: \n2*(Forward Delay - 1) >= Max Age";
    struct Case
    {
        Values values;
        std::string message;
    };
    // Each row changes one field of the valid 6/20/15/2, except the relation cases. Max age 7 with
    // hello 3 fails the first relation, since 2 * (3 + 1) = 8 > 7. Max age 7 with forward delay 4
    // fails the second, since 2 * (4 - 1) = 6 < 7, while 2 * (2 + 1) = 6 <= 7 holds.
    const Case cases[] = {
        {{"0", "20", "15", "2"}, holdCount}, {{"11", "20", "15", "2"}, holdCount}, {{"x", "20", "15", "2"}, holdCount},
        {{"6", "5", "15", "2"}, age},        {{"6", "41", "25", "2"}, age},        {{"6", "", "15", "2"}, age},
        {{"6", "20", "3", "2"}, delay},      {{"6", "20", "31", "2"}, delay},      {{"6", "20", "15", "0"}, hello},
        {{"6", "20", "15", "11"}, hello},    {{"6", "7", "15", "3"}, helloAge},    {{"6", "7", "4", "2"}, delayAge},
    };
    StartStpSwitch();
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.values.txHold) + "/" + c.values.maxAge + "/" + c.values.forwardDelay + "/" +
                         c.values.helloTime);
            BoxRecorder boxes;
            Type(d, c.values);
            ClickButton(d, IDOK);
            // Apply stops at the first check that fails, so each click shows exactly one message.
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
        }
    });
    EXPECT_TRUE(Sets().empty());
    // The range checks refuse before any loopback detection port is read.
    EXPECT_EQ(GetsBelow(kLbdPortColumn), 0u);
}

TEST_F(BridgeDialogTest, WithSpanningTreeOnApplyWritesTheTimersInItsOrderAndNoState)
{
    StartStpSwitch();
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        // The boundaries: 6 >= 2 * (2 + 1) and 2 * (4 - 1) >= 6.
        Type(d, {"10", "6", "4", "2"});
        d.GetDlgItem(IDC_STP_PRIORITY)->SetWindowText("4096");
        ChooseInCombo(d, IDC_STP_VERSION, 0);
        ClickButton(d, IDOK);
        ASSERT_TRUE(WaitForRead(d, 2));
        EXPECT_EQ(Text(d, IDC_STP_MAX_AGE), "6");
        EXPECT_EQ(Text(d, IDC_STP_FORWARD_DELAY), "4");
        EXPECT_EQ(ComboSelection(d, IDC_STP_VERSION), "STP");
    });
    EXPECT_TRUE(boxes.Calls().empty());
    // Timers are written in hundredths of a second: 6 s becomes 600, 4 s becomes 400 and 2 s
    // becomes 200. An interim hello of 100 and forward delay of 3000 go first as one request. Then
    // one request each for the hold count, max age, forward delay and hello. Priority and version
    // go last together, and position 0 writes version 0, shown afterwards as STP.
    EXPECT_EQ(Sets(), (RequestList{{Int(kHello, "100"), Int(kForwardDelay, "3000")},
                                   {Int(kTxHold, "10")},
                                   {Int(kMaxAge, "600")},
                                   {Int(kForwardDelay, "400")},
                                   {Int(kHello, "200")},
                                   {Int(kPriority, "4096"), Int(kVersion, "0")}}));
    // With spanning tree already on, Apply reads nothing under .17 and writes no state.
    EXPECT_EQ(GetsBelow(kKorvel + ".17"), 0u);
    EXPECT_EQ(sim->Get(kPriority), "4096");
}

TEST_F(BridgeDialogTest, SwitchingOnIsRefusedWhileLoopbackDetectionRunsOnAPort)
{
    StartStpSwitch();
    SetInt(kState, 2);
    SetInt(kLbdGlobal, 1);
    // The switch has spanning tree off, loopback detection on globally and on port 5.
    SetInt(LbdPort(5), 1);
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        EXPECT_FALSE(Checked(d, IDC_STP_STATE));
        for (int id : kSettingControls)
            EXPECT_FALSE(Enabled(d, id)) << id;
        // With the state off on the switch, the port setting button is off as well.
        EXPECT_FALSE(Enabled(d, IDC_STP_PORT_SETTING));

        BoxRecorder boxes;
        ClickButton(d, IDC_STP_STATE);
        ClickButton(d, IDOK);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                     "STP port can not support Spanning Tree and LBD-enabled mode at the same time."});
    });
    EXPECT_TRUE(Sets().empty());
    // The ports up to the first with loopback detection.
    EXPECT_EQ(GetsBelow(kLbdPortColumn), 5u);
    // The refusal came before any write, so the state stays off on the switch.
    EXPECT_EQ(sim->Get(kState), "2");
}

// A loopback detection state outside its set tells nothing: spanning tree is
// not switched on over it.
TEST_F(BridgeDialogTest, SwitchingOnIsRefusedWhileALoopbackDetectionStateIsUnknown)
{
    struct Case
    {
        const char* name;
        int global;
        int port3; // 0: as the switch holds it
        std::string said;
    };
    // A global state of 7 and a port 3 state of 9 both lie outside the set. The message names the
    // unknown state by its number: 0 for the global one, otherwise the port.
    const Case cases[] = {{"the global state", 7, 0, CSTPLogic::UnreadText(0)},
                          {"the state of port 3", 1, 9, CSTPLogic::UnreadText(3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartStpSwitch();
        SetInt(kState, 2);
        SetInt(kLbdGlobal, c.global);
        if (c.port3 != 0)
            SetInt(LbdPort(3), c.port3);
        // The SETs so far are this case's own SetInt calls; a larger count afterwards would be the
        // dialog's.
        const std::size_t ownSets = Requests("SET").size();
        BoxRecorder boxes;
        CPrivateSpanTBridge dialog;
        RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
            ASSERT_TRUE(WaitForRead(d, 1));
            ClickButton(d, IDC_STP_STATE);
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.said});
        EXPECT_EQ(Requests("SET").size(), ownSets);
        // Stops this case's simulator before the next case starts another.
        sim.reset();
    }
}

TEST_F(BridgeDialogTest, SwitchingOnWithLoopbackDetectionOffReadsNoPortAndWritesTheStateFirst)
{
    StartStpSwitch();
    SetInt(kState, 2);
    SetInt(LbdPort(5), 1); // not looked at: disabled globally
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        ClickButton(d, IDC_STP_STATE);
        ClickButton(d, IDOK);
        ASSERT_TRUE(WaitForRead(d, 2));
        EXPECT_TRUE(Checked(d, IDC_STP_STATE));
        EXPECT_TRUE(Enabled(d, IDC_STP_PORT_SETTING));
    });
    EXPECT_TRUE(boxes.Calls().empty());
    // With loopback detection off globally, no port state is read, though port 5 has it on, and
    // only one GET goes under .17.1.
    EXPECT_EQ(GetsBelow(kLbdPortColumn), 0u);
    EXPECT_EQ(GetsBelow(kKorvel + ".17.1"), 1u);
    const RequestList sets = Sets();
    // Seven writes: the state alone first, then the six of the timer sequence. The sequence ends
    // with the read priority 32768 and version 2, the RSTP the dialog showed.
    ASSERT_EQ(sets.size(), 7u);
    EXPECT_EQ(sets[0], std::vector<std::string>{Int(kState, "1")});
    EXPECT_EQ(sets[1], (std::vector<std::string>{Int(kHello, "100"), Int(kForwardDelay, "3000")}));
    EXPECT_EQ(sets[6], (std::vector<std::string>{Int(kPriority, "32768"), Int(kVersion, "2")}));
    EXPECT_EQ(sim->Get(kState), "1");
}

TEST_F(BridgeDialogTest, UncheckingWritesOnlyTheStateAndCheckingAgainWritesItAgain)
{
    StartStpSwitch();
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        ClickButton(d, IDC_STP_STATE);
        // These values pass every range and relation check: 40 >= 2 * (1 + 1) and 2 * (30 - 1) =
        // 58 >= 40.
        Type(d, {"1", "40", "30", "1"}); // not written
        ClickButton(d, IDOK);
        ASSERT_TRUE(WaitForRead(d, 2));
        EXPECT_FALSE(Checked(d, IDC_STP_STATE));
        EXPECT_FALSE(Enabled(d, IDC_STP_PORT_SETTING));
        // Clearing the box writes only the off state; none of the typed timers goes out.
        EXPECT_EQ(Sets(), RequestList{{Int(kState, "2")}});

        // The switch has it off now: checking the box writes the state again.
        ClickButton(d, IDC_STP_STATE);
        ClickButton(d, IDOK);
        ASSERT_TRUE(WaitForRead(d, 3));
        EXPECT_TRUE(Checked(d, IDC_STP_STATE));
    });
    const RequestList sets = Sets();
    ASSERT_GE(sets.size(), 2u);
    // The second write switches the state on again by itself, before any timer.
    EXPECT_EQ(sets[1], std::vector<std::string>{Int(kState, "1")});
    EXPECT_EQ(sim->Get(kState), "1");
}

TEST_F(BridgeDialogTest, MstpShowsNoVersionAndApplyWritesThePriorityAlone)
{
    StartStpSwitch({Fixture("mstp.snmprec")});
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        // The read version 3 has no entry in the list, so nothing is selected and the hello box is
        // off.
        EXPECT_EQ(Item<CComboBox>(d, IDC_STP_VERSION).GetCurSel(), CB_ERR);
        EXPECT_FALSE(Enabled(d, IDC_STP_HELLO_TIME));
        // Six octets are no bridge identifier: said, shown empty.
        EXPECT_EQ(Text(d, IDC_STP_ROOT_BRIDGE), "");
        ClickButton(d, IDOK);
        ASSERT_TRUE(WaitForRead(d, 2));
    });
    // Once on opening, once for the read after Apply.
    const std::string unknown = CReadReport::Text("the spanning tree settings", false);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{unknown, unknown}));
    const RequestList sets = Sets();
    // The timer sequence is written, but with no version selected the last request carries the
    // priority alone.
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets.back(), std::vector<std::string>{Int(kPriority, "32768")});
    // The switch keeps version 3, since the dialog wrote none.
    EXPECT_EQ(sim->Get(kVersion), "3");
}

TEST_F(BridgeDialogTest, ValuesTheSwitchCannotMeanShowEmptyAndAreNotWrittenBack)
{
    StartStpSwitch({Fixture("bridge-odd.snmprec")});
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        // The fixture's priority, version and root port come out empty rather than showing the
        // switch's raw values.
        EXPECT_EQ(Text(d, IDC_STP_PRIORITY), "");
        EXPECT_EQ(Item<CComboBox>(d, IDC_STP_VERSION).GetCurSel(), CB_ERR);
        EXPECT_EQ(Text(d, IDC_STP_ROOT_PORT), "");
        ClickButton(d, IDOK);
        ASSERT_TRUE(WaitForRead(d, 2));
    });
    // Said once by each read: on opening and after Apply.
    const std::string unknown = CReadReport::Text("the spanning tree settings", false);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{unknown, unknown}));
    // The timers are written; neither the priority nor the version is.
    const RequestList sets = Sets();
    ASSERT_EQ(sets.size(), 5u);
    for (const auto& set : sets)
        for (const std::string& binding : set) {
            EXPECT_NE(binding.rfind(kPriority + "|", 0), 0u) << binding;
            EXPECT_NE(binding.rfind(kVersion + "|", 0), 0u) << binding;
        }
    // The switch keeps its priority of 100, which the dialog showed as empty.
    EXPECT_EQ(sim->Get(kPriority), "100");
}

TEST_F(BridgeDialogTest, APriorityThatIsNoNumberIsRefused)
{
    StartStpSwitch();
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        BoxRecorder boxes;
        // Text that is not a number fails the priority check; Apply then writes nothing and the
        // switch keeps 32768.
        d.GetDlgItem(IDC_STP_PRIORITY)->SetWindowText("high");
        ClickButton(d, IDOK);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Invalid Bridge Priority."});
    });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(sim->Get(kPriority), "32768");
}

TEST_F(BridgeDialogTest, WithoutARead_ApplyStaysOffAndTheFailedReadIsSaidOnce)
{
    StartStpSwitch();
    // A short timeout makes the opening read fail while the simulator is silent for 4 s.
    g_strTimeout = "300";
    ASSERT_TRUE(sim->SilenceFor(4000));
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        // After 800 ms the read has failed: Apply stays off and no root bridge is shown.
        PumpFor(800);
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_EQ(Text(d, IDC_STP_ROOT_BRIDGE), "");
        // Once the switch answers again, Refresh brings the values.
        PumpFor(3500);
        ClickButton(d, IDC_STP_REFRESH);
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDOK); }, 10000));
        EXPECT_EQ(Text(d, IDC_STP_TX_HOLD), "6");
    });
    EXPECT_TRUE(Sets().empty());
    const auto calls = boxes.Calls();
    // The Refresh that worked adds no message: only the failed opening read is said.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "The spanning tree settings could not be read from the switch.");
}

// A Refresh the switch does not answer leaves the earlier read shown, but
// Apply does not write it back.
TEST_F(BridgeDialogTest, AfterAFailedRefreshApplyWaitsForARead)
{
    StartStpSwitch();
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        g_strTimeout = "300";
        ASSERT_TRUE(sim->SilenceFor(4000));
        ClickButton(d, IDC_STP_REFRESH);
        ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 10000));
        // The failed Refresh keeps the earlier read's hold count on screen, but Apply is turned
        // off.
        EXPECT_EQ(Text(d, IDC_STP_TX_HOLD), "6");
        EXPECT_FALSE(Enabled(d, IDOK));
        // Sent as a command message, so Apply's handler runs even though its button is off. It
        // must write nothing and say instead that the settings are not read.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_TRUE(Sets().empty());
    // The first message is the failed Refresh, which keeps the earlier values; the second is
    // Apply's refusal.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{CReadReport::Text("the spanning tree settings", true),
                                                       CReadReport::UnreadText("the spanning tree settings")}));
}

// Refresh pressed again while the last one's reply is being handed to the
// window: that read's end, handled while the new read stops it, does not give
// Apply back while the new read runs, and the new read's end counts.
TEST_F(BridgeDialogTest, ARefreshWhileTheLastReadEndsKeepsApplyOffUntilItsOwnReadEnds)
{
    StartStpSwitch();
    BoxRecorder boxes;
    CPrivateSpanTBridge dialog;
    RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
        ASSERT_TRUE(WaitForRead(d, 1));
        ClickButton(d, IDC_STP_REFRESH);
        EXPECT_FALSE(Enabled(d, IDOK));
        // The switch has the second read; its reply's call-back then waits
        // for the window, which this test holds (it serves no carried call).
        for (int waited = 0; Reads() < 2 && waited < 5000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(Reads(), 2U);
        // Gives the second read's reply time to arrive while this test holds the window, so its
        // call-back is waiting when Refresh is pressed again.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Only the third read can show 8, which proves that read's values reach the window.
        ASSERT_EQ(sim->Set(kTxHold, SnmpValueInteger, "8"), 0);
        ClickButton(d, IDC_STP_REFRESH);
        // Apply stays off even though the second read ends while this Refresh runs.
        EXPECT_FALSE(Enabled(d, IDOK));
        ASSERT_TRUE(WaitForRead(d, 3));
        EXPECT_EQ(Text(d, IDC_STP_TX_HOLD), "8");
    });
    // The stopped read ending says nothing.
    EXPECT_TRUE(boxes.Texts().empty());
}

// A write the switch refuses or leaves unanswered ends the Apply there, and
// the one message names it and what was written before it.
TEST_F(BridgeDialogTest, AFailedTimerWriteEndsTheApplyAndIsSaid)
{
    struct Case
    {
        const char* name;
        std::string refusedOid; // empty: the switch falls silent instead
        std::size_t setsSent;   // distinct requests the switch took in
        const char* message;
    };
    const Case cases[] = {
        {"max age refused", kMaxAge, 3,
         "Could not write the Max Age: the switch refused it (bad value).\n"
         "The interim Hello Time and Forward Delay and the Transmit Hold Count were written; nothing after them "
         "was."},
        // A silent switch keeps no record of what it was sent.
        {"silent", "", 0,
         "Could not write the interim Hello Time and Forward Delay: the switch did not answer.\nNothing was "
         "written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartStpSwitch();
        // A 500 ms timeout lets the silent case fail well within the 3 s of silence.
        g_strTimeout = "500";
        BoxRecorder boxes;
        CPrivateSpanTBridge dialog;
        RunModal<CPrivateSpanTBridge>(dialog, [&](CPrivateSpanTBridge& d) {
            ASSERT_TRUE(WaitForRead(d, 1));
            Type(d, {"10", "6", "4", "2"});
            if (c.refusedOid.empty())
                ASSERT_TRUE(sim->SilenceFor(3000));
            else
                ASSERT_TRUE(sim->RefuseNextSet(c.refusedOid, 10));
            ClickButton(d, IDOK);
        });
        const auto calls = boxes.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.message);
        // Retries of one request repeat its bindings; nothing after the failed one was sent.
        RequestList sets = Sets();
        // Retries repeat the same bindings next to each other, so removing adjacent copies leaves
        // one entry per distinct request.
        sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
        EXPECT_EQ(sets.size(), c.setsSent);
    }
}
