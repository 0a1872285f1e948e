// Jumbo frames, multicast filtering, LLDP, LLDP-MED, static MAC and port
// mirroring on a switch that refuses a write or leaves it unanswered: what is
// said, that nothing after the failed SET is sent, and that a silent switch
// costs one unanswered request. Then values the switch cannot mean and walks
// cut short: shown as unknown, said once, and never written back. On the
// sample switches nothing is said.
#include "features/layer2/CBandWidthControlDlg.h"
#include "features/layer2/CIGMPMulticastEntryTable.h"
#include "features/layer2/CIGMPSnoopConfig.h"
#include "features/layer2/CIGMPSnoopingVLANSetting.h"
#include "features/layer2/CJumboFrameconfigdlg.h"
#include "features/layer2/CLLDPGroup.h"
#include "features/layer2/CLLDPMED.h"
#include "features/layer2/CLLDPREMOTEINFO.h"
#include "features/layer2/CLoopbackDetection.h"
#include "features/layer2/CMultiFilterModeConfig.h"
#include "features/layer2/CPortMirroringdlg.h"
#include "features/layer2/CStaticMACDlg.h"
#include "resources/bandwidth.h"
#include "resources/igmp.h"
#include "resources/jumbo.h"
#include "resources/lldp.h"
#include "resources/loopback.h"
#include "resources/mfilter.h"
#include "resources/mirror.h"
#include "resources/static_mac.h"
#include "vlan/VlanTestSupport.h"

#include "common/CCommonSNMP.h"
#include "common/CReadReport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace layer2_failure_test {

