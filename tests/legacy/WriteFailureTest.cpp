// The legacy settings dialogs on a switch that refuses a write or does not
// answer it: what is said, that nothing after the failed SET is sent, and
// that a silent switch costs one unanswered request before the window is free.
// After a write the switch left unanswered, the actions that take something
// from the read before it wait for a read.
#include "legacy/C8021Config.h"
#include "legacy/CCLIControlDlg.h"
#include "legacy/CCameraVlanPortSetting.h"
#include "legacy/CDHCPBOOTPRelayInterfaceDlg.h"
#include "legacy/CDHCPLocalRelayDlg.h"
#include "legacy/CDHCPServerConfig.h"
#include "legacy/CDeviceCfgDlg.h"
#include "legacy/CMultiFilterModePerPortConfig.h"
#include "legacy/CRmonControlDlg.h"
#include "legacy/CSpanTree.h"
#include "legacy/CSpanTreeBridgeParam.h"
#include "legacy/CSpanTreePortParam.h"
#include "legacy/CStatisticRmon1.h"
#include "legacy/CSyslogCfgDlg.h"
#include "legacy/CTelnetCfgDlg.h"
#include "legacy/CWebConfigDlg.h"
#include "legacy/LegacyTestSupport.h"
#include "platform/ui/CIPAddressCtrl.h"
#include "resources/legacy.h"
#include "support/ModelFolder.h"

#include <functional>

namespace legacy_test {

namespace {

const std::string kWfMaxAge = kStp + ".12.0";

const std::string kReadFailed = "could not be read from the switch.";
const std::string kRefused = "could not be read from the switch. Press Refresh and try again.";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Opens a dialog of type D, runs `act` on it and closes it.
template <class D> void Open(const std::function<void(CWnd&)>& act)
{
    D dialog;
    RunModal<D>(dialog, [&](D& d) { act(d); });
}

// Opens the spanning tree table of six rows, runs `inTable` on it, then the
// port dialog on row `row` with `inPort`.
void OpenPort(int row, const std::function<void(CWnd&)>& inTable,
              const std::function<void(CSpanTreePortParam&)>& inPort)
{
    Open<CSpanTree>([&](CWnd& t) {
        ASSERT_TRUE(Pump([&] { return Enabled(t, IDC_LSTPT_REFRESH) && Rows(t, IDC_LSTPT_LIST) == 6; }, 10000));
        inTable(t);
        static_cast<CListCtrl*>(t.GetDlgItem(IDC_LSTPT_LIST))->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        auto done = OnNextModal<CSpanTreePortParam>(inPort);
        ClickButton(t, IDC_LSTPT_PORT_CONFIG);
        EXPECT_TRUE(*done);
    });
}

bool WaitForDot1xSettings(C8021Config& d)
{
    return Pump([&] { return d.SettingsRead() && Enabled(d, IDC_L8021X_APPLY) && Enabled(d, IDC_L8021X_REFRESH); },
                10000);
}

void EnterDot1xSettings(CWnd& d)
{
    static_cast<CIPAddressCtrl*>(d.GetDlgItem(IDC_L8021X_SERVER_IP))->SetAddress(10, 2, 3, 4);
    Type(d, IDC_L8021X_KEY, "new-key");
    Type(d, IDC_L8021X_CONFIRM_KEY, "new-key");
}

class WriteFailureTest : public LegacyTest
{
protected:
    void TearDown() override
    {
        g_strTimeout = "3000";
        LegacyTest::TearDown();
    }
};

} // namespace

// Each write of the 802.1X Apply refused in turn, and a switch silent at the
// first: the message names the write and why, and the sequence ends there.
TEST_F(WriteFailureTest, Dot1xApplyStopsAtTheFirstFailedWrite)
{
    struct Case
    {
        const char* refused; // the object whose SET is refused; null: the switch is silent
        int status;
        std::size_t sets; // SETs the switch answered, a refused one included
        const char* message;
    };
    const Case cases[] = {
        {"1.1.0", 3, 1, "Could not write the RADIUS server address and key: the switch refused it (bad value)."},
        {"2.1.0", 5, 2, "Could not write the 802.1X state: the switch refused it (general error)."},
        {"2.8.0", 4, 3, "Could not write the 802.1X timers: the switch refused it (read-only)."},
        {nullptr, 0, 0, "Could not write the RADIUS server address and key: the switch did not answer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StartLegacySwitch();
        g_strTimeout = "700";
        BoxRecorder boxes;
        C8021Config dialog;
        RunModal<C8021Config>(dialog, [&](C8021Config& d) {
            ASSERT_TRUE(WaitForDot1xSettings(d));
            EnterDot1xSettings(d);
            if (c.refused != nullptr) {
                ASSERT_TRUE(sim->RefuseNextSet(Dot1xOid(c.refused), c.status));
            } else {
                ASSERT_TRUE(sim->SilenceFor(5000));
            }
            const std::size_t gets = Requests("GET").size();
            ClickButton(d, IDC_L8021X_APPLY);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, c.message);
            EXPECT_EQ(Sets().size(), c.sets);
            if (c.refused == nullptr) {
                // Silent: not asked again at once.
                EXPECT_EQ(Requests("GET").size(), gets);
                EXPECT_TRUE(Enabled(d, IDC_L8021X_APPLY));
            } else {
                // Refused: the dialog reads back what the switch holds.
                EXPECT_TRUE(WaitForDot1xSettings(d));
            }
        });
        sim.reset();
    }
}

// A failed read: Apply comes back to say why it refuses, and sends nothing.
TEST_F(WriteFailureTest, Dot1xApplyAfterAFailedReadIsRefusedWithAMessage)
{
    StartLegacySwitch();
    g_strTimeout = "500";
    ASSERT_TRUE(sim->SilenceFor(1500));
    BoxRecorder boxes;
    C8021Config dialog;
    RunModal<C8021Config>(dialog, [&](C8021Config& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_L8021X_APPLY); }, 10000));
        EXPECT_FALSE(d.SettingsRead());
        EnterDot1xSettings(d);
        ClickButton(d, IDC_L8021X_APPLY);
    });
    const std::vector<std::string> expected = {
        "The 802.1X settings could not be read from the switch.",
        "The 802.1X settings could not be read from the switch. Press Refresh and try again."};
    EXPECT_EQ(Messages(boxes), expected);
    EXPECT_TRUE(Sets().empty());
}

