// The GVRP Settings dialog on the simulated switch: the port list and the
// buttons the walks give back, a port range written and read back, each
// refusal with its message, a write the switch refuses, the port boxes, the
// value boxes of a switch without GVRP, and closing while the walks run.
#include "features/ports_vlans/CGVRPSettings.h"
#include "gvrp/GvrpTestSupport.h"
#include "resources/ports_vlans.h"

#include <QElapsedTimer>

namespace gvrp_test {

using namespace gvrptest;

namespace {

CListCtrl& List(CWnd& d)
{
    return Item<CListCtrl>(d, IDC_GVRP_LIST);
}

// Reads the five columns of one list row joined by "|", for example
// "1|1|Disabled|Enabled|AllFrames".
std::string RowText(CListCtrl& list, int row)
{
    std::string text;
    for (int col = 0; col < 5; ++col)
        text += (col ? "|" : "") + list.GetItemText(row, col);
    return text;
}

// The three walks have ended with the whole table listed: the buttons are
// back and the switch is asked for no more rows.
bool WaitForWalks(GvrpTest& test, CWnd& d, int rows = 28)
{
    // Refresh enabled with the expected row count can already hold while a later walk is still
    // running, so this is only the first stage.
    if (!Pump([&] { return Enabled(d, IDC_GVRP_REFRESH) && List(d).GetItemCount() == rows; }, 20000))
        return false;
    // Then up to 100 turns of 150 ms each, about 15 seconds, until one turn sends no new GETNEXT
    // and Apply is enabled.
    for (int turn = 0; turn < 100; ++turn) {
        const std::size_t asked = test.GetNextCount();
        PumpFor(150);
        if (test.GetNextCount() == asked && Enabled(d, IDC_GVRP_APPLY))
            return true;
    }
    return false;
}

struct Entry
{
    std::string from, to, pvid;
    int gvrp = 0, ingress = 1, frameType = 0; // item positions of the value boxes
};

// Only sets the controls' contents, as a user would type or choose them; nothing reaches the
// switch until Apply is clicked.
void Fill(CWnd& d, const Entry& e)
{
    d.GetDlgItem(IDC_GVRP_FROM_PORT)->SetWindowText(e.from);
    d.GetDlgItem(IDC_GVRP_TO_PORT)->SetWindowText(e.to);
    d.GetDlgItem(IDC_GVRP_PVID)->SetWindowText(e.pvid);
    Item<CComboBox>(d, IDC_GVRP_STATE).SetCurSel(e.gvrp);
    Item<CComboBox>(d, IDC_GVRP_INGRESS).SetCurSel(e.ingress);
    Item<CComboBox>(d, IDC_GVRP_FRAME_TYPE).SetCurSel(e.frameType);
}

class GvrpSettingsDialogTest : public GvrpTest
{
};

} // namespace

TEST_F(GvrpSettingsDialogTest, ListsThePortTableAndGivesTheButtonsBackAfterTheWalks)
{
    StartGvrpSwitch();
    // Only port 2's GVRP state changes, and row 1 shows it as Enabled.
    ASSERT_EQ(sim->Set(PortOid(3, 2), SnmpValueInteger, "1"), 0);
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        EXPECT_EQ(d.GetWindowText(), "GVRP Settings");
        EXPECT_EQ(RowText(List(d), 0), "1|1|Disabled|Enabled|AllFrames");
        EXPECT_EQ(RowText(List(d), 1), "2|1|Enabled|Enabled|AllFrames");
        EXPECT_EQ(RowText(List(d), 27), "28|1|Disabled|Enabled|AllFrames");
        // After the walks, the From and To boxes span the whole switch, 1 to 28.
        EXPECT_EQ(ComboSelection(d, IDC_GVRP_FROM_PORT), "1");
        EXPECT_EQ(ComboSelection(d, IDC_GVRP_TO_PORT), "28");
        EXPECT_EQ(ComboSelection(d, IDC_GVRP_STATE), "Disabled");
        EXPECT_EQ(ComboSelection(d, IDC_GVRP_INGRESS), "Enabled");
        EXPECT_EQ(ComboSelection(d, IDC_GVRP_FRAME_TYPE), "Admit All");
        for (int id : {IDC_GVRP_STATE, IDC_GVRP_INGRESS, IDC_GVRP_FRAME_TYPE, IDC_GVRP_PVID, IDC_GVRP_FROM_PORT,
                       IDC_GVRP_TO_PORT})
            EXPECT_TRUE(Enabled(d, id)) << id;
    });
}