namespace {

// kKorvel is the root of the switch's objects. Names ending in .0 are scalars; the others are
// columns that take an index, such as a port (kPse + ".4"), a VLAN (kFilterMode + ".1") or a whole
// row index.
const std::string kKorvel = "1.3.6.1.4.1.32473.10.76.19.1";
const std::string kJumbo = kKorvel + ".1.12.0";
const std::string kFilterMode = kKorvel + ".7.8.1.2";
const std::string kLldpState = kKorvel + ".24.1.0";
const std::string kLldpHold = kKorvel + ".24.2.0";
const std::string kLldpInterval = kKorvel + ".24.3.0";
const std::string kPse = kKorvel + ".24.7.1.2";
const std::string kLearning = kKorvel + ".9.1.0";
const std::string kUplinks = kKorvel + ".9.2.0";
const std::string kStaticRowStatus = kKorvel + ".9.3.1.4";
const std::string kMirrorState = kKorvel + ".18.1.0";
const std::string kMirrorTarget = kKorvel + ".18.2.0";
const std::string kMirrorRx = kKorvel + ".18.3.0";
const std::string kMirrorTx = kKorvel + ".18.4.0";
const std::string kAsymmetricVlan = kKorvel + ".7.5.0";
const std::string kLbdPortState = kKorvel + ".17.5.1.2";
const std::string kTxRate = kKorvel + ".13.1.2.1.2";
const std::string kIgmpRouterTimeout = kKorvel + ".10.1.2.0";
const std::string kIgmpReportAll = kKorvel + ".10.1.8.0";

// Every request the dialogs started has ended and been handled.
bool Settled()
{
    // Gives up at Pump's limit of 30000.
    return Pump([] { return CCommonSNMP::WaitForWorkers(0); }, 30000);
}

// Opens Dialog modally and settles twice: before act, so the opening reads have ended, and after
// act, so its writes and boxes have ended before the dialog closes. A time-out at either point
// fails the running test.
template <class Dialog> void Open(const std::function<void(Dialog&)>& act)
{
    Dialog dialog;
    RunModal<Dialog>(dialog, [&](Dialog& d) {
        ASSERT_TRUE(Settled());
        act(d);
        ASSERT_TRUE(Settled());
    });
}

// The IGMP VLAN settings with snooping on, once read: act on its list, whose
// third row is VLAN 20.
void OpenVlan20(const std::function<void(CIGMPSnoopingVLANSetting&, CListCtrl&)>& act)
{
    CIGMPSnoopingVLANSetting dialog;
    // Set on the object before the modal run, so the dialog opens as with snooping on.
    dialog.m_strIgmpState = "1";
    RunModal<CIGMPSnoopingVLANSetting>(dialog, [&](CIGMPSnoopingVLANSetting& d) {
        ASSERT_TRUE(Settled());
        CListCtrl& list = Item<CListCtrl>(d, IDC_IGMPV_LIST);
        // The callers address VLAN 20 by row index 2, so the row is checked first.
        ASSERT_EQ(list.GetItemText(2, 0), "20");
        act(d, list);
    });
}

// The 28-port sample switch (trunks on ports 25-28, mirroring off with target
// 24, learning on with every port an uplink, two static entries in VLAN 10,
// LLDP on) with jumbo frames.
class Layer2FailureTest : public FeatureDialogTest
{
protected:
    // bWrongTypes: with the values of fixtures/layer2-wrong-types.snmprec.
    void StartLayer2Switch(bool bWrongTypes = false)
    {
        // The model arguments, then the jumbo data file, then, if asked for, the wrong-types
        // fixture. StartSwitch is given 28 ports.
        const std::string source = KORVEL_SOURCE_DIR;
        std::vector<std::string> args = KorvelSimulator::ModelArgs("KSX-Puffin");
        args.insert(args.end(), {"--data", source + "/tools/korvel-sim/data/jumbo.snmprec"});
        if (bWrongTypes)
            args.insert(args.end(), {"--data", source + "/tests/static_mac/fixtures/layer2-wrong-types.snmprec"});
        StartSwitch({}, 28, args);
    }
    // Every request the switch handled, of the three kinds, so that a silent switch's share can be
    // counted.
    std::size_t HandledRequests() const
    {
        std::size_t count = 0;
        for (const char* kind : {"GET", "GETNEXT", "SET"})
            count += Requests(kind).size();
        return count;
    }
    // The failure tests lower the global time-out to 1000 or 1500; restoring 3000 keeps that out
    // of the next test.
    void TearDown() override { g_strTimeout = "3000"; }
};

// One Apply path: it opens its dialog, waits for the reads, enters its
// values, arms the switch's failure and acts.
using Arm = std::function<void()>;
// run calls its Arm just before the final click, so the switch's failure hits only Apply's writes
// and not the reads made on opening.
struct ApplyCase
{
    const char* name;
    std::function<void(const Arm&)> run;
    std::string refusedOid;  // the object whose SET the switch refuses
    std::size_t refusedSets; // SETs sent up to the refused one, it included
    std::string refused;     // what is said then
    std::string silent;      // what is said when the switch does not answer
};

std::vector<ApplyCase> ApplyCases()
{
    // Endings shared by the messages. nothing follows a first write that went unanswered.
    const std::string refused = ": the switch refused it (general error).";
    const std::string silent = ": the switch did not answer.";
    const std::string nothing = "\nNothing was written.";
    return {
        {"jumbo frames",
         [](const Arm& arm) {
             // OK writes the jumbo setting in a single SET.
             Open<CJumboFrameconfigdlg>([&](CJumboFrameconfigdlg& d) {
                 ClickButton(d, IDC_JUMBO_ENABLE);
                 arm();
                 ClickButton(d, IDOK);
             });
         },
         kJumbo, 1, "The switch did not accept the Jumbo Frame setting.",
         "The switch did not accept the Jumbo Frame setting.\nThe switch did not answer."},
        {"multicast filtering of one VLAN",
         [](const Arm& arm) {
             Open<CMultiFilterModeConfig>([&](CMultiFilterModeConfig& d) {
                 // The mode is written for VLAN 1, index .1 of kFilterMode, in one SET.
                 ChooseInCombo(d, IDC_MFILTER_MODE, 1);
                 arm();
                 ClickButton(d, IDC_MFILTER_APPLY);
             });
         },
         kFilterMode + ".1", 1, "Could not write the multicast filtering mode of VLAN 1" + refused,
         "Could not write the multicast filtering mode of VLAN 1" + silent},
        {"LLDP state",
         [](const Arm& arm) {
             Open<CLLDPGroup>([&](CLLDPGroup& d) {
                 ClickButton(d, IDC_LLDP_ENABLE);
                 arm();
                 ClickButton(d, IDC_LLDP_ENABLE_APPLY);
             });
         },
         kLldpState, 1, "Could not write the LLDP state" + refused, "Could not write the LLDP state" + silent},
        {"LLDP timers: the interval after the hold multiplier",
         [](const Arm& arm) {
             // The hold multiplier is written before the interval. Refusing the interval makes 2
             // SETs and names the hold multiplier as written; with a silent switch, the hold
             // multiplier is the only write sent.
             Open<CLLDPGroup>([&](CLLDPGroup& d) {
                 d.GetDlgItem(IDC_LLDP_HOLD)->SetWindowText("4");
                 d.GetDlgItem(IDC_LLDP_INTERVAL)->SetWindowText("40");
                 d.GetDlgItem(IDC_LLDP_REINIT_DELAY)->SetWindowText("3");
                 d.GetDlgItem(IDC_LLDP_TX_DELAY)->SetWindowText("5");
                 arm();
                 ClickButton(d, IDC_LLDP_TIMER_APPLY);
             });
         },
         kLldpInterval, 2,
         "Could not write the message TX interval" + refused +
             "\nThe message TX hold multiplier was written; nothing after it was.",
         "Could not write the message TX hold multiplier" + silent + nothing},
        {"LLDP-MED ports 3 to 5",
         [](const Arm& arm) {
             Open<CLLDPMED>([&](CLLDPMED& d) {
                 // Combo indexes 2 to 4 are ports 3 to 5, written in order. Refusing port 4 stops
                 // at the 2nd SET, and silence stops at port 3.
                 ChooseInCombo(d, IDC_LLDP_MED_FROM, 2);
                 ChooseInCombo(d, IDC_LLDP_MED_TO, 4);
                 ChooseInCombo(d, IDC_LLDP_MED_TLV, 0);
                 arm();
                 ClickButton(d, IDC_LLDP_MED_APPLY);
             });
         },
         kPse + ".4", 2,
         "Could not write the power PSE TLV of port 4" + refused + "\nPort 3 was written; port 4 and later were not.",
         "Could not write the power PSE TLV of port 3" + silent + nothing},
        {"static MAC learning with its uplinks",
         [](const Arm& arm) {
             Open<CStaticMACDlg>([&](CStaticMACDlg& d) {
                 // Every port is an uplink on the sample switch, shown as 1-28. Apply writes the
                 // learning state first, then the uplinks.
                 ASSERT_EQ(Text(d, IDC_SMAC_UPLINK), "1-28");
                 arm();
                 ClickButton(d, IDC_SMAC_APPLY);
             });
         },
         kUplinks, 2,
         "Could not write the uplink ports" + refused +
             "\nThe MAC address learning state was written; nothing after it was.",
         "Could not write the MAC address learning state" + silent + nothing},
        {"static MAC add",
         [](const Arm& arm) {
             Open<CStaticMACDlg>([&](CStaticMACDlg& d) {
                 // The expected row index is VID 10, then the MAC's six bytes in decimal
                 // (0.17.34.51.68.153 for 00-11-22-33-44-99), then port 1.
                 ASSERT_NE(Item<CComboBox>(d, IDC_SMAC_VID).SelectString(-1, "10"), CB_ERR);
                 d.GetDlgItem(IDC_SMAC_MAC)->SetWindowText("00-11-22-33-44-99");
                 arm();
                 ClickButton(d, IDC_SMAC_ADD);
             });
         },
         kStaticRowStatus + ".10.0.17.34.51.68.153.1", 1,
         "Could not write the new static MAC entry 00-11-22-33-44-99 (VID 10, port 1)" + refused,
         // The asymmetric VLAN state is read first: that read goes unanswered.
         "The asymmetric VLAN state could not be read from the switch."},
        {"static MAC delete",
         [](const Arm& arm) {
             Open<CStaticMACDlg>([&](CStaticMACDlg& d) {
                 // Row 0 is 00-11-22-33-66-01 in VID 10 on port 2. Its index carries 102 for 0x66
                 // and ends with the port.
                 ClickRow(Item<CListCtrl>(d, IDC_SMAC_LIST), 0);
                 arm();
                 ClickButton(d, IDC_SMAC_DELETE);
             });
         },
         kStaticRowStatus + ".10.0.17.34.51.102.1.2", 1,
         "Could not write the deletion of the static MAC entry 00-11-22-33-66-01 (VID 10, port 2)" + refused,
         "Could not write the deletion of the static MAC entry 00-11-22-33-66-01 (VID 10, port 2)" + silent},
        {"port mirroring on",
         [](const Arm& arm) {
             Open<CPortMirroringdlg>([&](CPortMirroringdlg& d) {
                 // After every port is set to none, the first TX choice is ticked. The target port
                 // is written first, then the source ports, which are refused at the 2nd SET.
                 ClickButton(d, IDC_MIRROR_ENABLED);
                 ClickButton(d, IDC_MIRROR_ALL_NONE);
                 ClickButton(d, IDC_MIRROR_TX_FIRST);
                 arm();
                 ClickButton(d, IDC_MIRROR_APPLY);
             });
         },
         kMirrorTx, 2,
         "Could not write the source ports" + refused + "\nThe target port was written; nothing after it was.",
         "Could not write the target port" + silent + nothing},
    };
}

} // namespace

