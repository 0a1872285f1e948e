// The GVRP logic on the simulated switch: what its reads deliver to the owner
// window, the timer rules and writes of the global settings, the port range
// writes, the trunk group rule, and closing with a read outstanding.
#include "features/ports_vlans/CGVRPFunLogic.h"
#include "gvrp/GvrpTestSupport.h"

#include <QElapsedTimer>

namespace gvrp_test {

using namespace gvrptest;

namespace {

// The owner window: keeps what the logic sends, the records copied.
class OwnerWindow : public CWnd
{
public:
    // The flag decides whether a row notification also copies a GVRP_global_info out of lParam.
    // The port-table and VLAN tests pass false, so there a row notification is only counted as
    // "0".
    explicit OwnerWindow(bool globalRecords) : m_globalRecords(globalRecords)
    {
        // A hidden popup gives the logic a real HWND to post to; its messages reach WindowProc
        // only while the test pumps.
        CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0);
    }
    // Destroying the window here ends delivery to this object before its vectors are gone.
    ~OwnerWindow() override { DestroyWindow(); }

    // "0", "4 AddFinished", "5 Finished", "6" (the port table whole); the trunk
    // walk's "trunk end" or "trunk failed".
    std::vector<std::string> codes;
    // Replaced whole by each "6" notification rather than appended, so it holds only the latest
    // port table.
    std::vector<GVRP_port_info> rows;
    // One record per row notification, and only when the window was made with globalRecords set.
    std::vector<GVRP_global_info> globals;

    // Counts exact matches, so a test can wait for the Nth "5 Finished" across repeated walks.
    int Count(const std::string& code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }

protected:
    // Each lParam payload is dereferenced and copied during the call, so the window keeps no
    // pointer into the logic's data after it returns.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LOGIC_NOTIFY) {
            if (wParam == CGVRPFunLogic::kNotifyRow) {
                codes.push_back("0");
                if (m_globalRecords)
                    globals.push_back(*reinterpret_cast<const GVRP_global_info*>(lParam));
            } else if (wParam == CGVRPFunLogic::kNotifyPortRows) {
                codes.push_back("6");
                rows = *reinterpret_cast<const std::vector<GVRP_port_info>*>(lParam);
            } else {
                // Any other code is kept as its number and the text lParam points to: wParam 5
                // with "Finished" becomes "5 Finished".
                codes.push_back(std::to_string(wParam) + " " + reinterpret_cast<const char*>(lParam));
            }
            return 0;
        }
        if (message == WM_TRUNK_WALK_ABORTED) {
            // wParam 0 marks a walk that ran to its end; any other value marks one that failed.
            codes.push_back(wParam == 0 ? "trunk end" : "trunk failed");
            return 0;
        }
        // Every other message, creation and destruction included, goes to the default handling.
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    bool m_globalRecords;
};

class GvrpLogicTest : public GvrpTest
{
protected:
    // Runs the trunk walk to its end; how it ended.
    static std::string WalkTrunks(CGVRPFunLogic& logic, OwnerWindow& owner)
    {
        // The count is taken before the walk starts, so only a code added after this point ends
        // the wait, even when the owner already holds codes from earlier walks.
        const std::size_t before = owner.codes.size();
        logic.StartTrunkGroupWalk();
        // Pump gives false when 20000 ms pass with no new code; that becomes "no end", so the
        // caller's assertion shows it.
        if (!Pump([&] { return owner.codes.size() > before; }, 20000))
            return "no end";
        // The newest code is this walk's result, "trunk end" or "trunk failed".
        return owner.codes.back();
    }
};

// Joins port, PVID, GVRP state, ingress checking and frame type with "|", so one comparison covers
// a whole row.
std::string Row(const GVRP_port_info& r)
{
    return r.strPort + "|" + r.strPvid + "|" + r.strGvrpState + "|" + r.strIngressChecking + "|" + r.strAcceptFrameType;
}

} // namespace

