// The LLDP Remote Port Information dialog on the simulated switch: the
// neighbours' rows and count, the subtype texts, an empty table, a row
// without values, LLDP disabled, and a state read that fails.
#include "common/CReadReport.h"
#include "common/Globals.h"
#include "features/layer2/CLLDPREMOTEINFO.h"
#include "lldp/LldpTestSupport.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/SnmpMessage.h"
#include "platform/snmp/SnmpValueType.h"
#include "resources/lldp.h"

#include <memory>

namespace lldp_test {

using namespace lldptest;

namespace {

CListCtrl& RemoteList(CWnd& d)
{
    return Item<CListCtrl>(d, IDC_LLDP_REMOTE_LIST);
}

// Joins the row's nine columns with "|", with no separator before column 0, so one string compares
// a whole row; row 0 below reads "5|  1|MacAddress|...|Korvel IP Phone".
std::string RemoteRow(CWnd& d, int row)
{
    std::string text;
    for (int col = 0; col < 9; ++col)
        text += (col ? "|" : "") + RemoteList(d).GetItemText(row, col);
    return text;
}

// The count label's text is compared as shown, padding included: two neighbours read "  2" here,
// while an empty table reads "0".
std::string Count(CWnd& d)
{
    return d.GetDlgItem(IDC_LLDP_REMOTE_COUNT)->GetWindowText();
}

// Adds nothing to LldpTest; it only gives the TEST_F cases below their own suite name.
class LldpRemoteInfoTest : public LldpTest
{
};

} // namespace

TEST_F(LldpRemoteInfoTest, ListsTheNeighboursWithTheirLocalPortAndNumber)
{
    StartLldpSwitch();
    // Two values of the second neighbour are changed before the dialog opens; row 1 below shows
    // their effect: an empty chassis subtype column and the port subtype text for 6.
    ASSERT_EQ(sim->Set(RemoteOid(4, 2), SnmpValueInteger, "8"), 0);
    ASSERT_EQ(sim->Set(RemoteOid(6, 2), SnmpValueInteger, "6"), 0);
    // Made before the dialog so it also catches the boxes raised by the opening read, not only
    // those raised by Refresh.
    BoxRecorder boxes;
    CLLDPREMOTEINFO dialog;
    RunModal<CLLDPREMOTEINFO>(dialog, [&](CLLDPREMOTEINFO& d) {
        // Refresh being enabled again marks the end of a read, and the row count makes sure both
        // neighbours have arrived; the wait gives up after 20000 ms.
        ASSERT_TRUE(
            Pump([&] { return Enabled(d, IDC_LLDP_REMOTE_REFRESH) && RemoteList(d).GetItemCount() == 2; }, 20000));
        EXPECT_EQ(d.GetWindowText(), "LLDP Remote Port Information");
        EXPECT_EQ(RemoteRow(d, 0),
                  "5|  1|MacAddress|1A-6E-41-00-00-01|Local|1|phone port|desk-phone-12|Korvel IP Phone");
        // Chassis subtype 8 is none; port subtype 6 is spelled as the switch's
        // documentation spells it.
        EXPECT_EQ(RemoteRow(d, 1),
                  "5|  2||02-4B-56-AA-00-00|AgentCircuitld|port 3|uplink to office|office-switch|Korvel Office Switch");
        EXPECT_EQ(Count(d), "  2");
        // With LLDP enabled the list is usable; the disabled case below reads the same rows into a
        // disabled list.
        EXPECT_TRUE(RemoteList(d).IsWindowEnabled());

        // Refresh lists the table anew, not after the old rows.
        ClickButton(d, IDC_LLDP_REMOTE_REFRESH);
        // This waits only for the read to end, so the count of 2 that follows shows the old rows
        // were cleared rather than added to, which would give 4.
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_LLDP_REMOTE_REFRESH); }, 20000));
        EXPECT_EQ(RemoteList(d).GetItemCount(), 2);
        EXPECT_EQ(Count(d), "  2");
    });
    // The chassis subtype outside its set is said by each read: the opening and Refresh.
    const std::string unknown = CReadReport::Text("the chassis ID subtype of the neighbour on port 5", false);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{unknown, unknown}));
}

TEST_F(LldpRemoteInfoTest, NoNeighbourNoRowAndACountOfZero)
{
    StartLldpSwitch({std::string(KORVEL_SOURCE_DIR) + "/tests/lldp/fixtures/lldp-no-neighbour.snmprec"});
    CLLDPREMOTEINFO dialog;
    RunModal<CLLDPREMOTEINFO>(dialog, [&](CLLDPREMOTEINFO& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_LLDP_REMOTE_REFRESH); }, 20000));
        // The further 200 ms gives any late row time to arrive before the table is taken as empty.
        PumpFor(200);
        EXPECT_EQ(RemoteList(d).GetItemCount(), 0);
        EXPECT_EQ(Count(d), "0");
    });
}

