// The four RMON table dialogs on a switch that gives what no real switch
// holds: a cell gone from a row (a status among them), rows at indexes no row
// can have (one arc out of range, or two arcs), values outside their sets or
// of another type than their column's (a status among them), and a switch
// that falls silent in the middle of a walk or leaves a removal unanswered.
// Each dialog lists every row in its own place, shows what it cannot mean as
// empty, says a failed read once and writes nothing of what it showed.
#include "common/CReadReport.h"
#include "features/poe_rmon/CRMON.h"
#include "features/poe_rmon/CRMONEthernetStatistics.h"
#include "features/poe_rmon/CRMONEvent.h"
#include "features/poe_rmon/CRMONHistoryControl.h"
#include "features/poe_rmon/CRmonAlarm.h"
#include "resources/rmon.h"
#include "rmon/RmonTestSupport.h"
#include "vlan/VlanTestSupport.h"

#include <chrono>
#include <functional>
#include <map>

namespace rmon_test {

using namespace rmontest;
using vlantest::Texts;

namespace {

template <class Dialog> void OpenModal(const std::function<void(CWnd&)>& check)
{
    Dialog dialog;
    RunModal<Dialog>(dialog, [&](Dialog& d) { check(d); });
}

struct RmonDialog
{
    const char* name;
    std::function<void(const std::function<void(CWnd&)>&)> open;
    int list;
    int refresh;
    int columns;      // before the Delete buttons
    const char* what; // the list, as a failed read names it
    std::string statusColumn;
};

const RmonDialog kDialogs[] = {
    {"Ethernet statistics", OpenModal<CRMONEthernetStatistics>, IDC_RMON_ETHER_LIST, IDC_RMON_ETHER_REFRESH, 8,
     "the RMON Ethernet statistics list", kEthernetEntry + ".4"},
    {"history control", OpenModal<CRMONHistoryControl>, IDC_RMON_HISTORY_LIST, IDC_RMON_HISTORY_REFRESH, 6,
     "the RMON history control list", kHistoryEntry + ".6"},
    {"alarm", OpenModal<CRmonAlarm>, IDC_RMON_ALARM_LIST, IDC_RMON_ALARM_REFRESH, 9, "the RMON alarm list",
     kAlarmEntry + ".10"},
    {"event", OpenModal<CRMONEvent>, IDC_RMON_EVENT_LIST, IDC_RMON_EVENT_REFRESH, 6, "the RMON event list",
     kEventEntry + ".6"},
};

using Rows = std::vector<std::string>;

// What the test switch's RMON data shows, per dialog.
const std::map<std::string, Rows> kSound = {
    {"Ethernet statistics",
     {"1|1|11|3000000000|50000|300|200|alpha", "2|3|0|2147483647|7|2|1|",
      "8|7|4294967295|4000000000|2147483648|9|8|big"}},
    {"history control", {"1|2|50|50|1800|h1", "5|6|10|10|60|"}},
    {"alarm",
     {"1|30|1.3.6.1.2.1.2.2.1.10.1|Delta value|1000|100|1|2|a1",
      "4|10|1.3.6.1.2.1.2.2.1.16.3|Delta value|900|90|1|3|a4"}},
    {"event", {"1|rise|Log and Trap|public|e1|2 mins,3 secs", "2|fall|Log||e2|0"}},
};

struct HostileState
{
    const char* name;
    const char* fixture;
    std::map<std::string, Rows> rows; // per dialog; the sound rows where missing
    // Per dialog, the row of unknown status that it does not list, as its
    // failed read names it; none where missing.
    std::map<std::string, std::string> unknownRow = {};
};

const HostileState kStates[] = {
    {"a cell gone from a row",
     "rmon-holes.snmprec",
     {{"Ethernet statistics",
       {"1||11|3000000000|50000|300|200|alpha", "2|3||2147483647|7|2|1|",
        "8|7|4294967295|4000000000|2147483648|9|8|big"}},
      {"history control", {"1||50|50|1800|h1", "5|6|10|10|60|"}},
      {"alarm",
       {"1||1.3.6.1.2.1.2.2.1.10.1|Delta value|1000|100|1|2|a1",
        "4|10|1.3.6.1.2.1.2.2.1.16.3|Delta value|900|90|1|3|a4"}},
      {"event", {"1|rise||public|e1|2 mins,3 secs", "2|fall|Log||e2|0"}}}},
    {"rows at indexes no row can have", "rmon-impossible-indexes.snmprec", {}},
    {"values outside their sets",
     "rmon-out-of-set.snmprec",
     {{"Ethernet statistics",
       {"1||11|3000000000|50000|300|200|alpha", "2|3|0|2147483647|7|2|1|",
        "8|7|4294967295|4000000000|2147483648|9|8|big"}},
      {"history control", {"1|||50||h1", "5|6|10|10|60|"}},
      {"alarm",
       {"1|30|1.3.6.1.2.1.2.2.1.10.1||1000|100||2|a1", "4|10|1.3.6.1.2.1.2.2.1.16.3|Delta value|900|90|1|3|a4"}},
      {"event", {"1|rise||public|e1|2 mins,3 secs", "2|fall|Log||e2|0"}}}},
    {"values of other types than their columns'",
     "rmon-wrong-types.snmprec",
     {{"Ethernet statistics", {"1||11||50000|300|200|alpha", "8|7|4294967295|4000000000|2147483648|9|8|big"}},
      {"history control", {"1|||50|1800|h1", "5|6|10|10|60|"}},
      {"alarm",
       {"1||1.3.6.1.2.1.2.2.1.10.1|Delta value|1000|100|1|2|",
        "4|10|1.3.6.1.2.1.2.2.1.16.3|Delta value|900|90|1|3|a4"}},
      {"event", {"1|rise||public|e1|2 mins,3 secs", "2||Log||e2|0"}}},
     {{"Ethernet statistics", "the status of the RMON Ethernet statistics row 2"}}},
    // Rows at ".8.1" and the like are no rows: nothing of theirs is listed,
    // nor taken into the row of their first arc.
    {"rows at indexes of two arcs", "rmon-multi-arc-index.snmprec", {}},
    // A row without a status cell is of unknown state: not listed as valid,
    // and said.
    {"a status cell gone",
     "rmon-status-gone.snmprec",
     {{"history control", {"1|2|50|50|1800|h1"}},
      {"alarm", {"1|30|1.3.6.1.2.1.2.2.1.10.1|Delta value|1000|100|1|2|a1"}},
      {"event", {"2|fall|Log||e2|0"}}},
     {{"Ethernet statistics", "the status of the RMON Ethernet statistics row 4"},
      {"history control", "the status of the RMON history control row 5"},
      {"alarm", "the status of the RMON alarm row 4"},
      {"event", "the status of the RMON event row 1"}}},
    // A status "1" that is no INTEGER is no valid row.
    {"statuses of other types",
     "rmon-status-other-types.snmprec",
     {{"Ethernet statistics", {"1|1|11|3000000000|50000|300|200|alpha", "2|3|0|2147483647|7|2|1|"}},
      {"history control", {"1|2|50|50|1800|h1"}},
      {"alarm", {"1|30|1.3.6.1.2.1.2.2.1.10.1|Delta value|1000|100|1|2|a1"}},
      {"event", {"2|fall|Log||e2|0"}}},
     {{"Ethernet statistics", "the status of the RMON Ethernet statistics row 8"},
      {"history control", "the status of the RMON history control row 5"},
      {"alarm", "the status of the RMON alarm row 4"},
      {"event", "the status of the RMON event row 1"}}},
};

// A new alarm 9 that passes every check of its own, with rising event 1 and
// falling event 2.
void TypeAlarm(CWnd& d)
{
    Type(d, {{IDC_RMON_ALARM_INDEX, "9"},
             {IDC_RMON_ALARM_INTERVAL, "30"},
             {IDC_RMON_ALARM_VARIABLE, "1.3.6.1.2.1.2.2.1.10.1"},
             {IDC_RMON_ALARM_RISING_THRESHOLD, "100"},
             {IDC_RMON_ALARM_FALLING_THRESHOLD, "10"},
             {IDC_RMON_ALARM_RISING_EVENT, "1"},
             {IDC_RMON_ALARM_FALLING_EVENT, "2"}});
}

class RmonHostileTest : public RmonTest
{
protected:
    static bool Filled(CWnd& d, const RmonDialog& dialog, std::size_t rows)
    {
        return Pump([&] { return Enabled(d, dialog.refresh) && ListRows(d, dialog.list, 1).size() == rows; }, 20000);
    }
};

} // namespace

// Each state in each dialog: the rows shown, no message but one for a row of
// unknown status (said on opening and again on the read after the delete),
// and nothing written but the deletion, by its own index, of the last row,
// which the user deletes.
TEST_F(RmonHostileTest, EachDialogShowsWhatTheSwitchCanMeanAndWritesOnlyWhatTheUserAsks)
{
    for (const HostileState& state : kStates) {
        for (const RmonDialog& dialog : kDialogs) {
            SCOPED_TRACE(std::string(state.name) + ", " + dialog.name);
            StartRmonSwitch({Fixture(state.fixture)});
            const auto own = state.rows.find(dialog.name);
            const Rows& expected = own != state.rows.end() ? own->second : kSound.at(dialog.name);
            BoxRecorder boxes;
            std::size_t setsBeforeDelete = 0;
            dialog.open([&](CWnd& d) {
                ASSERT_TRUE(Filled(d, dialog, expected.size()));
                EXPECT_EQ(ListRows(d, dialog.list, dialog.columns), expected);
                setsBeforeDelete = SetLines().size();
                // The last row goes by its own index, whatever the rows hold.
                ASSERT_TRUE(ClickDelete(d, dialog.list, static_cast<int>(expected.size()) - 1, dialog.columns));
                PumpFor(300);
            });
            const auto unknown = state.unknownRow.find(dialog.name);
            EXPECT_EQ(boxes.Texts(), unknown == state.unknownRow.end()
                                         ? std::vector<std::string>{}
                                         : std::vector<std::string>(2, CReadReport::Text(unknown->second, false)));
            EXPECT_EQ(setsBeforeDelete, 0u);
            const std::string index = expected.back().substr(0, expected.back().find('|'));
            EXPECT_EQ(SetLines(), std::vector<std::string>{dialog.statusColumn + "." + index + "|2|4"});
            sim.reset();
        }
    }
}

// A switch that falls silent in the middle of Refresh's walk: each list keeps
// its last complete read, the failure is said once, nothing is written, and
// no row is added until a walk has read the table whole again.
TEST_F(RmonHostileTest, AWalkCutShortKeepsTheLastCompleteListAndSaysItOnce)
{
    for (const RmonDialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        StartRmonSwitch();
        ShortTimeout timeout;
        BoxRecorder boxes;
        dialog.open([&](CWnd& d) {
            const Rows& sound = kSound.at(dialog.name);
            ASSERT_TRUE(Filled(d, dialog, sound.size()));
            // Apply (of one id in every dialog) comes back once every read of
            // the opening has ended: the event dialog reads the community
            // names after its list.
            ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_RMON_ETHER_APPLY); }, 20000));
            // Two requests are answered, then the switch goes quiet.
            ASSERT_TRUE(sim->SilenceAfter(2, 30000));
            ClickButton(d, dialog.refresh);
            // The event list reads the alarms' rising events first and does
            // not hold Refresh back while it reads: its end is the message.
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty() && Enabled(d, dialog.refresh); }, 30000));
            PumpFor(300);
            EXPECT_EQ(ListRows(d, dialog.list, dialog.columns), sound);
            // The rows kept are no longer the switch's for sure: nothing new
            // is judged on them until a walk reads the table whole again.
            EXPECT_FALSE(Enabled(d, IDC_RMON_ETHER_APPLY));
        });
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{CReadReport::Text(dialog.what, true)});
        EXPECT_TRUE(SetLines().empty());
        sim.reset();
    }
}