TEST_F(GvrpLogicTest, PortTableRowsAreMappedToTheirTexts)
{
    // Port 2 gets PVID 10, GVRP enabled and tagged-only frames. Port 3 gets ingress disabled and
    // an unmapped frame type. Every other port keeps the switch's defaults, which rows 0 and 27
    // check.
    StartGvrpSwitch();
    ASSERT_EQ(sim->Set(PortOid(2, 2), SnmpValueInteger, "10"), 0);
    ASSERT_EQ(sim->Set(PortOid(3, 2), SnmpValueInteger, "1"), 0);
    ASSERT_EQ(sim->Set(PortOid(5, 2), SnmpValueInteger, "2"), 0);
    ASSERT_EQ(sim->Set(PortOid(4, 3), SnmpValueInteger, "2"), 0);
    ASSERT_EQ(sim->Set(PortOid(5, 3), SnmpValueInteger, "3"), 0); // neither 1 nor 2: unknown
    OwnerWindow owner(false);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    logic.StartPortTableWalk();
    ASSERT_TRUE(Pump([&] { return owner.Count("5 Finished") == 1; }, 20000));
    // One row per port of the 28-port switch. The "6" table was already delivered when "5
    // Finished" ends the wait.
    ASSERT_EQ(owner.rows.size(), 28U);
    EXPECT_EQ(Row(owner.rows[0]), "1|1|Disabled|Enabled|AllFrames");
    EXPECT_EQ(Row(owner.rows[1]), "2|10|Enabled|Enabled|TaggedOnly");
    // A frame type with no text leaves the row ending in an empty field after the last "|".
    EXPECT_EQ(Row(owner.rows[2]), "3|1|Disabled|Disabled|");
    EXPECT_EQ(Row(owner.rows[27]), "28|1|Disabled|Enabled|AllFrames");
    EXPECT_EQ(owner.codes.back(), "5 Finished");
}

TEST_F(GvrpLogicTest, GlobalReadGivesTheStateAndTimers)
{
    StartGvrpSwitch();
    struct Case
    {
        const char* state;
        int enabled;
    };
    // State "1" reads as enabled 1, "2" as 0, and anything else, here "3", as -1. The timers come
    // back as the switch holds them in every case.
    for (const Case& c : {Case{"1", 1}, Case{"2", 0}, Case{"3", -1}}) {
        SCOPED_TRACE(c.state);
        ASSERT_EQ(sim->Set(kState, SnmpValueInteger, c.state), 0);
        // A fresh window and logic for each case, so globals[0] is this state's record.
        OwnerWindow owner(true);
        CGVRPFunLogic logic;
        ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
        logic.StartGlobalRead();
        ASSERT_TRUE(Pump([&] { return !owner.globals.empty(); }, 10000));
        EXPECT_EQ(owner.globals[0].nEnabled, c.enabled);
        EXPECT_EQ(owner.globals[0].strJoinTime, "200");
        EXPECT_EQ(owner.globals[0].strLeaveTime, "600");
        EXPECT_EQ(owner.globals[0].strLeaveAllTime, "10000");
    }
}

TEST_F(GvrpLogicTest, AGlobalReadThatFailsIsReportedFailedAndFinished)
{
    StartGvrpSwitch();
    // The short timeout lets the read give up while the switch is still silent for 1500 ms.
    g_strTimeout = "300";
    OwnerWindow owner(true);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    ASSERT_TRUE(sim->SilenceFor(1500));
    logic.StartGlobalRead();
    ASSERT_TRUE(Pump([&] { return !owner.codes.empty(); }, 10000));
    // Extra pumping catches any late notification, so the exact two-code list proves nothing
    // follows "5 Finished".
    PumpFor(200);
    // Code 7 carries the text of what could not be read. The read is still closed with "5
    // Finished", and no record arrives.
    EXPECT_EQ(owner.codes, (std::vector<std::string>{"7 the GVRP settings", "5 Finished"}));
    EXPECT_TRUE(owner.globals.empty());
}