// Values the switch cannot mean are unknown: shown empty, Apply refused.
TEST_F(WriteFailureTest, Dot1xValuesOutOfTheirSetAreUnknown)
{
    struct Case
    {
        const char* object;
        const char* value;
        int emptied; // the edit left empty; 0 for the state box
    };
    const Case cases[] = {
        {"2.1.0", "2147483647", 0},
        {"2.6.0", "11", IDC_L8021X_MAX_REQ},
        {"2.2.0", "-1", IDC_L8021X_QUIET_PERIOD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " = " + c.value);
        StartLegacySwitch();
        ASSERT_EQ(sim->Set(Dot1xOid(c.object), SnmpValueInteger, c.value), 0);
        BoxRecorder boxes;
        C8021Config dialog;
        RunModal<C8021Config>(dialog, [&](C8021Config& d) {
            ASSERT_TRUE(
                Pump([&] { return Enabled(d, IDC_L8021X_APPLY) && Text(d, IDC_L8021X_KEY) == "secret"; }, 10000));
            EXPECT_FALSE(d.SettingsRead());
            if (c.emptied != 0) {
                EXPECT_EQ(Text(d, c.emptied), "");
            } else {
                EXPECT_FALSE(IsChecked(d, IDC_L8021X_ENABLE));
            }
            ClickButton(d, IDC_L8021X_APPLY);
        });
        // Said when read, then refused.
        EXPECT_EQ(Messages(boxes),
                  (std::vector<std::string>{
                      "The 802.1X settings could not be read from the switch.",
                      "The 802.1X settings could not be read from the switch. Press Refresh and try again."}));
        EXPECT_TRUE(Sets(1).empty());
        sim.reset();
    }
}

