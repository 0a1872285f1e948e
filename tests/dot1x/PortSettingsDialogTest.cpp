// The 802.1X port settings on the simulated switch: the list and the initial
// controls, the three SETs per port, the range and option refusals with their
// messages, aggregated links inside a range, a SET the switch refuses, the
// From and To rules, and a switch with 802.1X off.
#include "dot1x/Dot1xTestSupport.h"
#include "features/security/C8021XPortSettings.h"
#include "resources/dot1x.h"

namespace dot1x_test {

using namespace dot1xtest;

namespace {

CListCtrl& SettingsList(CWnd& d)
{
    return Item<CListCtrl>(d, IDC_8021X_PORT_LIST);
}

// What the user enters; an empty text leaves the control as it is.
struct Entry
{
    // The defaults cover ports 1 to 28, the whole list. An empty combo text is skipped by
    // SelectText, so that control keeps what it shows. `edits` fills the edit controls in kEditIds
    // order and may be shorter than six.
    Entry(int f = 1, int t = 28, std::string cap = "", std::string control = "", std::string reauth = "",
          std::string dir = "", std::vector<std::string> editTexts = {})
        : from(f), to(t), capability(std::move(cap)), portControl(std::move(control)), reAuth(std::move(reauth)),
          direction(std::move(dir)), edits(std::move(editTexts))
    {
    }
    int from, to;
    std::string capability, portControl, reAuth, direction;
    // QuietPeriod, SuppTimeout, ServerTimeout, MaxReq, TxPeriod, ReAuthPeriod.
    std::vector<std::string> edits;
};
// The order matches Entry::edits and the first six values of kDefaults. Fill and the range test
// both index this array by position.
constexpr int kEditIds[] = {IDC_8021X_QUIET_PERIOD, IDC_8021X_SUPP_TIMEOUT, IDC_8021X_SERVER_TIMEOUT,
                            IDC_8021X_MAX_REQ,      IDC_8021X_TX_PERIOD,    IDC_8021X_REAUTH_PERIOD};

void SelectText(CWnd& d, int id, const std::string& text)
{
    // An empty text means "leave as it is": nothing is selected and nothing is typed.
    if (text.empty())
        return;
    CComboBox& box = Item<CComboBox>(d, id);
    // The text must match an item exactly. "auto" does not match "AUTO", so it falls through to
    // being typed.
    for (int i = 0; i < box.GetCount(); ++i) {
        std::string item;
        box.GetLBText(i, item);
        if (item == text) {
            box.SetCurSel(i);
            return;
        }
    }
    // No item matched, so the text goes into the combo's edit part. The refusal cases use this to
    // enter values that are not among the choices.
    box.SetWindowText(text); // typed
}

void Fill(CWnd& d, const Entry& e)
{
    // Combo item i holds port i+1; for example From 10 is item 9, as the From/To test shows.
    Item<CComboBox>(d, IDC_8021X_FROM_PORT).SetCurSel(e.from - 1);
    Item<CComboBox>(d, IDC_8021X_TO_PORT).SetCurSel(e.to - 1);
    SelectText(d, IDC_8021X_CAPABILITY, e.capability);
    SelectText(d, IDC_8021X_PORT_CONTROL, e.portControl);
    SelectText(d, IDC_8021X_REAUTH, e.reAuth);
    SelectText(d, IDC_8021X_DIRECTION, e.direction);
    // Only the given edits are written; the edit controls after them keep their current text.
    for (std::size_t i = 0; i < e.edits.size(); ++i)
        d.GetDlgItem(kEditIds[i])->SetWindowText(e.edits[i]);
}

// The three SETs of one port.
std::vector<std::vector<std::string>> PortSets(int port, const std::string& capability, const std::string& control,
                                               const std::vector<std::string>& values)
{
    // Builds the expected SETs for one port in send order. Capability (column 10) goes alone, then
    // Port Control (column 9) alone, then one request carrying every other column.
    std::vector<std::string> rest;
    // `values` maps in order onto these columns. With kDefaults, column 2 gets 60, column 7 gets
    // 3600, column 8 (ReAuth) gets 2 and column 11 (Direction) gets 0. For example, port 3 with
    // "1", "2" gives three requests, the last holding eight OIDs.
    const int columns[] = {2, 3, 4, 5, 6, 7, 8, 11};
    for (std::size_t i = 0; i < values.size(); ++i)
        rest.push_back(PortOid(columns[i], port) + "|2|" + values[i]);
    return {{PortOid(10, port) + "|2|" + capability}, {PortOid(9, port) + "|2|" + control}, rest};
}
// These are the values written when nothing is typed: the six edit defaults, then ReAuth Disabled
// ("2") and Direction Both ("0").
const std::vector<std::string> kDefaults = {"60", "30", "30", "2", "30", "3600", "2", "0"};

class PortSettingsDialogTest : public Dot1xTest
{
protected:
    // The walks have ended with the whole table listed.
    bool WaitForList(CWnd& d, bool buttons = true)
    {
        // The 28 rows and an enabled Refresh together mean the walks have ended; pass `buttons`
        // false where Refresh stays disabled, as with 802.1X off. The wait gives up after 20
        // seconds, and WaitForQuiet must then also hold.
        return Pump([&] { return SettingsList(d).GetItemCount() == 28 && (!buttons || Enabled(d, IDC_8021X_PORT_REFRESH)); },
                    20000) &&
               WaitForQuiet();
    }
    // Runs the dialog; act gets it once its walks have ended.
    void Run(const std::function<void(CWnd&)>& act)
    {
        // The dialog lives on this frame for the whole modal run; the callback gets it once the
        // dialog is up.
        C8021XPortSettings dialog;
        RunModal<C8021XPortSettings>(dialog, [&](C8021XPortSettings& d) {
            // A failed ASSERT inside the lambda returns from the lambda only, so `act` is skipped
            // while the test is still marked failed.
            ASSERT_TRUE(WaitForList(d));
            act(d);
        });
    }
};

} // namespace

TEST_F(PortSettingsDialogTest, ListsTheSwitchsPortsAndStartsWithTheDefaults)
{
    StartDot1xSwitch();
    // Port 3 gets Port Control 2, Capability 1 and Direction 1. Row 3 below must show them as
    // Auto, Authenticator and In.
    ASSERT_EQ(sim->Set(PortOid(9, 3), SnmpValueInteger, "2"), 0);
    ASSERT_EQ(sim->Set(PortOid(10, 3), SnmpValueInteger, "1"), 0);
    ASSERT_EQ(sim->Set(PortOid(11, 3), SnmpValueInteger, "1"), 0);
    Run([&](CWnd& d) {
        EXPECT_EQ(d.GetWindowText(), "802.1X Port Settings");
        // Column order is port, direction, port control, the six numbers, ReAuth, capability.
        EXPECT_EQ(RowText(SettingsList(d), 0, 11), "1|Both|Force Authorized|30|60|30|30|2|3600|Disabled|None");
        EXPECT_EQ(RowText(SettingsList(d), 2, 11), "3|In|Auto|30|60|30|30|2|3600|Disabled|Authenticator");
        EXPECT_EQ(SettingsList(d).GetItemText(27, 0), "28");
        EXPECT_EQ(ComboSelection(d, IDC_8021X_FROM_PORT), "1");
        EXPECT_EQ(ComboSelection(d, IDC_8021X_TO_PORT), "28");
        EXPECT_EQ(ComboSelection(d, IDC_8021X_REAUTH), "Disabled");
        EXPECT_EQ(ComboSelection(d, IDC_8021X_CAPABILITY), "None");
        EXPECT_EQ(ComboSelection(d, IDC_8021X_PORT_CONTROL), "Force Authorized");
        EXPECT_EQ(ComboSelection(d, IDC_8021X_DIRECTION), "Both");
        // Force Authorized is item 1 of Port Control. It stays selected while Capability None
        // disables the control.
        EXPECT_EQ(Item<CComboBox>(d, IDC_8021X_PORT_CONTROL).GetCurSel(), 1);
        EXPECT_FALSE(Enabled(d, IDC_8021X_PORT_CONTROL));
        const std::pair<int, const char*> edits[] = {{IDC_8021X_QUIET_PERIOD, "60"},   {IDC_8021X_SUPP_TIMEOUT, "30"},
                                                     {IDC_8021X_SERVER_TIMEOUT, "30"}, {IDC_8021X_MAX_REQ, "2"},
                                                     {IDC_8021X_TX_PERIOD, "30"},      {IDC_8021X_REAUTH_PERIOD, "3600"}};
        for (const auto& [id, text] : edits)
            EXPECT_EQ(Text(d, id), text) << id;
        EXPECT_TRUE(Enabled(d, IDC_8021X_PORT_APPLY));
        // Capability decides whether Port Control counts.
        ChooseInCombo(d, IDC_8021X_CAPABILITY, 0);
        EXPECT_EQ(ComboSelection(d, IDC_8021X_CAPABILITY), "Authenticator");
        EXPECT_TRUE(Enabled(d, IDC_8021X_PORT_CONTROL));
        ChooseInCombo(d, IDC_8021X_CAPABILITY, 1);
        EXPECT_FALSE(Enabled(d, IDC_8021X_PORT_CONTROL));
    });
}

TEST_F(PortSettingsDialogTest, ApplyWritesThreeSetsPerPortAndReloads)
{
    struct Case
    {
        const char* name;
        Entry entry;
        std::string capability, control;
    };
    // The written codes: Authenticator is "1"; AUTO is "2" and Force UnAuthorized is "1". With
    // None the capability is "2" and the control "3", whatever Port Control shows.
    const Case cases[] = {
        {"authenticator AUTO", {3, 4, "Authenticator", "AUTO", "Enabled", "In", {"10", "20", "40", "5", "15", "100"}},
         "1", "2"},
        {"authenticator Force UnAuthorized", {6, 6, "Authenticator", "Force UnAuthorized"}, "1", "1"},
        {"None writes 2 and 3 whatever Port Control shows", {7, 7, "None", "AUTO"}, "2", "3"},
    };
    StartDot1xSwitch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting the SETs first lets Sets(before) hold only this case's writes, since the cases
        // share one switch.
        const std::size_t before = Requests("SET").size();
        BoxRecorder boxes;
        Run([&](CWnd& d) {
            Fill(d, c.entry);
            ClickButton(d, IDC_8021X_PORT_APPLY);
            ASSERT_TRUE(WaitForList(d));
            // The controls are back to their initial contents.
            EXPECT_EQ(Text(d, IDC_8021X_QUIET_PERIOD), "60");
            EXPECT_EQ(ComboSelection(d, IDC_8021X_CAPABILITY), "None");
            EXPECT_EQ(ComboSelection(d, IDC_8021X_TO_PORT), "28");
        });
        // A successful Apply shows no message box.
        EXPECT_TRUE(boxes.Calls().empty());
        const Entry& e = c.entry;
        std::vector<std::string> values = kDefaults;
        // A case with typed numbers also chose ReAuth Enabled and Direction In, so both go out as
        // "1". Without edits, all eight values are the defaults.
        if (!e.edits.empty()) {
            values = e.edits;
            values.insert(values.end(), {"1", "1"});
        }
        std::vector<std::vector<std::string>> expected;
        for (int port = e.from; port <= e.to; ++port) {
            for (auto& set : PortSets(port, c.capability, c.control, values))
                expected.push_back(set);
        }
        EXPECT_EQ(Sets(before), expected);
        EXPECT_EQ(sim->Get(PortOid(9, e.to)), c.control);
        EXPECT_EQ(sim->Get(PortOid(10, e.to)), c.capability);
    }
    // These checks run after all cases. Port 3 kept case one's QuietPeriod, port 4 its Direction,
    // and port 5, in no range, its initial control.
    EXPECT_EQ(sim->Get(PortOid(2, 3)), "10");
    EXPECT_EQ(sim->Get(PortOid(11, 4)), "1");
    EXPECT_EQ(sim->Get(PortOid(9, 5)), "3"); // outside every range
}

