// The feature dialogs on a switch that gives what no real switch holds: a
// table with holes, rows whose index no port or VLAN can have, values outside
// a field's set, a switch that falls silent in the middle of a walk. Each
// state is a data file of its own (fixtures/); each dialog shows what the
// switch can mean, shows the rest as unknown, and writes nothing.
#include "common/CReadReport.h"
#include "features/agent_tools/CSwitchDatabase.h"
#include "features/ports_vlans/C8021qVlanSet.h"
#include "features/ports_vlans/CCameraVLANOUISetting.h"
#include "features/ports_vlans/CCameraVlanSetting.h"
#include "features/ports_vlans/CGVRPSettings.h"
#include "features/ports_vlans/CGVRPTime.h"
#include "features/ports_vlans/CKSXVlanAdd.h"
#include "features/ports_vlans/CManagVlanSetDlg.h"
#include "features/ports_vlans/CPortDescription.h"
#include "features/ports_vlans/CPortSetInfo.h"
#include "features/ports_vlans/CTrunkConfigDlg.h"
#include "platform/ui/CComboBox.h"
#include "resources/fdb.h"
#include "resources/ports_vlans.h"
#include "vlan/VlanTestSupport.h"

#include <QElapsedTimer>

#include <functional>
#include <string>
#include <vector>

using namespace vlantest;