TEST_F(GvrpLogicTest, GlobalWritesFollowTheStateChangeAndTheTimerRules)
{
    StartGvrpSwitch();
    // Each expected binding is "oid|type|value". These prefixes take the timer value appended, as
    // kState + "|2|1" does for the state.
    const std::string join = kJoin + "|2|", leave = kLeave + "|2|", leaveAll = kLeaveAll + "|2|";
    struct Case
    {
        const char* what;
        std::string oldState, newState, join, leave, leaveAll;
        std::string message;               // "" when nothing is refused
        std::vector<std::string> bindings; // of the one SET, none when nothing is sent
    };
    // Each timer must lie in 100 to 100000, so 99 and 100001 are refused. Leave must exceed twice
    // join: with join 200, leave 401 passes but 400 does not. Leave-all must exceed leave: 402
    // passes over 401, but 401 does not. Disabled to disabled sends nothing and checks no timer,
    // not even "x".
    const Case cases[] = {
        {"enabled to disabled: the state only", "1", "2", "1", "1", "1", "", {kState + "|2|2"}},
        {"disabled to disabled: nothing, whatever the timers", "2", "2", "x", "", "5", "", {}},
        {"disabled to enabled: state and timers",
         "2",
         "1",
         "200",
         "401",
         "402",
         "",
         {kState + "|2|1", join + "200", leave + "401", leaveAll + "402"}},
        {"enabled to enabled: the timers",
         "1",
         "1",
         "300",
         "700",
         "800",
         "",
         {join + "300", leave + "700", leaveAll + "800"}},
        {"join too small", "1", "1", "99", "401", "402", "Join Time(100-100000).", {}},
        {"join too large", "1", "1", "100001", "401", "402", "Join Time(100-100000).", {}},
        {"leave out of range", "1", "1", "200", "100001", "402", "Leave Time(100-100000).", {}},
        {"leave-all out of range", "2", "1", "200", "401", "", "Leave_All Time(100-100000).", {}},
        {"leave not above twice join",
         "1",
         "1",
         "200",
         "400",
         "1000",
         "Leave Time should be greater than 2*Join Time.",
         {}},
        {"leave-all not above leave",
         "1",
         "1",
         "200",
         "401",
         "401",
         "Leave_All Time should be greater than Leave Time. ",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets(before) returns only the SETs sent after this count, so each case sees its own
        // writes alone.
        const std::size_t before = Sets().size();
        // A new recorder per case, so its calls are only this case's message boxes.
        BoxRecorder boxes;
        CGVRPFunLogic logic;
        // Only a refusal of the timers typed says so to the caller.
        EXPECT_EQ(logic.SetGlobal(c.oldState, c.newState, c.join, c.leave, c.leaveAll), c.message.empty());
        const auto sets = Sets(before);
        // Either no SET at all or exactly one SET carrying every binding: state first, then join,
        // leave and leave-all.
        if (c.bindings.empty()) {
            EXPECT_TRUE(sets.empty());
        } else {
            ASSERT_EQ(sets.size(), 1U);
            EXPECT_EQ(sets[0], c.bindings);
        }
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.Calls().empty());
        } else {
            // A refusal shows exactly one box, with OK as its only button and the broken rule as
            // its text.
            ASSERT_EQ(boxes.Calls().size(), 1U);
            EXPECT_EQ(boxes.Calls()[0].text, c.message);
            EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
        }
    }
    // Only accepted writes reached the switch. The timers are the last accepted ones, 300, 700 and
    // 800 from "enabled to enabled", and the state is 1 from "disabled to enabled".
    EXPECT_EQ(sim->Get(kJoin), "300");
    EXPECT_EQ(sim->Get(kLeave), "700");
    EXPECT_EQ(sim->Get(kLeaveAll), "800");
    EXPECT_EQ(sim->Get(kState), "1");
}

TEST_F(GvrpLogicTest, PortRangeIsWrittenPortByPortThenReported)
{
    StartGvrpSwitch();
    OwnerWindow owner(false);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    // Ports 5 to 8 take PVID 20 and the other three values, one SET per port.
    EXPECT_TRUE(logic.SetPortRange(5, 8, "20", "1", "2", "2"));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 4U);
    // The SETs come in port order, sets[0] for port 5, each holding that port's four bindings as
    // PortSet builds them.
    for (int port = 5; port <= 8; ++port) {
        EXPECT_EQ(sets[static_cast<std::size_t>(port - 5)], PortSet(port, "20", "1", "2", "2"));
        EXPECT_EQ(sim->Get(PortOid(2, port)), "20");
        EXPECT_EQ(sim->Get(PortOid(3, port)), "1");
        EXPECT_EQ(sim->Get(PortOid(4, port)), "2");
        EXPECT_EQ(sim->Get(PortOid(5, port)), "2");
    }
    // Ports 4 and 9 border the range and keep PVID 1, so nothing outside it was written.
    EXPECT_EQ(sim->Get(PortOid(2, 4)), "1");
    EXPECT_EQ(sim->Get(PortOid(2, 9)), "1");
    // A successful range sends one "4 AddFinished" to the owner after its writes.
    EXPECT_EQ(owner.codes, std::vector<std::string>{"4 AddFinished"});

    // An empty range writes nothing and is reported all the same.
    EXPECT_TRUE(logic.SetPortRange(9, 8, "20", "1", "2", "2"));
    // From 9 to 8 adds no SET, so the count stays at 4, yet it returns true and is reported.
    EXPECT_EQ(Sets().size(), 4U);
    EXPECT_EQ(owner.Count("4 AddFinished"), 2);
}