// The bridge Apply: a refused maximum age ends the sequence there.
TEST_F(WriteFailureTest, BridgeApplyStopsAtTheRefusedTime)
{
    StartLegacySwitch();
    BoxRecorder boxes;
    CSpanTreeBridgeParam dialog;
    RunModal<CSpanTreeBridgeParam>(dialog, [&](CSpanTreeBridgeParam& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDOK); }, 10000));
        ASSERT_TRUE(IsChecked(d, IDC_LSTPB_RSTP));
        Type(d, IDC_LSTPB_MAX_AGE, "1000");
        Type(d, IDC_LSTPB_FORWARD_DELAY, "800");
        Type(d, IDC_LSTPB_HELLO_TIME, "300");
        ASSERT_TRUE(sim->RefuseNextSet(kWfMaxAge, 3));
        ClickButton(d, IDOK);
        EXPECT_EQ(Messages(boxes), std::vector<std::string>{
                                       "Could not write the bridge maximum age: the switch refused it (bad value)."});
        const RequestList sets = Sets();
        ASSERT_FALSE(sets.empty());
        EXPECT_EQ(sets.back(), std::vector<std::string>{Int(kWfMaxAge, "1000")});
    });
}

// A walk the silent switch cuts short when a dialog opens: said once, the
// buttons come back.
TEST_F(WriteFailureTest, AFailedWalkIsSaidOnceAndTheButtonsComeBack)
{
    const auto check = [&](CWnd& d, int refresh, const std::string& message, BoxRecorder& boxes) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, refresh); }, 10000));
        EXPECT_EQ(Messages(boxes), std::vector<std::string>{message});
    };
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        StartLegacySwitch();
        g_strTimeout = "500";
        // Silent until well after the dialog has opened and its walk has
        // failed, however slowly it opens; nothing waits for the silence's end.
        ASSERT_TRUE(sim->SilenceFor(8000));
        BoxRecorder boxes;
        if (which == 0) {
            CSpanTree dialog;
            RunModal<CSpanTree>(dialog, [&](CSpanTree& d) {
                check(d, IDC_LSTPT_REFRESH, "The spanning tree port table could not be read from the switch.", boxes);
            });
        } else if (which == 1) {
            CMultiFilterModePerPortConfig dialog;
            RunModal<CMultiFilterModePerPortConfig>(dialog, [&](CMultiFilterModePerPortConfig& d) {
                check(d, IDC_LMF_REFRESH, "The multicast filtering modes could not be read from the switch.", boxes);
            });
        } else {
            CCameraVlanPortSetting dialog;
            dialog.m_strVlanState = "1";
            RunModal<CCameraVlanPortSetting>(dialog, [&](CCameraVlanPortSetting& d) {
                check(d, IDC_LCAM_REFRESH, "The surveillance VLAN ports could not be read from the switch.", boxes);
            });
        }
        sim.reset();
    }
}

// Each settings dialog opened on a switch that is already silent: it says
// once that it could not be read, and its Apply writes nothing (refused with
// the house message) even once the switch answers again.
TEST_F(WriteFailureTest, EachSettingsDialogOnASilentSwitchSaysSoOnceAndWritesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::function<void(CWnd&)>&)> open;
        int apply;
    };
    const Case cases[] = {
        {"bridge", Open<CSpanTreeBridgeParam>, IDOK},
        {"RMON control", Open<CRmonControlDlg>, IDC_INFO_APPLY},
        {"Telnet", Open<CTelnetCfgDlg>, IDC_TELNET_APPLY_SETTINGS},
        {"CLI", Open<CCLIControlDlg>, IDC_CLI_APPLY},
        {"syslog", Open<CSyslogCfgDlg>, IDC_SYSCFG_APPLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLegacySwitch();
        g_strTimeout = "500";
        ASSERT_TRUE(sim->SilenceFor(1500));
        BoxRecorder boxes;
        c.open([&](CWnd& d) {
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 10000));
            Pump([] { return false; }, 1600); // every read of the opening has ended
            ASSERT_EQ(boxes.Calls().size(), 1u) << Messages(boxes).back();
            EXPECT_TRUE(EndsWith(boxes.Calls()[0].text, kReadFailed)) << boxes.Calls()[0].text;
            d.SendMessage(WM_COMMAND, MAKEWPARAM(c.apply, BN_CLICKED), 0);
            ASSERT_EQ(boxes.Calls().size(), 2u);
            EXPECT_TRUE(EndsWith(boxes.Calls()[1].text, kRefused)) << boxes.Calls()[1].text;
        });
        EXPECT_TRUE(Sets().empty());
        sim.reset();
    }
}

