// The loopback detection dialog on the simulated switch: the port list with
// the looped VLANs, the global Apply with its refusals and its delayed
// refresh, the port Apply with its spanning-tree and link aggregation
// refusals, and the port boxes.
#include "common/CReadReport.h"
#include "features/layer2/CLoopbackDetection.h"
#include "loopback/LoopbackTestSupport.h"
#include "resources/loopback.h"

#include <QElapsedTimer>

#include <chrono>

namespace loopback_test {

using namespace lbdtest;

namespace {

CListCtrl& PortList(CWnd& d)
{
    return Item<CListCtrl>(d, IDC_LBD_LIST);
}

// The refresh has ended: the dialog is usable again with every port listed.
bool WaitForRefresh(CWnd& d, int rows = 28)
{
    // The dialog is disabled while a refresh runs, so being enabled again with all rows listed
    // (28, the simulated switch's port count) marks its end.
    return Pump([&] { return d.IsWindowEnabled() && PortList(d).GetItemCount() == rows; }, 20000);
}

// Only BST_CHECKED counts as checked; an indeterminate state counts as unchecked.
bool Checked(CWnd& d, int id)
{
    return d.IsDlgButtonChecked(id) == BST_CHECKED;
}

class LbdDialogTest : public LbdTest
{
};

} // namespace

TEST_F(LbdDialogTest, ListsEveryPortWithTheVlansInWhichALoopShutIt)
{
    StartLbdSwitch();
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        EXPECT_EQ(d.GetWindowText(), "Loopback Detection Settings");
        // Row index is port minus one; ports 3 and 5 show the VLANs in which a loop shut them, and
        // port 6 shows "Disabled" with no VLANs.
        const struct
        {
            int row;
            const char* port;
            const char* state;
            const char* status;
        } rows[] = {
            {0, "1", "Disabled", "Normal"},
            {1, "2", "Enabled", "Normal"},
            {2, "3", "Disabled", "Disabled VID = 10,20"},
            {4, "5", "Disabled", "Disabled VID = 10"},
            {5, "6", "Disabled", "Disabled"},
            {27, "28", "Disabled", "Normal"},
        };
        for (const auto& r : rows) {
            EXPECT_EQ(PortList(d).GetItemText(r.row, 0), r.port);
            EXPECT_EQ(PortList(d).GetItemText(r.row, 1), r.state) << r.port;
            EXPECT_EQ(PortList(d).GetItemText(r.row, 2), r.status) << r.port;
        }
        EXPECT_TRUE(Checked(d, IDC_LBD_ENABLED));
        EXPECT_FALSE(Checked(d, IDC_LBD_DISABLED));
        EXPECT_EQ(d.GetDlgItem(IDC_LBD_INTERVAL)->GetWindowText(), "10");
        EXPECT_EQ(d.GetDlgItem(IDC_LBD_RECOVER_TIME)->GetWindowText(), "60");
        EXPECT_EQ(ComboSelection(d, IDC_LBD_MODE), "Port_based");
        // In Port_based mode the VLAN list box stays disabled.
        EXPECT_FALSE(Enabled(d, IDC_LBD_VLAN_LIST));
        EXPECT_EQ(ComboSelection(d, IDC_LBD_FROM_PORT), "1");
        EXPECT_EQ(ComboSelection(d, IDC_LBD_TO_PORT), "28");
        EXPECT_EQ(ComboSelection(d, IDC_LBD_PORT_STATE), "Disable");
        // After a successful refresh every action and the list itself are usable.
        for (int id : {IDC_LBD_APPLY_GLOBAL, IDC_LBD_APPLY_PORTS, IDC_LBD_REFRESH, IDC_LBD_LIST})
            EXPECT_TRUE(Enabled(d, id)) << id;
    });
}

TEST_F(LbdDialogTest, EnablingWithSpanningTreeOnALoopbackPortIsRefusedNamingIt)
{
    StartLbdSwitch();
    // With the spanning tree global value set to 1, port 2, the one listed as Enabled, makes
    // enabling detection refused.
    SetInt(kStpGlobal, 1);
    BoxRecorder boxes;
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        ClickButton(d, IDC_LBD_APPLY_GLOBAL);
        // The box is raised during the click itself, so it can be checked at once with no pumping.
        const auto calls = boxes.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, "LBD port 2 can not both support Spanning Tree and LBD-enabled mode.");
        EXPECT_TRUE(Sets().empty());
        for (int id : {IDC_LBD_APPLY_GLOBAL, IDC_LBD_APPLY_PORTS, IDC_LBD_REFRESH})
            EXPECT_TRUE(Enabled(d, id)) << id;
    });
}

