// The spanning tree port table and port dialogs, reached from "Bridge Config"
// through "Port Setting" and "&Port Config": the rows' words and byte forms,
// Prev and Next bounds, the path cost and priority checks, the cost written
// only when changed, aggregated link ports, a trunk table it cannot read and
// an empty table.
#include "common/CReadReport.h"
#include "legacy/CSpanTree.h"
#include "legacy/CSpanTreeBridgeParam.h"
#include "legacy/CSpanTreePortParam.h"
#include "legacy/LegacyTestSupport.h"

#include <chrono>
#include <thread>

namespace legacy_test {

namespace {

class SpanTreePortTest : public LegacyTest
{
};

} // namespace

TEST_F(SpanTreePortTest, ShowsEachRowsWordsAndBytes)
{
    StartLegacySwitch();
    WithTable(6, [&](CSpanTree& t) {
        EXPECT_EQ(t.GetWindowText(), "Spanning Tree Table");
        EXPECT_EQ(Text(t, IDC_LSTPT_COUNT), "6");
        struct Row
        {
            int row;
            const char *port, *enable, *status, *bridge, *designatedPort;
        };
        const Row rows[] = {
            {0, "1", "Y", "Forward", "80 00", "80 01"},
            {1, "2", "Y", "Monitored", "80:00:00:11:22:33:44:55", "80 02"},
            {2, "3", "Y", "Token", "80:00:00:11:22:33:44:55", "80 03"},
            {3, "4", "N", "", "80:00:00:11:22:33:44:55", "80 04"}, // state 7: no state of a port
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.row);
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 0), r.port);
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 1), "128");
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 2), "20000");
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 3), r.enable);
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 4), r.status);
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 5), "80:00:00:11:22:33:44:55");
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 7), r.bridge);
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, r.row, 8), r.designatedPort);
        }
    });
}

TEST_F(SpanTreePortTest, PrevAndNextStayWithinTheRows)
{
    StartLegacySwitch();
    WithTable(6, [&](CSpanTree& t) {
        WithPort(t, [&](CSpanTreePortParam& p) {
            EXPECT_EQ(p.GetWindowText(), " Port STP Configuration");
            EXPECT_EQ(Text(p, IDC_LSTPP_PORT), "1");
            EXPECT_FALSE(Enabled(p, IDC_LSTPP_PREV));
            EXPECT_TRUE(Enabled(p, IDC_LSTPP_NEXT));
            EXPECT_EQ(Text(p, IDC_LSTPP_PRIORITY), "128");
            EXPECT_EQ(Text(p, IDC_LSTPP_PATH_COST), "20000");
            EXPECT_TRUE(IsChecked(p, IDC_LSTPP_ENABLE));
            EXPECT_EQ(Text(p, IDC_LSTPP_DESIG_BRIDGE), "80 00");
            for (int i = 0; i < 8; ++i)
                p.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LSTPP_NEXT, BN_CLICKED), 0);
            EXPECT_EQ(Text(p, IDC_LSTPP_PORT), "6");
            EXPECT_TRUE(Enabled(p, IDC_LSTPP_PREV));
            EXPECT_FALSE(Enabled(p, IDC_LSTPP_NEXT));
            ClickButton(p, IDC_LSTPP_PREV);
            ClickButton(p, IDC_LSTPP_PREV);
            EXPECT_EQ(Text(p, IDC_LSTPP_PORT), "4");
            EXPECT_EQ(Text(p, IDC_LSTPP_STATUS), ""); // state 7 is unknown
            EXPECT_FALSE(IsChecked(p, IDC_LSTPP_ENABLE));
            for (int i = 0; i < 8; ++i)
                p.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LSTPP_PREV, BN_CLICKED), 0);
            EXPECT_EQ(Text(p, IDC_LSTPP_PORT), "1");
            EXPECT_FALSE(Enabled(p, IDC_LSTPP_PREV));
        });
    });
}

TEST_F(SpanTreePortTest, ChecksThePathCostAndWritesThePort)
{
    StartLegacySwitch();
    BoxRecorder boxes;
    WithTable(6, [&](CSpanTree& t) {
        WithPort(t, [&](CSpanTreePortParam& p) {
            for (const char* refused : {"200000001", "-1"}) {
                Type(p, IDC_LSTPP_PATH_COST, refused);
                ClickButton(p, IDC_LSTPP_APPLY);
            }
            EXPECT_EQ(Messages(boxes),
                      (std::vector<std::string>{"Invalid Path Cost(1-200000000)", "Invalid Path Cost(1-200000000)"}));
            EXPECT_TRUE(Sets().empty());

            Type(p, IDC_LSTPP_PATH_COST, "0");
            Type(p, IDC_LSTPP_PRIORITY, "64");
            ClickButton(p, IDC_LSTPP_ENABLE);
            ClickButton(p, IDC_LSTPP_APPLY);
            const RequestList expected = {
                {Int(StpPortOid(2, 1), "64"), Int(PathCostOid(1), "0"), Int(StpPortOid(4, 1), "2")}};
            EXPECT_EQ(Sets(), expected);
            EXPECT_EQ(sim->Get(StpPortOid(2, 1)), "64");
            EXPECT_EQ(boxes.Calls().size(), 2u);
        });
    });
}

