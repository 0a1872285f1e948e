// The legacy configuration pieces without a relay: the IPv4 address texts,
// the device parameter dialog, and the DHCP server screening port dialog on
// the simulated switch (28 and 52 ports, aggregated links, the range rule).
#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/Globals.h"
#include "legacy/CDHCPServerConfig.h"
#include "legacy/IPv4Text.h"
#include "legacy/SetupDlg.h"
#include "platform/ui/CIPAddressCtrl.h"
#include "resources/legacy.h"
#include "support/FeatureDialogTest.h"

#include <algorithm>

namespace legacy_config_test {

namespace {

// The screening bitmap holds one bit per port, with the high bit of the first byte as port 1. The
// value is written as an octet string, so its length in bytes must cover the port count.
const std::string kScreening = "1.3.6.1.4.1.32473.10.76.19.1.14.7.1.0";

std::string TextOf(CWnd& d, int id)
{
    // The out-parameter form of GetWindowText is used here, unlike the returning form in the
    // dialogs' own checks.
    std::string text;
    d.GetDlgItem(id)->GetWindowText(text);
    return text;
}

class LegacyConfigTest : public FeatureDialogTest
{
protected:
    // Some tests here set g_strTimeout to 500 or 1000 milliseconds. The value is put back so those
    // short time-outs do not carry into the next test.
    void TearDown() override { g_strTimeout = "3000"; }
    // The 28-port switch: trunk 1 holds ports 27 and 28, trunk 2 ports 25
    // and 26; screening on ports 5 and 9.
    void StartScreeningSwitch()
    {
        // The trunk data gives the two aggregated links that the range rule tests rely on.
        StartSwitch({KorvelSimulator::BaseData(), KorvelSimulator::TestData("trunk.snmprec")}, 28);
        // Byte 0x08 is the fifth bit from the top of byte one, so port 5. Byte 0x80 is the top bit
        // of byte two, so port 9. Four bytes hold 32 bits, enough for 28 ports.
        ASSERT_EQ(sim->Set(kScreening, SnmpValueOctetString, std::string("\x08\x80\x00\x00", 4)), 0);
    }
    bool WaitForPorts(CDHCPServerConfig& d)
    {
        // The ports are ready only when the trunk walk has ended and Apply is enabled again. The
        // wait gives up after 20 seconds.
        return Pump([&] { return !d.TrunkWalkRunning() && Enabled(d, IDC_DHCPSC_APPLY); }, 20000);
    }
    std::vector<std::string> States(CWnd& d)
    {
        std::vector<std::string> states;
        CListCtrl& list = Item<CListCtrl>(d, IDC_DHCPSC_LIST);
        // Column 1 holds each port's state in row order, so index 0 is port 1. An empty list, as
        // after a failed read, gives an empty vector.
        for (int row = 0; row < list.GetItemCount(); ++row)
            states.push_back(list.GetItemText(row, 1));
        return states;
    }
    void ApplyRange(CWnd& d, int from, int to, int state)
    {
        // The port combos are zero-based, so port n is at index n-1. The state index is passed as
        // is, and 1 is the one the checks below read back as "Enabled".
        Item<CComboBox>(d, IDC_DHCPSC_FROM).SetCurSel(from - 1);
        Item<CComboBox>(d, IDC_DHCPSC_TO).SetCurSel(to - 1);
        Item<CComboBox>(d, IDC_DHCPSC_STATE).SetCurSel(state);
        ClickButton(d, IDC_DHCPSC_APPLY);
    }
};

} // namespace

TEST(IPv4TextTest, StepsAndChecksAddresses)
{
    const struct
    {
        const char* from;
        const char* to;
        int result;
    } steps[] = {
        {"10.0.0.1", "10.0.0.2", 0},
        {"10.0.0.254", "10.0.1.1", 0},
        {"10.0.255.254", "10.1.0.1", 0},
        {"126.255.255.254", "128.0.0.1", 0},
        {"223.255.255.254", "1.0.0.1", -1},
        {"0.0.0.5", "1.0.0.1", -1},
        {"1.2.3", "1.2.3", -1},         // does not parse: left as it was
        {"1.2.3.4.5", "1.2.3.4.5", -1}, // likewise
    };
    for (const auto& s : steps) {
        std::string text = s.from;
        EXPECT_EQ(NextIPv4Address(text), s.result) << s.from;
        EXPECT_EQ(text, s.to) << s.from;
    }
    const struct
    {
        const char* text;
        int result;
    } hosts[] = {
        {"10.1.1.1", 0},  {"223.1.1.1", 0},   {"127.0.0.1", -1}, {"224.0.0.1", -1}, {"0.1.2.3", -1},
        {"10.1.1.0", -1}, {"10.1.1.255", -1}, {"1.2.3", -1},     {"1.2.3.4.5", -1}, {"", -1},
    };
    // Only a unicast host address is accepted: first octet 1 to 223 but not 127, last octet
    // neither 0 nor 255, and exactly four parts.
    for (const auto& h : hosts)
        EXPECT_EQ(CheckIPv4Host(h.text), h.result) << h.text;

    int a = 0, b = 0, c = 0, d = 0;
    // Parsing does not check ranges. A leading space is taken, 300 and -1 pass as they are, "x"
    // reads as 0 and "07" as 7, and it still returns 0.
    EXPECT_EQ(ParseIPv4Text(" 300.-1.x.07", a, b, c, d), 0);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{300, -1, 0, 7}));
    std::string text;
    FormatIPv4Text(192, 168, 0, 1, text);
    EXPECT_EQ(text, "192.168.0.1");
}