// Enabling judges the ports that run loopback detection from the last
// refresh's port walk: after that walk failed, not from an earlier one.
TEST_F(LbdDialogTest, EnablingAfterAFailedPortWalkWaitsForARead)
{
    StartLbdSwitch();
    // Before the dialog opens port 2 is set to 2, so the first walk does not see it running
    // detection; afterwards it is set to 1 with spanning tree on, so only a fresh walk would lead
    // to a refusal.
    const std::string port2 = kKorvel + ".17.5.1.2.2";
    SetInt(port2, 2);
    BoxRecorder boxes;
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        SetInt(port2, 1);
        SetInt(kStpGlobal, 1);
        // A short timeout makes the cut walk fail quickly.
        g_strTimeout = "300";
        // The port walk is cut short after most of its steps (the global
        // read, sent with its first step, has its answer by then).
        ASSERT_TRUE(sim->SilenceAfter(20, 4000, kKorvel + ".17.5.1"));
        ClickButton(d, IDC_LBD_REFRESH);
        // The wait ends once a box has been raised and Refresh is usable again, which is when the
        // failed refresh has ended.
        ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty() && Enabled(d, IDC_LBD_REFRESH); }, 20000));
        // The global Apply stays enabled because the globals themselves were read; only the port
        // walk failed.
        ASSERT_TRUE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
        ClickButton(d, IDC_LBD_APPLY_GLOBAL);
    });
    EXPECT_TRUE(Sets().empty());
    // First the failed walk is reported, then the Apply is refused as unread instead of being
    // judged from the walk before.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{CReadReport::Text("the loopback detection table", true),
                                                       CReadReport::UnreadText("the loopback detection table")}));
}

TEST_F(LbdDialogTest, ATrunkPortInTheRangeIsRefusedAndTheDialogRefreshes)
{
    StartLbdSwitch();
    BoxRecorder boxes;
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        // To Port index 3 gives the range from port 1 to port 4; index 1 in the state box is the
        // choice after the default "Disable", which Apply writes as "1".
        Item<CComboBox>(d, IDC_LBD_TO_PORT).SetCurSel(3);
        Item<CComboBox>(d, IDC_LBD_PORT_STATE).SetCurSel(1);
        // The count of VLAN loop walks taken now shows whether the refusal starts a refresh.
        const std::size_t walks = VlanLoopWalks();
        ClickButton(d, IDC_LBD_APPLY_PORTS);
        const auto calls = boxes.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, "LA 3 port can not support in LBD-enabled mode");
        EXPECT_TRUE(Sets().empty());
        ASSERT_TRUE(Pump([&] { return VlanLoopWalks() > walks; }, 20000));
        ASSERT_TRUE(WaitForRefresh(d));
    });
}

TEST_F(LbdDialogTest, PortApplyWritesTheRangeAndRefreshes)
{
    StartLbdSwitch();
    BoxRecorder boxes;
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        // Indices 4 and 5 are ports 5 and 6; each port gets a SET of its own, as the expected list
        // shows.
        Item<CComboBox>(d, IDC_LBD_FROM_PORT).SetCurSel(4);
        Item<CComboBox>(d, IDC_LBD_TO_PORT).SetCurSel(5);
        Item<CComboBox>(d, IDC_LBD_PORT_STATE).SetCurSel(1);
        ClickButton(d, IDC_LBD_APPLY_PORTS);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(Sets(), (RequestList{{Int(PortState(5), "1")}, {Int(PortState(6), "1")}}));
        // Port 6's row shows the new state first; the full refresh is then awaited before port 5's
        // row is checked.
        ASSERT_TRUE(Pump([&] { return PortList(d).GetItemText(5, 1) == "Enabled"; }, 20000));
        ASSERT_TRUE(WaitForRefresh(d));
        EXPECT_EQ(PortList(d).GetItemText(4, 1), "Enabled");
    });
}