TEST_F(LldpRemoteInfoTest, LldpDisabledLeavesTheListDisabledThoughItIsRead)
{
    StartLldpSwitch();
    // The state value 2 is the disabled case this test names; the walk still runs, so both rows
    // are listed while the list control is disabled.
    ASSERT_EQ(sim->Set(kState, SnmpValueInteger, "2"), 0);
    CLLDPREMOTEINFO dialog;
    RunModal<CLLDPREMOTEINFO>(dialog, [&](CLLDPREMOTEINFO& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_LLDP_REMOTE_REFRESH); }, 20000));
        EXPECT_EQ(RemoteList(d).GetItemCount(), 2);
        EXPECT_FALSE(RemoteList(d).IsWindowEnabled());
    });
}

TEST_F(LldpRemoteInfoTest, AFailedStateReadIsReportedAndNothingIsWalked)
{
    StartLldpSwitch();
    // The simulator answers nothing for 5000 ms, so the state read made while the dialog opens
    // fails.
    ASSERT_TRUE(sim->SilenceFor(5000));
    BoxRecorder boxes;
    CLLDPREMOTEINFO dialog;
    RunModal<CLLDPREMOTEINFO>(dialog, [&](CLLDPREMOTEINFO& d) {
        // Checked inside the modal callback, so the box was raised during the opening itself,
        // before the dialog was handed over.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Get LLDP remote port information unsuccessful!"});
        EXPECT_EQ(RemoteList(d).GetItemCount(), 0);
        EXPECT_EQ(Count(d), "0");
    });
    // Not one GETNEXT was sent: a failed state read stops the dialog before the remote table walk
    // begins.
    EXPECT_TRUE(Requests("GETNEXT").empty());
}

// A Refresh whose walk dies keeps the neighbours of the last complete walk
// and their count, gives Refresh back and says so once.
TEST_F(LldpRemoteInfoTest, AFailedRefreshKeepsTheLastNeighboursAndSaysSo)
{
    StartLldpSwitch();
    // The shorter timeout lets the unanswered step fail well inside the 20000 ms wait below.
    g_strTimeout = "1500";
    BoxRecorder boxes;
    CLLDPREMOTEINFO dialog;
    RunModal<CLLDPREMOTEINFO>(dialog, [&](CLLDPREMOTEINFO& d) {
        ASSERT_TRUE(ListFilled(d, IDC_LLDP_REMOTE_LIST, IDC_LLDP_REMOTE_REFRESH, 2));
        // Nine columns per row are taken, the whole width of the list, so any change in a kept row
        // would show.
        const std::vector<std::string> before = ListRows(d, IDC_LLDP_REMOTE_LIST, 9);
        const std::string kept = CReadReport::Text("the LLDP remote port information", true);

        // The walk's first step is answered, the second is not.
        const std::size_t stepsBefore = Requests("GETNEXT").size();
        // The simulator answers one more request and then stays silent for 4000 ms, so the walk's
        // second step gets no answer.
        ASSERT_TRUE(sim->SilenceAfter(1, 4000));
        ClickButton(d, IDC_LLDP_REMOTE_REFRESH);
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_LLDP_REMOTE_REFRESH); }, 20000));
        EXPECT_EQ(Requests("GETNEXT").size(), stepsBefore + 1);
        EXPECT_EQ(ListRows(d, IDC_LLDP_REMOTE_LIST, 9), before);
        EXPECT_EQ(Count(d), "  2");
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kept});
    });
    // Neither the opening, the Refresh nor the failure writes anything to the switch.
    EXPECT_TRUE(Requests("SET").empty());
}

TEST_F(LldpRemoteInfoTest, ARowWithoutValuesIsSaidAndTheCountGoesToZero)
{
    // The walk step never hands such a row over from the simulated switch;
    // the window gets what the walk's call-back sends it for one.
    StartLldpSwitch();
    BoxRecorder boxes;
    CLLDPREMOTEINFO dialog;
    RunModal<CLLDPREMOTEINFO>(dialog, [&](CLLDPREMOTEINFO& d) {
        ASSERT_TRUE(
            Pump([&] { return Enabled(d, IDC_LLDP_REMOTE_REFRESH) && RemoteList(d).GetItemCount() == 2; }, 20000));
        // SendMessage is handled before it returns, so the box and the count can be checked on the
        // very next lines.
        d.SendMessage(WM_LLDP_REMOTE_NO_ROW, 0, 0);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"There is no LLDP Remote Port"});
        // The count drops to "0" while the two rows already shown stay in the list.
        EXPECT_EQ(Count(d), "0");
        EXPECT_EQ(RemoteList(d).GetItemCount(), 2);
    });
}

