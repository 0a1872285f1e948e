// The spanning-tree bridge settings after an Apply the switch left
// unanswered, in the STP Global Settings dialog and in the legacy "Bridge
// Config": each writes the state only when the box differs from the state it
// read, so after a "disable" nobody knows the outcome of, ticking the box
// again would write the timers and leave spanning tree as the switch may now
// hold it (off), in silence.
#include "common/CReadReport.h"
#include "features/layer2/CPrivateSpanTBridge.h"
#include "legacy/CSpanTreeBridgeParam.h"
#include "resources/legacy_config.h"
#include "stp/StpTestSupport.h"

#include <functional>
#include <memory>

using namespace stptest;

namespace {

class UnansweredApplyTest : public StpTest
{
};

} // namespace

TEST_F(UnansweredApplyTest, AfterAnUnansweredDisableTheNextApplyWaitsForARead)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        int stateId; // the box that switches spanning tree on and off
        int refreshId;
    };
    const Case cases[] = {
        {"STP Global Settings", [] { return std::unique_ptr<CDialog>(std::make_unique<CPrivateSpanTBridge>()); },
         IDC_STP_STATE, IDC_STP_REFRESH},
        {"Bridge Config", [] { return std::unique_ptr<CDialog>(std::make_unique<CSpanTreeBridgeParam>()); },
         IDC_LSTPB_RSTP, IDC_LSTPB_REFRESH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.reset();
        // The legacy dialog reads the bridge MIB's objects as well.
        StartStpSwitch({std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/legacy.snmprec"});
        g_strTimeout = "700";
        BoxRecorder boxes;
        std::unique_ptr<CDialog> dialog = c.make();
        RunModal<CDialog>(*dialog, [&](CDialog& d) {
            ASSERT_TRUE(Pump([&] { return Enabled(d, IDOK); }, 10000));
            ASSERT_TRUE(Checked(d, c.stateId));
            ClickButton(d, c.stateId);
            ASSERT_TRUE(ClickUnanswered(*sim, d, IDOK, boxes));
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Texts()[0].rfind("Could not write the spanning tree state: the switch did not answer.", 0),
                      0u)
                << boxes.Texts()[0];
            // On again: whether the switch is still on is not known.
            ClickButton(d, c.stateId);
            ClickButton(d, IDOK);
            ASSERT_EQ(boxes.Calls().size(), 2u);
            EXPECT_EQ(boxes.Texts()[1], CReadReport::UnreadText("the spanning tree settings"));
            EXPECT_TRUE(Sets().empty());
            // A read that ends whole lets Apply write again.
            ClickButton(d, c.refreshId);
            ASSERT_TRUE(Pump([&] { return Enabled(d, IDOK); }, 10000));
            EXPECT_TRUE(Checked(d, c.stateId)); // the silent switch took nothing
            ClickButton(d, IDOK);
            EXPECT_FALSE(Sets().empty());
            EXPECT_EQ(boxes.Calls().size(), 2u);
        });
    }
}