TEST_F(LegacyConfigTest, DeviceParametersOkApplyAndClose)
{
    EnsureApplication();
    // Only the address part is edited. The ":1161" port suffix is kept through both changes below.
    g_strDeviceIP = "10.0.0.5:1161";
    // The leading zeros of "00500" are not shown; the box reads "500".
    g_strTimeout = "00500";
    BoxRecorder boxes;
    {
        // Apply, then Close: the applied values stay.
        SetupDlg dialog;
        RunModal<SetupDlg>(dialog, [&](SetupDlg& d) {
            EXPECT_EQ(d.GetWindowText(), "Device Parameter Configuration");
            EXPECT_EQ(TextOf(d, IDC_SETUP_TIMEOUT), "500");
            Item<CIPAddressCtrl>(d, IDC_SETUP_DEVICE_IP).SetAddress(10, 0, 0, 9);
            d.GetDlgItem(IDC_SETUP_TIMEOUT)->SetWindowText("2500");
            ClickButton(d, IDC_SETUP_APPLY);
            // Apply stores the values and sets m_bStored without closing the dialog.
            EXPECT_EQ(d.m_bStored, 1);
            // This change comes after Apply, so Cancel drops it and the stored address stays
            // 10.0.0.9.
            Item<CIPAddressCtrl>(d, IDC_SETUP_DEVICE_IP).SetAddress(10, 0, 0, 77);
            ClickButton(d, IDCANCEL);
        });
    }
    EXPECT_EQ(g_strDeviceIP, "10.0.0.9:1161");
    EXPECT_EQ(g_strTimeout, "2500");
    {
        // An empty or zero time-out is refused; OK stores and closes.
        SetupDlg dialog;
        const INT_PTR result = RunModal<SetupDlg>(dialog, [&](SetupDlg& d) {
            // Each refused time-out raises one message box and leaves the dialog open. That is why
            // two boxes are counted below.
            for (const char* refused : {"", "0"}) {
                d.GetDlgItem(IDC_SETUP_TIMEOUT)->SetWindowText(refused);
                ClickButton(d, IDOK);
                EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
            }
            EXPECT_EQ(g_strTimeout, "2500");
            d.GetDlgItem(IDC_SETUP_TIMEOUT)->SetWindowText("4000");
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_bStored, 1);
    }
    EXPECT_EQ(g_strTimeout, "4000");
    EXPECT_EQ(g_strDeviceIP, "10.0.0.9:1161");
    ASSERT_EQ(boxes.Calls().size(), 2U);
    EXPECT_EQ(boxes.Calls()[0].text, "Timeout must be a number of milliseconds greater than 0.");
}

TEST_F(LegacyConfigTest, ScreeningReadsEveryPortAndWritesFourBytes)
{
    StartScreeningSwitch();
    BoxRecorder boxes;
    CDHCPServerConfig dialog;
    RunModal<CDHCPServerConfig>(dialog, [&](CDHCPServerConfig& d) {
        ASSERT_TRUE(WaitForPorts(d));
        EXPECT_EQ(d.GetWindowText(), "DHCP Server Screening Port Settings");
        std::vector<std::string> states = States(d);
        ASSERT_EQ(states.size(), 28U);
        EXPECT_EQ(states[4], "Enabled");
        EXPECT_EQ(states[8], "Enabled");
        EXPECT_EQ(std::count(states.begin(), states.end(), "Enabled"), 2);

        // Port 9 disabled elsewhere: the next read disables it here too, so
        // Apply does not enable it again.
        ASSERT_EQ(sim->Set(kScreening, SnmpValueOctetString, std::string("\x08\x00\x00\x00", 4)), 0);
        // The bitmap was changed on the switch to drop port 9. Refresh must bring that in, or
        // Apply would write port 9's old bit back.
        ClickButton(d, IDC_DHCPSC_REFRESH);
        ASSERT_TRUE(WaitForPorts(d));
        // Ports 1 and 2 are added to port 5, which gives byte 0xC8 (1100 1000) and "c8000000" in
        // the third SET.
        ApplyRange(d, 1, 2, 1);
        ASSERT_TRUE(WaitForPorts(d));
        states = States(d);
        EXPECT_EQ(states[0], "Enabled");
        EXPECT_EQ(states[8], "Disabled");

        // An aggregated link's ports alike, or not at all.
        ApplyRange(d, 27, 27, 1);
        // Port 27 alone was refused with the message box, because its trunk partner 28 would
        // differ. Ports 25 to 28 take both links whole and set the last byte to 0xF0. That makes
        // seven enabled ports: 1, 2, 5 and 25 to 28.
        ApplyRange(d, 25, 28, 1);
        ASSERT_TRUE(WaitForPorts(d));
        states = States(d);
        EXPECT_EQ(std::count(states.begin(), states.end(), "Enabled"), 7);
        EXPECT_EQ(states[27], "Enabled");
    });
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(boxes.Calls()[0].text,
              "Cannot add ports with different DHCP Server Screening Port Settings to an aggregated link.");
    // After the test's own two writes: the dialog's two.
    const auto sets = Requests("SET");
    // The first two SETs are the simulator writes made by the test itself. The dialog's two
    // follow.
    ASSERT_EQ(sets.size(), 4U);
    EXPECT_EQ(sets[2], std::vector<std::string>{kScreening + "|4x|c8000000"});
    EXPECT_EQ(sets[3], std::vector<std::string>{kScreening + "|4x|c80000f0"});
}

TEST_F(LegacyConfigTest, ScreeningOnFiftyTwoPortsWritesEightBytes)
{
    StartModelSwitch("KSX-Alcor R2", 52);
    CDHCPServerConfig dialog;
    RunModal<CDHCPServerConfig>(dialog, [&](CDHCPServerConfig& d) {
        ASSERT_TRUE(WaitForPorts(d));
        ASSERT_EQ(States(d).size(), 52U);
        // Port 1 sets 0x80 in the first byte. The other seven of the eight written bytes stay
        // zero.
        ApplyRange(d, 1, 1, 1);
        ASSERT_TRUE(WaitForPorts(d));
        EXPECT_EQ(States(d)[0], "Enabled");
    });
    const auto sets = Requests("SET");
    ASSERT_EQ(sets.size(), 1U);
    EXPECT_EQ(sets[0], std::vector<std::string>{kScreening + "|4x|8000000000000000"});
}

TEST_F(LegacyConfigTest, ScreeningRangeRuleAndApplyBeforeARead)
{
    StartScreeningSwitch();
    BoxRecorder boxes;
    {
        CDHCPServerConfig dialog;
        RunModal<CDHCPServerConfig>(dialog, [&](CDHCPServerConfig& d) {
            ASSERT_TRUE(WaitForPorts(d));
            // Index 9 is port 10. To follows From up to 10, and the later choice of port 5 for To
            // is refused, so To stays 10.
            ChooseInCombo(d, IDC_DHCPSC_FROM, 9);
            EXPECT_EQ(ComboSelection(d, IDC_DHCPSC_TO), "10");
            ChooseInCombo(d, IDC_DHCPSC_TO, 4);
            EXPECT_EQ(ComboSelection(d, IDC_DHCPSC_TO), "10");
        });
    }
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(boxes.Calls()[0].text, "'To Port' can not be smaller than 'From Port'");

    // The switch does not answer the read: Apply writes nothing.
    sim.reset();
    StartSwitch({KorvelSimulator::BaseData(), KorvelSimulator::TestData("trunk.snmprec")}, 28);
    g_strTimeout = "500";
    // The switch is silent longer than the 500 ms time-out, so the first read fails. Apply still
    // comes back enabled once that read ends.
    ASSERT_TRUE(sim->SilenceFor(1500));
    CDHCPServerConfig dialog;
    RunModal<CDHCPServerConfig>(dialog, [&](CDHCPServerConfig& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_DHCPSC_APPLY); }, 20000));
        EXPECT_TRUE(States(d).empty());
        ApplyRange(d, 1, 1, 1);
    });
    // The failed read is said once, then Apply is refused.
    ASSERT_EQ(boxes.Calls().size(), 3U);
    EXPECT_EQ(boxes.Calls()[1].text, "The DHCP server screening ports could not be read from the switch.");
    EXPECT_EQ(boxes.Calls()[2].text, "The settings could not be read from the switch. Press Refresh and try again.");
    EXPECT_TRUE(Requests("SET").empty());

    // A bitmap two bytes short of the 28 ports is no read: no port shows a
    // state it never had, and Apply writes nothing.
    sim.reset();
    StartSwitch({KorvelSimulator::BaseData(), KorvelSimulator::TestData("trunk.snmprec")}, 28);
    // Two bytes cover only 16 of the 28 ports, so the read counts as failed rather than as a
    // partial map.
    ASSERT_EQ(sim->Set(kScreening, SnmpValueOctetString, std::string("\x08\x80", 2)), 0);
    // The simulator write just above is itself recorded as a SET. The count is therefore taken
    // here, as the baseline the dialog must not raise.
    const std::size_t sets = Requests("SET").size();
    CDHCPServerConfig shortMap;
    RunModal<CDHCPServerConfig>(shortMap, [&](CDHCPServerConfig& d) {
        ASSERT_TRUE(WaitForPorts(d));
        EXPECT_TRUE(States(d).empty());
        ApplyRange(d, 1, 1, 1);
    });
    ASSERT_EQ(boxes.Calls().size(), 5U);
    // The failed read is said at index 3 and the Apply refusal at index 4.
    EXPECT_EQ(boxes.Calls()[3].text, "The DHCP server screening ports could not be read from the switch.");
    EXPECT_EQ(Requests("SET").size(), sets);
}

