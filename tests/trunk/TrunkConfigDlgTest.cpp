// The Trunk Configuration dialog on the simulated switch: the list of trunks,
// the state and channel-mode writes, the fields a click or a key fills, and
// the member picker it opens.
#include "trunk/TrunkPickerSupport.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "features/ports_vlans/CTrunkConfigDlg.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/WindowRegistry.h"
#include "support/FeatureDialogTest.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTimer>

#include <functional>

namespace trunk_test {

namespace {

using Row = std::vector<std::string>;

// The switch is chosen before the dialog is made: its sessions take the
// address when they are constructed.
struct SwitchChosen
{
    // timeoutMs: the sessions' time-out (ShortTimeout::kMs where the case
    // waits out a silence).
    explicit SwitchChosen(const KorvelSimulator& sim, int timeoutMs = 3000)
    {
        EnsureApplication();
        UseSwitch(sim);
        g_strTimeout = std::to_string(timeoutMs);
    }
};

// The dialog opened modelessly on the simulator, once its first walk is through.
struct OpenDialog : SwitchChosen
{
    explicit OpenDialog(const KorvelSimulator& sim, int timeoutMs = 3000) : SwitchChosen(sim, timeoutMs)
    {
        dialog.Create(IDD_TRUNK_CONFIG, nullptr);
        dialog.ShowWindow(SW_SHOW);
        WaitForWalk();
    }
    ~OpenDialog() { dialog.DestroyWindow(); }

    CListCtrl& List() const { return *static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_TRUNK_LIST)); }
    CComboBox& Mode() const { return *static_cast<CComboBox*>(dialog.GetDlgItem(IDC_TRUNK_MODE)); }
    bool Enabled(int id) const { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    std::string Text(int id) const { return dialog.GetDlgItem(id)->GetWindowText(); }
    bool EnableTicked() const { return ButtonOf(dialog, IDC_TRUNK_ENABLE)->isChecked(); }

    bool WaitForWalk()
    {
        return PumpUntil([&] { return Enabled(IDC_TRUNK_REFRESH); });
    }
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        for (int row = 0; row < List().GetItemCount(); ++row)
            rows.push_back({List().GetItemText(row, 0), List().GetItemText(row, 1), List().GetItemText(row, 2)});
        return rows;
    }
    void ClickRow(int row)
    {
        auto* view = static_cast<QAbstractItemView*>(List().GetWidget());
        CRect cell;
        List().GetSubItemRect(row, 0, LVIR_LABEL, cell);
        Click(view->viewport(), view->viewport()->mapFrom(view, QPoint(cell.CenterPoint().x, cell.CenterPoint().y)));
    }
    void Key(int key) { SendKey(List().GetWidget(), key); }
    // Chooses a mode in the combo as the user would; -1 leaves none chosen.
    void ChooseMode(int item) { Mode().SetCurSel(item); }
    // Clicks a trunk's row and chooses a mode for it.
    void ChooseRowMode(int row, int item)
    {
        ClickRow(row);
        ChooseMode(item);
    }
    void Press(int id)
    {
        ClickControl(dialog, id);
        WaitForWalk();
    }

    CTrunkConfigDlg dialog;
};

// The picker the dialog runs modally, while it runs.
CKSXTrunkPort* RunningPicker()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowTitle() != "Trunk member")
            continue;
        if (WindowRecord* rec = WindowRegistry::FromWidget(widget))
            return dynamic_cast<CKSXTrunkPort*>(rec->object);
    }
    return nullptr;
}

const std::vector<Row> kSimulatorTrunks = {
    {"1", "LACP", "27,28"}, {"2", "Static", "25,26"}, {"3", "Static", ""}, {"4", "LACP", ""},
    {"5", "LACP", ""},      {"6", "LACP", ""},        {"7", "LACP", ""},   {"8", "LACP", ""},
};

} // namespace