TEST_F(PortSettingsDialogTest, RefusalsShowTheirMessageAndWriteNothing)
{
    const std::string trunkMessage = "Cannot add the 802.1X-enabled port to an aggregated link.";
    const std::string allMessage = "Could not set all port AUTO or Force Unauthorized to the port access control";
    struct Case
    {
        const char* name;
        Entry entry;
        std::string message;
        bool noneAfter = false; // Capability set to None after Port Control
    };
    const Case cases[] = {
        // Trunk 1 holds ports 27 and 28, trunk 2 ports 25 and 26.
        {"one port of a link", {20, 27}, trunkMessage},
        {"a link split", {26, 28}, trunkMessage},
        {"every port AUTO", {1, 28, "Authenticator", "AUTO"}, allMessage},
        {"every port Force UnAuthorized", {1, 28, "Authenticator", "Force UnAuthorized"}, allMessage},
        {"every port, None with Port Control on AUTO", {1, 28, "Authenticator", "AUTO"}, allMessage, true},
        {"typed ReAuthentication", {1, 2, "", "", "Sometimes"}, "\"Sometimes\" is not a choice of ReAuthentication."},
        {"typed Capability", {1, 2, "Auth"}, "\"Auth\" is not a choice of Capability."},
        {"typed Direction", {1, 2, "", "", "", "Out"}, "\"Out\" is not a choice of Direction."},
        {"typed Port Control", {1, 2, "Authenticator", "auto"}, "\"auto\" is not a choice of Port Control."},
    };
    StartDot1xSwitch();
    Run([&](CWnd& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            BoxRecorder boxes;
            Fill(d, c.entry);
            // Capability is turned to None only after Port Control was chosen. The full range
            // still draws the same refusal.
            if (c.noneAfter)
                SelectText(d, IDC_8021X_CAPABILITY, "None");
            ClickButton(d, IDC_8021X_PORT_APPLY);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(Enabled(d, IDC_8021X_PORT_APPLY));
            // The entries stay for the next try.
            EXPECT_EQ(ComboSelection(d, IDC_8021X_FROM_PORT), std::to_string(c.entry.from));
            // Resets the range and combos to their initial values so the next case starts from
            // them. The edit controls are left unchanged.
            Fill(d, {1, 28, "None", "Force Authorized", "Disabled", "Both"});
        }
    });
    // None of the refusals sent a SET.
    EXPECT_TRUE(Sets().empty());
}