TEST_F(Layer2FailureTest, ARefusedWriteIsSaidAndNothingAfterItIsSent)
{
    for (const ApplyCase& c : ApplyCases()) {
        SCOPED_TRACE(c.name);
        // A new switch for each case, stopped by sim.reset() at the end, so no refusal or row
        // carries over.
        StartLayer2Switch();
        std::size_t before = 0;
        BoxRecorder boxes;
        c.run([&] {
            // The switch refuses the next SET of that object with error status 5, the general
            // error the messages name. The SET count is taken at the same moment, so only Apply's
            // SETs are compared.
            ASSERT_TRUE(sim->RefuseNextSet(c.refusedOid, 5));
            before = Requests("SET").size();
        });
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.refused});
        auto sets = Requests("SET");
        // min keeps the erase inside the list should fewer SETs be recorded than counted before.
        sets.erase(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(std::min(before, sets.size())));
        ASSERT_EQ(sets.size(), c.refusedSets);
        // The last SET must carry the refused object among its bindings, each binding starting
        // with its OID and "|", so that nothing was sent after it.
        bool carries = false;
        for (const std::string& binding : sets.back())
            carries = carries || binding.rfind(c.refusedOid + "|", 0) == 0;
        EXPECT_TRUE(carries) << sets.back().front();
        sim.reset();
    }
}

TEST_F(Layer2FailureTest, ASilentSwitchCostsOneUnansweredRequestAndIsSaid)
{
    for (const ApplyCase& c : ApplyCases()) {
        SCOPED_TRACE(c.name);
        StartLayer2Switch();
        // The dialog waits 1000 while replies come after 1800, so every request from the arm on is
        // lost to it.
        g_strTimeout = "1000";
        std::size_t before = 0;
        BoxRecorder boxes;
        // From the user's action on, every reply comes long after the
        // time-out: each request sent is one the dialog waited for in vain.
        c.run([&] {
            // Counted before the delay, so the requests made on opening are left out.
            before = HandledRequests();
            ASSERT_TRUE(sim->SetReplyDelay(1800));
        });
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.silent});
        // The switch serves its requests in order: once it has taken the
        // delay back, it has received every request the dialog sent.
        ASSERT_TRUE(Pump([&] { return sim->SetReplyDelay(0); }, 60000));
        // Exactly one request: the dialog neither retried nor went on after the first unanswered
        // one.
        EXPECT_EQ(HandledRequests() - before, 1U);
        sim.reset();
    }
}

