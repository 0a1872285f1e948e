// Both surveillance dialogs after a write the switch left unanswered: the
// list and the settings read before it are no longer known to be the
// switch's, so the actions that judge them wait for a read.
#include "common/CReadReport.h"
#include "features/ports_vlans/CCameraVLANOUISetting.h"
#include "features/ports_vlans/CCameraVlanSetting.h"
#include "surveillance/SurveillanceTestSupport.h"

#include <functional>

namespace surveillance_test {

using namespace survtest;

namespace {

class SurveillanceUnansweredWriteTest : public SurveillanceTest
{
};

// A user-defined entry on the switch, listed first in both dialogs.
const std::string kUserRow = ".10.27.44.61.78.95";
const std::string kUserAddress = "0A-1B-2C-3D-4E-5F";
const std::string kNewAddress = "00-01-02-03-04-05";

} // namespace

// Add judges duplicates and the number of entries on the list, Apply the
// surveillance state and the VLANs: after an Add, a Delete or an Apply the
// switch did not answer, each is refused until a read, and nothing is sent.
TEST_F(SurveillanceUnansweredWriteTest, TheNextActionWaitsForARead)
{
    struct Case
    {
        const char* name;
        bool ouiDialog; // the surveillance OUI dialog, else the auto surveillance VLAN dialog
        std::function<void(CWnd&)> prepare;
        int button; // whose write goes unanswered
        std::function<void(CWnd&)> again;
        std::string refusal;
    };
    const std::string ouiList = CReadReport::UnreadText("the surveillance OUI list");
    const std::string componentList = CReadReport::UnreadText("the surveillance component list");
    const Case cases[] = {
        {"OUI dialog, the entry added again", true, [](CWnd& d) { TypeEntry(d, "nvr", kNewAddress); }, IDC_SURVOUI_ADD,
         [](CWnd& d) { AddEntry(d, "nvr", kNewAddress); }, ouiList},
        {"OUI dialog, the entry deleted added again", true, [](CWnd& d) { ClickRow(OuiList(d), 0); },
         IDC_SURVOUI_DELETE, [](CWnd& d) { AddEntry(d, "Recorder", kUserAddress); }, ouiList},
        {"VLAN dialog, the entry added again", false, [](CWnd& d) { TypeEntry(d, false, 1, "viewer", kNewAddress); },
         IDC_SURV_ADD, [](CWnd& d) { AddEntry(d, false, 1, "viewer", kNewAddress); }, componentList},
        {"VLAN dialog, the entry deleted added again", false, [](CWnd& d) { ClickRow(CameraList(d), 0); },
         IDC_SURV_DELETE, [](CWnd& d) { AddEntry(d, false, 1, "Recorder", kUserAddress); }, componentList},
        {"VLAN dialog, Apply again", false, [](CWnd& d) { TypeSettings(d, true, "60", 3, "1-4"); }, IDC_SURV_APPLY,
         [](CWnd& d) { ClickButton(d, IDC_SURV_APPLY); }, CReadReport::UnreadText("the surveillance VLAN settings")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSurveillanceSwitch();
        ShortTimeout timeout;
        MakeRow(kUserRow, "Recorder");
        BoxRecorder boxes;
        std::size_t sets = 0;
        const auto act = [&](CWnd& d) {
            c.prepare(d);
            ASSERT_TRUE(ClickUnanswered(*sim, d, c.button, boxes));
            ASSERT_EQ(boxes.Calls().size(), 1U) << boxes.Texts().back();
            sets = Requests("SET").size();
            c.again(d);
            PumpFor(200);
        };
        if (c.ouiDialog) {
            CCameraVLANOUISetting dialog;
            RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
                ASSERT_TRUE(WaitForList(d, 3));
                act(d);
            });
        } else {
            CCameraVlanSetting dialog;
            RunModal<CCameraVlanSetting>(dialog, [&](CCameraVlanSetting& d) {
                ASSERT_TRUE(WaitForReads(d, 3));
                act(d);
            });
        }
        // The write's failure, then the refusal.
        const std::vector<std::string> texts = boxes.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), std::vector<std::string>{c.refusal});
        EXPECT_EQ(Requests("SET").size(), sets);
    }
}

} // namespace surveillance_test