// A switch that does not answer a row's removal: nobody knows whether it
// took it, so the rows kept are no longer the switch's for sure. Apply, whose
// checks judge them (a free index, a free port, the rows removed first),
// waits until a walk has read the table whole again.
TEST_F(RmonHostileTest, AfterAnUnansweredDeleteApplyWaitsForAWholeRead)
{
    for (const RmonDialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        StartRmonSwitch();
        ShortTimeout timeout;
        BoxRecorder boxes;
        std::string index;
        dialog.open([&](CWnd& d) {
            const Rows& sound = kSound.at(dialog.name);
            ASSERT_TRUE(Filled(d, dialog, sound.size()));
            ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_RMON_ETHER_APPLY); }, 20000));
            index = sound.back().substr(0, sound.back().find('|'));
            // Silent for the removal's time-out and a little more.
            const int silenceMs = ShortTimeout::kMs + 500;
            ASSERT_TRUE(sim->SilenceFor(silenceMs));
            const auto answersAgain = std::chrono::steady_clock::now() + std::chrono::milliseconds(silenceMs);
            ASSERT_TRUE(ClickDelete(d, dialog.list, static_cast<int>(sound.size()) - 1, dialog.columns));
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 20000));
            EXPECT_EQ(ListRows(d, dialog.list, dialog.columns), sound);
            EXPECT_FALSE(Enabled(d, IDC_RMON_ETHER_APPLY));
            Pump([&] { return std::chrono::steady_clock::now() > answersAgain; }, 3000);
            EXPECT_FALSE(Enabled(d, IDC_RMON_ETHER_APPLY));
            ClickButton(d, dialog.refresh);
            EXPECT_TRUE(Pump([&] { return Enabled(d, IDC_RMON_ETHER_APPLY); }, 20000));
        });
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::string>{"Could not write the removal of the RMON " + std::string(dialog.name) +
                                           " row " + index + ": the switch did not answer."});
        EXPECT_TRUE(SetLines().empty());
        sim.reset();
    }
}

