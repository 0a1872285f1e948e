// The syslog host configuration on the simulated switch: the settings and the
// last server row shown, Apply's checks and writes (port range, link-local
// addresses and their interface names, the not-active row replaced), the
// state Apply, refusals, and a failed read that must not switch syslog off.
#include "features/agent_tools/CSyslogHostCfgDlg.h"
#include "resources/syslog.h"
#include "support/FeatureDialogTest.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <thread>
#include <utility>

namespace syslog_test {

namespace {

const std::string kSyslog = "1.3.6.1.4.1.32473.10.76.19.1.16.2";
const std::string kState = kSyslog + ".1.0";
const std::string kTimeStamp = kSyslog + ".2.0";
const std::string kSeverity = kSyslog + ".3.0";
const std::string kFacility = kSyslog + ".4.0";
const std::string kPort = kSyslog + ".5.1.3";
const std::string kZone = kSyslog + ".5.1.4";
const std::string kRowStatus = kSyslog + ".5.1.5";
const std::string kRow10009 = ".1.4.10.0.0.9";
const std::string kRowFe805 = ".2.16.254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.5";

std::string Fixture(const std::string& name)
{
    return std::string(KORVEL_SOURCE_DIR) + "/tests/syslog/fixtures/" + name;
}

void TypeDigits(CWnd& edit, const std::string& text)
{
    for (QChar ch : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit.GetWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit.GetWidget(), &release);
    }
}

class SyslogHostTest : public FeatureDialogTest
{
protected:
    void StartSyslog(const std::string& fixture) { StartSwitch({KorvelSimulator::BaseData(), Fixture(fixture)}, 28); }
    // The SETs the switch received after the first `skip`, one text per
    // request with its bindings joined by " ".
    std::vector<std::string> Sets(std::size_t skip = 0) const
    {
        std::vector<std::string> sets;
        for (const auto& request : Requests("SET")) {
            std::string text;
            for (const std::string& binding : request)
                text += (text.empty() ? "" : " ") + binding;
            sets.push_back(text);
        }
        sets.erase(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(std::min(skip, sets.size())));
        return sets;
    }
    // The read has ended: the settings reply and the server walk's end.
    bool ReadDone(std::size_t gets, std::size_t walkSteps)
    {
        return Pump([&] { return Requests("GET").size() >= gets && Requests("GETNEXT").size() >= walkSteps; }, 15000) &&
               (PumpFor(300), true);
    }
};

} // namespace

TEST_F(SyslogHostTest, ShowsTheSettingsAndWritesThemBack)
{
    StartSyslog("syslog.snmprec");
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 2));
        EXPECT_EQ(Item<CButton>(d, IDC_SYSLOG_ENABLE).GetCheck(), BST_CHECKED);
        EXPECT_EQ(ComboSelection(d, IDC_SYSLOG_SEVERITY), "Informational");
        EXPECT_EQ(ComboSelection(d, IDC_SYSLOG_FACILITY), "Local4");
        EXPECT_EQ(ComboSelection(d, IDC_SYSLOG_TIME_STAMP), "Disabled");
        EXPECT_EQ(Text(d, IDC_SYSLOG_SERVER), "10.0.0.9");
        EXPECT_EQ(Text(d, IDC_SYSLOG_PORT), "5514");
        EXPECT_TRUE(Enabled(d, IDC_SYSLOG_APPLY));
        EXPECT_TRUE(Enabled(d, IDC_SYSLOG_SERVER));

        ClickButton(d, IDC_SYSLOG_APPLY);
        EXPECT_EQ(Sets(),
                  (std::vector<std::string>{kRowStatus + kRow10009 + "|2|6", kRowStatus + kRow10009 + "|2|5",
                                            kPort + kRow10009 + "|2|5514", kRowStatus + kRow10009 + "|2|1",
                                            kSeverity + "|2|6 " + kFacility + "|2|160 " + kTimeStamp + "|2|2"}));
        EXPECT_EQ(sim->Get(kPort + kRow10009), "5514");
        EXPECT_EQ(sim->Get(kRowStatus + kRow10009), "1");
    });
}