// A write the switch left unanswered may or may not have been taken: what the
// dialog read before it is no longer the switch's, and the action that judges
// it (a count, a state, the order of the writes, a table of ports) waits for
// a read instead. Nothing is written after the unanswered write.
TEST_F(Layer2FailureTest, AfterAnUnansweredWriteWhatItOutdatedIsNotJudged)
{
    const std::string silent = ": the switch did not answer.";
    const std::string nothing = "\nNothing was written.";
    const std::string unreadLearning = CReadReport::UnreadText("the MAC address learning settings");
    // Clicks the button with the switch silent for its write.
    using Unanswered = std::function<bool(CWnd&, int)>;
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> values; // INTEGERs set before the dialog opens
        std::function<void(const Unanswered&)> run;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"static MAC: Add counts and compares with the list",
         {},
         [](const Unanswered& unanswered) {
             Open<CStaticMACDlg>([&](CStaticMACDlg& d) {
                 ClickRow(Item<CListCtrl>(d, IDC_SMAC_LIST), 0);
                 // The deletion goes unanswered. The Add after it is then refused with the
                 // unread-list text instead of being checked against a list that may be outdated.
                 ASSERT_TRUE(unanswered(d, IDC_SMAC_DELETE));
                 ASSERT_NE(Item<CComboBox>(d, IDC_SMAC_VID).SelectString(-1, "10"), CB_ERR);
                 d.GetDlgItem(IDC_SMAC_MAC)->SetWindowText("00-11-22-33-44-99");
                 ClickButton(d, IDC_SMAC_ADD);
             });
         },
         {"Could not write the deletion of the static MAC entry 00-11-22-33-66-01 (VID 10, port 2)" + silent,
          CReadReport::UnreadText("the static MAC list")}},
        {"static MAC: Delete and Apply judge the learning state",
         {},
         [](const Unanswered& unanswered) {
             Open<CStaticMACDlg>([&](CStaticMACDlg& d) {
                 // The learning Apply goes unanswered. Delete and a second Apply then each say the
                 // learning settings are unread.
                 ClickButton(d, IDC_SMAC_LEARN_DISABLED);
                 ASSERT_TRUE(unanswered(d, IDC_SMAC_APPLY));
                 ClickRow(Item<CListCtrl>(d, IDC_SMAC_LIST), 0);
                 ClickButton(d, IDC_SMAC_DELETE);
                 ClickButton(d, IDC_SMAC_APPLY);
             });
         },
         {"Could not write the MAC address learning state" + silent + nothing, unreadLearning, unreadLearning}},
        {"loopback detection: enabling judges the port table",
         {{kKorvel + ".17.1.0", "1"}},
         [](const Unanswered& unanswered) {
             // The 1 set at .17.1.0 before opening leaves the enable box ticked, as checked below.
             // The unanswered port write makes the port table unread, so the global Apply refuses.
             Open<CLoopbackDetection>([&](CLoopbackDetection& d) {
                 // Every port "Disable": nothing is asked before the writes.
                 ASSERT_TRUE(unanswered(d, IDC_LBD_APPLY_PORTS));
                 ASSERT_EQ(d.IsDlgButtonChecked(IDC_LBD_ENABLED), static_cast<UINT>(BST_CHECKED));
                 ClickButton(d, IDC_LBD_APPLY_GLOBAL);
             });
         },
         {"Could not write the loopback detection state of port 1" + silent + nothing,
          CReadReport::UnreadText("the loopback detection table")}},
        {"loopback detection: the global Apply stays off until a read",
         {{kKorvel + ".17.1.0", "1"}},
         [](const Unanswered& unanswered) {
             Open<CLoopbackDetection>([&](CLoopbackDetection& d) {
                 // After the unanswered global write the global Apply stays off until a read, so
                 // the second click adds no box.
                 ClickButton(d, IDC_LBD_DISABLED);
                 ASSERT_TRUE(unanswered(d, IDC_LBD_APPLY_GLOBAL));
                 EXPECT_FALSE(Enabled(d, IDC_LBD_APPLY_GLOBAL));
                 ClickButton(d, IDC_LBD_APPLY_GLOBAL); // a button that is off takes no click
             });
         },
         {"Could not write the loopback detection state" + silent}},
        {"LLDP: the timers follow the state and the values read",
         {},
         [](const Unanswered& unanswered) {
             Open<CLLDPGroup>([&](CLLDPGroup& d) {
                 // The state write goes unanswered. The timers are then refused with the text that
                 // asks to open the dialog again.
                 ClickButton(d, IDC_LLDP_ENABLE);
                 ASSERT_TRUE(unanswered(d, IDC_LLDP_ENABLE_APPLY));
                 d.GetDlgItem(IDC_LLDP_INTERVAL)->SetWindowText("40");
                 ClickButton(d, IDC_LLDP_TIMER_APPLY);
             });
         },
         {"Could not write the LLDP state" + silent,
          CReadReport::UnreadText("the LLDP settings", CReadReport::kOpenAgain)}},
        {"port mirroring: the state read chooses the writes",
         {},
         [](const Unanswered& unanswered) {
             Open<CPortMirroringdlg>([&](CPortMirroringdlg& d) {
                 // The first Apply goes unanswered. The second, whose writes depend on the state
                 // read, is refused.
                 ClickButton(d, IDC_MIRROR_ENABLED);
                 ClickButton(d, IDC_MIRROR_ALL_NONE);
                 ClickButton(d, IDC_MIRROR_TX_FIRST);
                 ASSERT_TRUE(unanswered(d, IDC_MIRROR_APPLY));
                 ClickButton(d, IDC_MIRROR_APPLY);
             });
         },
         {"Could not write the target port" + silent + nothing,
          CReadReport::UnreadText("the port mirroring settings")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLayer2Switch();
        g_strTimeout = "1000";
        for (const auto& [oid, value] : c.values)
            ASSERT_EQ(sim->Set(oid, SnmpValueInteger, value), 0) << oid;
        // Taken after the setup values, so the dialog's SETs alone are compared. The count must
        // not grow at all.
        const std::size_t sets = Requests("SET").size();
        BoxRecorder boxes;
        // Each Unanswered click goes through ClickUnanswered with this case's simulator and
        // recorder.
        c.run([&](CWnd& d, int button) { return ClickUnanswered(*sim, d, button, boxes); });
        EXPECT_EQ(boxes.Texts(), c.said);
        EXPECT_EQ(Requests("SET").size(), sets);
        sim.reset();
    }
}

