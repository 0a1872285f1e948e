// The Multicast Filtering Mode Configuration dialog on the simulated switch:
// the rows and VLAN ids the walk gives, the mode texts, the write for one VLAN
// or for all in one SET, and the cases that write nothing.
#include "features/layer2/CMultiFilterModeConfig.h"
#include "resources/mfilter.h"
#include "vlan/VlanTestSupport.h"

#include "common/CReadReport.h"

namespace mfilter_test {

namespace {

// The mode column; each VLAN's mode sits at this column followed by "." and the VLAN id, so the id
// is the row's index.
const std::string kModeColumn = "1.3.6.1.4.1.32473.10.76.19.1.7.8.1.2";
const std::string kForward = "Forward Unregistered Groups";
const std::string kFilter = "Filtering Unregistered Groups";

// One varbind of a recorded SET: the column, the VLAN id, the fixed middle field "2", then the
// written value. For example, Mode(2, "0") gives kModeColumn + ".2|2|0". This is what writing
// Forward to VLAN 2 produces, since mode choice 0 writes "0" and choice 1 writes "1".
std::string Mode(int vid, const std::string& value)
{
    return kModeColumn + "." + std::to_string(vid) + "|2|" + value;
}

CListCtrl& FilterList(CWnd& d)
{
    return Item<CListCtrl>(d, IDC_MFILTER_LIST);
}

// Joins the VLAN id, name and mode columns with "|" so each row compares as one string, such as
// "2|sales|Filtering Unregistered Groups". A row with no mode ends in "|".
std::vector<std::string> Rows(CWnd& d)
{
    std::vector<std::string> rows;
    for (int row = 0; row < FilterList(d).GetItemCount(); ++row)
        rows.push_back(FilterList(d).GetItemText(row, 0) + "|" + FilterList(d).GetItemText(row, 1) + "|" +
                       FilterList(d).GetItemText(row, 2));
    return rows;
}

// The dialog turns Refresh off while a walk runs and back on when it ends, so Refresh being
// enabled means the walk has finished. This returns false if that takes longer than 20 s.
bool WaitForWalk(CWnd& d)
{
    return Pump([&] { return Enabled(d, IDC_MFILTER_REFRESH); }, 20000);
}

class MultiFilterModeDialogTest : public FeatureDialogTest
{
protected:
    void StartFilterSwitch()
    {
        // The base data plus the mfilter sample, which gives VLANs 1, 2 and 100 with the modes
        // checked below.
        StartSwitch({KorvelSimulator::BaseData(), KorvelSimulator::TestData("mfilter.snmprec")}, 28);
    }
};

} // namespace

TEST_F(MultiFilterModeDialogTest, ListsEveryVlanWithItsModeAndOffersTheirIds)
{
    StartFilterSwitch();
    CMultiFilterModeConfig dialog;
    RunModal<CMultiFilterModeConfig>(dialog, [&](CMultiFilterModeConfig& d) {
        ASSERT_TRUE(WaitForWalk(d));
        EXPECT_EQ(d.GetWindowText(), "Multicast Filtering Mode Configuration");
        // A value outside 0 and 1 (here 2) is no mode: it is shown empty.
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"1|default|" + kForward, "2|sales|" + kFilter, "100|lab|"}));
        CComboBox& vlans = Item<CComboBox>(d, IDC_MFILTER_VLAN);
        ASSERT_EQ(vlans.GetCount(), 3);
        std::string last;
        vlans.GetLBText(2, last);
        EXPECT_EQ(last, "100");
        EXPECT_EQ(ComboSelection(d, IDC_MFILTER_VLAN), "1");
        EXPECT_EQ(ComboSelection(d, IDC_MFILTER_MODE), kForward);
        // Apply is enabled only after a walk that read the switch; compare the silent-switch cases
        // below.
        EXPECT_TRUE(Enabled(d, IDC_MFILTER_APPLY));

        // "All" is a toggle: the first click disables the single-VLAN choice and the second click
        // restores it.
        ClickButton(d, IDC_MFILTER_ALL);
        EXPECT_FALSE(Enabled(d, IDC_MFILTER_VLAN));
        ClickButton(d, IDC_MFILTER_ALL);
        EXPECT_TRUE(Enabled(d, IDC_MFILTER_VLAN));
    });
}

