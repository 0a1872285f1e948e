// The trunk, VLAN and RMON control dialogs of the older branch on the
// simulated switch: what they show, what their OK writes, and nothing sent
// over SNMPv3.
#include "common/CReadReport.h"
#include "legacy/CRmonControlDlg.h"
#include "legacy/CTrunkInfoDlg.h"
#include "legacy/CVlanInfoDlg.h"
#include "legacy_frame/LegacyTestSupport.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CButton.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy.h"

namespace legacy_info_test {

using namespace legacytest;

namespace {

// Base OID that every switch object in these tests hangs under; the tests append a suffix such as
// ".48.27.0" or ".49.2.0" to reach one scalar.
const std::string kBranch = KorvelOid("10.94.89.89");

std::string Fixture(const std::string& name)
{
    // Paths are rooted at KORVEL_SOURCE_DIR, so the fixture files are found in the source tree and
    // not beside the test binary.
    return std::string(KORVEL_SOURCE_DIR) + "/tests/legacy_info/fixtures/" + name;
}

bool Checked(CWnd& d, int id)
{
    // Casts the control to CButton without a check, so id must name a button that exists on d.
    return static_cast<CButton*>(d.GetDlgItem(id))->GetCheck() == BST_CHECKED;
}

class LegacyInfoTest : public LegacyTest
{
protected:
    // Text of every message box raised during a test, in order. Tests compare the whole vector, so
    // one extra or one missing box fails them.
    std::vector<std::string> messages;
    void SetUp() override
    {
        // Every box is answered with IDOK at once, so a modal box never stops the test waiting for
        // a user.
        SetMessageBoxHook([this](const MessageBoxCall& call) {
            messages.push_back(call.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook is removed before the base teardown, so a box raised afterwards cannot push
        // into this fixture's vector.
        SetMessageBoxHook(nullptr);
        LegacyTest::TearDown();
    }
    // Counts every SET the simulator received, including the test's own sim->Set calls, as the
    // VLAN test's count of 2 shows.
    std::size_t Sets() const { return Requests("SET").size(); }
};

} // namespace

TEST(LegacyInfoWordsTest, TrunkAndVlanWords)
{
    // Values "1" and "2" share one word. "3" and the empty string both map to an empty word, so an
    // unknown value shows as a blank box.
    const std::pair<const char*, const char*> support[] = {
        {"0", "notSupported"}, {"1", "supportsTrunkOrLacp"}, {"2", "supportsTrunkOrLacp"}, {"3", ""}, {"", ""}};
    for (const auto& [value, word] : support)
        EXPECT_EQ(CTrunkInfoDlg::CreationSupportWord(value), word) << value;
    // Only "1" and "2" have a word; "0" and empty give an empty word.
    const std::pair<const char*, const char*> yesNo[] = {{"1", "Yes"}, {"2", "No"}, {"0", ""}, {"", ""}};
    for (const auto& [value, word] : yesNo)
        EXPECT_EQ(CVlanInfoDlg::YesNoWord(value), word) << value;
}

TEST_F(LegacyInfoTest, TrunkShowsItsScalarsAndOkWritesNothing)
{
    StartLegacySwitch({Fixture("no-trunk-creation.snmprec")});
    CTrunkInfoDlg dialog;
    RunModal<CTrunkInfoDlg>(dialog, [&](CTrunkInfoDlg& d) {
        // Edit 1314 is the last field the read fills, so its text marks the end of the read. The
        // wait gives up after 10000 ms.
        ASSERT_TRUE(PumpPosted([&] { return !Text(d, IDC_INFO_EDIT_1314).empty(); }, 10000));
        EXPECT_EQ(d.GetWindowText(), "Trunk Information");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1310), "1");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1312), "8");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1313), "8");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1314), "notSupported");
        ClickButton(d, IDC_INFO_APPLY);
        PumpFor(300);
        EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
    });
    EXPECT_EQ(Sets(), 0u);
}