TEST_F(GvrpSettingsDialogTest, ARefreshHoldsItsButtonsBackUntilAllItsWalksEndedAndListsOnlyItsOwnRows)
{
    StartGvrpSwitch();
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        // A 20 ms delay per reply keeps the walks running long enough to act in the middle of
        // them.
        ASSERT_TRUE(sim->SetReplyDelay(20));
        ClickButton(d, IDC_GVRP_REFRESH);
        // The buttons go grey as soon as Refresh is clicked, before any reply arrives.
        EXPECT_FALSE(Enabled(d, IDC_GVRP_REFRESH));
        EXPECT_FALSE(Enabled(d, IDC_GVRP_APPLY));
        ASSERT_TRUE(Pump([&] { return List(d).GetItemCount() >= 5; }, 10000));
        // A second refresh while the first one's walks run (as a write's
        // "AddFinished" starts one).
        ::SendMessage(d.GetSafeHwnd(), WM_LOGIC_NOTIFY, CGVRPFunLogic::kNotifyAddFinished,
                      reinterpret_cast<LPARAM>("AddFinished"));
        // Records whether the buttons ever came back while the list was short. That would mean the
        // first refresh's end released them while the second refresh's walks still ran.
        bool early = false;
        ASSERT_TRUE(Pump(
            [&] {
                const bool back = Enabled(d, IDC_GVRP_REFRESH) || Enabled(d, IDC_GVRP_APPLY);
                early = early || (back && List(d).GetItemCount() < 28);
                return back && List(d).GetItemCount() == 28;
            },
            20000));
        EXPECT_FALSE(early);
        ASSERT_TRUE(sim->SetReplyDelay(0));
        ASSERT_TRUE(WaitForWalks(*this, d));
        // Each port appears once and in order, so rows from the two refreshes were not both
        // listed.
        for (int row = 0; row < 28; ++row)
            EXPECT_EQ(List(d).GetItemText(row, 0), std::to_string(row + 1));
    });
}

TEST_F(GvrpSettingsDialogTest, WithGvrpOffTheValueBoxesAreDisabledAndApplyWritesThePvidOnly)
{
    StartGvrpSwitch();
    // State 2 turns GVRP off. Port 4's frame type is set so that row 3 can show it was kept.
    ASSERT_EQ(sim->Set(kState, SnmpValueInteger, "2"), 0);
    ASSERT_EQ(sim->Set(PortOid(5, 4), SnmpValueInteger, "2"), 0);
    const std::size_t before = Sets().size();
    BoxRecorder boxes;
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        for (int id : {IDC_GVRP_STATE, IDC_GVRP_INGRESS, IDC_GVRP_FRAME_TYPE})
            EXPECT_FALSE(Enabled(d, id)) << id;
        for (int id : {IDC_GVRP_PVID, IDC_GVRP_FROM_PORT, IDC_GVRP_TO_PORT, IDC_GVRP_APPLY})
            EXPECT_TRUE(Enabled(d, id)) << id;
        // The greyed boxes were never chosen: each port keeps its own values.
        d.GetDlgItem(IDC_GVRP_FROM_PORT)->SetWindowText("3");
        d.GetDlgItem(IDC_GVRP_TO_PORT)->SetWindowText("4");
        d.GetDlgItem(IDC_GVRP_PVID)->SetWindowText("7");
        ClickButton(d, IDC_GVRP_APPLY);
        ASSERT_TRUE(WaitForWalks(*this, d));
        // Port 4 keeps TaggedOnly and its other values; only the PVID became 7.
        EXPECT_EQ(RowText(List(d), 3), "4|7|Disabled|Enabled|TaggedOnly");
    });
    EXPECT_TRUE(boxes.Calls().empty());
    // One SET per port, each carrying the PVID binding alone.
    EXPECT_EQ(Sets(before),
              (std::vector<std::vector<std::string>>{{PortOid(2, 3) + "|2|7"}, {PortOid(2, 4) + "|2|7"}}));
}

