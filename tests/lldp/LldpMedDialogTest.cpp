// The LLDP MED Settings dialog on the simulated switch: the rows of the power
// TLV column, the writes of a port range, LLDP disabled, and the port boxes'
// rule.
#include "common/CReadReport.h"
#include "features/layer2/CLLDPMED.h"

#include "lldp/LldpTestSupport.h"
#include "resources/lldp.h"

namespace lldp_test {

using namespace lldptest;

namespace {

CListCtrl& MedList(CWnd& d)
{
    // The list that holds one row per port.
    return Item<CListCtrl>(d, IDC_LLDP_MED_LIST);
}

bool WaitForRows(CWnd& d, int rows)
{
    // The walk has ended once Refresh is enabled again and the list holds the expected number of
    // rows.
    return Pump([&] { return Enabled(d, IDC_LLDP_MED_REFRESH) && MedList(d).GetItemCount() == rows; }, 20000);
}

class LldpMedDialogTest : public LldpTest
{
};

} // namespace

TEST_F(LldpMedDialogTest, ListsEveryPortsTlvAndWritesARangeOnePortAtATime)
{
    StartLldpSwitch();
    // "0" lies outside 1 and 2, so port 2's row shows an empty state.
    ASSERT_EQ(sim->Set(PseOid(2), SnmpValueInteger, "0"), 0);
    BoxRecorder boxes;
    CLLDPMED dialog;
    RunModal<CLLDPMED>(dialog, [&](CLLDPMED& d) {
        ASSERT_TRUE(WaitForRows(d, 8));
        EXPECT_EQ(d.GetWindowText(), "LLDP MED Settings");
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(MedList(d).GetItemText(row, 0), "    " + std::to_string(row + 1));
        // A value outside 1 and 2 is no state: it is shown empty.
        EXPECT_EQ(MedList(d).GetItemText(0, 1), "Disable");
        EXPECT_EQ(MedList(d).GetItemText(1, 1), "");
        EXPECT_EQ(ComboSelection(d, IDC_LLDP_MED_TLV), "Disable");
        EXPECT_EQ(ComboSelection(d, IDC_LLDP_MED_FROM), "   1 ");

        // Choosing port 3 as From moves To to port 3. To index 4 is port 5, and TLV index 0 is
        // Enable, as rows 2-4 then show.
        ChooseInCombo(d, IDC_LLDP_MED_FROM, 2);
        EXPECT_EQ(ComboSelection(d, IDC_LLDP_MED_TO), "   3 ");
        ChooseInCombo(d, IDC_LLDP_MED_TO, 4);
        ChooseInCombo(d, IDC_LLDP_MED_TLV, 0);
        ClickButton(d, IDC_LLDP_MED_APPLY);
        ASSERT_TRUE(WaitForRows(d, 8));
        for (int row : {2, 3, 4})
            EXPECT_EQ(MedList(d).GetItemText(row, 1), "Enable") << row;
        EXPECT_EQ(MedList(d).GetItemText(5, 1), "Disable");
    });
    // Port 2's value is said by each read: the opening and the one after Apply.
    const std::string unknown = CReadReport::Text("the power PSE TLV of port 2", false);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{unknown, unknown}));
    const std::vector<std::vector<std::string>> expected{
        {Int(PseOid(2), "0")}, {Int(PseOid(3), "1")}, {Int(PseOid(4), "1")}, {Int(PseOid(5), "1")}};
    // The test's own SET comes first, then one SET per port, 3 to 5, each holding only that port.
    EXPECT_EQ(Requests("SET"), expected);
}

TEST_F(LldpMedDialogTest, ToPortBelowFromPortIsRefused)
{
    StartLldpSwitch();
    CLLDPMED dialog;
    RunModal<CLLDPMED>(dialog, [&](CLLDPMED& d) {
        ASSERT_TRUE(WaitForRows(d, 8));
        ChooseInCombo(d, IDC_LLDP_MED_FROM, 4);
        // Every box is answered with IDOK.
        BoxRecorder boxes(IDOK);
        // To port 3 lies below From port 5. It is refused, and To returns to port 5.
        ChooseInCombo(d, IDC_LLDP_MED_TO, 2);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"'To Port' can not be smaller than 'From Port'"});
        EXPECT_EQ(ComboSelection(d, IDC_LLDP_MED_TO), "   5 ");
    });
}