// A row whose status the switch cannot mean, or whose status cell is gone,
// is left alone: neither removed before a new row of its port nor written
// over by a new row of its index; and a port is judged free only when every
// valid row's port is known.
TEST_F(RmonHostileTest, ARowOfUnknownStatusOrPortIsNeitherRemovedNorWrittenOver)
{
    const RmonDialog& ethernet = kDialogs[0];
    auto apply = [](CWnd& d, const std::string& index, const std::string& port) {
        Type(d, {{IDC_RMON_ETHER_INDEX, index}, {IDC_RMON_ETHER_PORT, port}, {IDC_RMON_ETHER_OWNER, "o"}});
        ClickButton(d, IDC_RMON_ETHER_APPLY);
    };
    struct UnknownStatus
    {
        const char* name;
        const char* fixture;
        bool textAtIndex4; // a new row at index 4 is refused on the status read then
    };
    for (const UnknownStatus& c : {UnknownStatus{"a status of text", "rmon-status-text.snmprec", true},
                                   UnknownStatus{"a status cell gone", "rmon-status-gone.snmprec", false}}) {
        SCOPED_TRACE(c.name);
        StartRmonSwitch({Fixture(c.fixture)});
        BoxRecorder boxes;
        ethernet.open([&](CWnd& d) {
            ASSERT_TRUE(Filled(d, ethernet, 3));
            if (c.textAtIndex4) {
                apply(d, "4", "9");
                EXPECT_TRUE(SetLines().empty());
                ASSERT_TRUE(Filled(d, ethernet, 3));
            }
            // Port 5's row 6, under creation, goes first; its row 4 stays.
            apply(d, "9", "5");
            ASSERT_TRUE(Filled(d, ethernet, 4));
        });
        const std::string status9 = Cell(kEthernetEntry, 4, 9);
        EXPECT_EQ(SetLines(), (std::vector<std::string>{Cell(kEthernetEntry, 4, 6) + "|2|4", status9 + "|2|2",
                                                        Cell(kEthernetEntry, 2, 9) + "|6|" + kIfIndex + ".5",
                                                        Cell(kEthernetEntry, 3, 9) + "|4|o", status9 + "|2|1"}));
        EXPECT_TRUE(sim->Has(Cell(kEthernetEntry, 2, 4)));
        // The row is said not listed on opening and on the read after the
        // row made; the Apply refused on it writes nothing and reads nothing.
        const std::string what = "the status of the RMON Ethernet statistics row 4";
        const std::string unlisted = CReadReport::Text(what, false);
        EXPECT_EQ(boxes.Texts(), c.textAtIndex4
                                     ? (std::vector<std::string>{unlisted, CReadReport::UnreadText(what), unlisted})
                                     : (std::vector<std::string>{unlisted, unlisted}));
        sim.reset();
    }
    {
        SCOPED_TRACE("a valid row's data source of another type");
        StartRmonSwitch({Fixture("rmon-wrong-types.snmprec")});
        BoxRecorder boxes;
        ethernet.open([&](CWnd& d) {
            ASSERT_TRUE(Filled(d, ethernet, 2));
            apply(d, "9", "9");
        });
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                     CReadReport::Text("the status of the RMON Ethernet statistics row 2", false),
                                     CReadReport::UnreadText("the ports of the RMON Ethernet statistics rows")}));
        EXPECT_TRUE(SetLines().empty());
        sim.reset();
    }
}