// A value outside its set or of another type: nothing definite is shown, and
// Apply writes nothing it did not read.
TEST_F(Layer2FailureTest, ValuesTheSwitchCannotMeanAreUnknownAndNeverWrittenBack)
{
    // In these cases Text(what, false) is what opening says of an unknown value, and UnreadText is
    // what an action says when it refuses because of it.
    const std::string unreadMirror = CReadReport::UnreadText("the port mirroring settings");
    const std::string mirrorUnknown = CReadReport::Text("the port mirroring settings", false);
    const std::string learningUnknown = CReadReport::Text("the MAC address learning settings", false);
    const std::string unreadLearning = CReadReport::UnreadText("the MAC address learning settings");
    struct Value
    {
        std::string oid;
        std::string value; // an INTEGER
    };
    // Either values set over SNMP or the fixture's values of another type.
    struct Case
    {
        const char* name;
        std::vector<Value> values;
        std::function<void()> run;
        std::vector<std::string> said;
    };
    // Static MAC: Add of 00-11-22-33-44-99 to VLAN 10.
    const auto addEntry = [] {
        Open<CStaticMACDlg>([](CStaticMACDlg& d) {
            ASSERT_NE(Item<CComboBox>(d, IDC_SMAC_VID).SelectString(-1, "10"), CB_ERR);
            d.GetDlgItem(IDC_SMAC_MAC)->SetWindowText("00-11-22-33-44-99");
            ClickButton(d, IDC_SMAC_ADD);
        });
    };
    const Case cases[] = {
        {"jumbo state served as text",
         {},
         [] {
             Open<CJumboFrameconfigdlg>([](CJumboFrameconfigdlg& d) {
                 EXPECT_EQ(d.IsDlgButtonChecked(IDC_JUMBO_ENABLE), static_cast<UINT>(BST_UNCHECKED));
                 EXPECT_FALSE(Enabled(d, IDOK));
                 // Return on the tick box must not write either, and OK is off.
                 SendKey(d.GetDlgItem(IDC_JUMBO_ENABLE)->GetWidget(), Qt::Key_Return);
             });
         },
         {CReadReport::Text("the Jumbo Frame setting", false)}},
        {"a filtering mode served as text",
         {},
         [] {
             Open<CMultiFilterModeConfig>([](CMultiFilterModeConfig& d) {
                 const auto rows = ListRows(d, IDC_MFILTER_LIST, 3);
                 // VLAN 10's mode cell is empty, and this case expects no box at all.
                 EXPECT_NE(std::find(rows.begin(), rows.end(), "10|office|"), rows.end());
             });
         },
         {}},
        {"an LLDP state outside its set and a hold multiplier outside its range",
         {{kLldpState, "7"}, {kLldpHold, "11"}},
         [] {
             Open<CLLDPGroup>([](CLLDPGroup& d) {
                 // State 7 and hold 11 are not taken. The box stays clear, both Apply buttons are
                 // off and the hold box is empty.
                 EXPECT_EQ(d.IsDlgButtonChecked(IDC_LLDP_ENABLE), static_cast<UINT>(BST_UNCHECKED));
                 EXPECT_FALSE(Enabled(d, IDC_LLDP_ENABLE_APPLY));
                 EXPECT_FALSE(Enabled(d, IDC_LLDP_TIMER_APPLY));
                 EXPECT_EQ(Text(d, IDC_LLDP_HOLD), "");
                 // Sent as a command past the disabled button; still nothing is written, and no
                 // refusal box is expected.
                 d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LLDP_ENABLE_APPLY, BN_CLICKED), 0);
             });
         },
         {CReadReport::Text("the LLDP settings", false)}},
        {"an LLDP state outside its set for LLDP-MED",
         {{kLldpState, "2147483647"}},
         [] {
             // 2147483647, the largest INTEGER, is no state either. The Apply sent as a command is
             // refused with the unread text.
             Open<CLLDPMED>(
                 [](CLLDPMED& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LLDP_MED_APPLY, BN_CLICKED), 0); });
         },
         {CReadReport::Text("the LLDP-MED settings", false), CReadReport::UnreadText("the LLDP-MED settings")}},
        {"a power TLV served as text",
         {},
         [] {
             Open<CLLDPMED>([](CLLDPMED& d) {
                 // Rows start with the port padded by spaces. Port 2's TLV cell is empty.
                 const auto rows = ListRows(d, IDC_LLDP_MED_LIST, 2);
                 ASSERT_GE(rows.size(), 3U);
                 EXPECT_EQ(rows[0], "    1|Enable");
                 EXPECT_EQ(rows[1], "    2|");
             });
         },
         // A value a read-only list shows as unknown is said once, when its walk ends.
         {CReadReport::Text("the power PSE TLV of port 2", false)}},
        {"uplink ports served as an INTEGER",
         {},
         [] {
             Open<CStaticMACDlg>([](CStaticMACDlg& d) {
                 // 45 is not decoded into ports 3, 5, 6 and 8.
                 EXPECT_EQ(Text(d, IDC_SMAC_UPLINK), "");
                 ClickButton(d, IDC_SMAC_APPLY);
             });
         },
         {learningUnknown, unreadLearning}},
        {"a learning state outside its set",
         {{kLearning, "0"}},
         [] {
             Open<CStaticMACDlg>([](CStaticMACDlg& d) {
                 // Learning 0 ticks neither radio. Apply and the later Delete each refuse with the
                 // unread text.
                 EXPECT_EQ(d.IsDlgButtonChecked(IDC_SMAC_LEARN_ENABLED), static_cast<UINT>(BST_UNCHECKED));
                 EXPECT_EQ(d.IsDlgButtonChecked(IDC_SMAC_LEARN_DISABLED), static_cast<UINT>(BST_UNCHECKED));
                 ClickButton(d, IDC_SMAC_APPLY);
                 // Nor does the learning state the switch did not give judge a deletion.
                 ClickRow(Item<CListCtrl>(d, IDC_SMAC_LIST), 0);
                 ClickButton(d, IDC_SMAC_DELETE);
             });
         },
         {learningUnknown, unreadLearning, unreadLearning}},
        {"a mirroring state outside its set",
         {{kMirrorState, "-1"}},
         [] {
             Open<CPortMirroringdlg>([](CPortMirroringdlg& d) {
                 EXPECT_EQ(d.IsDlgButtonChecked(IDC_MIRROR_ENABLED), static_cast<UINT>(BST_UNCHECKED));
                 EXPECT_EQ(d.IsDlgButtonChecked(IDC_MIRROR_DISABLED), static_cast<UINT>(BST_UNCHECKED));
                 // -1 ticks neither radio, and choosing Disabled still does not let Apply write.
                 ClickButton(d, IDC_MIRROR_DISABLED);
                 ClickButton(d, IDC_MIRROR_APPLY);
             });
         },
         {mirrorUnknown, unreadMirror}},
        {"RX source ports served as an INTEGER",
         {},
         [] {
             Open<CPortMirroringdlg>([](CPortMirroringdlg& d) {
                 // No port shows a mode, "None" included, from sets never read.
                 for (int id : {IDC_MIRROR_RX_FIRST, IDC_MIRROR_NONE_FIRST, IDC_MIRROR_NONE_FIRST + 1})
                     EXPECT_EQ(d.IsDlgButtonChecked(id), static_cast<UINT>(BST_UNCHECKED)) << id;
                 // Choosing a state does not make the unread source ports writable.
                 ClickButton(d, IDC_MIRROR_DISABLED);
                 ClickButton(d, IDC_MIRROR_APPLY);
             });
         },
         {mirrorUnknown, unreadMirror}},
        {"a mirroring target beyond the ports",
         {{kMirrorTarget, "99"}},
         [] { Open<CPortMirroringdlg>([](CPortMirroringdlg& d) { EXPECT_EQ(Text(d, IDC_MIRROR_TARGET_PORT), ""); }); },
         {mirrorUnknown}},
        {"an asymmetric VLAN state outside its set",
         {{kAsymmetricVlan, "3"}},
         addEntry,
         {CReadReport::Text("the asymmetric VLAN state", false)}},
        {"the switch's own MAC served as an INTEGER",
         {},
         addEntry,
         // The uplinks of the same data file, served as an INTEGER, are said on opening.
         {learningUnknown, CReadReport::Text("the switch's MAC address", false)}},
        {"a loopback detection port state outside its set",
         {{kLbdPortState + ".3", "7"}},
         [] {
             Open<CLoopbackDetection>([](CLoopbackDetection& d) {
                 // Port 3 shows an empty state cell while its loop status still reads Normal.
                 const auto rows = ListRows(d, IDC_LBD_LIST, 3);
                 ASSERT_GE(rows.size(), 3U);
                 EXPECT_EQ(rows[2], "3||Normal");
             });
         },
         {CReadReport::Text("the loopback detection state of port 3", false)}},
        {"a spanning tree port state outside its set, against loopback detection",
         {{kKorvel + ".17.1.0", "1"}, {kKorvel + ".6.2.1.4.3", "7"}},
         [] {
             Open<CLoopbackDetection>([](CLoopbackDetection& d) {
                 // Index 2 in both combos selects port 3 alone. Its spanning tree state 7 cannot
                 // be read, so the port write is refused before any SET.
                 ChooseInCombo(d, IDC_LBD_FROM_PORT, 2);
                 ChooseInCombo(d, IDC_LBD_TO_PORT, 2);
                 ChooseInCombo(d, IDC_LBD_PORT_STATE, 1);
                 ClickButton(d, IDC_LBD_APPLY_PORTS);
             });
         },
         {"The spanning tree state of port 3 could not be read from the switch; nothing was written."}},
        {"a loop set served as an INTEGER",
         {},
         [] {
             Open<CLoopbackDetection>([](CLoopbackDetection& d) {
                 // No port is named by it: each shows its own loop status.
                 for (const std::string& row : ListRows(d, IDC_LBD_LIST, 3))
                     EXPECT_EQ(row.find("VID"), std::string::npos) << row;
             });
         },
         // The loop status of the same data file, served as a Counter32, is said.
         {CReadReport::Text("the loop status of port 4", false)}},
        {"a loop status of another type",
         {},
         [] {
             Open<CLoopbackDetection>([](CLoopbackDetection& d) {
                 // Port 4 shows the state Disabled and an empty status cell.
                 const auto rows = ListRows(d, IDC_LBD_LIST, 3);
                 ASSERT_GE(rows.size(), 4U);
                 // A Counter32 1 is no loop status: not "Normal".
                 EXPECT_EQ(rows[3], "4|Disabled|");
             });
         },
         {CReadReport::Text("the loop status of port 4", false)}},
        {"a loopback detection interval outside its range",
         {{kKorvel + ".17.3.0", "0"}},
         [] {
             Open<CLoopbackDetection>([](CLoopbackDetection& d) {
                 // The interval 0 shows empty, so Apply fails on the range check.
                 EXPECT_EQ(Text(d, IDC_LBD_INTERVAL), "");
                 // The interval is not written back: it must be entered.
                 ClickButton(d, IDC_LBD_APPLY_GLOBAL);
             });
         },
         {CReadReport::Text("the loopback detection settings", false), "The value range is 1 - 32767."}},
        {"a static entry's status of another type, an entry of a multi-arc index",
         {},
         [] {
             Open<CStaticMACDlg>([](CStaticMACDlg& d) {
                 // Exactly two rows are listed, each in VID 10.
                 EXPECT_EQ(ListRows(d, IDC_SMAC_LIST, 4),
                           (std::vector<std::string>{"1|2|00-11-22-33-66-01|10", "2|3|00-11-22-33-66-02|10"}));
             });
         },
         // The uplinks of the same data file, served as an INTEGER, are said.
         {learningUnknown}},
        {"an IGMP snooping state of a VLAN outside its set",
         {{kKorvel + ".10.3.4.1.2.20", "7"}},
         [] {
             OpenVlan20([](CIGMPSnoopingVLANSetting& d, CListCtrl& list) {
                 // VLAN 20's state cell, column 2, is empty. Apply refuses with the unread text
                 // instead of guessing which writes to make.
                 EXPECT_EQ(list.GetItemText(2, 2), "");
                 // Which writes switching it on takes depends on the state it had.
                 ClickRow(list, 2);
                 ChooseInCombo(d, IDC_IGMPV_STATE, 0);
                 ClickButton(d, IDC_IGMPV_APPLY);
                 ASSERT_TRUE(Settled());
             });
         },
         {CReadReport::UnreadText("the IGMP snooping state of VLAN 20")}},
        {"a bandwidth rate outside its range",
         {{kTxRate + ".1", "-5"}},
         [] {
             Open<CBandWidthControlDlg>([](CBandWidthControlDlg& d) {
                 const auto rows = ListRows(d, IDC_BANDWIDTH_LIST, 3);
                 ASSERT_FALSE(rows.empty());
                 // A rate of -5 at port 1 leaves the rate cell empty, while the last cell still
                 // shows.
                 EXPECT_EQ(rows[0], "1||No Limit");
             });
         },
         {CReadReport::Text("the bandwidth of port 1", false)}},
        {"a neighbour's system name and port ID subtype of other types",
         {},
         [] {
             Open<CLLDPREMOTEINFO>([](CLLDPREMOTEINFO& d) {
                 const auto rows = ListRows(d, IDC_LLDP_REMOTE_LIST, 9);
                 ASSERT_EQ(rows.size(), 2U);
                 // The two rfind calls find the second-to-last "|", so the substring holds the
                 // last two cells: an empty one and the phone's name. Row 1's column 4 is empty as
                 // well.
                 EXPECT_EQ(rows[0].substr(rows[0].rfind('|', rows[0].rfind('|') - 1)), "||Korvel IP Phone");
                 EXPECT_EQ(Item<CListCtrl>(d, IDC_LLDP_REMOTE_LIST).GetItemText(1, 4), "");
             });
         },
         {CReadReport::Text("the system name of the neighbour on port 5", false)}},
        {"names that are no UTF-8 text",
         {},
         [] {
             Open<CMultiFilterModeConfig>([](CMultiFilterModeConfig& d) {
                 // A name that is no UTF-8 text shows empty in each dialog; VLAN 20's row keeps
                 // only its number here.
                 const auto rows = ListRows(d, IDC_MFILTER_LIST, 2);
                 EXPECT_NE(std::find(rows.begin(), rows.end(), "20|"), rows.end());
             });
             OpenVlan20([](CIGMPSnoopingVLANSetting&, CListCtrl& list) { EXPECT_EQ(list.GetItemText(2, 1), ""); });
             Open<CLLDPGroup>([](CLLDPGroup& d) { EXPECT_EQ(Text(d, IDC_LLDP_SYSTEM_NAME), ""); });
             Open<CLLDPREMOTEINFO>([](CLLDPREMOTEINFO& d) {
                 CListCtrl& list = Item<CListCtrl>(d, IDC_LLDP_REMOTE_LIST);
                 ASSERT_EQ(list.GetItemCount(), 2);
                 // Neighbour 0's column 6 is readable text, neighbour 1's is not.
                 EXPECT_EQ(list.GetItemText(0, 6), "phone port");
                 EXPECT_EQ(list.GetItemText(1, 6), "");
             });
         },
         {CReadReport::Text("the LLDP settings", false),
          CReadReport::Text("the system name of the neighbour on port 5", false)}},
        {"IGMP globals outside their ranges and sets",
         {{kIgmpRouterTimeout, "5"}, {kIgmpReportAll, "3"}},
         [] {
             Open<CIGMPSnoopConfig>([](CIGMPSnoopConfig& d) {
                 // A router timeout of 5 lies outside 60-600 and shows empty; report-all 3 leaves
                 // its control off.
                 EXPECT_EQ(Text(d, IDC_IGMP_ROUTER_TIMEOUT), "");
                 EXPECT_FALSE(Enabled(d, IDC_IGMP_REPORT_ALL));
                 // The router timeout is not written back: it must be entered.
                 ClickButton(d, IDC_IGMP_APPLY);
             });
         },
         {CReadReport::Text("the IGMP snooping settings", false), "Invalid Router Timeout (60-600 sec)."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is loaded only for cases without values; the other cases set INTEGERs over
        // SNMP on the plain data.
        StartLayer2Switch(c.values.empty());
        for (const Value& v : c.values)
            ASSERT_EQ(sim->Set(v.oid, SnmpValueInteger, v.value), 0) << v.oid;
        const std::size_t sets = Requests("SET").size();
        BoxRecorder boxes;
        c.run();
        EXPECT_EQ(boxes.Texts(), c.said);
        EXPECT_EQ(Requests("SET").size(), sets);
        sim.reset();
    }
}