// Values no real switch holds: each is unknown (shown empty, never a state),
// and what would write it back is refused.
TEST_F(WriteFailureTest, ValuesTheSwitchCannotMeanAreUnknownAndNeverWritten)
{
    StartSwitch({KorvelSimulator::BaseData(), std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/legacy.snmprec",
                 std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/hostile.snmprec"},
                28);
    BoxRecorder boxes;
    // The bridge: an RSTP state out of its set, a version and a maximum age
    // of another type.
    Open<CSpanTreeBridgeParam>([&](CWnd& d) {
        ASSERT_TRUE(Pump([&] { return Text(d, IDC_LSTPB_PRIORITY) == "32768"; }, 10000));
        EXPECT_FALSE(IsChecked(d, IDC_LSTPB_RSTP));
        EXPECT_EQ(ComboSelection(d, IDC_LSTPB_VERSION), "");
        EXPECT_EQ(Text(d, IDC_LSTPB_MAX_AGE), "");
        EXPECT_EQ(Text(d, IDC_LSTPB_HELLO_TIME), "200");
        EXPECT_FALSE(Enabled(d, IDOK));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // The port table: port 2's enable of another type, port 3's state 9;
    // each row is its own index (port 6, whatever its dot1dStpPort says; no
    // row for the index 7.1). The port dialog on port 2 says its read failed
    // and refuses Apply.
    OpenPort(
        1,
        [](CWnd& t) {
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, 1, 3), "");
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, 2, 4), "");
            EXPECT_EQ(Cell(t, IDC_LSTPT_LIST, 5, 0), "6");
            EXPECT_EQ(Rows(t, IDC_LSTPT_LIST), 6);
        },
        [](CSpanTreePortParam& p) {
            EXPECT_EQ(Text(p, IDC_LSTPP_PORT), "2");
            EXPECT_EQ(Text(p, IDC_LSTPP_PRIORITY), "128");
            EXPECT_FALSE(IsChecked(p, IDC_LSTPP_ENABLE));
            ClickButton(p, IDC_LSTPP_APPLY);
        });
    // Camera auto detection 7, a camera status cell the row lacks and a
    // multicast mode of another type: shown empty, and said; the row after
    // the missing cell shows its own.
    Open<CMultiFilterModePerPortConfig>([&](CWnd& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_LMF_REFRESH) && Rows(d, IDC_LMF_LIST) == 28; }, 10000));
        EXPECT_EQ(Cell(d, IDC_LMF_LIST, 1, 1), "");
        EXPECT_EQ(Cell(d, IDC_LMF_LIST, 0, 1), "Forward Unregistered Groups");
    });
    CCameraVlanPortSetting camera;
    camera.m_strVlanState = "1";
    RunModal<CCameraVlanPortSetting>(camera, [&](CCameraVlanPortSetting& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_LCAM_REFRESH) && Rows(d, IDC_LCAM_LIST) == 28; }, 10000));
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 1, 1), "");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 0, 1), "Disabled");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 4, 2), "");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 4, 1), "Disabled");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 5, 2), "None");
    });
    EXPECT_EQ(Messages(boxes), (std::vector<std::string>{"The spanning tree settings " + kReadFailed,
                                                         "The spanning tree settings " + kRefused,
                                                         "The spanning tree settings of port 2 " + kReadFailed,
                                                         "The spanning tree settings of port 2 " + kRefused,
                                                         "The multicast filtering mode of ports 2, 4 " + kReadFailed,
                                                         "The auto detection of port 2, the surveillance VLAN status "
                                                         "of ports 3, 5 " +
                                                             kReadFailed}));
    EXPECT_TRUE(Sets().empty());
}