// While the trunk walk runs, a range is refused until it ends; once it has
// failed, until Refresh has read the groups again.
TEST_F(PortSettingsDialogTest, TheTrunkRefusalNamesWhatTheDialogOffersThen)
{
    // The trunk walk is made long so that Apply can be clicked both while it runs and after it
    // fails.
    StartDot1xSwitchWithALongTrunkWalk();
    BoxRecorder boxes;
    C8021XPortSettings dialog;
    RunModal<C8021XPortSettings>(dialog, [&](C8021XPortSettings& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_8021X_PORT_APPLY); }, 20000));
        HoldTheTrunkWalk();
        Fill(d, {1, 2});
        ClickWhileAndAfterTheTrunkWalk(d, IDC_8021X_PORT_APPLY, boxes);
    });
    // Each click is refused with the message for its moment, ending with the one that asks for
    // Refresh.
    EXPECT_EQ(boxes.Texts(), TrunkRefusals(CReadReport::kPressRefresh));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PortSettingsDialogTest, WholeLinksInsideTheRangeAreLeftAsTheyAre)
{
    StartDot1xSwitch();
    BoxRecorder boxes;
    Run([&](CWnd& d) {
        // A refused range first: each check judges only its own range.
        Fill(d, {26, 28});
        ClickButton(d, IDC_8021X_PORT_APPLY);
        ASSERT_EQ(boxes.Calls().size(), 1U);
        Fill(d, {1, 28, "Authenticator", "Force Authorized", "Enabled"});
        ClickButton(d, IDC_8021X_PORT_APPLY);
        ASSERT_TRUE(WaitForList(d));
    });
    // The skipped members are named.
    ASSERT_EQ(boxes.Calls().size(), 2U);
    EXPECT_EQ(boxes.Calls()[1].text,
              "Ports 25,26,27,28 belong to an aggregated link: their 802.1X settings are left as they are.");
    const auto sets = Sets();
    // Ports 25 to 28 are whole links and are skipped, so 24 ports times three SETs gives 72.
    ASSERT_EQ(sets.size(), 24U * 3U);
    EXPECT_EQ(sets.front(), std::vector<std::string>{PortOid(10, 1) + "|2|1"});
    // The last request is port 24's request of other columns, which starts with QuietPeriod at its
    // default of 60.
    EXPECT_EQ(sets.back().front(), PortOid(2, 24) + "|2|60");
    // Only the range ends are checked; ReAuth Enabled was written as "1". The skipped ports keep
    // "2".
    for (int port : {1, 24})
        EXPECT_EQ(sim->Get(PortOid(8, port)), "1");
    for (int port : {25, 26, 27, 28})
        EXPECT_EQ(sim->Get(PortOid(8, port)), "2");
}