TEST(LldpRemoteRows, AStepWithoutValuesIsNoRemotePortAndAForeignPortIsSkipped)
{
    // Builds a walk response of seven bindings, all without value, then gives each listed column
    // an INTEGER; for example step({{2, 7}}) fills binding 2 with 7 and text "7", leaving the
    // other six empty.
    const auto step = [](std::initializer_list<std::pair<int, long long>> values) {
        auto response = std::make_unique<CSnmp>();
        std::vector<SnmpBinding>& bindings = response->message().bindings;
        bindings.resize(7);
        for (SnmpBinding& b : bindings)
            b.type = SnmpNoValue;
        for (const auto& [column, number] : values) {
            SnmpBinding& b = bindings[static_cast<std::size_t>(column)];
            b.type = 0x02; // INTEGER
            b.number = number;
            b.valueText = std::to_string(number);
        }
        return response;
    };
    // A three-arc index whose middle arc is the local port, 5 here, and whose last arc is the
    // neighbour's number, as SplitRemoteIndex shows below.
    const std::string kAtPort5 = ".300.5.2";
    struct Case
    {
        const char* what;
        std::unique_ptr<CSnmp> response;
        std::string suffix;
        CLLDPREMOTEINFO::RowKind kind;
    };
    // The first case has a response with no bindings at all and an empty index.
    Case cases[] = {
        {"no binding", std::make_unique<CSnmp>(), "", CLLDPREMOTEINFO::RowKind::NoBinding},
        {"no column with a value", step({}), kAtPort5, CLLDPREMOTEINFO::RowKind::NoBinding},
        {"one value", step({{2, 7}}), kAtPort5, CLLDPREMOTEINFO::RowKind::Row},
        {"port 0", step({{0, 4}}), ".300.0.2", CLLDPREMOTEINFO::RowKind::Skipped},
        {"a port beyond the switch's", step({{0, 4}}), ".300.29.2", CLLDPREMOTEINFO::RowKind::Skipped},
        // Its last two arcs would name port 5: an index of four arcs is no row.
        {"an index of four arcs", step({{0, 4}}), ".1.300.5.2", CLLDPREMOTEINFO::RowKind::Skipped},
    };
    // The global port count is saved, set to 28 so that port 29 is past the switch, and restored
    // after the loop; only EXPECT checks are used, so a failed case never skips the restore.
    const int nSavedPorts = g_nPortCount;
    g_nPortCount = 28;
    for (Case& c : cases) {
        CLLDPREMOTEINFO::RemoteRow row;
        EXPECT_EQ(CLLDPREMOTEINFO::BuildRemoteRow(c.response.get(), c.suffix, row), c.kind) << c.what;
        // In the one accepted case the port comes from the index, and the value 7 in binding 2
        // turns into "Local", the text both subtype tables give for 7.
        if (c.kind == CLLDPREMOTEINFO::RowKind::Row) {
            EXPECT_EQ(row[0], "5");
            EXPECT_EQ(row[4], "Local");
        }
    }
    g_nPortCount = nSavedPorts;
}

TEST(LldpRemoteTexts, IndexPartsChassisIdsAndSubtypes)
{
    std::string port, remote;
    // Only an index of exactly three numeric arcs splits; a two- or four-arc index, a non-number
    // or an empty string returns false.
    EXPECT_TRUE(CLLDPREMOTEINFO::SplitRemoteIndex(".300.5.2", port, remote));
    EXPECT_EQ(port + "/" + remote, "5/2");
    EXPECT_FALSE(CLLDPREMOTEINFO::SplitRemoteIndex(".5.2", port, remote));
    EXPECT_FALSE(CLLDPREMOTEINFO::SplitRemoteIndex(".1.300.5.2", port, remote));
    EXPECT_FALSE(CLLDPREMOTEINFO::SplitRemoteIndex(".300.x.2", port, remote));
    EXPECT_FALSE(CLLDPREMOTEINFO::SplitRemoteIndex("", port, remote));

    // A chassis ID is written as six bytes in upper-case hex joined by "-": three bytes are padded
    // with "00", and of seven bytes only the first six are kept.
    EXPECT_EQ(CLLDPREMOTEINFO::FormatChassisId(std::string("\x02\x4b\x56", 3)), "02-4B-56-00-00-00");
    EXPECT_EQ(CLLDPREMOTEINFO::FormatChassisId(std::string("\x02\x4b\x56\x01\x02\x03\x04", 7)), "02-4B-56-01-02-03");

    struct Case
    {
        std::string value, chassis, port;
    };
    // Values 1, 6 and 7 map to texts; 0, 8 and an empty string are out of the set and give an
    // empty text for both subtypes.
    const Case cases[] = {{"1", "ChassisComponent", "InterfaceAlias"},
                          {"6", "InterfaceName", "AgentCircuitld"},
                          {"7", "Local", "Local"},
                          {"0", "", ""},
                          {"8", "", ""},
                          {"", "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(CLLDPREMOTEINFO::ChassisSubtypeText(c.value), c.chassis) << c.value;
        EXPECT_EQ(CLLDPREMOTEINFO::PortSubtypeText(c.value), c.port) << c.value;
    }
}

} // namespace lldp_test