namespace {

std::string Data(const std::string& name)
{
    return KorvelSimulator::TestData(name + ".snmprec");
}

std::string Fixture(const std::string& name)
{
    return std::string(KORVEL_SOURCE_DIR) + "/tests/hostile/fixtures/" + name + ".snmprec";
}

class HostileSwitchTest : public VlanTest
{
public:
    using VlanTest::Requests;
    using VlanTest::WaitForSideReads;
};

struct HostileCase
{
    const char* name;
    std::vector<std::string> files; // after the base data file
    // Opens the dialog on the switch, checks what it shows and tries what
    // must not write.
    std::function<void(HostileSwitchTest&)> check;
};

const std::vector<std::string> kActiveVlans = {"1", "2", "10", "20", "30", "50", "100"};

// Opens the 802.1Q VLAN dialog, waits for every read of its opening and acts
// on it; the messages shown meanwhile.
std::vector<std::string> OnVlanDialog(HostileSwitchTest& test, const std::function<void(C8021qVlanSet&)>& act)
{
    BoxRecorder boxes;
    C8021qVlanSet dialog;
    RunModal<C8021qVlanSet>(dialog, [&](C8021qVlanSet& d) {
        ASSERT_TRUE(ListFilled(d, IDC_VLAN_LIST, IDC_VLAN_REFRESH, 7));
        test.WaitForSideReads(28);
        act(d);
    });
    return boxes.Texts();
}

// Opens Port Configuration, waits for its list and acts on it; the messages
// shown meanwhile.
std::vector<std::string> OnPortDialog(const std::function<void(CPortSetInfo&, CListCtrl&)>& act)
{
    BoxRecorder boxes;
    CPortSetInfo dialog;
    RunModal<CPortSetInfo>(dialog, [&](CPortSetInfo& d) {
        ASSERT_TRUE(ListFilled(d, IDC_PORTSET_LIST, IDC_PORTSET_REFRESH, 28));
        act(d, Item<CListCtrl>(d, IDC_PORTSET_LIST));
    });
    return boxes.Texts();
}

const HostileCase kCases[] = {
    {"holes in each column of the VLAN table",
     {Data("vlan"), Fixture("vlan-holes")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         C8021qVlanSet dialog;
         RunModal<C8021qVlanSet>(dialog, [&](C8021qVlanSet& d) {
             ASSERT_TRUE(ListFilled(d, IDC_VLAN_LIST, IDC_VLAN_REFRESH, 7));
             // Every VLAN in its own row; a cell the switch did not give is empty.
             EXPECT_EQ(ListRows(d, IDC_VLAN_LIST, 5),
                       (std::vector<std::string>{"1|default|28|25,26,27,28|" + Ports(1, 24), "2||4|5,6,7,8|",
                                                 "10|Engineering|||", "20|Voice|1|26|", "30|Cameras|||",
                                                 "50|B\xC3\xBCro|0||", "100|lab|2|9,10|"}));
             // Editing VLAN 10 would write its unknown ports as none.
             ClickRow(Item<CListCtrl>(d, IDC_VLAN_LIST), 2);
             ClickButton(d, IDC_VLAN_EDIT);
         });
         EXPECT_EQ(boxes.Texts(),
                   std::vector<std::string>{"The member ports of VLAN 10 could not be read. Refresh and try again."});
     }},
    {"VLAN rows whose ids no VLAN can have",
     {Data("vlan"), Fixture("vlan-impossible-ids")},
     [](HostileSwitchTest&) {
         C8021qVlanSet dialog;
         RunModal<C8021qVlanSet>(dialog, [&](C8021qVlanSet& d) {
             ASSERT_TRUE(ListFilled(d, IDC_VLAN_LIST, IDC_VLAN_REFRESH, 7));
             EXPECT_EQ(FirstColumn(d, IDC_VLAN_LIST), kActiveVlans);
         });
     }},
    {"an asymmetric VLAN state outside its set",
     {Data("vlan"), Fixture("vlan-asymmetric-unknown")},
     [](HostileSwitchTest& test) {
         const auto texts = OnVlanDialog(test, [](C8021qVlanSet& d) {
             EXPECT_FALSE(Checked(d, IDC_VLAN_ASYMMETRIC));
             ClickButton(d, IDC_VLAN_ASYMMETRIC);
             ClickButton(d, IDC_VLAN_APPLY);
             // Whether a PVID holds VLAN 100 depends on the mode: not judged unread.
             ClickRow(Item<CListCtrl>(d, IDC_VLAN_LIST), 6);
             ClickButton(d, IDC_VLAN_DELETE);
             ClickButton(d, IDC_VLAN_ADD);
         });
         const std::string unread = CReadReport::UnreadText("the asymmetric VLAN state");
         EXPECT_EQ(texts, (std::vector<std::string>{"The asymmetric VLAN state could not be read from the switch.",
                                                    "The asymmetric VLAN state could not be read. Please refresh.",
                                                    unread, unread}));
     }},
    {"trunk members that are no port bitmap",
     {Data("trunk"), Fixture("trunk-members-junk")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CTrunkConfigDlg dialog;
         RunModal<CTrunkConfigDlg>(dialog, [&](CTrunkConfigDlg& d) {
             ASSERT_TRUE(ListFilled(d, IDC_TRUNK_LIST, IDC_TRUNK_REFRESH, 8));
             const auto rows = ListRows(d, IDC_TRUNK_LIST, 3);
             EXPECT_EQ(rows[0], "1|LACP|27,28");
             EXPECT_EQ(rows[1], "2|Static|");
             // The picker would write the members it never read as none; the
             // mode check would judge trunk 2 as without members.
             ClickRow(Item<CListCtrl>(d, IDC_TRUNK_LIST), 1);
             ClickButton(d, IDC_TRUNK_PORT_MEMBER);
             Item<CComboBox>(d, IDC_TRUNK_MODE).SetCurSel(0);
             ClickButton(d, IDC_TRUNK_APPLY_MODE);
         });
         const std::string unread = "The member ports of trunk 2 could not be read. Please refresh.";
         EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{unread, unread}));
     }},
    {"trunk members that are no port bitmap, before a port's settings are applied",
     {Data("ports"), Data("trunk"), Fixture("trunk-members-junk")},
     [](HostileSwitchTest&) {
         const auto texts = OnPortDialog([](CPortSetInfo& d, CListCtrl& list) {
             // Port 25 is a member of trunk 2, whose members were never read.
             ClickRow(list, 24);
             ClickButton(d, IDC_PORTSET_APPLY);
         });
         // The failed trunk walk of the opening is said, then Apply refuses.
         EXPECT_EQ(texts, (std::vector<std::string>{"The trunk groups could not be read from the switch.",
                                                    CReadReport::UnreadText("the trunk groups")}));
     }},
    {"trunk members that are no port bitmap, before a VLAN is added",
     {Data("vlan"), Data("trunk"), Fixture("trunk-members-junk")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         const VLAN_entry_list none;
         CKSXVlanAdd dialog;
         dialog.m_nPortCount = 28;
         dialog.m_pVlanList = &none;
         RunModal<CKSXVlanAdd>(dialog, [&](CKSXVlanAdd& d) {
             d.GetDlgItem(IDC_VLANADD_VID)->SetWindowText("150");
             d.GetDlgItem(IDC_VLANADD_NAME)->SetWindowText("lab");
             ClickButton(d, IDC_VLANADD_TAGGED_FIRST + 26);
             ClickButton(d, IDOK);
         });
         // The dialog reads the groups again for the next try.
         EXPECT_EQ(boxes.Texts(),
                   (std::vector<std::string>{"The trunk groups could not be read from the switch.",
                                             CReadReport::UnreadText("the trunk groups", CReadReport::kTryAgain)}));
     }},
    {"a management VLAN state outside its set",
     {Data("vlan"), Fixture("management-state-unknown")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CManagVlanSetDlg dialog;
         RunModal<CManagVlanSetDlg>(dialog, [&](CManagVlanSetDlg& d) {
             CComboBox& vids = Item<CComboBox>(d, IDC_MGMTVLAN_VID);
             ASSERT_TRUE(Pump([&] { return vids.GetCount() == 7; }, 20000));
             PumpFor(200);
             EXPECT_FALSE(Checked(d, IDC_MGMTVLAN_ENABLE));
             EXPECT_FALSE(Checked(d, IDC_MGMTVLAN_DISABLE));
             EXPECT_EQ(ComboSelection(d, IDC_MGMTVLAN_VID), "");
             ClickButton(d, IDC_MGMTVLAN_ENABLE);
             ClickButton(d, IDOK);
         });
         // The state and id the switch cannot mean are said when read, and Apply refuses.
         EXPECT_EQ(boxes.Texts(),
                   (std::vector<std::string>{
                       "The management VLAN settings could not be read from the switch.",
                       "The management VLAN settings could not be read from the switch. Please refresh."}));
     }},
    {"a GVRP state outside its set",
     {Data("trunk"), Data("vlan"), Data("gvrp"), Fixture("gvrp-junk")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CGVRPTime dialog;
         RunModal<CGVRPTime>(dialog, [&](CGVRPTime& d) {
             ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_GVRPTIME_REFRESH); }, 20000));
             PumpFor(300);
             EXPECT_FALSE(Checked(d, IDC_GVRPTIME_ENABLED));
             EXPECT_FALSE(Checked(d, IDC_GVRPTIME_DISABLED));
             EXPECT_FALSE(Enabled(d, IDC_GVRPTIME_APPLY));
             EXPECT_TRUE(Enabled(d, IDC_GVRPTIME_CLOSE));
         });
         EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The GVRP settings could not be read from the switch."});
     }},
    {"GVRP timers of the wrong type",
     {Data("trunk"), Data("vlan"), Data("gvrp"), Fixture("gvrp-timers-junk")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CGVRPTime dialog;
         RunModal<CGVRPTime>(dialog, [&](CGVRPTime& d) {
             ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_GVRPTIME_APPLY); }, 20000));
             EXPECT_TRUE(Checked(d, IDC_GVRPTIME_ENABLED));
             EXPECT_EQ(d.GetDlgItem(IDC_GVRPTIME_JOIN)->GetWindowText(), "");
             EXPECT_EQ(d.GetDlgItem(IDC_GVRPTIME_LEAVE)->GetWindowText(), "");
             EXPECT_EQ(d.GetDlgItem(IDC_GVRPTIME_LEAVEALL)->GetWindowText(), "10000");
             // The empty timer is refused; what was typed stays, and the
             // switch is not read again over it.
             d.GetDlgItem(IDC_GVRPTIME_LEAVE)->SetWindowText("900");
             ClickButton(d, IDC_GVRPTIME_APPLY);
             PumpFor(300);
             EXPECT_EQ(d.GetDlgItem(IDC_GVRPTIME_LEAVE)->GetWindowText(), "900");
             EXPECT_TRUE(Enabled(d, IDC_GVRPTIME_APPLY));
         });
         EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"The GVRP settings could not be read from the switch.",
                                                            "Join Time(100-100000)."}));
     }},
    {"GVRP port rows of ports the switch lacks and of a multi-arc index, values outside their sets",
     {Data("trunk"), Data("vlan"), Data("gvrp"), Fixture("gvrp-port-rows")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CGVRPSettings dialog;
         RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
             ASSERT_TRUE(ListFilled(d, IDC_GVRP_LIST, IDC_GVRP_REFRESH, 28));
             EXPECT_EQ(FirstColumn(d, IDC_GVRP_LIST), Numbers(1, 28));
             const auto rows = ListRows(d, IDC_GVRP_LIST, 5);
             EXPECT_EQ(rows[1], "2|1|||");
             EXPECT_EQ(rows[2].substr(0, 3), "3||");
         });
         // No row of the list has an action: the cells shown empty are said once.
         EXPECT_EQ(boxes.Texts(),
                   std::vector<std::string>{"The GVRP port settings could not be read from the switch."});
     }},
    {"a link aggregation state and channel modes outside their sets",
     {Data("trunk"), Fixture("trunk-unknown")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CTrunkConfigDlg dialog;
         RunModal<CTrunkConfigDlg>(dialog, [&](CTrunkConfigDlg& d) {
             ASSERT_TRUE(ListFilled(d, IDC_TRUNK_LIST, IDC_TRUNK_REFRESH, 8));
             EXPECT_FALSE(Checked(d, IDC_TRUNK_ENABLE));
             EXPECT_FALSE(Enabled(d, IDC_TRUNK_APPLY_STATE));
             const auto rows = ListRows(d, IDC_TRUNK_LIST, 2);
             EXPECT_EQ(rows[0], "1|");
             EXPECT_EQ(rows[1], "2|");
             EXPECT_EQ(rows[2], "3|Static");
         });
         EXPECT_EQ(boxes.Texts(),
                   std::vector<std::string>{"The link aggregation state could not be read from the switch."});
     }},
    {"a link aggregation state and a channel mode of the wrong type",
     {Data("trunk"), Fixture("trunk-wrong-types")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CTrunkConfigDlg dialog;
         RunModal<CTrunkConfigDlg>(dialog, [&](CTrunkConfigDlg& d) {
             ASSERT_TRUE(ListFilled(d, IDC_TRUNK_LIST, IDC_TRUNK_REFRESH, 8));
             // "1" as a counter is no "enabled", "2" as a gauge no "Static".
             EXPECT_FALSE(Checked(d, IDC_TRUNK_ENABLE));
             EXPECT_FALSE(Enabled(d, IDC_TRUNK_APPLY_STATE));
             EXPECT_FALSE(Enabled(d, IDC_TRUNK_PORT_MEMBER));
             EXPECT_EQ(ListRows(d, IDC_TRUNK_LIST, 3)[1], "2||25,26");
             ClickRow(Item<CListCtrl>(d, IDC_TRUNK_LIST), 1);
             Item<CComboBox>(d, IDC_TRUNK_MODE).SetCurSel(0);
             ClickButton(d, IDC_TRUNK_APPLY_MODE);
         });
         EXPECT_EQ(boxes.Texts(),
                   (std::vector<std::string>{"The link aggregation state could not be read from the switch.",
                                             CReadReport::UnreadText("the link aggregation state")}));
     }},
    {"a trunk row of a multi-arc index",
     {Data("trunk"), Fixture("trunk-multi-arc")},
     [](HostileSwitchTest&) {
         CTrunkConfigDlg dialog;
         RunModal<CTrunkConfigDlg>(dialog, [&](CTrunkConfigDlg& d) {
             ASSERT_TRUE(ListFilled(d, IDC_TRUNK_LIST, IDC_TRUNK_REFRESH, 8));
             EXPECT_EQ(FirstColumn(d, IDC_TRUNK_LIST), Numbers(1, 8));
             EXPECT_EQ(ListRows(d, IDC_TRUNK_LIST, 3)[1], "2|Static|25,26");
         });
     }},
    {"a channel mode outside its set, before a mode is applied",
     {Data("trunk"), Fixture("trunk-mode-unknown")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CTrunkConfigDlg dialog;
         RunModal<CTrunkConfigDlg>(dialog, [&](CTrunkConfigDlg& d) {
             ASSERT_TRUE(ListFilled(d, IDC_TRUNK_LIST, IDC_TRUNK_REFRESH, 8));
             EXPECT_EQ(ListRows(d, IDC_TRUNK_LIST, 3)[0], "1||27,28");
             // Whether Static changes the mode is not known: nothing is written.
             ClickRow(Item<CListCtrl>(d, IDC_TRUNK_LIST), 0);
             EXPECT_EQ(ComboSelection(d, IDC_TRUNK_MODE), "");
             Item<CComboBox>(d, IDC_TRUNK_MODE).SetCurSel(1);
             ClickButton(d, IDC_TRUNK_APPLY_MODE);
         });
         EXPECT_EQ(boxes.Texts(),
                   std::vector<std::string>{"The channel mode of trunk 1 could not be read. Please refresh."});
     }},
    {"a surveillance component whose address and description cannot be read, before its address is added",
     {Data("vlan"), Data("surveillance"), Fixture("surveillance-component-unread")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CCameraVLANOUISetting dialog;
         RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
             ASSERT_TRUE(ListFilled(d, IDC_SURVOUI_LIST, IDC_SURVOUI_REFRESH, 3));
             EXPECT_EQ(ListRows(d, IDC_SURVOUI_LIST, 4)[0], "1|||FF-FF-FF-FF-FF-FF");
             // The row's own index is the address added: the entry is there already.
             d.GetDlgItem(IDC_SURVOUI_DESCRIPTION)->SetWindowText("gate");
             d.GetDlgItem(IDC_SURVOUI_ADDRESS)->SetWindowText("00-11-22-33-44-55");
             ClickButton(d, IDC_SURVOUI_ADD);
         });
         EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The OUI is already exist!"});
     }},
    {"a GVRP state of the wrong type, before a port range is written",
     {Data("trunk"), Data("vlan"), Data("gvrp"), Fixture("gvrp-state-gauge")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CGVRPSettings dialog;
         RunModal<CGVRPSettings>(dialog, [&](CGVRPSettings& d) {
             ASSERT_TRUE(ListFilled(d, IDC_GVRP_LIST, IDC_GVRP_REFRESH, 28));
             // "1" as a gauge is no "enabled": the boxes stay greyed.
             for (int id : {IDC_GVRP_STATE, IDC_GVRP_INGRESS, IDC_GVRP_FRAME_TYPE})
                 EXPECT_FALSE(Enabled(d, id)) << id;
         });
         EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The GVRP settings could not be read from the switch."});
     }},
    {"a surveillance VLAN state of the wrong type",
     {Data("vlan"), Data("surveillance"), Fixture("surveillance-state-counter")},
     [](HostileSwitchTest&) {
         BoxRecorder boxes;
         CCameraVlanSetting dialog;
         RunModal<CCameraVlanSetting>(dialog, [&](CCameraVlanSetting& d) {
             ASSERT_TRUE(Pump([&] { return d.GetDlgItem(IDC_SURV_VLAN_ID)->GetWindowText() == "30"; }, 20000));
             PumpFor(300);
             EXPECT_FALSE(Checked(d, IDC_SURV_ENABLE));
             EXPECT_FALSE(Enabled(d, IDC_SURV_APPLY));
         });
         EXPECT_EQ(boxes.Texts(),
                   std::vector<std::string>{"The surveillance VLAN settings could not be read from the switch."});
     }},
    {"port rows of ports the switch lacks, a missing speed",
     {Data("ports"), Fixture("port-rows")},
     [](HostileSwitchTest&) {
         CPortSetInfo dialog;
         RunModal<CPortSetInfo>(dialog, [&](CPortSetInfo& d) {
             ASSERT_TRUE(ListFilled(d, IDC_PORTSET_LIST, IDC_PORTSET_REFRESH, 28));
             EXPECT_EQ(FirstColumn(d, IDC_PORTSET_LIST), Numbers(1, 28));
             const auto rows = ListRows(d, IDC_PORTSET_LIST, 5);
             EXPECT_EQ(rows[4].substr(0, 2), "5|");
             EXPECT_EQ(Item<CListCtrl>(d, IDC_PORTSET_LIST).GetItemText(4, 2), "");
             EXPECT_EQ(Item<CListCtrl>(d, IDC_PORTSET_LIST).GetItemText(4, 4), "");
         });
     }},
    {"a port's speed, MDI/MDIX and flow control outside their sets",
     {Data("ports"), Fixture("port-rows")},
     [](HostileSwitchTest&) {
         const auto texts = OnPortDialog([](CPortSetInfo& d, CListCtrl& list) {
             // A port the switch gave whole selects each value; one it did not
             // leaves the box without a selection, not with the last port's.
             ClickRow(list, 0);
             EXPECT_EQ(ComboSelection(d, IDC_PORTSET_SPEED), "Auto");
             EXPECT_EQ(ComboSelection(d, IDC_PORTSET_MDIX), "Auto");
             EXPECT_NE(ComboSelection(d, IDC_PORTSET_FLOW_CONTROL), "");
             ClickRow(list, 4);
             EXPECT_EQ(ComboSelection(d, IDC_PORTSET_SPEED), "");
             EXPECT_EQ(ComboSelection(d, IDC_PORTSET_FLOW_CONTROL), "");
             EXPECT_EQ(ComboSelection(d, IDC_PORTSET_MDIX), "Auto");
             ClickRow(list, 5);
             EXPECT_EQ(ComboSelection(d, IDC_PORTSET_MDIX), "");
             EXPECT_EQ(ComboSelection(d, IDC_PORTSET_SPEED), "Auto");
             ClickButton(d, IDC_PORTSET_APPLY);
         });
         EXPECT_EQ(texts, std::vector<std::string>{"The settings of port 6 could not be read. Please refresh."});
     }},
    {"VLAN port bitmaps shorter than the port count",
     {Data("vlan"), Fixture("vlan-short-bitmaps")},
     [](HostileSwitchTest& test) {
         const auto texts = OnVlanDialog(test, [](C8021qVlanSet& d) {
             // The ports a bitmap lacks are not "none": the VLAN's members are unknown.
             const auto rows = ListRows(d, IDC_VLAN_LIST, 5);
             EXPECT_EQ(rows[1], "2|sales|||");
             EXPECT_EQ(rows[6], "100|lab|||");
             // Edit would write VLAN 2 back without the ports its bitmap lacks.
             ClickRow(Item<CListCtrl>(d, IDC_VLAN_LIST), 1);
             ClickButton(d, IDC_VLAN_EDIT);
             // A port made untagged here may be untagged in VLAN 2 already.
             WhenDialogOpens("Add VLAN", [](CWnd& add) {
                 ClickButton(add, IDC_VLANADD_UNTAGGED_FIRST + 5);
                 EXPECT_FALSE(Checked(add, IDC_VLANADD_UNTAGGED_FIRST + 5));
             });
             ClickButton(d, IDC_VLAN_ADD);
         });
         EXPECT_EQ(texts, (std::vector<std::string>{
                              "The member ports of VLAN 2 could not be read. Refresh and try again.",
                              CReadReport::UnreadText("the member ports of VLAN 2", CReadReport::kRefreshTheList)}));
     }},
    {"a switch without the surveillance VLAN objects, its voice VLAN enabled",
     {Data("vlan"), Fixture("vlan-no-surveillance")},
     [](HostileSwitchTest& test) {
         const auto texts = OnVlanDialog(test, [](C8021qVlanSet& d) {
             // The voice VLAN is read although the surveillance objects are absent.
             ClickRow(Item<CListCtrl>(d, IDC_VLAN_LIST), 3);
             ClickButton(d, IDC_VLAN_DELETE);
             ClickButton(d, IDC_VLAN_ASYMMETRIC);
             ClickButton(d, IDC_VLAN_APPLY);
         });
         EXPECT_EQ(texts,
                   (std::vector<std::string>{"The VLAN ID is Voice VLAN ID.",
                                             "Voice Vlan is enable,the vlan mode can't change to Asymmetric mode!\nIf "
                                             "you could disable it, please set it through the web!"}));
     }},
    {"port codes of another type than INTEGER, a missing link status cell",
     {Data("ports"), Fixture("port-codes-junk")},
     [](HostileSwitchTest&) {
         const auto texts = OnPortDialog([](CPortSetInfo& d, CListCtrl& list) {
             const auto apply = [&](int row, int speed) {
                 ClickRow(list, row);
                 if (speed >= 0)
                     Item<CComboBox>(d, IDC_PORTSET_SPEED).SetCurSel(speed);
                 ClickButton(d, IDC_PORTSET_APPLY);
             };
             // A speed served as a Gauge32 is no speed: empty, and the port is not applied.
             EXPECT_EQ(list.GetItemText(6, 2), "");
             apply(6, -1);
             // A media type served as a Counter32 is unknown: a forced speed is not judged by it.
             apply(24, 1);
             // Port 3 may have the link that lets port 1 be disabled, or not.
             EXPECT_EQ(list.GetItemText(2, 1), "");
             apply(0, 6);
         });
         EXPECT_EQ(texts, (std::vector<std::string>{"The settings of port 7 could not be read. Please refresh.",
                                                    CReadReport::UnreadText("the media type of port 25"),
                                                    CReadReport::UnreadText("the link status of the ports")}));
     }},
    {"VLAN names that are no UTF-8 text",
     {Data("vlan"), Fixture("vlan-names-junk")},
     [](HostileSwitchTest& test) {
         const auto texts = OnVlanDialog(test, [](C8021qVlanSet& d) {
             const auto rows = ListRows(d, IDC_VLAN_LIST, 5);
             EXPECT_EQ(rows[1], "2||4|5,6,7,8|");
             EXPECT_EQ(rows[6], "100||2|9,10|");
             // Edit would write the name back as it shows it, not as the switch holds it.
             WhenDialogOpens("Edit VLAN", [](CWnd& edit) {
                 EXPECT_EQ(Text(edit, IDC_VLANADD_NAME), "");
                 ClickButton(edit, IDOK);
             });
             ClickRow(Item<CListCtrl>(d, IDC_VLAN_LIST), 1);
             ClickButton(d, IDC_VLAN_EDIT);
         });
         EXPECT_EQ(texts, std::vector<std::string>{
                              CReadReport::UnreadText("the name of VLAN 2", CReadReport::kRefreshTheList)});
     }},
    {"VLAN rows of a status missing, outside its set or of another type",
     {Data("vlan"), Data("pvid"), Fixture("vlan-status-unknown")},
     [](HostileSwitchTest& test) {
         // Rows that may be active VLANs are not listed as such: the list is
         // said to be incomplete, and nothing is judged by it.
         const auto texts = OnVlanDialog(test, [](C8021qVlanSet& d) {
             EXPECT_EQ(FirstColumn(d, IDC_VLAN_LIST), kActiveVlans);
             for (const auto& [button, caption] :
                  {std::pair{IDC_VLAN_ADD, "Add VLAN"}, std::pair{IDC_VLAN_PVID, "PVID Configuration"}}) {
                 bool opened = true;
                 WhenDialogOpens(
                     caption, [](CWnd&) {}, &opened, 500);
                 ClickButton(d, button);
                 PumpFor(600);
                 EXPECT_FALSE(opened) << caption;
             }
         });
         const std::string unread = CReadReport::UnreadText("the VLAN list");
         EXPECT_EQ(texts,
                   (std::vector<std::string>{"The VLAN list could not be read from the switch.", unread, unread}));
         BoxRecorder boxes;
         CManagVlanSetDlg dialog;
         RunModal<CManagVlanSetDlg>(dialog, [&](CManagVlanSetDlg& d) {
             ASSERT_TRUE(Pump([&] { return Checked(d, IDC_MGMTVLAN_ENABLE); }, 20000));
             EXPECT_EQ(Item<CComboBox>(d, IDC_MGMTVLAN_VID).GetCount(), 7);
             EXPECT_EQ(ComboSelection(d, IDC_MGMTVLAN_VID), "10");
         });
         EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The VLAN list could not be read from the switch."});
     }},
    {"forwarding entries whose status is of the wrong type or outside its set",
     {Fixture("fdb-status-counter")},
     [](HostileSwitchTest& test) {
         // A read-only list: its unknown cells show empty, and the first is
         // said when the walk ends, once.
         BoxRecorder boxes;
         CSwitchDatabase dialog;
         RunModal<CSwitchDatabase>(dialog, [&](CSwitchDatabase& d) {
             ASSERT_TRUE(
                 Pump([&] { return test.Requests("GETNEXT").size() >= 3 && Enabled(d, IDC_FDB_REFRESH); }, 30000));
             EXPECT_EQ(ListRows(d, IDC_FDB_LIST, 4),
                       (std::vector<std::string>{"1|3|00-11-22-33-44-55|", "2|4|01-02-03-04-05-06|"}));
         });
         EXPECT_EQ(boxes.Texts(),
                   std::vector<std::string>{"The status of a forwarding entry could not be read from the switch."});
     }},
    {"port descriptions that are no UTF-8 text",
     {Data("ports"), Fixture("port-descriptions-junk")},
     [](HostileSwitchTest&) {
         // A list no action of its rows would ever question: the first
         // description it cannot show is said.
         BoxRecorder boxes;
         CPortDescription dialog;
         RunModal<CPortDescription>(dialog, [&](CPortDescription& d) {
             ASSERT_TRUE(ListFilled(d, IDC_PORTDESC_LIST, IDC_PORTDESC_REFRESH, 28));
             const auto rows = ListRows(d, IDC_PORTDESC_LIST, 2);
             EXPECT_EQ(rows[0], "1|Uplink");
             EXPECT_EQ(rows[2], "3|");
             EXPECT_EQ(rows[3], "4|");
         });
         EXPECT_EQ(boxes.Texts(),
                   std::vector<std::string>{"The description of port 3 could not be read from the switch."});
     }},
};

} // namespace