TEST_F(PortSettingsDialogTest, ASetTheSwitchRefusesStopsTheLoopAndIsSaid)
{
    StartDot1xSwitch();
    // The SET of port 4's Port Control gets error status 5, reported below as a general error.
    ASSERT_TRUE(sim->RefuseNextSet(PortOid(9, 4), 5));
    BoxRecorder boxes;
    Run([&](CWnd& d) {
        Fill(d, {3, 6, "Authenticator", "AUTO"});
        ClickButton(d, IDC_8021X_PORT_APPLY);
        ASSERT_TRUE(WaitForList(d));
        // Row 2 is port 3, which was fully written. Row 3 is port 4, whose control was refused, so
        // the reread list still shows Force Authorized.
        EXPECT_EQ(SettingsList(d).GetItemText(2, 2), "Auto");
        EXPECT_EQ(SettingsList(d).GetItemText(3, 2), "Force Authorized");
    });
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Could not write the port control of port 4: the switch refused it (general "
                                       "error).\nPort 3 was written; port 4 and later were not."});
    auto expected = PortSets(3, "1", "2", kDefaults);
    // Port 4's capability SET was accepted before its control SET was refused.
    expected.push_back({PortOid(10, 4) + "|2|1"});
    expected.push_back({PortOid(9, 4) + "|2|2"}); // refused: nothing after it
    EXPECT_EQ(Sets(), expected);
    // Port 5 was never reached and keeps Capability "2".
    EXPECT_EQ(sim->Get(PortOid(10, 5)), "2");
}