// Prev and Next on a switch fallen silent: the new port's fields are empty
// (never the previous port's under the new number), the failure is said once
// per click, and Apply writes nothing.
TEST_F(WriteFailureTest, APortReadThatFailsLeavesNothingOfThePreviousPort)
{
    StartLegacySwitch();
    BoxRecorder boxes;
    OpenPort(
        0, [](CWnd&) {},
        [&](CSpanTreePortParam& p) {
            ASSERT_EQ(Text(p, IDC_LSTPP_PRIORITY), "128");
            g_strTimeout = "500";
            ASSERT_TRUE(sim->SilenceFor(1200));
            ClickButton(p, IDC_LSTPP_NEXT);
            EXPECT_EQ(Text(p, IDC_LSTPP_PORT), "2");
            EXPECT_EQ(Text(p, IDC_LSTPP_PRIORITY), "");
            EXPECT_EQ(Text(p, IDC_LSTPP_PATH_COST), "");
            EXPECT_FALSE(IsChecked(p, IDC_LSTPP_ENABLE));
            ClickButton(p, IDC_LSTPP_APPLY);
        });
    EXPECT_EQ(Messages(boxes), (std::vector<std::string>{"The spanning tree settings of port 2 " + kReadFailed,
                                                         "The spanning tree settings of port 2 " + kRefused}));
    EXPECT_TRUE(Sets().empty());
}

namespace {

// The statistics table whose entry dialog answers index 77 on interface 9.
class Rmon1AddingEntry77 : public CStatisticRmon1
{
protected:
    bool AskEntry(std::string& index, std::string& interfaceNumber, std::string& property) override
    {
        index = "77";
        interfaceNumber = "9";
        property = "Nimbex";
        return true;
    }
};

void ChooseRange(CWnd& d, int from, int to)
{
    Item<CComboBox>(d, IDC_DHCPSC_FROM).SetCurSel(from - 1);
    Item<CComboBox>(d, IDC_DHCPSC_TO).SetCurSel(to - 1);
    Item<CComboBox>(d, IDC_DHCPSC_STATE).SetCurSel(1);
}

void ChooseConsoleSeverityDebug(CWnd& d)
{
    ClickRow(Item<CListCtrl>(d, IDC_DEVCFG_CONFIG_LIST), 1);
    CComboBox& value = Item<CComboBox>(d, IDC_DEVCFG_VALUE);
    value.SetCurSel(value.FindStringExact(-1, "Debug"));
}

// The lines of the simulator's log of what it left unanswered.
std::vector<std::string> Unanswered(const KorvelSimulator& sim)
{
    std::vector<std::string> kinds;
    for (const std::string& line : sim.LogLines())
        if (line.rfind("unanswered ", 0) == 0)
            kinds.push_back(line.substr(0, line.find('\t')));
    return kinds;
}

} // namespace

