// Every security dialog whose next action judges, diffs against or fills a
// form from what it read, after a write the switch left unanswered: the
// switch may or may not have taken that write, so the action waits for a read
// and is refused with the house message, sending nothing; a Refresh (where
// the dialog has one) gives it back. On the 28-port sample model's switch:
// 802.1X on, protocol RADIUS; storm control off; every port trusted, server 1
// screened; trunk 1 holds ports 27 and 28, trunk 2 ports 25 and 26; one ARP
// spoofing entry; one learned binding entry; every port forwarding to every
// port.
#include "dot1x/Dot1xTestSupport.h"
#include "features/security/C8021XAuRadiusServerDLG.h"
#include "features/security/C8021XGlobalDlg.h"
#include "features/security/C8021XUserDLG.h"
#include "features/security/CARPSpoofSetting.h"
#include "features/security/CAddARPEntry.h"
#include "features/security/CDHCPServerScreenDlg.h"
#include "features/security/CIMPBSmartBinding.h"
#include "features/security/CStormControlDlg.h"
#include "features/security/CTrafficSegDlg.h"
#include "features/security/Dot1xPortConfig.h"
#include "resources/arp.h"
#include "resources/dhcp_screen.h"
#include "resources/dot1x.h"
#include "resources/impb.h"
#include "resources/segmentation.h"
#include "resources/storm.h"

#include "common/CCommonSNMP.h"
#include "common/CReadReport.h"
#include "platform/ui/CIPAddressCtrl.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace dot1x_test {

using namespace dot1xtest;