TEST_F(LldpMedDialogTest, LldpDisabledIsSaidAndLeavesOnlyTheListingAndClose)
{
    StartLldpSwitch();
    ASSERT_EQ(sim->Set(kState, SnmpValueInteger, "2"), 0);
    BoxRecorder boxes(IDOK);
    CLLDPMED dialog;
    RunModal<CLLDPMED>(dialog, [&](CLLDPMED& d) {
        ASSERT_TRUE(Pump([&] { return MedList(d).GetItemCount() == 8; }, 20000));
        // With LLDP off the dialog says so once. The walk still fills the 8 rows.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The LLDP is disable ,so can not set LLDP MED !"});
        for (int id : {IDC_LLDP_MED_FROM, IDC_LLDP_MED_TO, IDC_LLDP_MED_TLV, IDC_LLDP_MED_LIST, IDC_LLDP_MED_APPLY})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // Sending the command straight to the disabled Apply writes nothing; the one SET is the
        // test's.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LLDP_MED_APPLY, BN_CLICKED), 0);
    });
    EXPECT_EQ(Requests("SET").size(), 1U); // the test's own
}

// A refresh whose state read fails still walks the list, with Refresh off:
// an Apply then refuses once that walk has ended, so that the Refresh its
// refusal names is back.
TEST_F(LldpMedDialogTest, ARefusalDuringTheWalkWaitsForRefreshToComeBack)
{
    StartLldpSwitch();
    BoxRecorder boxes;
    CLLDPMED dialog;
    RunModal<CLLDPMED>(dialog, [&](CLLDPMED& d) {
        ASSERT_TRUE(WaitForRows(d, 8));
        ASSERT_TRUE(Enabled(d, IDC_LLDP_MED_APPLY));
        // State "7" is neither on nor off, so the state read of the Refresh fails, but the walk
        // still runs with Refresh off.
        ASSERT_EQ(sim->Set(kState, SnmpValueInteger, "7"), 0);
        // The 100 ms reply delay keeps the walk running when Apply is clicked.
        ASSERT_TRUE(sim->SetReplyDelay(100));
        ClickButton(d, IDC_LLDP_MED_REFRESH);
        ASSERT_FALSE(Enabled(d, IDC_LLDP_MED_REFRESH));
        ClickButton(d, IDC_LLDP_MED_APPLY);
        // Refresh is enabled again as soon as the click returns, so Apply waited for the walk to
        // end before refusing.
        EXPECT_TRUE(Enabled(d, IDC_LLDP_MED_REFRESH));
        ASSERT_TRUE(WaitForRows(d, 8));
    });
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{CReadReport::Text("the LLDP-MED settings", true),
                                                       CReadReport::UnreadText("the LLDP-MED settings")}));
    EXPECT_EQ(Requests("SET").size(), 1U); // the test's own
}

TEST_F(LldpMedDialogTest, WithoutAStateReadNothingIsListedOrWritten)
{
    StartLldpSwitch();
    // The switch is silent, so the state read gets no answer and no walk of the port objects ever
    // starts.
    ASSERT_TRUE(sim->SilenceFor(5000));
    BoxRecorder boxes;
    CLLDPMED dialog;
    RunModal<CLLDPMED>(dialog, [&](CLLDPMED& d) {
        EXPECT_FALSE(Enabled(d, IDC_LLDP_MED_APPLY));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LLDP_MED_APPLY, BN_CLICKED), 0);
        EXPECT_EQ(MedList(d).GetItemCount(), 0);
    });
    EXPECT_TRUE(Requests("SET").empty());
    // No GETNEXT means the port list was never walked.
    EXPECT_TRUE(Requests("GETNEXT").empty());
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{
                  "The LLDP-MED settings could not be read from the switch.",
                  "The LLDP-MED settings could not be read from the switch. Press Refresh and try again."}));
}

} // namespace lldp_test