// The cost shown is the one in use; the switch holds 0 (automatic). An Apply
// of the priority or the state leaves it automatic, and a priority or cost
// typed without a number is refused, never written as 0.
TEST_F(SpanTreePortTest, WritesTheCostOnlyWhenItChanged)
{
    StartLegacySwitch();
    BoxRecorder boxes;
    WithTable(6, [&](CSpanTree& t) {
        WithPort(t, [&](CSpanTreePortParam& p) {
            ASSERT_EQ(Text(p, IDC_LSTPP_PATH_COST), "20000");
            Type(p, IDC_LSTPP_PRIORITY, "abc");
            ClickButton(p, IDC_LSTPP_APPLY);
            Type(p, IDC_LSTPP_PRIORITY, "256");
            ClickButton(p, IDC_LSTPP_APPLY);
            Type(p, IDC_LSTPP_PRIORITY, "32");
            Type(p, IDC_LSTPP_PATH_COST, "auto");
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(Messages(boxes), (std::vector<std::string>{"Invalid Port Priority.", "Invalid Port Priority.",
                                                                 "Invalid Path Cost(1-200000000)"}));
            EXPECT_TRUE(Sets().empty());

            Type(p, IDC_LSTPP_PATH_COST, "20000");
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(Sets(), (RequestList{{Int(StpPortOid(2, 1), "32"), Int(StpPortOid(4, 1), "1")}}));
            EXPECT_EQ(sim->Get(PathCostOid(1)), "0");
            EXPECT_EQ(boxes.Calls().size(), 3u);
        });
    });
}

// An Apply the switch took is what the next Apply diffs against: a cost set
// back to the one first read is written again, as the priority and state are.
TEST_F(SpanTreePortTest, AnAcceptedApplyIsWhatTheNextDiffsAgainst)
{
    StartLegacySwitch();
    BoxRecorder boxes;
    WithTable(6, [&](CSpanTree& t) {
        WithPort(t, [&](CSpanTreePortParam& p) {
            ASSERT_EQ(Text(p, IDC_LSTPP_PATH_COST), "20000");
            Type(p, IDC_LSTPP_PATH_COST, "30000");
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(sim->Get(PathCostOid(1)), "30000");
            Type(p, IDC_LSTPP_PATH_COST, "20000");
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(sim->Get(PathCostOid(1)), "20000");
            // Unchanged since the Apply: the cost is left out again.
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(Sets(2), (RequestList{{Int(StpPortOid(2, 1), "128"), Int(StpPortOid(4, 1), "1")}}));
            EXPECT_TRUE(boxes.Calls().empty());
        });
    });
}

// After a write the switch left unanswered, the port's values read before it
// may no longer be its own: a cost changed back to the one read would be left
// out of the next write as unchanged, though the switch may hold the other.
// Apply and OK wait for a read; Refresh brings one.
TEST_F(SpanTreePortTest, AfterAnUnansweredApplyTheNextWaitsForARead)
{
    StartLegacySwitch();
    g_strTimeout = "700";
    BoxRecorder boxes;
    const std::string refused = CReadReport::UnreadText("the spanning tree settings of port 1");
    WithTable(6, [&](CSpanTree& t) {
        WithPort(t, [&](CSpanTreePortParam& p) {
            ASSERT_EQ(Text(p, IDC_LSTPP_PATH_COST), "20000");
            // The opening's trunk walk has ended before the switch falls silent.
            PumpFor(300);
            Type(p, IDC_LSTPP_PATH_COST, "30000");
            ASSERT_TRUE(ClickUnanswered(*sim, p, IDC_LSTPP_APPLY, boxes));
            EXPECT_EQ(Messages(boxes), std::vector<std::string>{"Could not write the spanning tree settings of port "
                                                                "1: the switch did not answer."});
            Type(p, IDC_LSTPP_PATH_COST, "20000");
            ClickButton(p, IDC_LSTPP_APPLY);
            ClickButton(p, IDOK);
            EXPECT_EQ(Messages(boxes), (std::vector<std::string>{boxes.Texts()[0], refused, refused}));
            EXPECT_TRUE(Sets().empty());
            ClickButton(p, IDC_LSTPP_REFRESH);
            EXPECT_EQ(Text(p, IDC_LSTPP_PATH_COST), "20000"); // the silent switch took nothing
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(Sets(), (RequestList{{Int(StpPortOid(2, 1), "128"), Int(StpPortOid(4, 1), "1")}}));
            EXPECT_EQ(boxes.Calls().size(), 3u);
        });
    });
}