TEST_F(LegacyInfoTest, VlanShowsWordsAndOkWritesTheBoxBackAfterARead)
{
    StartLegacySwitch();
    CVlanInfoDlg dialog;
    RunModal<CVlanInfoDlg>(dialog, [&](CVlanInfoDlg& d) {
        // Edit 1316 is used here as the sign that the read has finished.
        ASSERT_TRUE(PumpPosted([&] { return !Text(d, IDC_INFO_EDIT_1316).empty(); }, 10000));
        EXPECT_EQ(d.GetWindowText(), "VLAN Configuration");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1310), "3");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1312), "256");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1313), "Yes");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1314), "No");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1315), "Yes");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1316), "2");
        EXPECT_TRUE(Checked(d, IDC_INFO_CHECK_1008));
        EXPECT_TRUE(Checked(d, IDC_INFO_CHECK_1009));
        EXPECT_FALSE(Checked(d, IDC_INFO_CHECK_1098));
        // The test's own write sets the object behind check 1008 to "2". After Refresh the box
        // shows unchecked, and OK must then write that same "2" back.
        sim->Set(kBranch + ".48.27.0", SnmpValueInteger, "2");
        ClickButton(d, IDC_INFO_REFRESH);
        // Waiting for the box to clear shows that the refreshed read has reached the dialog before
        // OK is pressed.
        ASSERT_TRUE(PumpPosted([&] { return !Checked(d, IDC_INFO_CHECK_1008); }, 10000));
        ClickButton(d, IDC_INFO_APPLY);
        PumpFor(300);
    });
    // The test's own SET, then the dialog's.
    ASSERT_EQ(Sets(), 2u);
    // The second SET is the dialog's. It carries one varbind for the same object, holding the
    // value the box now shows.
    EXPECT_EQ(Requests("SET")[1], (std::vector<std::string>{kBranch + ".48.27.0|2|2"}));
}

TEST_F(LegacyInfoTest, VlanOkWritesNothingBeforeARead)
{
    StartLegacySwitch();
    // With every reply 3 s late, the click and the 200 ms pump both finish before any read is
    // answered.
    sim->SetReplyDelay(3000); // every reply late
    CVlanInfoDlg dialog;
    RunModal<CVlanInfoDlg>(dialog, [&](CVlanInfoDlg& d) {
        ClickButton(d, IDC_INFO_APPLY);
        PumpFor(200);
        // The still-empty edit shows that no reply arrived before OK was pressed.
        EXPECT_TRUE(Text(d, IDC_INFO_EDIT_1310).empty());
    });
    EXPECT_EQ(Sets(), 0u);
}

TEST_F(LegacyInfoTest, RmonControlReadsAndWritesItsSettings)
{
    StartLegacySwitch();
    CRmonControlDlg dialog;
    RunModal<CRmonControlDlg>(dialog, [&](CRmonControlDlg& d) {
        ASSERT_TRUE(PumpPosted([&] { return !Text(d, IDC_INFO_EDIT_1314).empty(); }, 10000));
        EXPECT_EQ(d.GetWindowText(), "RMON Control");
        EXPECT_EQ(Text(d, IDC_INFO_STATIC_1304), "2");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1310), "8");
        EXPECT_EQ(Text(d, IDC_INFO_STATIC_1303), "400");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1312), "50");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1313), "300");
        EXPECT_EQ(Text(d, IDC_INFO_EDIT_1314), "64");
        d.SetDlgItemText(IDC_INFO_EDIT_1310, "12");
        d.SetDlgItemText(IDC_INFO_EDIT_1314, "128");
        ClickButton(d, IDC_INFO_APPLY);
        PumpFor(200);
        EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
        // A refused value keeps its old setting, which Refresh shows.
        sim->RefuseNextSet(kBranch + ".49.2.0", 6);
        d.SetDlgItemText(IDC_INFO_EDIT_1310, "99");
        ClickButton(d, IDC_INFO_APPLY);
        // The edit is cleared before Refresh, so the wait below passes only once Refresh shows the
        // switch's 12 and not the refused 99.
        d.SetDlgItemText(IDC_INFO_EDIT_1310, "");
        ClickButton(d, IDC_INFO_REFRESH);
        EXPECT_TRUE(PumpPosted([&] { return Text(d, IDC_INFO_EDIT_1310) == "12"; }, 10000));
    });
    EXPECT_EQ(sim->Get(kBranch + ".49.2.0"), "12");
    EXPECT_EQ(sim->Get(kBranch + ".49.6.0"), "50");
    EXPECT_EQ(sim->Get(kBranch + ".49.7.0"), "300");
    EXPECT_EQ(sim->Get(kBranch + ".49.8.0"), "128");
    // The refused write is said (SNMPv1 gives the refusal as noSuchName).
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Could not write the RMON control settings: the switch refused it (no such object)."});
}