TEST_F(SyslogHostTest, RefusesBadInputAndWritesNothing)
{
    struct Case
    {
        const char* address;
        const char* port;
        const char* message;
    };
    const Case cases[] = {
        {"10.0.0.20", "", "Invalid UDP port range (1-65535)"},
        {"10.0.0.20", "0", "Invalid UDP port range (1-65535)"},
        {"10.0.0.256", "514", "Invalid Syslog Sever IP address."},
        {"fe80::5", "514", "Invalid Syslog Sever IP address."},
        {"fe80::5%", "514", "Link local address must specify interface name!ex: feXX::XXXX%InterfaceName"},
        {"fe80::5%bad#name", "514", "Invalid Interface Name. "},
        {"FE80::5%bad#name", "514", "Invalid Interface Name. "},
        {"fe80::5%averyveryverylonginterface", "514", "Interface name too long."},
    };
    StartSyslog("syslog.snmprec");
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 2));
        for (const Case& c : cases) {
            d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText(c.address);
            d.GetDlgItem(IDC_SYSLOG_PORT)->SetWindowText(c.port);
            BoxRecorder boxes;
            ClickButton(d, IDC_SYSLOG_APPLY);
            const auto calls = boxes.Calls();
            ASSERT_EQ(calls.size(), 1U) << c.address << " " << c.port;
            EXPECT_EQ(calls[0].text, c.message) << c.address << " " << c.port;
            ASSERT_TRUE(ReadDone(0, 0));
        }
    });
    EXPECT_TRUE(Sets().empty());
}

TEST_F(SyslogHostTest, PortTakesFiveDigitsAndUpTo65535)
{
    StartSyslog("syslog.snmprec");
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 2));
        CWnd& port = *d.GetDlgItem(IDC_SYSLOG_PORT);
        port.SetWindowText("");
        TypeDigits(port, "655359");
        EXPECT_EQ(port.GetWindowText(), "65535");
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.20");
        BoxRecorder boxes;
        ClickButton(d, IDC_SYSLOG_APPLY);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(sim->Get(kPort + ".1.4.10.0.0.20"), "65535");
        EXPECT_EQ(sim->Get(kRowStatus + ".1.4.10.0.0.20"), "1");
        EXPECT_FALSE(sim->Has(kRowStatus + kRow10009)) << "the old server is replaced";
    });
}

TEST_F(SyslogHostTest, LinkLocalServerIsWrittenWithItsInterfaceName)
{
    for (const char* typed : {"fe80::5%eth1", "FE80::5%eth1"}) {
        StartSyslog("syslog.snmprec");
        CSyslogHostCfgDlg dialog;
        RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
            ASSERT_TRUE(ReadDone(1, 2));
            d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText(typed);
            d.GetDlgItem(IDC_SYSLOG_PORT)->SetWindowText("514");
            BoxRecorder boxes;
            ClickButton(d, IDC_SYSLOG_APPLY);
            EXPECT_TRUE(boxes.Calls().empty()) << typed;
            EXPECT_EQ(sim->Get(kZone + kRowFe805), "eth1") << typed;
            EXPECT_EQ(sim->Get(kRowStatus + kRowFe805), "1") << typed;
            // The re-read shows the server with its interface name.
            ASSERT_TRUE(Pump([&] { return Text(d, IDC_SYSLOG_SERVER) == "fe80::5%eth1"; }, 15000)) << typed;
        });
        sim.reset();
    }
}

TEST_F(SyslogHostTest, NotActiveLastRowIsShownAsZeroAndReplaced)
{
    StartSyslog("inactive-last.snmprec");
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 3));
        EXPECT_EQ(Text(d, IDC_SYSLOG_SERVER), "0.0.0.0");
        EXPECT_EQ(Text(d, IDC_SYSLOG_PORT), "0");
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.30");
        d.GetDlgItem(IDC_SYSLOG_PORT)->SetWindowText("514");
        ClickButton(d, IDC_SYSLOG_APPLY);
        const auto sets = Sets();
        ASSERT_FALSE(sets.empty());
        EXPECT_EQ(sets[0], kRowStatus + kRowFe805 + "|2|6");
        EXPECT_FALSE(sim->Has(kRowStatus + kRowFe805));
        EXPECT_EQ(sim->Get(kRowStatus + ".1.4.10.0.0.30"), "1");
        EXPECT_EQ(sim->Get(kRowStatus + kRow10009), "1") << "only the row read last is replaced";
    });
}