TEST_F(SpanTreePortTest, LeavesAggregatedLinkPortsAlone)
{
    StartLegacySwitch();
    BoxRecorder boxes;
    WithTable(6, [&](CSpanTree& t) {
        static_cast<CListCtrl*>(t.GetDlgItem(IDC_LSTPT_LIST))->SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
        WithPort(t, [&](CSpanTreePortParam& p) {
            ASSERT_EQ(Text(p, IDC_LSTPP_PORT), "5");
            // Unchanged: nothing sent, nothing said.
            Type(p, IDC_LSTPP_PATH_COST, "20000");
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_TRUE(boxes.Calls().empty());
            Type(p, IDC_LSTPP_PATH_COST, "30000");
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(
                Messages(boxes),
                std::vector<std::string>{"Cannot add ports with different STP configurations to an aggregated link."});
            EXPECT_TRUE(Sets().empty());
        });
    });
}

// A trunk table with a row no trunk group can have (index .2.1) fails the
// trunk walk: opening says so once, and so does Refresh; Next, which reads no
// trunk groups, says nothing; an Apply they judge is refused, nothing written.
TEST_F(SpanTreePortTest, AFailedTrunkWalkIsSaidOncePerAction)
{
    StartSwitch({KorvelSimulator::BaseData(), std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/legacy.snmprec",
                 std::string(KORVEL_SOURCE_DIR) + "/tests/hostile/fixtures/trunk-multi-arc.snmprec"},
                28);
    BoxRecorder boxes;
    const std::string said = CReadReport::Text("the trunk groups", false);
    const std::string refused = CReadReport::UnreadText("the trunk groups");
    WithTable(6, [&](CSpanTree& t) {
        WithPort(t, [&](CSpanTreePortParam& p) {
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 10000));
            PumpFor(200);
            EXPECT_EQ(Messages(boxes), std::vector<std::string>{said});
            ClickButton(p, IDC_LSTPP_NEXT);
            ASSERT_EQ(Text(p, IDC_LSTPP_PORT), "2");
            Type(p, IDC_LSTPP_PATH_COST, "30000");
            ClickButton(p, IDC_LSTPP_APPLY);
            EXPECT_EQ(Messages(boxes), (std::vector<std::string>{said, refused}));
            ClickButton(p, IDC_LSTPP_REFRESH);
            ASSERT_TRUE(Pump([&] { return boxes.Calls().size() > 2; }, 10000));
            PumpFor(200);
            EXPECT_EQ(Messages(boxes), (std::vector<std::string>{said, refused, said}));
        });
    });
    EXPECT_TRUE(Sets().empty());
}

TEST_F(SpanTreePortTest, AnEmptyTableOpensNoPortDialog)
{
    StartSwitch({KorvelSimulator::BaseData(), std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/legacy.snmprec",
                 std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/no_stp_ports.snmprec"},
                28);
    WithTable(0, [&](CSpanTree& t) {
        ClickButton(t, IDC_LSTPT_PORT_CONFIG);
        t.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LSTPT_PORT_CONFIG, BN_CLICKED), 0);
        // Both returned at once: no port dialog ran.
        EXPECT_EQ(Rows(t, IDC_LSTPT_LIST), 0);
    });
}

// The table shown again while its walk is handing its end over reads again:
// that walk stops before the buttons go off, so its end (heard while it
// stops) no longer gives Refresh and Port Config back while the new walk
// runs.
TEST_F(SpanTreePortTest, AShowingWhileAWalkEndsKeepsTheButtonsOffForTheNewWalk)
{
    StartLegacySwitch();
    WithTable(6, [&](CSpanTree& t) {
        ASSERT_TRUE(sim->SetReplyDelay(200));
        ClickButton(t, IDC_LSTPT_REFRESH);
        // The window serves nothing meanwhile: the walk reaches its end,
        // which waits for the window.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        t.ShowWindow(SW_HIDE);
        t.ShowWindow(SW_SHOW);
        // The showing's walk runs (each of its steps takes 200 ms).
        EXPECT_FALSE(Enabled(t, IDC_LSTPT_REFRESH));
        EXPECT_FALSE(Enabled(t, IDC_LSTPT_PORT_CONFIG));
        ASSERT_TRUE(sim->SetReplyDelay(0));
        ASSERT_TRUE(Pump([&] { return Enabled(t, IDC_LSTPT_REFRESH); }, 10000));
        EXPECT_EQ(Rows(t, IDC_LSTPT_LIST), 6);
    });
}

} // namespace legacy_test
