// Every security dialog that reads, opened on a switch that is already
// silent: it says once that it could not read, and the action that would
// write what it never read is refused (or stays disabled).
#include "features/security/C8021XAuRadiusServerDLG.h"
#include "features/security/C8021XGlobalDlg.h"
#include "features/security/C8021XPortSettings.h"
#include "features/security/C8021XUserDLG.h"
#include "features/security/CARPSpoofSetting.h"
#include "features/security/CAddARPEntry.h"
#include "features/security/CDHCPServerScreenDlg.h"
#include "features/security/CIMPBBlackList.h"
#include "features/security/CIMPBSmartBinding.h"
#include "features/security/CIMPBWhiteList.h"
#include "features/security/CSmartBindingSettings.h"
#include "features/security/CStormControlDlg.h"
#include "features/security/CTrafficSegDlg.h"
#include "features/security/Dot1xPortConfig.h"
#include "platform/ui/CIPAddressCtrl.h"
#include "resources/arp.h"
#include "resources/dhcp_screen.h"
#include "resources/dot1x.h"
#include "resources/impb.h"
#include "resources/segmentation.h"
#include "resources/storm.h"
#include "support/FeatureDialogTest.h"

#include <functional>
#include <string>
#include <vector>

namespace dot1x_test {

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::string kUnread = " could not be read from the switch.";
// A refusal of what was not read, with what the user can do about it.
bool IsRefusal(const std::string& text)
{
    for (const char* remedy :
         {CReadReport::kPressRefresh, CReadReport::kOpenAgain, CReadReport::kRefreshTheList, CReadReport::kTryAgain})
        if (EndsWith(text, kUnread + " " + remedy))
            return true;
    return false;
}

struct SilentCase
{
    const char* name;
    // Opens the dialog and, once it has read, runs `act` on it.
    std::function<void(const std::function<void(CWnd&)>&)> open;
    // What would write (typed input first); null when the dialog writes
    // nothing it read.
    std::function<void(CWnd&)> write;
    int disabledWriteId = 0; // a write that stays disabled instead
};

template <class Dialog> std::function<void(const std::function<void(CWnd&)>&)> Opener()
{
    return [](const std::function<void(CWnd&)>& act) {
        Dialog dialog;
        RunModal<Dialog>(dialog, [&](Dialog& d) { act(d); });
    };
}

void Type(CWnd& d, int id, const char* text)
{
    d.GetDlgItem(id)->SetWindowText(text);
}

class SilentSwitchTest : public FeatureDialogTest
{
};

} // namespace

TEST_F(SilentSwitchTest, EveryDialogSaysOnceItCouldNotReadAndWritesNothingItDidNotRead)
{
    const SilentCase cases[] = {
        {"802.1X global", Opener<C8021XGlobalDlg>(), [](CWnd& d) { ClickButton(d, IDOK); }},
        {"802.1X port settings", Opener<C8021XPortSettings>(), nullptr, IDC_8021X_PORT_APPLY},
        {"802.1X users", Opener<C8021XUserDLG>(),
         [](CWnd& d) {
             for (int id : {IDC_8021X_USER_NAME, IDC_8021X_USER_PASSWORD, IDC_8021X_USER_CONFIRM})
                 Type(d, id, "abcd");
             ClickButton(d, IDC_8021X_USER_ADD);
         }},
        {"RADIUS servers", Opener<C8021XAuRadiusServerDLG>(),
         [](CWnd& d) {
             Type(d, IDC_RADIUS_ADDRESS, "10.0.0.1");
             Type(d, IDC_RADIUS_KEY, "key");
             Type(d, IDC_RADIUS_CONFIRM_KEY, "key");
             ClickButton(d, IDC_RADIUS_APPLY);
         }},
        {"802.1X port access control", Opener<Dot1xPortConfig>(), [](CWnd& d) { ClickButton(d, IDOK); }},
        {"smart binding settings", Opener<CSmartBindingSettings>(),
         [](CWnd& d) {
             Item<CComboBox>(d, IDC_SBS_ADMIN_STATE).SetCurSel(1);
             ClickButton(d, IDC_SBS_APPLY);
         }},
        {"smart binding", Opener<CIMPBSmartBinding>(), nullptr},
        {"white list", Opener<CIMPBWhiteList>(), nullptr},
        {"black list", Opener<CIMPBBlackList>(), nullptr},
        {"traffic segmentation", Opener<CTrafficSegDlg>(), [](CWnd& d) { ClickButton(d, IDC_SEG_APPLY_STATE); }},
        {"ARP spoofing prevention", Opener<CARPSpoofSetting>(), [](CWnd& d) { ClickButton(d, IDC_ARP_ADD); }},
        {"ARP spoofing prevention entry", Opener<CAddARPEntry>(),
         [](CWnd& d) {
             Item<CIPAddressCtrl>(d, IDC_ARPADD_ADDRESS).SetAddress(192, 168, 0, 1);
             Type(d, IDC_ARPADD_MAC, "00-1A-2B-3C-4D-5E");
             ClickButton(d, IDC_ARPADD_ALL_PORTS);
             ClickButton(d, IDC_ARPADD_APPLY);
         }},
        {"DHCP server screening", Opener<CDHCPServerScreenDlg>(),
         [](CWnd& d) {
             Type(d, IDC_DHCP_TRUSTED_PORTS, "1-3");
             ClickButton(d, IDC_DHCP_PORTS_ADD);
         }},
        {"storm control", Opener<CStormControlDlg>(),
         [](CWnd& d) {
             Type(d, IDC_STORM_N, "10");
             ClickButton(d, IDC_STORM_APPLY);
         }},
    };
    StartSwitch({KorvelSimulator::BaseData()}, 28);
    // One time-out per read: a silent switch costs each dialog little.
    g_strTimeout = "500";
    ASSERT_TRUE(sim->SilenceFor(600000));
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRecorder boxes;
        c.open([&](CWnd& d) {
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 20000));
            // Reads of the same opening that fail later say nothing more.
            PumpFor(1000);
            ASSERT_EQ(boxes.Calls().size(), 1u) << boxes.Calls().back().text;
            EXPECT_TRUE(EndsWith(boxes.Calls()[0].text, kUnread)) << boxes.Calls()[0].text;
            if (c.disabledWriteId != 0) {
                EXPECT_FALSE(Enabled(d, c.disabledWriteId));
            }
            if (!c.write)
                return;
            c.write(d);
            ASSERT_TRUE(Pump([&] { return boxes.Calls().size() >= 2; }, 20000));
            PumpFor(200);
            ASSERT_EQ(boxes.Calls().size(), 2u) << boxes.Calls().back().text;
            EXPECT_TRUE(IsRefusal(boxes.Calls()[1].text)) << boxes.Calls()[1].text;
        });
    }
}

} // namespace dot1x_test