TEST_F(MultiFilterModeDialogTest, ApplyWritesOneVlanOrEveryListedVlanInOneSet)
{
    StartFilterSwitch();
    CMultiFilterModeConfig dialog;
    RunModal<CMultiFilterModeConfig>(dialog, [&](CMultiFilterModeConfig& d) {
        ASSERT_TRUE(WaitForWalk(d));
        // VLAN choice 1 is VLAN 2 and mode choice 0 is Forward, so one SET of Mode(2, "0") is
        // expected.
        ChooseInCombo(d, IDC_MFILTER_VLAN, 1);
        ChooseInCombo(d, IDC_MFILTER_MODE, 0);
        ClickButton(d, IDC_MFILTER_APPLY);
        // Apply starts a new walk, so the list shows the mode as read back from the switch, not
        // just what was chosen.
        ASSERT_TRUE(WaitForWalk(d));
        EXPECT_EQ(FilterList(d).GetItemText(1, 2), kForward);

        // With "All", one SET carries every listed VLAN (1, 2 and 100), including VLAN 100, whose
        // mode was shown empty.
        ClickButton(d, IDC_MFILTER_ALL);
        ChooseInCombo(d, IDC_MFILTER_MODE, 1);
        ClickButton(d, IDC_MFILTER_APPLY);
        ASSERT_TRUE(WaitForWalk(d));
        EXPECT_EQ(Rows(d),
                  (std::vector<std::string>{"1|default|" + kFilter, "2|sales|" + kFilter, "100|lab|" + kFilter}));
    });
    const std::vector<std::vector<std::string>> expected{{Mode(2, "0")}, {Mode(1, "1"), Mode(2, "1"), Mode(100, "1")}};
    // Each inner vector is one SET's varbinds, in the order they were sent: first the single VLAN,
    // then all three together.
    EXPECT_EQ(Requests("SET"), expected);
}

TEST_F(MultiFilterModeDialogTest, NoVlanListedNoWrite)
{
    StartFilterSwitch();
    // The switch stops answering for 5 s, so the first walk lists nothing and leaves no VLAN to
    // write.
    ASSERT_TRUE(sim->SilenceFor(5000));
    BoxRecorder boxes;
    CMultiFilterModeConfig dialog;
    RunModal<CMultiFilterModeConfig>(dialog, [&](CMultiFilterModeConfig& d) {
        ASSERT_TRUE(WaitForWalk(d));
        EXPECT_EQ(FilterList(d).GetItemCount(), 0);
        // Apply is tried both for one VLAN and with "All"; neither may send a SET when nothing is
        // listed.
        ClickButton(d, IDC_MFILTER_APPLY);
        ClickButton(d, IDC_MFILTER_ALL);
        ClickButton(d, IDC_MFILTER_APPLY);
    });
    EXPECT_TRUE(Requests("SET").empty());
    // The silent switch is said once; each Apply refuses.
    const std::string refusal = CReadReport::UnreadText("the multicast filtering modes");
    // The first box is the failed walk's report with false; the later test passes true, where an
    // earlier list is still shown.
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{CReadReport::Text("the multicast filtering modes", false), refusal, refusal}));
}

TEST_F(MultiFilterModeDialogTest, AFailedWalkKeepsTheLastListAndApplyWaitsForARead)
{
    StartFilterSwitch();
    CMultiFilterModeConfig dialog;
    RunModal<CMultiFilterModeConfig>(dialog, [&](CMultiFilterModeConfig& d) {
        ASSERT_TRUE(WaitForWalk(d));
        const std::vector<std::string> before = Rows(d);
        ASSERT_EQ(before.size(), 3U);
        // Silenced only after a good walk, so that walk's three rows are what must survive.
        ASSERT_TRUE(sim->SilenceFor(5000));
        BoxRecorder boxes;
        ClickButton(d, IDC_MFILTER_REFRESH);
        // Apply stays off while the new walk runs.
        EXPECT_FALSE(Enabled(d, IDC_MFILTER_APPLY));
        ASSERT_TRUE(WaitForWalk(d));
        // The failed walk leaves the earlier rows and the VLAN selection as they were.
        EXPECT_EQ(Rows(d), before);
        EXPECT_EQ(ComboSelection(d, IDC_MFILTER_VLAN), "1");
        // Apply waits for a walk that succeeds: the VLANs listed are the earlier walk's.
        ClickButton(d, IDC_MFILTER_APPLY);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{CReadReport::Text("the multicast filtering modes", true),
                                                           CReadReport::UnreadText("the multicast filtering modes")}));
    });
    EXPECT_TRUE(Requests("SET").empty());
}

} // namespace mfilter_test