// A server row the walk cannot read whole is unknown: its status of another
// type, its port beyond 65535, or the interface name of its link-local
// address of another type. The server is not read, which is said; nothing of
// it is shown and Apply, which would replace the row read last and put it
// back as read should the switch refuse the new one, is refused.
TEST_F(SyslogHostTest, AServerRowNotReadWholeIsSaidAndLeftAlone)
{
    for (const char* fixture : {"unknown-status.snmprec", "port-out-of-range.snmprec", "zone-unread.snmprec"}) {
        SCOPED_TRACE(fixture);
        StartSwitch({KorvelSimulator::BaseData(), Fixture("inactive-last.snmprec"), Fixture(fixture)}, 28);
        BoxRecorder boxes;
        CSyslogHostCfgDlg dialog;
        RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
            ASSERT_TRUE(ReadDone(1, 3));
            EXPECT_EQ(Text(d, IDC_SYSLOG_SERVER), "");
            EXPECT_EQ(Text(d, IDC_SYSLOG_PORT), "");
            d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.30");
            d.GetDlgItem(IDC_SYSLOG_PORT)->SetWindowText("514");
            ClickButton(d, IDC_SYSLOG_APPLY);
        });
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{
                      "The syslog server could not be read from the switch.",
                      "The syslog server could not be read from the switch. Press Refresh and try again."}));
        EXPECT_TRUE(Sets().empty());
        sim.reset();
    }
}

// Rows whose index names no server (an arc that is no octet, an arc too
// many) are skipped: never shown, never replaced. The server shown and
// replaced is the last one whose index names it.
TEST_F(SyslogHostTest, RowsWhoseIndexNamesNoServerAreSkipped)
{
    StartSwitch({KorvelSimulator::BaseData(), Fixture("syslog.snmprec"), Fixture("bad-index.snmprec")}, 28);
    BoxRecorder boxes;
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 4));
        EXPECT_EQ(Text(d, IDC_SYSLOG_SERVER), "10.0.0.9");
        EXPECT_EQ(Text(d, IDC_SYSLOG_PORT), "5514");
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.30");
        ClickButton(d, IDC_SYSLOG_APPLY);
    });
    EXPECT_TRUE(boxes.Texts().empty());
    const auto sets = Sets();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets[0], kRowStatus + kRow10009 + "|2|6");
    EXPECT_EQ(sim->Get(kRowStatus + ".1.4.10.0.0.30"), "1");
    EXPECT_EQ(sim->Get(kRowStatus + ".1.4.10.0.0.265"), "1");
    EXPECT_EQ(sim->Get(kRowStatus + ".1.4.10.0.0.9.1"), "1");
}

// A setting the switch gives of another type or outside its set is a read
// that failed: said once, shown unknown (no selection; the state box clear
// with its Apply off), never written back; the server is read all the same.
TEST_F(SyslogHostTest, ASettingItCannotMeanIsSaidAndShownUnknown)
{
    struct Case
    {
        const char* fixture;
        int emptyList; // the list shown without a selection; 0 for none
        bool stateKnown;
    };
    const Case cases[] = {
        {"state-gauge.snmprec", 0, false},
        {"facility-out-of-set.snmprec", IDC_SYSLOG_FACILITY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        StartSwitch({KorvelSimulator::BaseData(), Fixture("syslog.snmprec"), Fixture(c.fixture)}, 28);
        BoxRecorder boxes;
        CSyslogHostCfgDlg dialog;
        RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
            ASSERT_TRUE(ReadDone(1, 2));
            EXPECT_EQ(boxes.Texts(),
                      std::vector<std::string>{"The syslog settings could not be read from the switch."});
            if (c.emptyList != 0) {
                EXPECT_EQ(ComboSelection(d, c.emptyList), "");
            }
            EXPECT_EQ(Item<CButton>(d, IDC_SYSLOG_ENABLE).GetCheck(), c.stateKnown ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(Enabled(d, IDC_SYSLOG_STATE_APPLY), c.stateKnown);
            EXPECT_EQ(Enabled(d, IDC_SYSLOG_APPLY), c.stateKnown);
            EXPECT_EQ(Text(d, IDC_SYSLOG_SERVER), "10.0.0.9");
            if (c.stateKnown) {
                ClickButton(d, IDC_SYSLOG_APPLY);
                PumpFor(300);
            }
        });
        if (c.stateKnown) {
            ASSERT_EQ(boxes.Texts().size(), 2u);
            EXPECT_EQ(boxes.Texts()[1],
                      "The syslog settings could not be read from the switch. Press Refresh and try again.");
        }
        EXPECT_TRUE(Sets().empty());
        sim.reset();
    }
}