TEST(TrunkConfigDlg, ListsTheTrunksInTableOrderWithTheirModesAndMembers)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    EXPECT_EQ(d.Rows(), kSimulatorTrunks);
    EXPECT_TRUE(d.EnableTicked());
    EXPECT_TRUE(d.Enabled(IDC_TRUNK_PORT_MEMBER));
    EXPECT_TRUE(d.Enabled(IDC_TRUNK_APPLY_STATE));
    EXPECT_EQ(d.dialog.GetWindowText(), "Trunk Configuration");
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "");

    // A mode outside the switch's set is shown as unknown.
    ASSERT_EQ(sim.Set(SwitchOid("8.1.3.1.3.4"), SnmpValueInteger, "9"), 0);
    d.Press(IDC_TRUNK_REFRESH);
    EXPECT_EQ(d.Rows()[3], (Row{"4", "", ""}));
    EXPECT_EQ(d.Rows().size(), kSimulatorTrunks.size());
}

TEST(TrunkConfigDlg, ApplyWritesTheLinkAggregationState)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    ASSERT_EQ(sim.Set(SwitchOid("8.1.2.0"), SnmpValueInteger, "2"), 0);
    OpenDialog d(sim);
    EXPECT_FALSE(d.EnableTicked());
    EXPECT_FALSE(d.Enabled(IDC_TRUNK_PORT_MEMBER));

    ClickControl(d.dialog, IDC_TRUNK_ENABLE);
    d.Press(IDC_TRUNK_APPLY_STATE);
    EXPECT_EQ(sim.Get(SwitchOid("8.1.2.0")), "1");
    EXPECT_TRUE(d.Enabled(IDC_TRUNK_PORT_MEMBER));

    ClickControl(d.dialog, IDC_TRUNK_ENABLE);
    d.Press(IDC_TRUNK_APPLY_STATE);
    EXPECT_EQ(sim.Get(SwitchOid("8.1.2.0")), "2");
    EXPECT_FALSE(d.EnableTicked());
    EXPECT_FALSE(d.Enabled(IDC_TRUNK_PORT_MEMBER));
}

TEST(TrunkConfigDlg, ApplyWithoutAStateReadWritesNothing)
{
    // The switch does not have the state: the box shows no state of the
    // switch, and the failed read is said.
    KorvelSimulator sim({KorvelSimulator::BaseData()});
    ASSERT_TRUE(sim.Running());
    BoxRecorder boxes;
    OpenDialog d(sim);
    EXPECT_FALSE(d.Enabled(IDC_TRUNK_APPLY_STATE));
    EXPECT_FALSE(d.Enabled(IDC_TRUNK_PORT_MEMBER));
    ClickControl(d.dialog, IDC_TRUNK_APPLY_STATE);
    EXPECT_TRUE(SetRequests(sim).empty());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The link aggregation state could not be read from the switch."});
}

TEST(TrunkConfigDlg, ApplyWritesTheChannelModeOfTheClickedTrunk)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    BoxRecorder boxes;

    d.ClickRow(0);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "1");
    EXPECT_EQ(d.Mode().GetCurSel(), 0);
    // The mode the list shows: nothing to send.
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_TRUE(SetRequests(sim).empty());

    d.ChooseMode(1);
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(sim.Get(SwitchOid("8.1.3.1.3.1")), "2");
    EXPECT_EQ(d.Rows()[0], (Row{"1", "Static", "27,28"}));

    d.ChooseMode(2);
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(sim.Get(SwitchOid("8.1.3.1.3.1")), "3");
    EXPECT_EQ(d.Rows()[0], (Row{"1", "Disable", "27,28"}));
    EXPECT_EQ(SetRequests(sim),
              (std::vector<Row>{{SwitchOid("8.1.3.1.3.1") + "|2|2"}, {SwitchOid("8.1.3.1.3.1") + "|2|3"}}));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST(TrunkConfigDlg, ApplyComparesWithTheRowOfTheTrunkWhateverItsPlace)
{
    // Trunks 2, 5 and 7: trunk 5 is the second row.
    KorvelSimulator sim({TestData("trunk-sparse.snmprec")});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    ASSERT_EQ(d.Rows(), (std::vector<Row>{{"2", "LACP", "1,2"}, {"5", "Static", "3,4"}, {"7", "LACP", ""}}));
    BoxRecorder boxes;

    d.ClickRow(1);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "5");
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_TRUE(SetRequests(sim).empty());
    d.ChooseMode(0);
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(sim.Get(SwitchOid("8.1.3.1.3.5")), "1");
    EXPECT_TRUE(boxes.Calls().empty());

    // Trunk 7 has no members.
    d.ChooseRowMode(2, 1);
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The minimum port numbers for an aggregated link is 2."});
    EXPECT_EQ(sim.Get(SwitchOid("8.1.3.1.3.7")), "1");
}

