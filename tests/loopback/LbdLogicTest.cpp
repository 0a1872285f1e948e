// The loopback detection logic on the simulated switch: what its reads and
// walks deliver (rows and bitmap ports the switch does not have skipped), the
// checks and bindings of the global write, and the port-range write.
#include "common/CWriteReport.h"
#include "features/layer2/CLBDetectionFunLogic.h"
#include "loopback/LoopbackTestSupport.h"

namespace loopback_test {

using namespace lbdtest;

namespace {

// The owner window: keeps what the logic sends, the records copied.
class LbdOwner : public CWnd
{
public:
    // A small popup window, never shown, whose handle the logic sends its notifications to.
    LbdOwner() { CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0); }
    ~LbdOwner() override { DestroyWindow(); }

    std::vector<std::string> codes; // "0", "1", or the code and its text
    // Copies of the delivered records, taken as each message is handled.
    std::vector<LBD_port_info> rows;
    std::vector<LBD_global_info> globals;

    bool Has(const std::string& code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

protected:
    // Records each notification as a code: globals give "0", or "0 failed" when lParam is zero,
    // and their record is copied; a port row gives "1" and its record; any other code is kept with
    // the text lParam points to, for example "5 Finished".
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_LOGIC_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        if (wParam == CLBDetectionFunLogic::kNotifyGlobals) {
            codes.push_back(lParam != 0 ? "0" : "0 failed");
            if (lParam != 0)
                globals.push_back(*reinterpret_cast<const LBD_global_info*>(lParam));
        } else if (wParam == CLBDetectionFunLogic::kNotifyPortRow) {
            codes.push_back("1");
            rows.push_back(*reinterpret_cast<const LBD_port_info*>(lParam));
        } else {
            codes.push_back(std::to_string(wParam) + " " + reinterpret_cast<const char*>(lParam));
        }
        return 0;
    }
};

class LbdLogicTest : public LbdTest
{
};

// Joins port, state and loop status with "|" so that a whole row can be compared at once.
std::string Row(const LBD_port_info& r)
{
    return r.strPort + "|" + r.strState + "|" + r.strLoopStatus;
}

} // namespace

TEST_F(LbdLogicTest, WalksAndReadDeliverThePortsOfThisSwitchOnly)
{
    StartLbdSwitch({Fixture("port-hole.snmprec")});
    LbdOwner owner;
    CLBDetectionFunLogic logic;
    // The handle must be accepted before any walk starts, since every result arrives as a message
    // to it.
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));

    logic.StartVlanLoopWalk();
    ASSERT_TRUE(Pump([&] { return owner.Has("6 VlanLoopFinished"); }, 20000));
    // The loop VLANs of a port are listed with a trailing comma after each one.
    EXPECT_EQ(logic.GetLoopVlans(3), "10,20,");
    EXPECT_EQ(logic.GetLoopVlans(5), "10,");
    // Port 32 of VLAN 10's bitmap is no port of this switch.
    for (int port : {1, 4, 6, 28, 32, 0, -1})
        EXPECT_EQ(logic.GetLoopVlans(port), "") << port;

    logic.ReadGlobals();
    // The globals read and the port walk run together; the wait ends only when both have reported.
    logic.StartPortWalk();
    ASSERT_TRUE(Pump([&] { return owner.Has("5 Finished") && owner.Has("0"); }, 20000));
    ASSERT_EQ(owner.globals.size(), 1u);
    EXPECT_EQ(owner.globals[0].bEnabled, 1);
    EXPECT_EQ(owner.globals[0].strInterval, "10");
    EXPECT_EQ(owner.globals[0].strRecoverTime, "60");
    EXPECT_EQ(owner.globals[0].strMode, "1");
    EXPECT_EQ(owner.globals[0].strVlanList, "");

    // 27 rows: port 7 has none, port 29 is none of this switch's.
    ASSERT_EQ(owner.rows.size(), 27u);
    EXPECT_EQ(Row(owner.rows[0]), "1|Disabled|Normal");
    EXPECT_EQ(Row(owner.rows[1]), "2|Enabled|Normal");
    EXPECT_EQ(Row(owner.rows[2]), "3|Disabled|Disabled");
    EXPECT_EQ(Row(owner.rows[26]), "28|Disabled|Normal");
    // The rows came before the walk's end.
    EXPECT_EQ(owner.codes.back(), "5 Finished");

    // The logic keeps 28 entries, one per port, including port 7, which sent no row; its state
    // stays the raw "2", while delivered rows carry the state text.
    const std::vector<LBD_port_info> info = logic.GetPortInfo();
    ASSERT_EQ(info.size(), 28u);
    EXPECT_EQ(Row(info[6]), "7|2|Normal");
    EXPECT_EQ(Row(info[1]), "2|Enabled|Normal");
}

TEST_F(LbdLogicTest, AFailedWalkAndReadEndAndKeepTheLastCompleteRecords)
{
    StartLbdSwitch();
    LbdOwner owner;
    CLBDetectionFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    logic.StartPortWalk();
    ASSERT_TRUE(Pump([&] { return owner.Has("5 Finished"); }, 20000));
    // The first complete walk's results are cleared from the owner, so what follows shows only the
    // failed walk's messages.
    owner.codes.clear();
    owner.rows.clear();

    ASSERT_TRUE(sim->SilenceFor(5000));
    logic.StartPortWalk();
    logic.ReadGlobals();
    // Both the walk and the read end even though nothing was answered: the walk still reports
    // "Finished" and the read reports a failure.
    ASSERT_TRUE(Pump([&] { return owner.Has("5 Finished") && owner.Has("0 failed"); }, 20000));
    EXPECT_TRUE(owner.globals.empty());
    EXPECT_TRUE(owner.rows.empty());
    // The failed walk has not replaced the records kept from the complete one.
    const std::vector<LBD_port_info> info = logic.GetPortInfo();
    ASSERT_EQ(info.size(), 28u);
    EXPECT_EQ(Row(info[1]), "2|Enabled|Normal");
}