TEST_F(LbdDialogTest, ToPortBelowFromPortIsPutBack)
{
    StartLbdSwitch();
    BoxRecorder boxes;
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        // Choosing From port 5 raises To Port to 5 with it; choosing To index 1 (port 2) is
        // refused and To goes back to 5.
        ChooseInCombo(d, IDC_LBD_FROM_PORT, 4);
        EXPECT_EQ(ComboSelection(d, IDC_LBD_TO_PORT), "5");
        ChooseInCombo(d, IDC_LBD_TO_PORT, 1);
        const auto calls = boxes.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, "'To Port' can not be smaller than 'From Port'");
        EXPECT_EQ(ComboSelection(d, IDC_LBD_TO_PORT), "5");
    });
}

TEST_F(LbdDialogTest, GlobalApplyChecksTheVlanListInVlanModeAndRereadsLater)
{
    struct Case
    {
        int mode; // Mode box position
        const char* vlans;
        const char* refusal; // nullptr: written
        // The delay before the re-read after a written Apply: 3000 ms in port mode, 6000 ms in
        // VLAN mode.
        qint64 refreshMs;
    };
    const Case cases[] = {
        {1, "", "Invalid VLAN List", 0},
        {0, "", nullptr, 3000},
        {1, "10,20", nullptr, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " '" + c.vlans + "'");
        // Each case starts its own switch; the test's own write is counted in m_ownSets, reset
        // first, so that Sets() holds only the dialog's writes, as the empty check after a refusal
        // shows.
        StartLbdSwitch();
        m_ownSets = 0;
        // The list the switch holds: port mode shows it empty and leaves it.
        ASSERT_EQ(sim->Set(kVlanList, SnmpValueOctetString, "30"), 0);
        ++m_ownSets;
        BoxRecorder boxes;
        CLoopbackDetection dialog;
        RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
            ASSERT_TRUE(WaitForRefresh(d));
            ChooseInCombo(d, IDC_LBD_MODE, c.mode);
            EXPECT_EQ(Enabled(d, IDC_LBD_VLAN_LIST), c.mode == 1);
            if (c.mode == 1)
                d.GetDlgItem(IDC_LBD_VLAN_LIST)->SetWindowText(c.vlans);
            const std::size_t walks = VlanLoopWalks();
            QElapsedTimer clock;
            clock.start();
            ClickButton(d, IDC_LBD_APPLY_GLOBAL);
            const auto calls = boxes.Calls();
            if (c.refusal != nullptr) {
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].text, c.refusal);
                EXPECT_TRUE(Sets().empty());
                EXPECT_TRUE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
                EXPECT_TRUE(Enabled(d, IDC_LBD_REFRESH));
                // A refused case ends here, leaving the lambda with nothing written and Apply and
                // Refresh still usable.
                return;
            }
            EXPECT_TRUE(calls.empty());
            ASSERT_EQ(Sets().size(), 1u);
            // VLAN mode writes five bindings, the VLAN list among them; port mode writes four.
            EXPECT_EQ(Sets()[0].size(), c.mode == 1 ? 5u : 4u);
            // The mode is written as its box position plus one, so position 1 writes "2".
            EXPECT_EQ(sim->Get(kMode), std::to_string(c.mode + 1));
            EXPECT_EQ(sim->Get(kVlanList), c.mode == 1 ? c.vlans : "30");
            // The global Apply stays disabled until the delayed refresh has ended.
            EXPECT_FALSE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
            // The wait covers the refresh delay plus the usual 20000 ms.
            ASSERT_TRUE(Pump([&] { return VlanLoopWalks() > walks; }, c.refreshMs + 20000));
            // The window timer may fire up to 5 % early.
            EXPECT_GE(clock.elapsed(), c.refreshMs * 9 / 10);
            ASSERT_TRUE(WaitForRefresh(d));
            EXPECT_TRUE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
        });
    }
}