TEST(TrunkConfigDlg, RefusalsOfTheButtons)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    BoxRecorder boxes;

    // No trunk picked yet.
    d.Press(IDC_TRUNK_PORT_MEMBER);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please select the Trunk !"});

    const std::string lacpOrStatic = "Please select the Channel Mode (LACP or Static) first.";
    d.ChooseRowMode(0, 2);
    d.Press(IDC_TRUNK_PORT_MEMBER);
    EXPECT_EQ(boxes.Texts().back(), lacpOrStatic);

    // No mode chosen is neither "Disable" for Apply nor a mode for the picker
    // to write with the members.
    d.ChooseMode(-1);
    d.Press(IDC_TRUNK_PORT_MEMBER);
    EXPECT_EQ(boxes.Texts().back(), lacpOrStatic);
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(boxes.Texts().back(), "Please select the Channel Mode first.");
    EXPECT_EQ(boxes.Calls().size(), 4U);
    EXPECT_TRUE(SetRequests(sim).empty());
}

TEST(TrunkConfigDlg, AfterAWalkCutShortTheButtonsJudgeNoEarlierList)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    d.ClickRow(0);
    BoxRecorder boxes;

    // The walk's step from trunk 4 is answered, then nothing: the list keeps
    // the opening's rows, which no longer say what the switch holds.
    ASSERT_TRUE(sim.SilenceAfter(1, 15000, SwitchOid("8.1.3.1.2.4")));
    const SetWatch writes(sim);
    d.Press(IDC_TRUNK_REFRESH);
    EXPECT_EQ(d.Rows(), kSimulatorTrunks);
    d.ChooseMode(1);
    d.Press(IDC_TRUNK_APPLY_MODE);
    d.Press(IDC_TRUNK_PORT_MEMBER);
    const std::string unread = CReadReport::UnreadText(CModuleBase::kTrunkGroupsWhat);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"The trunk groups could not be read again from the switch; "
                                                       "the last complete read is shown.",
                                                       unread, unread}));
    EXPECT_EQ(RunningPicker(), nullptr);
    EXPECT_TRUE(writes.Sets().empty());
}

TEST(TrunkConfigDlg, TheModeApplyJudgesTheStateReadNotTheBox)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    ASSERT_EQ(sim.Set(SwitchOid("8.1.2.0"), SnmpValueInteger, "2"), 0);
    OpenDialog d(sim);
    BoxRecorder boxes;

    // Ticked, not applied: the switch's aggregation is still off.
    ClickControl(d.dialog, IDC_TRUNK_ENABLE);
    d.ChooseRowMode(0, 1);
    SetWatch refused(sim);
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Link Aggregation State is disable."});
    EXPECT_TRUE(refused.Sets().empty());

    // On at the switch, the box unticked without Apply: the mode is written.
    ASSERT_EQ(sim.Set(SwitchOid("8.1.2.0"), SnmpValueInteger, "1"), 0);
    SetWatch writes(sim);
    d.Press(IDC_TRUNK_REFRESH);
    ClickControl(d.dialog, IDC_TRUNK_ENABLE);
    d.ChooseRowMode(0, 1);
    d.Press(IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(writes.Sets(), std::vector<Row>{{SwitchOid("8.1.3.1.3.1") + "|2|2"}});
    EXPECT_EQ(boxes.Calls().size(), 1U);
}

