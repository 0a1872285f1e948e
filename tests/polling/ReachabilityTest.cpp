// A switch that stops answering: the reachability check shows every port
// disabled with a dark LED, and a walk that times out resets the ports.
#include "PollingTestSupport.h"

namespace polling_test {

using namespace polling_test;

// Walking the links first makes port 2 green, so the test can see the failed check change every
// port away from what was read.
TEST(Reachability, UnansweredCheckDarkensEveryPort)
{
    PolledSwitch polled(kPuffin);
    ASSERT_TRUE(polled.Ready());
    KorvelSimulator& sim = polled.sim;
    PolledPanel& panel = polled.panel;

    ASSERT_TRUE(panel.WalkLinks());
    ASSERT_EQ(panel.Status().CheckDeviceReachable(), 0);
    {
        std::lock_guard lock(panel.Status().Lock());
        EXPECT_EQ(panel.Status().m_bDeviceReachable, 1);
    }
    ASSERT_EQ(panel.Led(2), CPanelStatus::LED_GREEN);
    // Clearing the recorded calls leaves only the drawing done by the failed check, which must be
    // one draw per port.
    panel.Owner().Clear();

    ASSERT_TRUE(sim.SilenceFor(3000));
    const auto start = Clock::now();
    // The silence (3000 ms) outlasts the check, which must give up and report failure within 2500
    // ms.
    EXPECT_NE(panel.Status().CheckDeviceReachable(), 0);
    EXPECT_LT(MsSince(start), 2500);
    {
        std::lock_guard lock(panel.Status().Lock());
        EXPECT_EQ(panel.Status().m_bDeviceReachable, 0);
    }
    const auto draws = panel.Owner().Draws();
    ASSERT_EQ(draws.size(), 28u);
    for (int port = 1; port <= 28; ++port) {
        EXPECT_EQ(panel.Led(port), CPanelStatus::LED_NONE) << port;
        EXPECT_EQ(panel.PortPart(port - 1), PORTDISABLED) << port;
        // The dark bitmap alternates by port number: port 2 gets IDB_LED_DARK_EVEN and port 3 gets
        // IDB_LED_DARK_ODD.
        EXPECT_EQ(draws[static_cast<size_t>(port - 1)].id, port % 2 == 0 ? IDB_LED_DARK_EVEN : IDB_LED_DARK_ODD)
            << port;
    }
}

TEST(Reachability, WalkTimeOutResetsThePorts)
{
    PolledSwitch polled(kPuffin);
    ASSERT_TRUE(polled.Ready());
    KorvelSimulator& sim = polled.sim;
    PolledPanel& panel = polled.panel;
    ASSERT_TRUE(panel.WalkLinks());
    ASSERT_EQ(panel.Led(2), CPanelStatus::LED_GREEN);

    // Silent for longer than a row's time-out.
    ASSERT_TRUE(sim.SilenceFor(7000));
    // The 7000 ms silence is longer than one row's time-out, so this walk fails, resets the ports
    // and redraws the window at least twice.
    panel.Status().GetDeviceValues();
    ASSERT_TRUE(Eventually([&] { return panel.Owner().m_nResets > 0; }, 30000));
    for (int port = 1; port <= 28; ++port)
        EXPECT_EQ(panel.Led(port), CPanelStatus::LED_NONE) << port;
    EXPECT_TRUE(Eventually([&] { return panel.Owner().m_nInvalidates >= 2; }, 1000));
}

} // namespace polling_test