TEST_F(HostileSwitchTest, EachDialogShowsWhatTheSwitchCanMeanAndWritesNothing)
{
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> files{KorvelSimulator::BaseData()};
        files.insert(files.end(), c.files.begin(), c.files.end());
        StartSwitch(files, 28);
        c.check(*this);
        EXPECT_TRUE(Requests("SET").empty());
    }
}

// A walk that dies keeps the last complete list and gives the buttons back.
struct CutShortCase
{
    const char* name;
    std::vector<std::string> files; // after the base data file
    // Opens the dialog and hands it to the check below.
    std::function<void(const std::function<void(CWnd&)>&)> open;
    int list;
    int refresh;
    int button; // one more the walk holds back
    int rows;
    int columns;
    // The switch dies once a step of the walk has asked from here.
    std::string askedFrom;
    // What the failed Refresh says, once (empty: walks run side by side, and
    // whichever fails first is said).
    std::string said;
};

template <class Dialog> void OpenModal(const std::function<void(CWnd&)>& check)
{
    Dialog dialog;
    RunModal<Dialog>(dialog, [&](Dialog& d) { check(d); });
}

const std::string kEnterprise = "1.3.6.1.4.1.32473.10.76.19.1";

const CutShortCase kCutShortCases[] = {
    {"the VLAN list",
     {Data("vlan")},
     OpenModal<C8021qVlanSet>,
     IDC_VLAN_LIST,
     IDC_VLAN_REFRESH,
     IDC_VLAN_EDIT,
     7,
     5,
     VlanColumn(1, 10),
     "The VLAN list could not be read again from the switch; the last complete read is shown."},
    {"the GVRP port list",
     {Data("trunk"), Data("vlan"), Data("gvrp")},
     OpenModal<CGVRPSettings>,
     IDC_GVRP_LIST,
     IDC_GVRP_REFRESH,
     IDC_GVRP_APPLY,
     28,
     5,
     kEnterprise + ".30.5.1.1.2",
     ""},
    {"the port description list",
     {Data("ports")},
     OpenModal<CPortDescription>,
     IDC_PORTDESC_LIST,
     IDC_PORTDESC_REFRESH,
     IDC_PORTDESC_APPLY,
     28,
     2,
     kEnterprise + ".1.16.1.1.2",
     "The port descriptions could not be read again from the switch; the last complete read is shown."},
    {"the trunk groups",
     {Data("trunk")},
     OpenModal<CTrunkConfigDlg>,
     IDC_TRUNK_LIST,
     IDC_TRUNK_REFRESH,
     IDC_TRUNK_REFRESH,
     8,
     3,
     kEnterprise + ".8.1.3.1.2.4",
     "The trunk groups could not be read again from the switch; the last complete read is shown."},
    {"the surveillance OUI list",
     {Data("vlan"), Data("surveillance")},
     OpenModal<CCameraVLANOUISetting>,
     IDC_SURVOUI_LIST,
     IDC_SURVOUI_REFRESH,
     IDC_SURVOUI_ADD,
     2,
     4,
     kEnterprise + ".26.2.1.1.2",
     "The surveillance OUI list could not be read again from the switch; the last complete read is shown."},
    {"the surveillance component list",
     {Data("vlan"), Data("surveillance")},
     OpenModal<CCameraVlanSetting>,
     IDC_SURV_LIST,
     IDC_SURV_REFRESH,
     IDC_SURV_REFRESH,
     2,
     4,
     kEnterprise + ".26.2.1.1.4",
     ""},
};