TEST_F(PortSettingsDialogTest, FromAndToKeepTheRangeInOrder)
{
    StartDot1xSwitch();
    Run([&](CWnd& d) {
        BoxRecorder boxes;
        // Choosing From 10 pulls To, then at 28, down to 10 without a message.
        ChooseInCombo(d, IDC_8021X_FROM_PORT, 9);
        EXPECT_EQ(ComboSelection(d, IDC_8021X_FROM_PORT), "10");
        EXPECT_EQ(ComboSelection(d, IDC_8021X_TO_PORT), "10");
        EXPECT_TRUE(boxes.Calls().empty());
        // To 5 is below From 10, so it is refused with a box and To goes back to 10.
        ChooseInCombo(d, IDC_8021X_TO_PORT, 4);
        EXPECT_EQ(ComboSelection(d, IDC_8021X_TO_PORT), "10");
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"\"to port\" can not be smaller than \"from port\""});
        // To 20 is accepted and adds no box, so the count stays at one.
        ChooseInCombo(d, IDC_8021X_TO_PORT, 19);
        EXPECT_EQ(ComboSelection(d, IDC_8021X_TO_PORT), "20");
        EXPECT_EQ(boxes.Calls().size(), 1U);
    });
}

TEST_F(PortSettingsDialogTest, With8021xOffTheListIsFilledButTheButtonsStayDisabled)
{
    StartDot1xSwitch();
    // Setting the state value to 2 turns 802.1X off on the switch before the dialog opens.
    ASSERT_EQ(sim->Set(kState, SnmpValueInteger, "2"), 0);
    C8021XPortSettings dialog;
    RunModal<C8021XPortSettings>(dialog, [&](C8021XPortSettings& d) {
        // Refresh stays disabled here, so the wait only counts rows.
        ASSERT_TRUE(WaitForList(d, false));
        EXPECT_FALSE(Enabled(d, IDC_8021X_PORT_APPLY));
        EXPECT_FALSE(Enabled(d, IDC_8021X_PORT_REFRESH));
    });
    EXPECT_TRUE(Sets(1).empty());
}