// A walk the switch cuts short by falling silent: the list keeps its last
// complete read, the failure is said once, and the buttons come back.
TEST_F(Layer2FailureTest, AWalkCutShortKeepsTheLastListAndIsSaidOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::function<void(CWnd&)>&)> open;
        int list;
        int columns;
        int refresh;
        std::string askedFrom; // the switch falls silent once a step asked from here (a column: the first step)
        std::string said;
        std::string orSaid = std::string(); // what may be said instead
    };
    // Makes a run for any dialog type from a null pointer of that type. The type is deduced from
    // the pointer, which is never used.
    const auto open = [](auto* tag) {
        using Dialog = std::remove_pointer_t<decltype(tag)>;
        return [](const std::function<void(CWnd&)>& check) {
            Dialog dialog;
            RunModal<Dialog>(dialog, [&](Dialog& d) {
                ASSERT_TRUE(Settled());
                check(d);
            });
        };
    };
    const Case cases[] = {
        {"multicast filtering", open(static_cast<CMultiFilterModeConfig*>(nullptr)), IDC_MFILTER_LIST, 3,
         IDC_MFILTER_REFRESH, kKorvel + ".7.8.1.1", CReadReport::Text("the multicast filtering modes", true)},
        {"LLDP-MED", open(static_cast<CLLDPMED*>(nullptr)), IDC_LLDP_MED_LIST, 2, IDC_LLDP_MED_REFRESH, kPse + ".3",
         CReadReport::Text("the LLDP-MED settings", true)},
        {"static MAC", open(static_cast<CStaticMACDlg*>(nullptr)), IDC_SMAC_LIST, 4, IDC_SMAC_REFRESH, kStaticRowStatus,
         CReadReport::Text("the static MAC list", true),
         // The trunk walk beside it may fail first: one of the two is said.
         CReadReport::Text(CModuleBase::kTrunkGroupsWhat, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLayer2Switch();
        g_strTimeout = "1500";
        BoxRecorder boxes;
        c.open([&](CWnd& d) {
            const std::vector<std::string> before = ListRows(d, c.list, c.columns);
            ASSERT_GE(before.size(), 2U);
            // The walk's first step from askedFrom is answered, then nothing.
            ASSERT_TRUE(sim->SilenceAfter(1, 30000, c.askedFrom));
            ClickButton(d, c.refresh);
            // Done once Refresh is back on and a box was shown. The list must then match the rows
            // read before the refresh.
            ASSERT_TRUE(Pump([&] { return Enabled(d, c.refresh) && !boxes.Calls().empty(); }, 30000));
            EXPECT_EQ(ListRows(d, c.list, c.columns), before);
            const std::vector<std::string> said = boxes.Texts();
            ASSERT_EQ(said.size(), 1U);
            // One box, with one of the two allowed texts.
            EXPECT_TRUE(said[0] == c.said || said[0] == c.orSaid) << said[0];
        });
        EXPECT_TRUE(Requests("SET").empty());
        sim.reset();
    }
}

// A switch that does not answer when Static MAC opens costs one unanswered
// read before the window shows: the uplinks and the table are not asked for
// after it. It is said once; Add and Apply refuse until the switch was read.
TEST_F(Layer2FailureTest, StaticMacOnASilentSwitchAsksOnceAndRefusesUntilRead)
{
    StartLayer2Switch();
    g_strTimeout = "1000";
    // The delay is set before the dialog exists, so even the reads on opening go unanswered within
    // 1000.
    ASSERT_TRUE(sim->SetReplyDelay(1800));
    // Counts GET and GETNEXT requests whose first binding starts with the OID and "|".
    const auto asked = [&](const std::string& oid) {
        std::size_t n = 0;
        for (const char* kind : {"GET", "GETNEXT"})
            for (const auto& request : Requests(kind))
                n += !request.empty() && request[0].rfind(oid + "|", 0) == 0 ? 1 : 0;
        return n;
    };
    BoxRecorder boxes;
    CStaticMACDlg dialog;
    RunModal<CStaticMACDlg>(dialog, [&](CStaticMACDlg& d) {
        // The window shows with an empty list and Add enabled. Add and Apply then refuse with the
        // unread texts instead of writing.
        EXPECT_TRUE(Enabled(d, IDC_SMAC_ADD));
        EXPECT_EQ(Item<CListCtrl>(d, IDC_SMAC_LIST).GetItemCount(), 0);
        d.GetDlgItem(IDC_SMAC_MAC)->SetWindowText("00-11-22-33-44-99");
        ClickButton(d, IDC_SMAC_ADD);
        ClickButton(d, IDC_SMAC_APPLY);
    });
    // Waits until the delayed switch has taken every request, so the counts below are complete.
    ASSERT_TRUE(Pump([&] { return sim->SetReplyDelay(0); }, 60000));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{CReadReport::Text("the MAC address learning settings", false),
                                                       CReadReport::UnreadText("the static MAC list"),
                                                       CReadReport::UnreadText("the MAC address learning settings")}));
    // The learning read was asked once, and after its failure neither the uplinks nor the table
    // were asked for.
    EXPECT_EQ(asked(kLearning), 1U);
    EXPECT_EQ(asked(kUplinks), 0U);
    EXPECT_EQ(asked(kStaticRowStatus), 0U);
    EXPECT_TRUE(Requests("SET").empty());
}