TEST(TrunkConfigDlg, AStateOfNoSetOrTypeIsAFailedRead)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    ASSERT_EQ(sim.Set(SwitchOid("8.1.2.0"), SnmpValueInteger, "0"), 0);
    SetWatch writes(sim);
    BoxRecorder boxes;
    OpenDialog d(sim);
    EXPECT_FALSE(d.EnableTicked());
    EXPECT_FALSE(d.Enabled(IDC_TRUNK_APPLY_STATE));
    EXPECT_FALSE(d.Enabled(IDC_TRUNK_PORT_MEMBER));
    // Said once for the opening; the list is read all the same.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The link aggregation state could not be read from the switch."});
    EXPECT_EQ(d.Rows(), kSimulatorTrunks);
    EXPECT_TRUE(writes.Sets().empty());
}

TEST(TrunkConfigDlg, UpAndDownCopyTheNeighbouringRowIntoTheFields)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);

    d.ClickRow(1);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "2");
    EXPECT_EQ(d.Mode().GetCurSel(), 1);
    d.Key(Qt::Key_Down);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "3");
    d.Key(Qt::Key_Up);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "2");
    d.Key(Qt::Key_Right);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "2");
    d.Key(Qt::Key_Up);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "1");
    // Up on the first row leaves the fields.
    d.Key(Qt::Key_Up);
    EXPECT_EQ(d.Text(IDC_TRUNK_ID), "1");
    EXPECT_EQ(d.Mode().GetCurSel(), 0);
}

TEST(TrunkConfigDlg, PortMemberRunsThePickerForTheTrunkAndRefreshesAfterItsWrite)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    BoxRecorder boxes;
    d.ChooseRowMode(2, 0);

    // Cancel: nothing written.
    std::string trunkId;
    std::string mode;
    bool found = false;
    QTimer::singleShot(0, [&] {
        if (CKSXTrunkPort* picker = RunningPicker()) {
            found = true;
            trunkId = picker->GetDlgItem(IDC_TRUNK_MEMBER_ID)->GetWindowText();
            mode = picker->GetDlgItem(IDC_TRUNK_MEMBER_MODE)->GetWindowText();
            ClickControl(*picker, IDCANCEL);
        }
    });
    d.Press(IDC_TRUNK_PORT_MEMBER);
    EXPECT_TRUE(found);
    EXPECT_EQ(trunkId, "3");
    EXPECT_EQ(mode, "LACP");
    EXPECT_TRUE(SetRequests(sim).empty());

    // OK with ports 3 and 4: written, and the list shows them.
    QTimer::singleShot(0, [&] {
        if (CKSXTrunkPort* picker = RunningPicker()) {
            ClickControl(*picker, IDC_TRUNK_MEMBER_CHECK_FIRST + 2);
            ClickControl(*picker, IDC_TRUNK_MEMBER_CHECK_FIRST + 3);
            ClickControl(*picker, IDOK);
        }
    });
    d.Press(IDC_TRUNK_PORT_MEMBER);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(d.Rows()[2], (Row{"3", "LACP", "3,4"}));
}