TEST_F(GvrpSettingsDialogTest, AStateOutsideItsSetIsSaidAndGreysTheValueBoxes)
{
    StartGvrpSwitch();
    // State 0 is neither of the two values read as on or off.
    ASSERT_EQ(sim->Set(kState, SnmpValueInteger, "0"), 0);
    BoxRecorder boxes;
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        for (int id : {IDC_GVRP_STATE, IDC_GVRP_INGRESS, IDC_GVRP_FRAME_TYPE})
            EXPECT_FALSE(Enabled(d, id)) << id;
    });
    // The dialog says once that the settings could not be read, and greys the value boxes as it
    // does when GVRP is off.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The GVRP settings could not be read from the switch."});
}

TEST_F(GvrpSettingsDialogTest, ApplyWritesEveryPortOfTheRangeAndListsTheNewValues)
{
    StartGvrpSwitch();
    BoxRecorder boxes;
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        // Item 1 of the GVRP box, item 0 of ingress and item 1 of frame type show in the list as
        // Enabled, Disabled and TaggedOnly, and reach the switch as 1, 2 and 2.
        Fill(d, {"1", "4", "4094", 1, 0, 1});
        ClickButton(d, IDC_GVRP_APPLY);
        ASSERT_TRUE(WaitForWalks(*this, d));
        EXPECT_EQ(RowText(List(d), 0), "1|4094|Enabled|Disabled|TaggedOnly");
        EXPECT_EQ(RowText(List(d), 3), "4|4094|Enabled|Disabled|TaggedOnly");
        // Port 5 lies outside the range and keeps its values.
        EXPECT_EQ(RowText(List(d), 4), "5|1|Disabled|Enabled|AllFrames");
    });
    EXPECT_TRUE(boxes.Calls().empty());
    std::vector<std::vector<std::string>> expected;
    for (int port = 1; port <= 4; ++port)
        expected.push_back(PortSet(port, "4094", "1", "2", "2"));
    for (int port = 1; port <= 4; ++port) {
        EXPECT_EQ(sim->Get(PortOid(2, port)), "4094");
        EXPECT_EQ(sim->Get(PortOid(3, port)), "1");
        EXPECT_EQ(sim->Get(PortOid(4, port)), "2");
        EXPECT_EQ(sim->Get(PortOid(5, port)), "2");
    }
    // One SET per port, in port order, each with all four bindings.
    EXPECT_EQ(Sets(), expected);
}

TEST_F(GvrpSettingsDialogTest, RefusalsShowTheirMessageAndWriteNothing)
{
    const std::string pvidMessage = "PVID Range is 1-4094";
    const std::string trunkMessage = "Some ports in the same LA Group are not be included.";
    struct Case
    {
        Entry entry;
        std::string message;
    };
    // The PVID must lie in 1 to 4094, so empty, 0 and 4095 are refused. The trunk rows cut a
    // group: 20..27 splits trunk 1, 26..28 splits trunk 2, and 28..28 splits trunk 1.
    const Case cases[] = {
        {{"1", "4", ""}, pvidMessage},
        {{"1", "4", "0"}, pvidMessage},
        {{"1", "4", "4095"}, pvidMessage},
        // Trunk 1 holds ports 27 and 28, trunk 2 ports 25 and 26.
        {{"20", "27", "5"}, trunkMessage},
        {{"26", "28", "5"}, trunkMessage},
        {{"28", "28", "5"}, trunkMessage},
    };
    StartGvrpSwitch();
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry.from + ".." + c.entry.to + " PVID " + c.entry.pvid);
            BoxRecorder boxes;
            Fill(d, c.entry);
            ClickButton(d, IDC_GVRP_APPLY);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
            ASSERT_EQ(boxes.Calls().size(), 1U);
            EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
            // After a refusal Apply stays enabled. The check after the dialog closes shows no SET
            // was sent for any case.
            EXPECT_TRUE(Enabled(d, IDC_GVRP_APPLY));
        }
    });
    EXPECT_TRUE(Sets().empty());
}