TEST_F(HostileSwitchTest, AListCutShortKeepsTheLastCompleteList)
{
    for (const CutShortCase& c : kCutShortCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> files{KorvelSimulator::BaseData()};
        files.insert(files.end(), c.files.begin(), c.files.end());
        StartSwitch(files, 28);
        g_strTimeout = "1500";
        BoxRecorder boxes;
        c.open([&](CWnd& d) {
            ASSERT_TRUE(ListFilled(d, c.list, c.refresh, c.rows));
            const std::vector<std::string> before = ListRows(d, c.list, c.columns);
            // The walk's first step from askedFrom is answered, then nothing.
            ASSERT_TRUE(sim->SilenceAfter(1, 30000, c.askedFrom));
            ClickButton(d, c.refresh);
            EXPECT_FALSE(Enabled(d, c.refresh));
            ASSERT_TRUE(Pump([&] { return Enabled(d, c.refresh) && Enabled(d, c.button); }, 30000));
            EXPECT_EQ(ListRows(d, c.list, c.columns), before);
        });
        if (c.said.empty())
            EXPECT_EQ(boxes.Calls().size(), 1U);
        else
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.said});
        EXPECT_TRUE(Requests("SET").empty());
    }
}

// Port Configuration tries a failed walk again; Refresh and Close stay usable
// meanwhile, and nothing is applied until a walk has completed.
TEST_F(HostileSwitchTest, PortConfigurationRetriesAFailedWalkWithRefreshUsable)
{
    StartSwitch({KorvelSimulator::BaseData(), Data("ports")}, 28);
    ASSERT_TRUE(sim->SilenceFor(14000));
    BoxRecorder boxes;
    CPortSetInfo dialog;
    RunModal<CPortSetInfo>(dialog, [&](CPortSetInfo& d) {
        // The first walk fails when its step times out (8 s); the next waits out the silence.
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_PORTSET_REFRESH); }, 12000));
        EXPECT_FALSE(Enabled(d, IDC_PORTSET_APPLY));
        EXPECT_EQ(Item<CListCtrl>(d, IDC_PORTSET_LIST).GetItemCount(), 0);
        ASSERT_TRUE(ListFilled(d, IDC_PORTSET_LIST, IDC_PORTSET_REFRESH, 28));
        EXPECT_TRUE(Pump([&] { return Enabled(d, IDC_PORTSET_APPLY); }, 5000));
    });
    // The opening read's failure is said once, the port table's or the trunk
    // walk's beside it, whichever fails first; the retries that follow are
    // the dialog's own.
    const auto texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_TRUE(texts[0] == "The port settings could not be read from the switch." ||
                texts[0] == "The trunk groups could not be read from the switch.")
        << texts[0];
}