// The event dialog's guards judge only what they read: an event that a
// known rising event names is kept; one that an alarm of unknown rising
// event might name is not removed; a community missing from a list with a
// name of another type is not said to be missing.
TEST_F(RmonHostileTest, TheEventGuardsJudgeOnlyWhatTheyRead)
{
    const RmonDialog& events = kDialogs[3];
    StartRmonSwitch({Fixture("rmon-guards-unknown.snmprec")});
    BoxRecorder boxes;
    events.open([&](CWnd& d) {
        ASSERT_TRUE(Filled(d, events, 2));
        ASSERT_TRUE(ClickDelete(d, events.list, 0, events.columns));
        ASSERT_TRUE(Filled(d, events, 2));
        ASSERT_TRUE(ClickDelete(d, events.list, 1, events.columns));
        ASSERT_TRUE(Filled(d, events, 2));
        // Apply comes back once every read of the refresh has ended.
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_RMON_EVENT_APPLY); }, 20000));
        Type(d, {{IDC_RMON_EVENT_INDEX, "7"}, {IDC_RMON_EVENT_DESCRIPTION, "d"}, {IDC_RMON_EVENT_COMMUNITY, "nosuch"}});
        Item<CComboBox>(d, IDC_RMON_EVENT_TYPE).SetCurSel(2);
        ClickButton(d, IDC_RMON_EVENT_APPLY);
        ASSERT_TRUE(Filled(d, events, 2));
    });
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"This event cannot be deleted since dependent alarm entry exists !",
                                        CReadReport::UnreadText("the alarms' rising events"),
                                        CReadReport::UnreadText("the community names")}));
    EXPECT_TRUE(SetLines().empty());
}

