// The trap settings page on the simulated switch: six switches on a model
// without PoE, nine on a PoE model, read and written in one request each;
// Apply refused after a failed read.
#include "features/agent_tools/CSNMPTrapSetting.h"
#include "snmp_agent/AgentTestSupport.h"

namespace snmp_agent_test {

using namespace agenttest;

namespace {

class TrapSettingTest : public AgentTest
{
};

// Pairs a checkbox with the trap object it reads and writes, Trap(object); poe marks boxes shown
// only on PoE models.
struct TrapBox
{
    int id;
    int object;
    bool poe;
};
// Six boxes are shown on every model and three only with PoE. The object numbers skip 9 and 10:
// loopback is 11.
const TrapBox kBoxes[] = {
    {IDC_SNMP_TRAP_AUTH, 1, false},     {IDC_SNMP_TRAP_BOOTUP, 2, false},   {IDC_SNMP_TRAP_LINK, 3, false},
    {IDC_SNMP_TRAP_RSTP, 4, false},     {IDC_SNMP_TRAP_FIRMWARE, 5, false}, {IDC_SNMP_TRAP_LOOPBACK, 11, false},
    {IDC_SNMP_TRAP_POE_POWER, 6, true}, {IDC_SNMP_TRAP_POE_ERROR, 7, true}, {IDC_SNMP_TRAP_POE_BUDGET, 8, true},
};

} // namespace

TEST_F(TrapSettingTest, ReadsAndWritesSixSwitchesWithoutPoeAndNineWithPoe)
{
    struct Case
    {
        std::string model;
        bool poe;
    };
    // One model without PoE and two with it; each gets a fresh switch.
    const Case cases[] = {{"KSX-Bellis", false}, {"KSX-Puffin", true}, {"KVT-pipit", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Zeroed for each model, since the loop reuses one fixture.
        m_ownSets = 0;
        StartAgentSwitch(c.model);
        BoxRecorder boxes;
        CSNMPTrapSetting dialog;
        RunModal<CSNMPTrapSetting>(dialog, [&](CSNMPTrapSetting& d) {
            ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_SNMP_TRAP_APPLY); }));
            EXPECT_EQ(d.GetWindowText(), "SNMP Trap Configuration");
            // Fixture: RSTP (4), PoE power on and off (6) and the budget (8) off.
            for (const TrapBox& box : kBoxes) {
                const bool on = box.object != 4 && box.object != 6 && box.object != 8;
                // A box is visible exactly when it is not PoE-only or the model has PoE.
                EXPECT_EQ(d.GetDlgItem(box.id)->IsWindowVisible() != FALSE, !box.poe || c.poe) << box.id;
                EXPECT_EQ(Checked(d, box.id), on && (!box.poe || c.poe)) << box.id;
            }
            // These two boxes stay hidden on all three models.
            EXPECT_FALSE(d.GetDlgItem(IDC_SNMP_TRAP_DUPLICATE_IP)->IsWindowVisible());
            EXPECT_FALSE(d.GetDlgItem(IDC_SNMP_TRAP_CPU)->IsWindowVisible());
            // RSTP goes from off to on and Auth from on to off, so two objects change value.
            ClickButton(d, IDC_SNMP_TRAP_RSTP);
            ClickButton(d, IDC_SNMP_TRAP_AUTH);
            ClickButton(d, IDC_SNMP_TRAP_APPLY);
        });
        EXPECT_TRUE(boxes.Calls().empty());

        std::vector<std::string> read{Asked(Trap(1)), Asked(Trap(2)), Asked(Trap(3)),
                                      Asked(Trap(4)), Asked(Trap(5)), Asked(Trap(11))};
        // Here 1 is on and 2 is off: Auth (1) is written 2, RSTP (4) is written 1, and the rest
        // keep their read values.
        std::vector<std::string> written{Int(Trap(1), "2"), Int(Trap(2), "1"), Int(Trap(3), "1"),
                                         Int(Trap(4), "1"), Int(Trap(5), "1"), Int(Trap(11), "1")};
        if (c.poe) {
            read.insert(read.end(), {Asked(Trap(6)), Asked(Trap(7)), Asked(Trap(8))});
            written.insert(written.end(), {Int(Trap(6), "2"), Int(Trap(7), "1"), Int(Trap(8), "2")});
        }
        const RequestList gets = Requests("GET");
        // The whole read is one GET with every object in the order above; it must appear exactly
        // once.
        EXPECT_EQ(std::count(gets.begin(), gets.end(), read), 1);
        // Every value, changed or not, goes out in a single SET.
        EXPECT_EQ(Sets(), RequestList{written});
        EXPECT_EQ(sim->Get(Trap(4)), "1");
        EXPECT_EQ(sim->Get(Trap(1)), "2");
    }
}

TEST_F(TrapSettingTest, AfterAFailedReadApplyWritesNothing)
{
    StartAgentSwitch("KSX-Puffin");
    g_strTimeout = "1000";
    // The 8000 of silence outlasts the 1000 timeout, so the read fails.
    ASSERT_TRUE(sim->SilenceFor(8000));
    BoxRecorder boxes;
    CSNMPTrapSetting dialog;
    RunModal<CSNMPTrapSetting>(dialog, [&](CSNMPTrapSetting& d) {
        for (const TrapBox& box : kBoxes)
            EXPECT_FALSE(Checked(d, box.id)) << box.id;
        EXPECT_FALSE(Enabled(d, IDC_SNMP_TRAP_APPLY));
        // Sends the click straight to the page, past the disabled button; the second box shows
        // Apply refusing.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SNMP_TRAP_APPLY, BN_CLICKED), 0);
    });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"The trap settings could not be read from the switch.",
                                        "The trap settings could not be read from the switch. Close this dialog "
                                        "and open it again."}));
}

} // namespace snmp_agent_test