namespace {

using Act = std::function<void(CWnd&)>;

struct UnansweredCase
{
    const char* name;
    // Opens the dialog and runs `act` on it.
    std::function<void(const Act&)> open;
    // The dialog's reads have ended (with every SNMP worker done).
    std::function<bool(CWnd&)> ready;
    Act change;  // what the user does before the write
    int writeId; // the write the switch leaves unanswered
    Act again;   // what the user does before the next action (may be null)
    int actionId;
    std::string refusal;
    int refreshId = 0; // the Refresh that gives the action back; 0 to leave it
    std::function<void(const KorvelSimulator&)> setup = nullptr;
};

void PrintTo(const UnansweredCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class Dialog> std::function<void(const Act&)> Open(std::function<void(Dialog&)> before = nullptr)
{
    return [before](const Act& act) {
        Dialog dialog;
        if (before)
            before(dialog);
        RunModal<Dialog>(dialog, [&](Dialog& d) { act(d); });
    };
}

std::function<bool(CWnd&)> EnabledNow(int id)
{
    return [id](CWnd& d) { return Enabled(d, id); };
}

void TypeText(CWnd& d, int id, const char* text)
{
    d.GetDlgItem(id)->SetWindowText(text);
}

void SelectFirstRow(CWnd& d, int listId)
{
    ClickRow(Item<CListCtrl>(d, listId), 0);
}

// The input of a new server or user, typed again for the next try.
void EnterRadiusServer(CWnd& d)
{
    TypeText(d, IDC_RADIUS_INDEX, "5");
    TypeText(d, IDC_RADIUS_ADDRESS, "10.0.0.5");
    TypeText(d, IDC_RADIUS_KEY, "key");
    TypeText(d, IDC_RADIUS_CONFIRM_KEY, "key");
}
void EnterUser(CWnd& d)
{
    for (int id : {IDC_8021X_USER_NAME, IDC_8021X_USER_PASSWORD, IDC_8021X_USER_CONFIRM})
        TypeText(d, id, "abcd");
}
void EnterDhcpServer(CWnd& d)
{
    TypeText(d, IDC_DHCP_SERVER_ADDRESS, "10.0.0.1");
}

// A dialog that comes up modally over `owner` a second from now is
// cancelled: an action that should have been refused does not hold the test.
void CancelADialogOver(CWnd& owner)
{
    QTimer::singleShot(1000, owner.GetWidget(), [&owner] {
        QWidget* top = QApplication::activeModalWidget();
        WindowRecord* rec = top == nullptr ? nullptr : WindowRegistry::FromWidget(top);
        CWnd* wnd = rec == nullptr ? nullptr : CWnd::FromHandle(rec->hwnd);
        if (wnd != nullptr && wnd != &owner)
            static_cast<CDialog*>(wnd)->EndDialog(IDCANCEL);
    });
}

const UnansweredCase kCases[] = {
    // Apply writes only what differs from the read: turned back to it, it
    // would write nothing and say nothing.
    {"Dot1xGlobal", Open<C8021XGlobalDlg>(), [](CWnd&) { return true; },
     [](CWnd& d) { ClickButton(d, IDC_8021X_AUTH_DISABLED); }, IDOK,
     [](CWnd& d) { ClickButton(d, IDC_8021X_AUTH_ENABLED); }, IDOK, CReadReport::UnreadText("the 802.1X settings"),
     IDC_8021X_GLOBAL_REFRESH},
    {"StormControl", Open<CStormControlDlg>(), [](CWnd&) { return true; },
     [](CWnd& d) { ClickButton(d, IDC_STORM_ENABLE); }, IDC_STORM_APPLY,
     [](CWnd& d) { ClickButton(d, IDC_STORM_ENABLE); }, IDC_STORM_APPLY,
     CReadReport::UnreadText("the storm control settings"), IDC_STORM_REFRESH},
    {"DhcpTrustedPorts", Open<CDHCPServerScreenDlg>(), EnabledNow(IDC_DHCP_REFRESH),
     [](CWnd& d) { TypeText(d, IDC_DHCP_TRUSTED_PORTS, "1-26"); }, IDC_DHCP_PORTS_ADD,
     [](CWnd& d) { TypeText(d, IDC_DHCP_TRUSTED_PORTS, "1-28"); }, IDC_DHCP_PORTS_ADD,
     CReadReport::UnreadText("the trusted ports"), IDC_DHCP_REFRESH},
    // A guard or a choice judges the rows read: which index is free, which
    // row exists and is destroyed first, duplicates, counts, the states of
    // the ports outside the range, whether an entry is bound.
    {"DhcpServerAdd", Open<CDHCPServerScreenDlg>(), EnabledNow(IDC_DHCP_REFRESH), EnterDhcpServer, IDC_DHCP_SERVER_ADD,
     EnterDhcpServer, IDC_DHCP_SERVER_ADD, CReadReport::UnreadText("the server table"), IDC_DHCP_REFRESH},
    {"RadiusServer", Open<C8021XAuRadiusServerDLG>(), EnabledNow(IDC_RADIUS_APPLY), EnterRadiusServer, IDC_RADIUS_APPLY,
     EnterRadiusServer, IDC_RADIUS_APPLY, CReadReport::UnreadText("the server list"), IDC_RADIUS_REFRESH},
    {"Dot1xUser", Open<C8021XUserDLG>(), EnabledNow(IDC_8021X_USER_ADD), EnterUser, IDC_8021X_USER_ADD, EnterUser,
     IDC_8021X_USER_ADD, CReadReport::UnreadText("the user list"), IDC_8021X_USER_REFRESH},
    {"Dot1xPortControl", Open<Dot1xPortConfig>(), EnabledNow(IDC_DOT1X_REFRESH),
     [](CWnd& d) {
         Item<CComboBox>(d, IDC_DOT1X_TO_PORT).SetCurSel(0);
         Item<CComboBox>(d, IDC_DOT1X_CONTROL).SetCurSel(2);
     },
     IDOK, nullptr, IDOK, CReadReport::UnreadText("the port states"), IDC_DOT1X_REFRESH},
    {"ArpSpoofingDelete", Open<CARPSpoofSetting>(), EnabledNow(IDC_ARP_REFRESH),
     [](CWnd& d) { SelectFirstRow(d, IDC_ARP_LIST); }, IDC_ARP_DELETE, CancelADialogOver, IDC_ARP_ADD,
     CReadReport::UnreadText("the ARP spoofing prevention list")},
    {"ArpSpoofingAdd", Open<CAddARPEntry>([](CAddARPEntry& d) { d.SetExistingEntries({}); }),
     [](CWnd&) { return true; },
     [](CWnd& d) {
         Item<CIPAddressCtrl>(d, IDC_ARPADD_ADDRESS).SetAddress(10, 0, 0, 9);
         TypeText(d, IDC_ARPADD_MAC, "00-1A-2B-3C-4D-5E");
         ClickButton(d, IDC_ARPADD_BOX_FIRST);
     },
     IDC_ARPADD_APPLY, nullptr, IDC_ARPADD_APPLY,
     CReadReport::UnreadText("the ARP spoofing prevention list", CReadReport::kRefreshTheList)},
    {"SmartBinding", Open<CIMPBSmartBinding>(),
     [](CWnd& d) { return Enabled(d, IDC_SB_REFRESH) && Item<CListCtrl>(d, IDC_SB_LIST).GetItemCount() == 1; },
     [](CWnd& d) { SelectFirstRow(d, IDC_SB_LIST); }, IDC_SB_BINDING, [](CWnd& d) { SelectFirstRow(d, IDC_SB_LIST); },
     IDC_SB_BINDING, CReadReport::UnreadText("the learned entries"), IDC_SB_REFRESH,
     // The learned entry is not bound.
     [](const KorvelSimulator& sim) {
         ASSERT_EQ(sim.Set("1.3.6.1.4.1.32473.10.76.19.1.14.10.2.1.5.0.17.34.51.119.1.1.4.192.168.2.20",
                           SnmpValueInteger, "2"),
                   0);
     }},
    // The boxes a port fills from its set as read are written whole.
    {"TrafficSegmentation", Open<CTrafficSegDlg>(), EnabledNow(IDC_SEG_REFRESH),
     [](CWnd& d) {
         ChooseInCombo(d, IDC_SEG_FROM_PORT, 3);
         ClickButton(d, IDC_SEG_BOX_FIRST + 4);
     },
     IDC_SEG_APPLY_PORTS, [](CWnd& d) { ChooseInCombo(d, IDC_SEG_FROM_PORT, 3); }, IDC_SEG_APPLY_PORTS,
     CReadReport::UnreadText("the forwarding table"), IDC_SEG_REFRESH},
};

class UnansweredWriteTest : public Dot1xTest, public ::testing::WithParamInterface<UnansweredCase>
{
protected:
    // The reads of opening or Refresh have ended.
    bool Read(CWnd& d, const std::function<bool(CWnd&)>& ready)
    {
        return Pump([&] { return CCommonSNMP::WaitForWorkers(0) && ready(d); }, 20000);
    }
    static bool Unanswered(const std::string& text) { return text.find("did not answer.") != std::string::npos; }
};

} // namespace

TEST_P(UnansweredWriteTest, TheNextActionWaitsForARead)
{
    const UnansweredCase& c = GetParam();
    StartModelSwitch("KSX-Puffin", 28);
    // A shorter time-out: the write's silence costs the test less.
    g_strTimeout = "1000";
    if (c.setup)
        c.setup(*sim);
    const std::size_t setsBefore = Requests("SET").size();
    BoxRecorder boxes;
    c.open([&](CWnd& d) {
        ASSERT_TRUE(Read(d, c.ready));
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
        c.change(d);
        ASSERT_TRUE(ClickUnanswered(*sim, d, c.writeId, boxes));
        const auto said = boxes.Texts();
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), Unanswered)) << said.back();

        if (c.again)
            c.again(d);
        ClickButton(d, c.actionId);
        ASSERT_EQ(boxes.Calls().size(), said.size() + 1);
        EXPECT_EQ(boxes.Texts().back(), c.refusal);
        EXPECT_EQ(Requests("SET").size(), setsBefore);

        if (c.refreshId == 0)
            return;
        ClickButton(d, c.refreshId);
        ASSERT_TRUE(Read(d, c.ready));
        const std::size_t before = boxes.Calls().size();
        if (c.again)
            c.again(d);
        ClickButton(d, c.actionId);
        ASSERT_TRUE(Read(d, c.ready));
        const auto texts = boxes.Texts();
        EXPECT_EQ(std::count(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end(), c.refusal), 0)
            << ::testing::PrintToString(texts);
    });
}

INSTANTIATE_TEST_SUITE_P(SecurityDialogs, UnansweredWriteTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UnansweredCase>& info) { return info.param.name; });

} // namespace dot1x_test