TEST_F(GvrpLogicTest, RefusedPortRangeWriteIsAFailure)
{
    StartGvrpSwitch();
    OwnerWindow owner(false);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));

    // The switch refuses port 3: ports 1 and 2 stay written, 3 and 4 are not.
    ASSERT_TRUE(sim->RefuseNextSet(PortOid(2, 3), 5));
    // The range stops at the refused SET and returns false. Ports 1 and 2 plus the refused port 3
    // make three SETs, and port 4 is never tried.
    EXPECT_FALSE(logic.SetPortRange(1, 4, "30", "1", "1", "1"));
    EXPECT_EQ(Sets().size(), 3U);
    EXPECT_EQ(sim->Get(PortOid(2, 2)), "30");
    EXPECT_EQ(sim->Get(PortOid(2, 3)), "1");
    EXPECT_EQ(sim->Get(PortOid(2, 4)), "1");

    // A PVID the switch takes as no integer is refused too.
    EXPECT_FALSE(logic.SetPortRange(5, 5, "abc", "1", "1", "1"));
    EXPECT_EQ(sim->Get(PortOid(2, 5)), "1");

    // Ports the switch does not have are not written at all.
    const std::size_t before = Sets().size();
    // A range reaching below 1 or above 28 fails before any SET, so even its ports inside the
    // switch, such as 1, 2, 27 and 28, stay unwritten.
    for (auto [from, to] : {std::pair{0, 2}, std::pair{27, 29}, std::pair{-5, -1}})
        EXPECT_FALSE(logic.SetPortRange(from, to, "30", "1", "1", "1")) << from << ".." << to;
    EXPECT_EQ(Sets().size(), before);
    // Neither a refused write nor an out-of-range request reports "4 AddFinished".
    EXPECT_EQ(owner.Count("4 AddFinished"), 0);
}