TEST_F(LbdLogicTest, WriteGlobalsChecksTheRangesAndWritesWhatTheStateNeeds)
{
    StartLbdSwitch();
    struct Case
    {
        const char* state;
        const char* mode;
        const char* interval;
        const char* recover;
        const char* vlans;
        BOOL result;
        const char* message;  // nullptr: none
        std::size_t bindings; // of the SET sent; 0: none sent
    };
    const char* const kIntervalRange = "The value range is 1 - 32767.";
    const char* const kRecoverRange = "The value range is 60 - 1000000 or 0.";
    // Interval 0, 32768 and "ten" are outside 1–32767; recover times 59, 1000001 and "1-9" are
    // outside their range; in VLAN mode "1-9" is over eight groups and "5000" is refused. The
    // interval is checked even when disabling, as the sixth case shows.
    const Case cases[] = {
        {"1", "1", "0", "60", "", FALSE, kIntervalRange, 0},
        {"1", "1", "32768", "60", "", FALSE, kIntervalRange, 0},
        {"1", "1", "ten", "60", "", FALSE, kIntervalRange, 0},
        {"1", "1", "10", "59", "", FALSE, kRecoverRange, 0},
        {"1", "1", "10", "1000001", "", FALSE, kRecoverRange, 0},
        {"2", "1", "0", "60", "", FALSE, kIntervalRange, 0},
        {"1", "1", "10", "1-9", "", FALSE, kRecoverRange, 0},
        {"1", "2", "10", "60", "1-9", FALSE, "LBD VLAN mode maximum support 8 VLAN groups.", 0},
        {"1", "2", "10", "60", "5000", FALSE, "Invalid VLAN List", 0},
        {"1", "1", "1", "0", "", TRUE, nullptr, 4},
        {"1", "2", "32767", "60", "10,20", TRUE, nullptr, 5},
        {"1", "1", "10", "1000000", "", TRUE, nullptr, 4},
        // Port mode leaves the switch's VLAN list alone: it is neither
        // checked nor written over with the text given.
        {"1", "1", "10", "60", "5000", TRUE, nullptr, 4},
        // Disabling writes the state alone; the VLAN list is not looked at.
        {"2", "2", "10", "60", "not a list", TRUE, nullptr, 1},
    };
    // One logic object serves every case; it needs no window to write, and its refusals still
    // raise boxes.
    CLBDetectionFunLogic logic;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.mode + " " + c.interval + " " + c.recover + " " + c.vlans);
        const std::size_t setsBefore = Sets().size();
        // The VLAN list is taken before the write so the port-mode cases can show it was left
        // alone.
        const std::string listBefore = sim->Get(kVlanList);
        BoxRecorder boxes;
        CWriteReport report;
        EXPECT_EQ(logic.WriteGlobals(c.state, c.mode, c.interval, c.recover, c.vlans, report), c.result);
        // A refusal is a box, not a failed write, so the report never shows a failure here.
        EXPECT_FALSE(report.Failed());
        const auto calls = boxes.Calls();
        if (c.message) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, c.message);
        } else {
            EXPECT_TRUE(calls.empty());
        }
        const RequestList sets = Sets();
        if (c.bindings == 0) {
            EXPECT_EQ(sets.size(), setsBefore);
            continue;
        }
        ASSERT_EQ(sets.size(), setsBefore + 1);
        ASSERT_EQ(sets.back().size(), c.bindings);
        // The state is always the first binding; mode, interval and recover time follow, and the
        // fifth binding, the VLAN list, is checked through the switch's value.
        EXPECT_EQ(sets.back()[0], Int(kState, c.state));
        if (c.bindings >= 4) {
            EXPECT_EQ(sets.back()[1], Int(kMode, c.mode));
            EXPECT_EQ(sets.back()[2], Int(kInterval, c.interval));
            EXPECT_EQ(sets.back()[3], Int(kRecoverTime, c.recover));
            EXPECT_EQ(sim->Get(kVlanList), c.bindings == 5 ? std::string(c.vlans) : listBefore);
        }
    }
    // The last case disables detection, so the switch ends with state 2.
    EXPECT_EQ(sim->Get(kState), "2");
}

TEST_F(LbdLogicTest, WritePortStatesWritesEachPortOfTheRangeAndAlwaysReportsTheEnd)
{
    StartLbdSwitch();
    LbdOwner owner;
    CLBDetectionFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));

    CWriteReport report;
    // A range whose start is above its end writes nothing but still reports that it has finished.
    logic.WritePortStates(5, 3, "1", report);
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(owner.codes, std::vector<std::string>{"3 PortStateWriteMIBFinished"});

    // With 28 ports, the range 27–30 writes only ports 27 and 28, one SET each.
    logic.WritePortStates(27, 30, "1", report);
    EXPECT_FALSE(report.Failed());
    const RequestList sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0], std::vector<std::string>{Int(PortState(27), "1")});
    EXPECT_EQ(sets[1], std::vector<std::string>{Int(PortState(28), "1")});
    EXPECT_EQ(sim->Get(PortState(28)), "1");
    // The owner holds one finish report for each of the two calls.
    EXPECT_EQ(owner.codes.size(), 2u);
}

} // namespace loopback_test
