// The Jumbo Frame Configuration dialog on the simulated switch: the box the
// read sets, the write Apply sends and what it then says, a refused write,
// and the cases that write nothing: no answer to the read, Escape.
#include "features/layer2/CJumboFrameconfigdlg.h"
#include "resources/jumbo.h"
#include "vlan/VlanTestSupport.h"

namespace jumbo_test {

namespace {

// The switch object the dialog reads and writes: 1 ticks the box and 2 leaves it unticked, and any
// other value (7 below) counts as unread.
const std::string kJumbo = "1.3.6.1.4.1.32473.10.76.19.1.1.12.0";

class JumboFrameDialogTest : public FeatureDialogTest
{
protected:
    void StartJumboSwitch(const std::string& state)
    {
        // Starts a 28-port simulated switch over the base data and the jumbo fixture, then stores
        // the wanted state through the simulator, so each case begins from a known value.
        StartSwitch({KorvelSimulator::BaseData(), KorvelSimulator::TestData("jumbo.snmprec")}, 28);
        // This SET goes through the switch too and is recorded among its requests, which is why
        // DialogSets drops the first one.
        ASSERT_EQ(sim->Set(kJumbo, SnmpValueInteger, state), 0);
    }
    // The dialog's SETs: the test's own first one left out.
    std::vector<std::vector<std::string>> DialogSets() const
    {
        // Call only after StartJumboSwitch has passed, so that at least the fixture's own SET is
        // in the list to remove.
        auto sets = Requests("SET");
        sets.erase(sets.begin());
        return sets;
    }
};

bool BoxChecked(CWnd& d)
{
    // Anything other than BST_CHECKED counts as unticked, so an indeterminate box reads as false.
    return d.IsDlgButtonChecked(IDC_JUMBO_ENABLE) == BST_CHECKED;
}

} // namespace

TEST_F(JumboFrameDialogTest, TheReadSetsTheBox)
{
    // The three states cover ticked, unticked and a value of neither kind. Each one restarts the
    // switch, so no case sees the writes of another.
    for (const std::string state : {"1", "2", "7"}) {
        SCOPED_TRACE(state);
        StartJumboSwitch(state);
        BoxRecorder boxes;
        CJumboFrameconfigdlg dialog;
        RunModal<CJumboFrameconfigdlg>(dialog, [&](CJumboFrameconfigdlg& d) {
            EXPECT_EQ(d.GetWindowText(), "Jumbo Frame Configuration");
            EXPECT_EQ(BoxChecked(d), state == "1");
            // A value of neither kind is nothing to write back.
            EXPECT_EQ(Enabled(d, IDOK), state != "7");
        });
        // Nor is it "off": the unticked box is said to be unread.
        EXPECT_EQ(boxes.Texts(), state == "7" ? std::vector<std::string>{"The Jumbo Frame setting could not be read "
                                                                         "from the switch."}
                                              : std::vector<std::string>{});
    }
}

TEST_F(JumboFrameDialogTest, ApplyWritesTheBoxThenSaysSoAndCloses)
{
    struct Case
    {
        std::string before;
        bool click; // untick or tick the box first
        std::string written, message;
    };
    // The third case leaves the box as it was read and still expects a SET of 1, so Apply writes
    // even when nothing changed.
    const Case cases[] = {
        {"1", true, "2", "Disabled Jumbo Frame"},
        {"2", true, "1", "Enabled Jumbo Frame"},
        {"1", false, "1", "Enabled Jumbo Frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " -> " + c.written);
        StartJumboSwitch(c.before);
        BoxRecorder boxes(IDOK);
        CJumboFrameconfigdlg dialog;
        const INT_PTR result = RunModal<CJumboFrameconfigdlg>(dialog, [&](CJumboFrameconfigdlg& d) {
            if (c.click)
                ClickButton(d, IDC_JUMBO_ENABLE);
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
        // The dialog sends exactly one SET: one integer binding, oid|2|value, of the jumbo object.
        EXPECT_EQ(DialogSets(), (std::vector<std::vector<std::string>>{{kJumbo + "|2|" + c.written}}));
        // The simulator now holds the written value, so the SET was accepted, not only sent.
        EXPECT_EQ(sim->Get(kJumbo), c.written);
    }
}

TEST_F(JumboFrameDialogTest, EnterAppliesLikeTheButton)
{
    StartJumboSwitch("2");
    BoxRecorder boxes(IDOK);
    CJumboFrameconfigdlg dialog;
    const INT_PTR result = RunModal<CJumboFrameconfigdlg>(dialog, [&](CJumboFrameconfigdlg& d) {
        ClickButton(d, IDC_JUMBO_ENABLE);
        // Return on the checkbox ends the dialog with IDOK, as the button does. Starting from 2
        // and ticking the box, it writes 1.
        SendKey(d.GetDlgItem(IDC_JUMBO_ENABLE)->GetWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(sim->Get(kJumbo), "1");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Enabled Jumbo Frame"});
}

TEST_F(JumboFrameDialogTest, ARefusedWriteIsReportedAndTheDialogStillCloses)
{
    StartJumboSwitch("2");
    // The refused SET leaves the switch at 2. The dialog reports the refusal and still returns
    // IDOK.
    ASSERT_TRUE(sim->RefuseNextSet(kJumbo, 5));
    BoxRecorder boxes(IDOK);
    CJumboFrameconfigdlg dialog;
    const INT_PTR result = RunModal<CJumboFrameconfigdlg>(dialog, [&](CJumboFrameconfigdlg& d) {
        ClickButton(d, IDC_JUMBO_ENABLE);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The switch did not accept the Jumbo Frame setting."});
    EXPECT_EQ(sim->Get(kJumbo), "2");
}

TEST_F(JumboFrameDialogTest, NothingIsWrittenWithoutAReadNorOnEscape)
{
    StartJumboSwitch("1");
    // The switch answers nothing for 5 seconds, so the first dialog's read fails.
    ASSERT_TRUE(sim->SilenceFor(5000));
    BoxRecorder boxes(IDOK);
    {
        CJumboFrameconfigdlg dialog;
        RunModal<CJumboFrameconfigdlg>(dialog, [&](CJumboFrameconfigdlg& d) {
            EXPECT_FALSE(BoxChecked(d));
            EXPECT_FALSE(Enabled(d, IDOK));
            SendKey(d.GetDlgItem(IDC_JUMBO_ENABLE)->GetWidget(), Qt::Key_Return);
            // The command is sent straight to the dialog, past the disabled button, and must still
            // write nothing.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
    }
    // Waits up to 10 seconds for the switch to answer again, so the second dialog reads 1.
    ASSERT_TRUE(Pump([&] { return sim->Has(kJumbo); }, 10000));
    CJumboFrameconfigdlg dialog;
    const INT_PTR result = RunModal<CJumboFrameconfigdlg>(dialog, [&](CJumboFrameconfigdlg& d) {
        ASSERT_TRUE(BoxChecked(d));
        ClickButton(d, IDC_JUMBO_ENABLE);
        // Escape after a change returns IDCANCEL and sends no SET, so the value stays 1.
        SendKey(d.GetDlgItem(IDC_JUMBO_ENABLE)->GetWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The silent switch is said once, when the first dialog opened.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The Jumbo Frame setting could not be read from the switch."});
    // No SET is counted across both dialogs, beyond the fixture's own.
    EXPECT_EQ(DialogSets().size(), 0U);
    EXPECT_EQ(sim->Get(kJumbo), "1");
}

} // namespace jumbo_test