// A dialog whose action takes something from its last read (judges it, or
// fills its boxes from it and writes them whole), after a write of it the
// switch left unanswered: the user then acts on what the dialog read before
// that write, and the action is refused with the house message, the silent
// switch asked nothing more; once a Refresh has read whole, it writes.
TEST_F(WriteFailureTest, AfterAnUnansweredWriteTheActionOnTheReadBeforeItWaitsForARead)
{
    using Act = std::function<void(CWnd&)>;
    struct Case
    {
        const char* name;
        std::function<void(const Act&)> open;
        std::function<bool(CWnd&)> read; // the dialog's read has ended
        Act change;                      // before the write
        int button;
        Act again; // after it, on what the dialog read before it
        int refresh;
        std::string what; // named in the refusal
    };
    const Act nothing = [](CWnd&) {};
    const Case cases[] = {
        {"web service: a row picked fills the boxes from the table", Open<CWebConfigDlg>,
         [](CWnd& d) {
             auto& w = static_cast<CWebConfigDlg&>(d);
             return !w.WalkRunning() && !w.WritePending() && Rows(d, IDC_WEB_LIST) == 3;
         },
         [](CWnd& d) {
             ClickRow(Item<CListCtrl>(d, IDC_WEB_LIST), 0);
             Type(d, IDC_WEB_UDP_PORT, "8081");
         },
         IDC_WEB_APPLY, [](CWnd& d) { ClickRow(Item<CListCtrl>(d, IDC_WEB_LIST), 0); }, IDC_WEB_REFRESH,
         "the settings of service 1"},
        {"DHCP server screening: Apply writes the other ports as read", Open<CDHCPServerConfig>,
         [](CWnd& d) { return !static_cast<CDHCPServerConfig&>(d).TrunkWalkRunning() && Enabled(d, IDC_DHCPSC_APPLY); },
         [](CWnd& d) { ChooseRange(d, 1, 2); }, IDC_DHCPSC_APPLY, [](CWnd& d) { ChooseRange(d, 3, 3); },
         IDC_DHCPSC_REFRESH, "the settings"},
        {"DHCP local relay: choosing a VLAN puts its listed state in the box", Open<CDHCPLocalRelayDlg>,
         [](CWnd& d) { return Enabled(d, IDC_DHCPLR_REFRESH) && d.IsWindowEnabled(); },
         [](CWnd& d) {
             ChooseInCombo(d, IDC_DHCPLR_VID, 1);
             ChooseInCombo(d, IDC_DHCPLR_STATE, 0);
         },
         IDC_DHCPLR_APPLY_VLAN, [](CWnd& d) { ChooseInCombo(d, IDC_DHCPLR_VID, 1); }, IDC_DHCPLR_REFRESH,
         "the DHCP local relay list"},
        {"DHCP relay servers: Add judges the servers listed", Open<CDHCPBOOTPRelayInterfaceDlg>,
         [](CWnd& d) { return Enabled(d, IDC_DHCPRI_REFRESH); },
         [](CWnd& d) { Item<CIPAddressCtrl>(d, IDC_DHCPRI_SERVER).SetAddress(10, 3, 3, 3); }, IDC_DHCPRI_APPLY, nothing,
         IDC_DHCPRI_REFRESH, "the relay server list"},
        {"RMON statistics: Add judges the indexes listed", Open<Rmon1AddingEntry77>,
         [](CWnd& d) { return !static_cast<CLegacyFrame&>(d).WalkRunning() && Rows(d, IDC_RMON1_LIST) > 0; }, nothing,
         IDC_RMON1_ADD, nothing, IDC_RMON1_REFRESH, "the RMON statistics list"},
        {"device configuration: the labels offered leave out the value listed",
         [](const Act& act) {
             InFolder folder(KORVEL_SOURCE_DIR "/resources");
             Open<CDeviceCfgDlg>(act);
         },
         [](CWnd& d) { return static_cast<CDeviceCfgDlg&>(d).ConfigListRead(); }, ChooseConsoleSeverityDebug,
         IDC_DEVCFG_APPLY, ChooseConsoleSeverityDebug, IDC_DEVCFG_REFRESH, "the configuration options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = KorvelSimulator::ModelArgs("KSX-Puffin");
        args.push_back("--log-unanswered");
        StartSwitch({}, 28, args);
        ShortTimeout timeout;
        BoxRecorder boxes;
        c.open([&](CWnd& d) {
            ASSERT_TRUE(Pump([&] { return c.read(d); }, 10000));
            c.change(d);
            const std::size_t sets = Sets().size();
            ASSERT_TRUE(ClickUnanswered(*sim, d, c.button, boxes));
            EXPECT_TRUE(EndsWith(boxes.Texts().back(), ": the switch did not answer.")) << boxes.Texts().back();
            const std::size_t said = boxes.Calls().size();

            c.again(d);
            ClickButton(d, c.button);
            ASSERT_EQ(boxes.Calls().size(), said + 1);
            EXPECT_EQ(boxes.Texts().back(), CReadReport::UnreadText(c.what));
            EXPECT_EQ(Sets().size(), sets);
            // The silent switch was asked the write alone.
            EXPECT_EQ(Unanswered(*sim), std::vector<std::string>{"unanswered SET"});

            ClickButton(d, c.refresh);
            ASSERT_TRUE(Pump([&] { return c.read(d); }, 10000));
            c.again(d);
            ClickButton(d, c.button);
            EXPECT_TRUE(Pump([&] { return Sets().size() > sets; }, 10000));
            EXPECT_EQ(boxes.Calls().size(), said + 1);
        });
        sim.reset();
    }
}

} // namespace legacy_test