// A row is made at an index only when the switch says none is there: a
// status GET answered without the status leaves the index alone. An alarm
// that names an event whose status is unknown is refused, not judged.
TEST_F(RmonHostileTest, NothingIsMadeOrJudgedOnAStatusTheSwitchDidNotGive)
{
    {
        SCOPED_TRACE("a status GET answered without the status");
        StartRmonSwitch();
        ASSERT_EQ(sim->Set(kSimEmptyReplyOid, SnmpValueObjectId, Cell(kEthernetEntry, 4, 9)), 0);
        BoxRecorder boxes;
        CRMON rmon;
        RMON_ethernet_control_info row;
        row.nIndex = 9;
        row.nPort = 9;
        EXPECT_FALSE(rmon.AddEthernetStatistics(row));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                     CReadReport::UnreadText("the status of the RMON Ethernet statistics row 9")});
        EXPECT_TRUE(SetLines().empty());
        sim.reset();
    }
    const RmonDialog& alarms = kDialogs[2];
    for (const char* fixture : {"rmon-status-gone.snmprec", "rmon-status-other-types.snmprec"}) {
        SCOPED_TRACE(std::string("an alarm naming an event of unknown status, ") + fixture);
        StartRmonSwitch({Fixture(fixture)});
        BoxRecorder boxes;
        alarms.open([&](CWnd& d) {
            ASSERT_TRUE(Filled(d, alarms, 1));
            TypeAlarm(d);
            ClickButton(d, IDC_RMON_ALARM_APPLY);
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 20000));
            PumpFor(300);
        });
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{CReadReport::Text("the status of the RMON alarm row 4", false),
                                            CReadReport::UnreadText("the status of the RMON event row 1")}));
        EXPECT_TRUE(SetLines().empty());
        sim.reset();
    }
}

// An alarm's event indexes are judged only on an event table read whole: an
// event walk that gets no answer refuses the Apply, and nothing is written.
TEST_F(RmonHostileTest, AnAlarmIsNotJudgedOnAnEventTableThatCouldNotBeRead)
{
    const RmonDialog& alarms = kDialogs[2];
    StartRmonSwitch();
    BoxRecorder boxes;
    alarms.open([&](CWnd& d) {
        ASSERT_TRUE(Filled(d, alarms, 2));
        TypeAlarm(d);
        ASSERT_TRUE(sim->SilenceFor(10000));
        ClickButton(d, IDC_RMON_ALARM_APPLY);
        ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 20000));
        PumpFor(300);
    });
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{CReadReport::UnreadText("the RMON event list")});
    EXPECT_TRUE(SetLines().empty());
}

} // namespace rmon_test