// Every dialog of the family opened on a switch that is already silent: it
// says once that it could not be read, and none of its Apply buttons writes.
TEST_F(Layer2FailureTest, OnASilentSwitchEachDialogSaysItOnceAndWritesNothing)
{
    const auto open = [](auto* tag) {
        using Dialog = std::remove_pointer_t<decltype(tag)>;
        // Like the factory above, but the run records how many boxes were shown before any Apply
        // is clicked.
        return [](const std::vector<int>& applies, std::size_t& boxesBeforeApply, const BoxRecorder& boxes) {
            Dialog dialog;
            RunModal<Dialog>(dialog, [&](Dialog& d) {
                // Waits for a first box and for every worker to end. The 200 after that gives a
                // second box time to arrive.
                ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty() && CCommonSNMP::WaitForWorkers(0); }, 30000));
                PumpFor(200);
                boxesBeforeApply = boxes.Calls().size();
                for (int id : applies)
                    ClickButton(d, id); // a button that is off takes no click
                ASSERT_TRUE(Settled());
            });
        };
    };
    struct Case
    {
        const char* name;
        std::function<void(const std::vector<int>&, std::size_t&, const BoxRecorder&)> run;
        std::vector<int> applies;
    };
    const Case cases[] = {
        {"jumbo frames", open(static_cast<CJumboFrameconfigdlg*>(nullptr)), {IDOK}},
        {"multicast filtering", open(static_cast<CMultiFilterModeConfig*>(nullptr)), {IDC_MFILTER_APPLY}},
        {"LLDP", open(static_cast<CLLDPGroup*>(nullptr)), {IDC_LLDP_ENABLE_APPLY, IDC_LLDP_TIMER_APPLY}},
        {"LLDP-MED", open(static_cast<CLLDPMED*>(nullptr)), {IDC_LLDP_MED_APPLY}},
        {"LLDP remote ports", open(static_cast<CLLDPREMOTEINFO*>(nullptr)), {}},
        {"static MAC", open(static_cast<CStaticMACDlg*>(nullptr)), {IDC_SMAC_APPLY, IDC_SMAC_ADD}},
        {"port mirroring", open(static_cast<CPortMirroringdlg*>(nullptr)), {IDC_MIRROR_APPLY}},
        {"bandwidth", open(static_cast<CBandWidthControlDlg*>(nullptr)), {IDC_BANDWIDTH_APPLY}},
        {"loopback detection",
         open(static_cast<CLoopbackDetection*>(nullptr)),
         {IDC_LBD_APPLY_GLOBAL, IDC_LBD_APPLY_PORTS}},
        {"IGMP snooping", open(static_cast<CIGMPSnoopConfig*>(nullptr)), {IDC_IGMP_APPLY}},
        {"IGMP VLAN settings",
         open(static_cast<CIGMPSnoopingVLANSetting*>(nullptr)),
         {IDC_IGMPV_APPLY, IDC_IGMPV_ROUTER_APPLY}},
        {"multicast entries", open(static_cast<CIGMPMulticastEntryTable*>(nullptr)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLayer2Switch();
        g_strTimeout = "1000";
        // The switch falls silent before the dialog opens, for 60000, longer than a case takes.
        ASSERT_TRUE(sim->SilenceFor(60000));
        BoxRecorder boxes;
        std::size_t said = 0;
        c.run(c.applies, said, boxes);
        const std::vector<std::string> texts = boxes.Texts();
        // Exactly one box before the Apply clicks; on failure the last text is printed.
        ASSERT_EQ(said, 1U) << (texts.empty() ? std::string() : texts.back());
        // The LLDP remote port list says its own text instead of "could not be read".
        EXPECT_TRUE(texts[0].find("could not be read") != std::string::npos ||
                    texts[0] == "Get LLDP remote port information unsuccessful!")
            << texts[0];
        EXPECT_TRUE(Requests("SET").empty());
        sim.reset();
    }
}

// Every dialog of the family opened on each sample model's switch, which
// holds sound values only: nothing is said (the LLDP remote port list says
// only that no neighbour is there, where none is), and opening writes nothing.
TEST_F(Layer2FailureTest, OnEachSampleSwitchNoDialogSaysAFailure)
{
    const auto open = [](auto* tag) {
        using Dialog = std::remove_pointer_t<decltype(tag)>;
        // Opens and closes Dialog with Open's waits and no action.
        return [] { Open<Dialog>([](Dialog&) {}); };
    };
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"jumbo frames", open(static_cast<CJumboFrameconfigdlg*>(nullptr))},
        {"multicast filtering", open(static_cast<CMultiFilterModeConfig*>(nullptr))},
        {"LLDP", open(static_cast<CLLDPGroup*>(nullptr))},
        {"LLDP-MED", open(static_cast<CLLDPMED*>(nullptr))},
        {"LLDP remote ports", open(static_cast<CLLDPREMOTEINFO*>(nullptr))},
        {"static MAC", open(static_cast<CStaticMACDlg*>(nullptr))},
        {"port mirroring", open(static_cast<CPortMirroringdlg*>(nullptr))},
        {"bandwidth", open(static_cast<CBandWidthControlDlg*>(nullptr))},
        {"loopback detection", open(static_cast<CLoopbackDetection*>(nullptr))},
        {"IGMP snooping", open(static_cast<CIGMPSnoopConfig*>(nullptr))},
        {"IGMP VLAN settings", open(static_cast<CIGMPSnoopingVLANSetting*>(nullptr))},
        {"multicast entries", open(static_cast<CIGMPMulticastEntryTable*>(nullptr))},
    };
    // kSampleSwitches gives each model with its port count, and every dialog runs on one switch
    // per model.
    for (const auto& [model, ports] : kSampleSwitches) {
        StartModelSwitch(model, ports);
        for (const auto& [name, run] : dialogs) {
            SCOPED_TRACE(std::string(model) + ": " + name);
            BoxRecorder boxes;
            run();
            // The only box allowed is the LLDP remote list's note that no neighbour is there.
            for (const std::string& text : boxes.Texts())
                EXPECT_EQ(text, "There is no LLDP Remote Port");
        }
        EXPECT_TRUE(Requests("SET").empty()) << model;
        sim.reset();
    }
}

} // namespace layer2_failure_test