TEST_F(GvrpLogicTest, RangeMustHoldTrunkGroupsWhole)
{
    StartGvrpSwitch();
    SetTrunkMembers(1, std::string("\x30\x00\x00\x00", 4)); // ports 3 and 4
    SetTrunkMembers(2, std::string("\x00\x00\x00\x00", 4));
    OwnerWindow owner(false);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    // Trunk membership is known only after a walk. GetTrunkPorts then holds one entry per port:
    // its group number, or 0.
    ASSERT_EQ(WalkTrunks(logic, owner), "trunk end");
    std::vector<int> expected(28, 0);
    // Indexes are zero-based, so entries 2 and 3 are ports 3 and 4.
    expected[2] = expected[3] = 1;
    EXPECT_EQ(logic.GetTrunkPorts(), expected);

    struct Case
    {
        int from, to;
        bool accepted;
    };
    // A range is accepted when each group it touches lies wholly inside it. 1..3 and 0..3 cut
    // group 1 after port 3, and 4..8 cuts it before port 4. 1..4 and 3..4 hold both ports, 5..28
    // touches none, and 4..3 and -3..100 pass as well.
    for (const Case& c : {Case{1, 3, false}, Case{4, 8, false}, Case{1, 4, true}, Case{3, 4, true}, Case{5, 28, true},
                          Case{4, 3, true}, Case{-3, 100, true}, Case{0, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        BoxRecorder boxes;
        EXPECT_EQ(logic.CheckTrunkGroupsInRange(c.from, c.to), c.accepted ? TRUE : FALSE);
        // A refusal shows exactly this one box; an accepted range shows none.
        EXPECT_EQ(boxes.Texts(),
                  c.accepted ? std::vector<std::string>{}
                             : std::vector<std::string>{"Some ports in the same LA Group are not be included."});
    }

    // A port that has left its group no longer binds the others; members the
    // switch reports beyond its ports are left out.
    SetTrunkMembers(1, std::string("\x10\x00\x00\x00\xff\xff", 6)); // port 4, and ports 33 to 48
    // A new walk replaces the groups, so port 3 leaves group 1 and its entry falls back to 0.
    ASSERT_EQ(WalkTrunks(logic, owner), "trunk end");
    expected[2] = 0;
    EXPECT_EQ(logic.GetTrunkPorts(), expected);
    BoxRecorder boxes;
    // With only port 4 left in group 1, both 1..4 and 4..4 hold the group whole.
    EXPECT_TRUE(logic.CheckTrunkGroupsInRange(1, 4));
    EXPECT_TRUE(logic.CheckTrunkGroupsInRange(4, 4));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(GvrpLogicTest, TrunkGroupsAreKeptWhenAWalkFails)
{
    StartGvrpSwitch();
    // The short timeout lets the second walk fail inside the 3000 ms silence.
    g_strTimeout = "400";
    OwnerWindow owner(false);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    ASSERT_EQ(WalkTrunks(logic, owner), "trunk end");
    std::vector<int> expected(28, 0);
    // From the switch's own data: group 2 holds ports 25 and 26, and group 1 holds ports 27 and
    // 28.
    expected[24] = expected[25] = 2;
    expected[26] = expected[27] = 1;
    ASSERT_EQ(logic.GetTrunkPorts(), expected);

    ASSERT_TRUE(sim->SilenceFor(3000));
    // The failed walk keeps the groups of the earlier walk instead of clearing them, so 20..27
    // still cuts group 1 at port 27 and is refused.
    EXPECT_EQ(WalkTrunks(logic, owner), "trunk failed");
    EXPECT_EQ(logic.GetTrunkPorts(), expected);
    BoxRecorder boxes;
    EXPECT_FALSE(logic.CheckTrunkGroupsInRange(20, 27));
}

TEST_F(GvrpLogicTest, EachCompleteVlanWalkReplacesTheIdListAndAFailedOneKeepsIt)
{
    StartGvrpSwitch();
    OwnerWindow owner(false);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    logic.StartVlanIdWalk();
    ASSERT_TRUE(Pump([&] { return owner.Count("5 Finished") == 1; }, 20000));
    // The list is comma-separated with a trailing comma, starting with the switch's VLANs 1, 2, 10
    // and 20.
    const std::string once = logic.GetVlanIdList();
    EXPECT_EQ(once.rfind("1,2,10,20,", 0), 0U) << once;
    EXPECT_EQ(once.back(), ',');
    // Whole ids are matched: "10" and "1" are found, but "0" is not, though it appears inside
    // "10".
    EXPECT_TRUE(logic.HasVlanId("10"));
    EXPECT_TRUE(logic.HasVlanId("1"));
    EXPECT_FALSE(logic.HasVlanId("0"));
    EXPECT_FALSE(logic.HasVlanId("3"));
    // A second full walk gives the same text rather than the ids twice, so each complete walk
    // replaces the list.
    logic.StartVlanIdWalk();
    ASSERT_TRUE(Pump([&] { return owner.Count("5 Finished") == 2; }, 20000));
    EXPECT_EQ(logic.GetVlanIdList(), once);
    // A walk the switch cuts short is said and leaves the list as it was.
    g_strTimeout = "300";
    ASSERT_TRUE(sim->SilenceFor(1500));
    logic.StartVlanIdWalk();
    ASSERT_TRUE(Pump([&] { return owner.Count("5 Finished") == 3; }, 20000));
    // Code 7 names the VLAN list once for the cut-short walk, which still ends with "5 Finished".
    EXPECT_EQ(owner.Count("7 the VLAN list"), 1);
    EXPECT_EQ(logic.GetVlanIdList(), once);
    // A VLAN walk sends no "6" table, so the port rows stay empty.
    EXPECT_TRUE(owner.rows.empty());
}

TEST_F(GvrpLogicTest, NothingArrivesOnceTheSessionsAreClosedTheGlobalReadNeither)
{
    StartGvrpSwitch();
    OwnerWindow owner(true);
    CGVRPFunLogic logic;
    ASSERT_TRUE(logic.SetHwnd(owner.GetSafeHwnd()));
    // A 500 ms reply delay keeps the read outstanding when the sessions close 50 ms after it
    // starts.
    ASSERT_TRUE(sim->SetReplyDelay(500));
    logic.StartGlobalRead();
    PumpFor(50);
    logic.CloseSessions();
    // A reply that came while the sessions closed may have been delivered;
    // none comes afterwards.
    const std::size_t delivered = owner.codes.size();
    PumpFor(1200);
    // 1200 ms is more than twice the delay, so a held-back reply would have arrived by then.
    EXPECT_EQ(owner.codes.size(), delivered);
    ASSERT_TRUE(sim->SetReplyDelay(0));
}

} // namespace gvrp_test