TEST_F(LbdDialogTest, DisablingWritesTheStateAloneAndLeavesOnlyTheGlobalSettings)
{
    StartLbdSwitch();
    BoxRecorder boxes;
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        // Choosing Disabled greys out the four global fields at once, before anything is written,
        // while the port Apply is still offered.
        ClickButton(d, IDC_LBD_DISABLED);
        for (int id : {IDC_LBD_INTERVAL, IDC_LBD_RECOVER_TIME, IDC_LBD_MODE, IDC_LBD_VLAN_LIST})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, IDC_LBD_APPLY_PORTS));
        const std::size_t walks = VlanLoopWalks();
        ClickButton(d, IDC_LBD_APPLY_GLOBAL);
        EXPECT_TRUE(boxes.Calls().empty());
        // Disabling writes only the state, 2, in one SET.
        EXPECT_EQ(Sets(), RequestList{{Int(kState, "2")}});
        ASSERT_TRUE(Pump([&] { return VlanLoopWalks() > walks; }, 25000));
        // Only the window being enabled again is awaited here, not the row count that
        // WaitForRefresh also needs.
        ASSERT_TRUE(Pump([&] { return d.IsWindowEnabled(); }, 20000));
        EXPECT_TRUE(Checked(d, IDC_LBD_DISABLED));
        EXPECT_TRUE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
        // Once the disabled state is read back, only the state choice and the global Apply stay
        // usable; the port controls, Refresh, the list and the interval are all off.
        for (int id : {IDC_LBD_APPLY_PORTS, IDC_LBD_REFRESH, IDC_LBD_LIST, IDC_LBD_FROM_PORT, IDC_LBD_INTERVAL})
            EXPECT_FALSE(Enabled(d, id)) << id;
    });
}

// A refresh the switch does not answer leaves the globals of the earlier read
// shown, but the global Apply does not write them back.
TEST_F(LbdDialogTest, AfterAFailedRefreshTheGlobalApplyWaitsForARead)
{
    StartLbdSwitch();
    BoxRecorder boxes;
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(WaitForRefresh(d));
        ASSERT_TRUE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
        g_strTimeout = "300";
        // The switch answers nothing for 4000 ms, so this refresh fails after the 300 ms timeout.
        ASSERT_TRUE(sim->SilenceFor(4000));
        ClickButton(d, IDC_LBD_REFRESH);
        ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty() && Enabled(d, IDC_LBD_REFRESH); }, 20000));
        EXPECT_FALSE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
        // The click on the disabled Apply adds no box and no write; the only box is the failed
        // refresh's.
        ClickButton(d, IDC_LBD_APPLY_GLOBAL);
    });
    EXPECT_TRUE(Sets().empty());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("could not be read again from the switch"), std::string::npos) << boxes.Texts()[0];
}

// Opened on a silent switch, the dialog knows nothing of the detection's
// state: Refresh stays offered (with Close), and once the switch answers it
// gives the dialog back.
TEST_F(LbdDialogTest, AFailedOpeningReadLeavesRefreshOn)
{
    StartLbdSwitch();
    g_strTimeout = "300";
    BoxRecorder boxes;
    // Long enough for a slow start of the dialog (under the sanitizers) to
    // send its reads into the silence.
    const auto answersAgain = std::chrono::steady_clock::now() + std::chrono::milliseconds(6000);
    // The moment the switch answers again is fixed before the silence begins, so it falls about a
    // second after the silence ends.
    ASSERT_TRUE(sim->SilenceFor(5000));
    CLoopbackDetection dialog;
    RunModal<CLoopbackDetection>(dialog, [&](CLoopbackDetection& d) {
        ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty() && d.IsWindowEnabled(); }, 20000));
        EXPECT_TRUE(Enabled(d, IDC_LBD_REFRESH));
        // With nothing known of the detection's state, both Apply buttons stay off.
        EXPECT_FALSE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
        EXPECT_FALSE(Enabled(d, IDC_LBD_APPLY_PORTS));
        // The result is ignored; this only waits until the switch answers again before Refresh is
        // clicked.
        Pump([&] { return std::chrono::steady_clock::now() > answersAgain; }, 10000);
        ClickButton(d, IDC_LBD_REFRESH);
        ASSERT_TRUE(WaitForRefresh(d));
        for (int id : {IDC_LBD_APPLY_GLOBAL, IDC_LBD_APPLY_PORTS, IDC_LBD_REFRESH})
            EXPECT_TRUE(Enabled(d, id)) << id;
    });
    // The opening's failure is said once, whichever of its reads said it.
    EXPECT_EQ(boxes.Calls().size(), 1u) << ::testing::PrintToString(boxes.Texts());
}

} // namespace loopback_test