// After a write the switch left unanswered, nobody knows whether it took it:
// the channel mode Apply judges neither the modes listed (a change back to
// the mode read would write nothing and say nothing) nor the state read
// before it (it may have switched aggregation off) until a read.
TEST(TrunkConfigDlg, AfterAnUnansweredWriteTheModeApplyWaitsForARead)
{
    struct Case
    {
        const char* name;
        std::function<void(OpenDialog&)> change; // the change whose write goes unanswered
        int button;
        std::function<void(OpenDialog&)> again; // what the user does next
        std::string refusal;
    };
    const Case cases[] = {
        {"a change of the mode back to the one read", [](OpenDialog& d) { d.ChooseRowMode(0, 1); },
         IDC_TRUNK_APPLY_MODE, [](OpenDialog& d) { d.ChooseMode(0); },
         CReadReport::UnreadText(CModuleBase::kTrunkGroupsWhat)},
        {"a change of the mode after the state", [](OpenDialog& d) { ClickControl(d.dialog, IDC_TRUNK_ENABLE); },
         IDC_TRUNK_APPLY_STATE, [](OpenDialog& d) { d.ChooseRowMode(0, 1); },
         CReadReport::UnreadText("the link aggregation state")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
        ASSERT_TRUE(sim.Running());
        OpenDialog d(sim, ShortTimeout::kMs);
        BoxRecorder boxes;
        c.change(d);
        ASSERT_TRUE(ClickUnanswered(sim, d.dialog, c.button, boxes));
        ASSERT_EQ(boxes.Calls().size(), 1U);
        // Nothing is read again from a switch that did not answer; what the
        // state read allowed waits for a read too.
        EXPECT_TRUE(d.Enabled(IDC_TRUNK_REFRESH));
        if (c.button == IDC_TRUNK_APPLY_STATE) {
            EXPECT_FALSE(d.Enabled(IDC_TRUNK_APPLY_STATE));
            EXPECT_FALSE(d.Enabled(IDC_TRUNK_PORT_MEMBER));
        }
        const SetWatch writes(sim);
        c.again(d);
        d.Press(IDC_TRUNK_APPLY_MODE);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{boxes.Texts().front(), c.refusal}));
        EXPECT_TRUE(writes.Sets().empty());

        // A read brings the buttons back.
        d.Press(IDC_TRUNK_REFRESH);
        EXPECT_TRUE(d.Enabled(IDC_TRUNK_APPLY_STATE));
        EXPECT_TRUE(d.Enabled(IDC_TRUNK_PORT_MEMBER));
        d.ChooseRowMode(0, 1);
        d.Press(IDC_TRUNK_APPLY_MODE);
        EXPECT_EQ(writes.Sets(), std::vector<Row>{{SwitchOid("8.1.3.1.3.1") + "|2|2"}});
        EXPECT_EQ(boxes.Calls().size(), 2U);
    }
}

// The picker ticks the members the list shows and writes them whole: after
// its write went unanswered, they are no longer known to be the trunk's,
// also when the picker is cancelled then.
TEST(TrunkConfigDlg, AfterAnUnansweredMemberWriteThePickerWaitsForARead)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim, ShortTimeout::kMs);
    BoxRecorder boxes;
    d.ChooseRowMode(2, 0);
    bool said = false;
    QTimer::singleShot(0, [&] {
        CKSXTrunkPort* picker = nullptr;
        if (!PumpUntil([&] { return (picker = RunningPicker()) != nullptr; }))
            return;
        ClickControl(*picker, IDC_TRUNK_MEMBER_CHECK_FIRST + 2);
        ClickControl(*picker, IDC_TRUNK_MEMBER_CHECK_FIRST + 3);
        // A first OK, whose write is refused, waits for the reads the picker
        // started as it opened: the silence below cuts none of them, however
        // slowly this test runs.
        ASSERT_TRUE(sim.RefuseNextSet(SwitchOid("8.1.3.1.2.3"), 5));
        ClickControl(*picker, IDOK);
        if (!PumpUntil([&] { return !boxes.Calls().empty(); }))
            return;
        // The admission rules read the global states again; the write after
        // that read goes unanswered.
        const int silenceMs = std::atoi(g_strTimeout.c_str()) + 500;
        ASSERT_TRUE(sim.SilenceAfter(1, silenceMs, SwitchOid("11.2.1.0")));
        ClickControl(*picker, IDOK);
        said = PumpUntil([&] { return boxes.Calls().size() > 1; }, silenceMs + 20000);
        PumpFor(silenceMs);
        ClickControl(*picker, IDCANCEL);
    });
    d.Press(IDC_TRUNK_PORT_MEMBER);
    ASSERT_TRUE(said);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "Could not write the members of trunk 3: the switch refused it (general error).",
                                 "Could not write the members of trunk 3: the switch did not answer."}));

    bool reopened = false;
    QTimer::singleShot(0, [&] {
        if (CKSXTrunkPort* picker = RunningPicker()) {
            reopened = true;
            ClickControl(*picker, IDCANCEL);
        }
    });
    const SetWatch writes(sim);
    d.Press(IDC_TRUNK_PORT_MEMBER);
    EXPECT_FALSE(reopened);
    d.ChooseMode(1);
    d.Press(IDC_TRUNK_APPLY_MODE);
    const std::string unread = CReadReport::UnreadText(CModuleBase::kTrunkGroupsWhat);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{boxes.Texts()[0], boxes.Texts()[1], unread, unread}));
    EXPECT_TRUE(writes.Sets().empty());
}