// Apply waits for a running trunk walk a while; one that outlasts the wait is
// still reading the groups, and the refusal asks to try again in a moment.
TEST_F(LegacyConfigTest, ApplyDuringALongTrunkWalkAsksToTryAgainInAMoment)
{
    StartScreeningSwitch();
    g_strTimeout = "1000";
    // Nine steps of the trunk walk take longer than Apply waits.
    ASSERT_TRUE(sim->SetReplyDelay(500));
    const std::size_t sets = Requests("SET").size();
    BoxRecorder boxes;
    CDHCPServerConfig dialog;
    RunModal<CDHCPServerConfig>(dialog, [&](CDHCPServerConfig& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_DHCPSC_APPLY); }, 20000));
        ApplyRange(d, 1, 1, 1);
        EXPECT_TRUE(d.TrunkWalkRunning());
        ASSERT_TRUE(WaitForPorts(d));
    });
    // The refusal names the trunk groups and uses the try-again wording, not the Refresh wording.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{CReadReport::UnreadText(CModuleBase::kTrunkGroupsWhat,
                                                                              CReadReport::kTryAgain)});
    EXPECT_EQ(Requests("SET").size(), sets);
}

TEST_F(LegacyConfigTest, ClosingDuringTheTrunkWalkIsClean)
{
    StartScreeningSwitch();
    ASSERT_TRUE(sim->SetReplyDelay(150));
    CDHCPServerConfig dialog;
    RunModal<CDHCPServerConfig>(dialog, [&](CDHCPServerConfig& d) {
        // The dialog waits for the first GETNEXT so that the trunk walk is under way when it is
        // closed.
        ASSERT_TRUE(Pump([&] { return !Requests("GETNEXT").empty(); }, 20000));
        d.EndDialog(IDCANCEL);
    });
    // Replies still owed by the delayed simulator arrive after the dialog is gone, and this
    // pumping delivers them.
    PumpFor(300);
}

} // namespace legacy_config_test