TEST_F(PortSettingsDialogTest, ParametersOutsideTheirLabelsRangesAreRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        std::vector<std::string> edits; // QuietPeriod, SuppTimeout, ServerTimeout, MaxReq, TxPeriod, ReAuthPeriod
        std::string message;
    };
    const Case cases[] = {
        {{"60", "30", "30", "0"}, "MaxReq must be a number from 1 to 10. Nothing was written."},
        {{"60", "30", "30", "11"}, "MaxReq must be a number from 1 to 10. Nothing was written."},
        {{"", "30"}, "QuietPeriod must be a number from 0 to 65535. Nothing was written."},
        {{"60", "0"}, "SuppTimeout must be a number from 1 to 65535. Nothing was written."},
        {{"60", "30", "70000"}, "ServerTimeout must be a number from 1 to 65535. Nothing was written."},
        {{"60", "30", "30", "2", "0"}, "TxPeriod must be a number from 1 to 65535. Nothing was written."},
        {{"60", "30", "30", "2", "30", ""}, "ReAuthPeriod must be a number from 1 to 65535. Nothing was written."},
    };
    StartDot1xSwitch();
    Run([&](CWnd& d) {
        for (const Case& c : cases) {
            BoxRecorder boxes;
            // Every case uses ports 3 and 4. A case with fewer than six edits leaves the later
            // fields as reset below.
            Fill(d, {3, 4, "", "", "", "", c.edits});
            ClickButton(d, IDC_8021X_PORT_APPLY);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
            // Puts all six edit controls back to their defaults so each case has only its own bad
            // value.
            for (std::size_t i = 0; i < std::size(kEditIds); ++i)
                d.GetDlgItem(kEditIds[i])->SetWindowText(kDefaults[i]);
        }
    });
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PortSettingsDialogTest, ASilentSwitchCostsOneUnansweredSetAndIsSaid)
{
    StartDot1xSwitch();
    BoxRecorder boxes;
    std::size_t setsBefore = 0;
    Run([&](CWnd& d) {
        Fill(d, {1, 8});
        // SETs already logged are counted so that only Apply's SETs are judged.
        setsBefore = Sets().size();
        // Every reply comes after the time-out: the request is received,
        // never answered in time.
        ASSERT_TRUE(sim->SetReplyDelay(3500));
        ClickButton(d, IDC_8021X_PORT_APPLY);
        // The first box names port 1's capability, the first SET of the range.
        ASSERT_FALSE(boxes.Calls().empty());
        EXPECT_EQ(boxes.Calls()[0].text, "Could not write the 802.1X capability of port 1: the switch did not answer.\n"
                                         "Nothing was written.");
    });
    // The switch serves its requests in order: once it has taken back the
    // delay, it has received (and logged) every SET the dialog sent. One went
    // unanswered; nothing was sent after it.
    ASSERT_TRUE(Pump([&] { return sim->SetReplyDelay(0); }, 60000));
    // Exactly one SET arrived after the count: the unanswered capability SET. Nothing followed it.
    EXPECT_EQ(Sets(setsBefore).size(), 1U);
}

} // namespace dot1x_test