TEST_F(SyslogHostTest, ARefusedNewServerIsReportedAndTheOldOneKept)
{
    StartSyslog("syslog.snmprec");
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 2));
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.40");
        ASSERT_TRUE(sim->RefuseNextSet(kRowStatus + ".1.4.10.0.0.40", 5));
        BoxRecorder boxes;
        ClickButton(d, IDC_SYSLOG_APPLY);
        const auto calls = boxes.Calls();
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].text, "Could not write the syslog server 10.0.0.40: the switch refused it (general error).\n"
                                 "The syslog server 10.0.0.9 was kept.");
        EXPECT_FALSE(sim->Has(kRowStatus + ".1.4.10.0.0.40"));
        // The old server goes first; after the refused step only the old
        // server is put back as it was read, and the settings are not written.
        EXPECT_EQ(Sets(), (std::vector<std::string>{kRowStatus + kRow10009 + "|2|6", kRowStatus + ".1.4.10.0.0.40|2|5",
                                                    kRowStatus + kRow10009 + "|2|5", kPort + kRow10009 + "|2|5514",
                                                    kRowStatus + kRow10009 + "|2|1"}));
        EXPECT_EQ(sim->Get(kRowStatus + kRow10009), "1");
        EXPECT_EQ(sim->Get(kPort + kRow10009), "5514");
    });
}

TEST_F(SyslogHostTest, StateApplyWritesAndTheReReadDisablesTheSettings)
{
    StartSyslog("syslog.snmprec");
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 2));
        ClickButton(d, IDC_SYSLOG_ENABLE);
        EXPECT_FALSE(Enabled(d, IDC_SYSLOG_SERVER));
        EXPECT_TRUE(Enabled(d, IDC_SYSLOG_APPLY)) << "the click leaves Apply alone";
        ClickButton(d, IDC_SYSLOG_STATE_APPLY);
        EXPECT_EQ(Sets(), (std::vector<std::string>{kState + "|2|2"}));
        ASSERT_TRUE(Pump([&] { return !Enabled(d, IDC_SYSLOG_APPLY); }, 15000));
        EXPECT_FALSE(Enabled(d, IDC_SYSLOG_FACILITY));
        EXPECT_FALSE(Enabled(d, IDC_SYSLOG_PORT));
    });
    EXPECT_EQ(sim->Get(kState), "2");
}

TEST_F(SyslogHostTest, FailedReadNeverSwitchesSyslogOff)
{
    StartSyslog("syslog.snmprec");
    g_strTimeout = "500";
    // Silent for longer than the dialog's reads may take on a loaded machine.
    ASSERT_TRUE(sim->SilenceFor(6000));
    BoxRecorder boxes;
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        PumpFor(1500);
        EXPECT_FALSE(Enabled(d, IDC_SYSLOG_STATE_APPLY));
        EXPECT_EQ(Item<CButton>(d, IDC_SYSLOG_ENABLE).GetCheck(), BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYSLOG_STATE_APPLY, BN_CLICKED), 0);
        // Nothing is selected in the lists yet: the lower Apply stops too.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYSLOG_APPLY, BN_CLICKED), 0);
        PumpFor(300);
    });
    std::string state;
    ASSERT_TRUE(Pump([&] { return sim->Get(kState, state, 200); }, 20000));
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(state, "1");
}

// A Refresh whose settings read fails reads no server either: the server
// read by the opening is no longer the one Apply may replace, so Apply waits
// for a read and sends nothing.
TEST_F(SyslogHostTest, AfterAFailedRefreshApplyWaitsForARead)
{
    StartSyslog("syslog.snmprec");
    g_strTimeout = "500";
    BoxRecorder boxes;
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 2));
        ASSERT_TRUE(sim->SilenceFor(1500));
        ClickButton(d, IDC_SYSLOG_REFRESH);
        ASSERT_TRUE(Pump([&] { return boxes.Calls().size() >= 1; }, 15000));
        EXPECT_EQ(Text(d, IDC_SYSLOG_SERVER), "");
        // The state box shows the earlier read: it is not written either.
        EXPECT_FALSE(Enabled(d, IDC_SYSLOG_STATE_APPLY));
        // The switch answers again; the user types a server and applies.
        std::string state;
        ASSERT_TRUE(Pump([&] { return sim->Get(kState, state, 200); }, 20000));
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.7");
        d.GetDlgItem(IDC_SYSLOG_PORT)->SetWindowText("514");
        ClickButton(d, IDC_SYSLOG_APPLY);
        PumpFor(300);
    });
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "The syslog settings could not be read again from the switch; the last complete "
                                 "read is shown.",
                                 "The syslog server could not be read from the switch. Press Refresh and try again."}));
    EXPECT_TRUE(Sets().empty());
}