TEST_F(GvrpSettingsDialogTest, RangeThatTheSwitchRefusesGivesApplyBackWithoutRefreshing)
{
    StartGvrpSwitch();
    BoxRecorder boxes;
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        // The next SET on port 3's PVID is refused with status 5, which the message words as a
        // general error.
        ASSERT_TRUE(sim->RefuseNextSet(PortOid(2, 3), 5));
        // The GETNEXT count taken before Apply shows whether a refresh walk starts afterwards.
        const std::size_t walksBefore = Requests("GETNEXT").size();
        Fill(d, {"1", "4", "7", 1, 1, 0});
        ClickButton(d, IDC_GVRP_APPLY);
        EXPECT_TRUE(Enabled(d, IDC_GVRP_APPLY));
        // No "AddFinished": the list is not read again.
        PumpFor(300);
        EXPECT_EQ(Requests("GETNEXT").size(), walksBefore);
        // The list still holds its 28 earlier rows, since nothing reads it again.
        EXPECT_EQ(List(d).GetItemCount(), 28);
    });
    // The message names the refused port and the ports written before it, here 1-2.
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Could not write the GVRP settings of port 3: the switch refused it (general "
                                       "error).\nPorts 1-2 were written; port 3 and later were not."});
    // Three SETs: ports 1 and 2, then the refused port 3.
    EXPECT_EQ(Sets().size(), 3U);
    EXPECT_EQ(sim->Get(PortOid(2, 2)), "7");
    EXPECT_EQ(sim->Get(PortOid(2, 3)), "1");
    EXPECT_EQ(sim->Get(PortOid(2, 4)), "1");
}

TEST_F(GvrpSettingsDialogTest, PortBoxesKeepToNotBelowFromAndTypedPortsAreChecked)
{
    StartGvrpSwitch();
    // The recorder is given IDOK as the answer its boxes return.
    BoxRecorder boxes(IDOK);
    CGVRPSettings dialog;
    RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
        ASSERT_TRUE(WaitForWalks(*this, d));
        EXPECT_EQ(Item<CComboBox>(d, IDC_GVRP_FROM_PORT).GetCount(), 28);
        // Choosing item 9, port 10, as From moves To up to 10, so To is never below From.
        ChooseInCombo(d, IDC_GVRP_FROM_PORT, 9);
        EXPECT_EQ(ComboSelection(d, IDC_GVRP_TO_PORT), "10");
        // Choosing item 4, port 5, as To below From is refused with a box, and To stays at 10.
        ChooseInCombo(d, IDC_GVRP_TO_PORT, 4);
        EXPECT_EQ(ComboSelection(d, IDC_GVRP_TO_PORT), "10");
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"'To Port' can not be smaller than 'From Port'"});

        // A To Port typed below the From Port writes no port and refreshes.
        const std::size_t walksBefore = Requests("GETNEXT").size();
        // A To typed below From is not caught by the combo rule. Apply writes nothing, as the
        // empty Sets at the end shows, yet it starts a refresh, seen in the extra GETNEXTs.
        Fill(d, {"10", "5", "3"});
        ClickButton(d, IDC_GVRP_APPLY);
        ASSERT_TRUE(WaitForWalks(*this, d));
        EXPECT_GT(Requests("GETNEXT").size(), walksBefore);

        // Ports the switch does not have are not written.
        for (const Entry& e : {Entry{"0", "2", "3"}, Entry{"20", "99", "3"}, Entry{"x", "2", "3"}}) {
            Fill(d, e);
            ClickButton(d, IDC_GVRP_APPLY);
            // Ports 0 or 99, or the text "x", write nothing, add no box and leave Apply enabled.
            EXPECT_TRUE(Enabled(d, IDC_GVRP_APPLY)) << e.from << ".." << e.to;
        }
    });
    EXPECT_TRUE(Sets().empty());
    // The only box in the whole test is the one from choosing To below From.
    EXPECT_EQ(boxes.Calls().size(), 1U);
}

TEST_F(GvrpSettingsDialogTest, ClosingWhileTheWalksRunIsClean)
{
    StartGvrpSwitch();
    // 200 ms per reply keeps the walks running when the dialog closes after 0, 300 or 700 ms.
    ASSERT_TRUE(sim->SetReplyDelay(200));
    for (int wait : {0, 300, 700}) {
        SCOPED_TRACE(wait);
        CGVRPSettings dialog;
        RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings&) { PumpFor(wait); });
    }
    ASSERT_TRUE(sim->SetReplyDelay(0));
    // Expects the SNMP workers left by the closed dialogs to finish within the 10000 ms limit.
    EXPECT_TRUE(CCommonSNMP::WaitForWorkers(10000));
}

} // namespace gvrp_test