TEST_F(LegacyInfoTest, RmonControlApplyRefusesWhatItCannotWrite)
{
    // waitForRead false means Apply is clicked before any reply; a null field leaves edit 1313 as
    // the read filled it.
    struct Case
    {
        const char* name;
        bool waitForRead;
        const char* field; // typed into edit 1313
        bool message;
    };
    // 4294967296 is 2^32, one past the largest 32-bit unsigned value.
    const Case cases[] = {
        {"before any read", false, nullptr, true},
        {"not a number", true, "12a", true},
        {"empty", true, "", true},
        {"beyond 32 bits", true, "4294967296", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts its own switch and clears messages, so the counts below belong to that
        // case alone.
        StartLegacySwitch();
        messages.clear();
        if (!c.waitForRead)
            sim->SetReplyDelay(3000);
        CRmonControlDlg dialog;
        RunModal<CRmonControlDlg>(dialog, [&](CRmonControlDlg& d) {
            if (c.waitForRead) {
                ASSERT_TRUE(PumpPosted([&] { return !Text(d, IDC_INFO_EDIT_1314).empty(); }, 10000));
            }
            if (c.field)
                d.SetDlgItemText(IDC_INFO_EDIT_1313, c.field);
            ClickButton(d, IDC_INFO_APPLY);
            PumpFor(200);
        });
        EXPECT_EQ(Sets(), 0u);
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
    }
}

// A read that brought a value the switch cannot mean is said; when the next
// read fails, what the dialog still shows is that read, never called the
// last complete one.
TEST_F(LegacyInfoTest, AFailedReadAfterAPartOneIsNotSaidToKeepACompleteRead)
{
    struct Case
    {
        // Each dialog is built through the CLegacyFrame base, so the same steps run for all three.
        std::function<std::unique_ptr<CLegacyFrame>()> make;
        int probe; // an edit the read fills
        const char* what;
    };
    const Case cases[] = {
        {[] { return std::make_unique<CTrunkInfoDlg>(); }, IDC_INFO_EDIT_1310, "the trunk information"},
        {[] { return std::make_unique<CVlanInfoDlg>(); }, IDC_INFO_EDIT_1310, "the VLAN information"},
        {[] { return std::make_unique<CRmonControlDlg>(); }, IDC_INFO_EDIT_1314, "the RMON control settings"},
    };
    for (const Case& c : cases) {
        // The partial fixture makes the first read bring a value the dialog reports as a failed
        // read; that is the first message.
        StartLegacySwitch({Fixture("partial.snmprec")});
        messages.clear();
        std::unique_ptr<CLegacyFrame> dialog = c.make();
        RunModal<CLegacyFrame>(*dialog, [&](CLegacyFrame& d) {
            ASSERT_TRUE(PumpPosted([&] { return !Text(d, c.probe).empty(); }, 10000)) << c.what;
            // The switch is gone: Refresh reads nothing.
            ASSERT_TRUE(sim->Stop());
            ClickButton(d, IDC_INFO_REFRESH);
            // The second message comes from the Refresh that reads nothing because the simulator
            // has stopped. The wait allows up to 15000 ms.
            EXPECT_TRUE(PumpPosted([&] { return messages.size() == 2; }, 15000)) << c.what;
        });
        // Both reports use the same words. The failed Refresh therefore does not claim that a
        // complete read is still shown.
        EXPECT_EQ(messages, std::vector<std::string>(2, CReadReport::Text(c.what, false))) << c.what;
    }
}

TEST_F(LegacyInfoTest, NothingIsSentOverSnmpV3)
{
    StartLegacySwitch();
    // From here on the session uses SNMPv3 with authentication and privacy.
    UseV3(kAuthPriv);
    CTrunkInfoDlg trunk;
    RunModal<CTrunkInfoDlg>(trunk, [&](CTrunkInfoDlg& d) {
        ClickButton(d, IDC_INFO_REFRESH);
        PumpFor(300);
        EXPECT_TRUE(Text(d, IDC_INFO_EDIT_1310).empty());
    });
    // Said once when it opened, not again on Refresh.
    EXPECT_EQ(messages, std::vector<std::string>{CReadReport::NotOverV3Text("the trunk information")});
    messages.clear();
    CVlanInfoDlg vlan;
    RunModal<CVlanInfoDlg>(vlan, [&](CVlanInfoDlg& d) {
        // Apply on the VLAN dialog gives a second message in the same words, and no request is
        // sent.
        ClickButton(d, IDC_INFO_APPLY);
        PumpFor(300);
        EXPECT_TRUE(Text(d, IDC_INFO_EDIT_1310).empty());
    });
    // When it opened, then Apply refused in the same words.
    EXPECT_EQ(messages, std::vector<std::string>(2, CReadReport::NotOverV3Text("the VLAN information")));
    messages.clear();
    CRmonControlDlg control;
    RunModal<CRmonControlDlg>(control, [&](CRmonControlDlg& d) {
        ClickButton(d, IDC_INFO_REFRESH);
        ClickButton(d, IDC_INFO_APPLY);
        PumpFor(300);
        EXPECT_TRUE(Text(d, IDC_INFO_EDIT_1310).empty());
    });
    // No request of any kind reached the simulator during any of the three dialogs.
    EXPECT_EQ(RequestCount(), 0u);
}

} // namespace legacy_info_test