// While a walk reads the table again, Refresh is off: the buttons that wait
// for the list say that it is being read.
TEST(TrunkConfigDlg, WhileTheListIsReadAgainTheButtonsSayItIsBeingRead)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    d.ChooseRowMode(0, 1);
    BoxRecorder boxes;
    ASSERT_TRUE(sim.SilenceAfter(1, 15000, SwitchOid("8.1.3.1.2.4")));
    const SetWatch writes(sim);
    ClickControl(d.dialog, IDC_TRUNK_REFRESH);
    ASSERT_FALSE(d.Enabled(IDC_TRUNK_REFRESH));
    ClickControl(d.dialog, IDC_TRUNK_APPLY_MODE);
    ClickControl(d.dialog, IDC_TRUNK_PORT_MEMBER);
    const std::string beingRead = CReadReport::UnreadText(CModuleBase::kTrunkGroupsWhat, CReadReport::kTryAgain);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{beingRead, beingRead}));
    EXPECT_EQ(RunningPicker(), nullptr);
    EXPECT_TRUE(writes.Sets().empty());
    d.WaitForWalk();
}

// A refresh whose state read fails still walks the table, with Refresh off:
// the channel mode Apply, which judges the state read, asks to try again in a
// moment then, and to press Refresh once the walk has given it back.
TEST(TrunkConfigDlg, TheStateRefusalNamesRefreshOnlyWhileItCanBePressed)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), TrunkData()});
    ASSERT_TRUE(sim.Running());
    OpenDialog d(sim);
    d.ChooseRowMode(0, 1);
    BoxRecorder boxes;
    ASSERT_EQ(sim.Set(SwitchOid("8.1.2.0"), SnmpValueInteger, "0"), 0);
    ASSERT_TRUE(sim.SetReplyDelay(100));
    const SetWatch writes(sim);
    ClickControl(d.dialog, IDC_TRUNK_REFRESH);
    ASSERT_FALSE(d.Enabled(IDC_TRUNK_REFRESH));
    ClickControl(d.dialog, IDC_TRUNK_APPLY_MODE);
    ASSERT_TRUE(d.WaitForWalk());
    ClickControl(d.dialog, IDC_TRUNK_APPLY_MODE);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 CReadReport::Text("the link aggregation state", false),
                                 CReadReport::UnreadText("the link aggregation state", CReadReport::kTryAgain),
                                 CReadReport::UnreadText("the link aggregation state", CReadReport::kPressRefresh)}));
    EXPECT_EQ(d.Rows(), kSimulatorTrunks);
    EXPECT_TRUE(writes.Sets().empty());
}

} // namespace trunk_test