// Apply replaces the server row read last. After an Apply the switch did
// not answer, that row may be gone and the new one made: the next Apply
// sends nothing until a read has found the row it replaces.
TEST_F(SyslogHostTest, AfterAnUnansweredApplyTheNextWaitsForARead)
{
    StartSyslog("syslog.snmprec");
    g_strTimeout = "1000";
    BoxRecorder boxes;
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 2));
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.40");
        ASSERT_TRUE(ClickUnanswered(*sim, d, IDC_SYSLOG_APPLY, boxes));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Could not write the removal of the syslog server "
                                                          "10.0.0.9: the switch did not answer."});
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.41");
        ClickButton(d, IDC_SYSLOG_APPLY);
        ASSERT_EQ(boxes.Texts().size(), 2U);
        EXPECT_EQ(boxes.Texts()[1], CReadReport::UnreadText("the syslog server"));
        EXPECT_TRUE(Sets().empty());

        // A read finds the row again; Apply replaces it.
        const std::size_t gets = Requests("GET").size();
        const std::size_t steps = Requests("GETNEXT").size();
        ClickButton(d, IDC_SYSLOG_REFRESH);
        ASSERT_TRUE(ReadDone(gets + 1, steps + 2));
        d.GetDlgItem(IDC_SYSLOG_SERVER)->SetWindowText("10.0.0.41");
        ClickButton(d, IDC_SYSLOG_APPLY);
        EXPECT_EQ(boxes.Texts().size(), 2U);
    });
    const auto sets = Sets();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets[0], kRowStatus + kRow10009 + "|2|6");
    EXPECT_EQ(sim->Get(kRowStatus + ".1.4.10.0.0.41"), "1");
    EXPECT_FALSE(sim->Has(kRowStatus + kRow10009));
}

// Refresh pressed again while the server walk of the one before goes on to
// its end (the rows after the server name no server, so that walk says
// nothing to the window on the way): the new refresh's settings read ends
// first, and while the window says that one of its settings is unknown the
// earlier walk ends; its end is then served inside the new walk's start,
// which stops it. That end is no read of the new walk: Apply, which judges
// the server read last, stays off until the new walk has ended.
TEST_F(SyslogHostTest, AnEarlierServerWalksEndIsNoReadOfTheNewOne)
{
    StartSwitch({KorvelSimulator::BaseData(), Fixture("syslog.snmprec"), Fixture("bad-index.snmprec")}, 28);
    const int delayMs = 200;
    // The boxes said; the one of the second refresh holds the window while
    // the earlier walk ends.
    std::vector<std::string> said;
    bool holdNext = false;
    SetMessageBoxHook([&](const MessageBoxCall& call) {
        said.push_back(call.text);
        if (std::exchange(holdNext, false))
            std::this_thread::sleep_for(std::chrono::milliseconds(3 * delayMs));
        return IDOK;
    });
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(ReadDone(1, 4));
        ASSERT_TRUE(Enabled(d, IDC_SYSLOG_APPLY));
        // A severity the switch cannot mean: each settings read says so.
        ASSERT_EQ(sim->Set(kSeverity, SnmpValueInteger, "5"), 0);
        ASSERT_TRUE(sim->SetReplyDelay(delayMs));
        ClickButton(d, IDC_SYSLOG_REFRESH);
        // The first refresh's walk has shown the server, and goes on.
        ASSERT_TRUE(Pump([&] { return Text(d, IDC_SYSLOG_SERVER) == "10.0.0.9" && Text(d, IDC_SYSLOG_PORT) == "5514"; },
                         20000));
        EXPECT_FALSE(Enabled(d, IDC_SYSLOG_APPLY));
        holdNext = true;
        ClickButton(d, IDC_SYSLOG_REFRESH);
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_SYSLOG_STATE_APPLY); }, 20000));
        // The new walk runs.
        EXPECT_FALSE(holdNext);
        EXPECT_FALSE(Enabled(d, IDC_SYSLOG_APPLY));
        ASSERT_TRUE(sim->SetReplyDelay(0));
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_SYSLOG_APPLY); }, 20000));
        EXPECT_EQ(Text(d, IDC_SYSLOG_SERVER), "10.0.0.9");
        EXPECT_EQ(Text(d, IDC_SYSLOG_PORT), "5514");
    });
    SetMessageBoxHook({});
    EXPECT_EQ(said, std::vector<std::string>(2, CReadReport::Text("the syslog settings", false)));
    // Only the test's own change of the severity.
    EXPECT_EQ(Sets(), std::vector<std::string>{kSeverity + "|2|5"});
}

TEST_F(SyslogHostTest, ClosingWhileTheServerWalkRunsIsClean)
{
    StartSyslog("inactive-last.snmprec");
    ASSERT_TRUE(sim->SetReplyDelay(300));
    CSyslogHostCfgDlg dialog;
    RunModal<CSyslogHostCfgDlg>(dialog, [&](CSyslogHostCfgDlg& d) {
        ASSERT_TRUE(Pump([&] { return Requests("GETNEXT").size() >= 1; }, 15000));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(CCommonSNMP::WaitForWorkers(10000));
}

} // namespace syslog_test
