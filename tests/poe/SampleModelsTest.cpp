// Every PoE, power saving and RMON dialog opened on each sample model's
// switch, as the demo runs it: a sound switch, so no dialog says a failed
// read, refuses or writes anything.
#include "features/poe_rmon/CPOEConfigDlg.h"
#include "features/poe_rmon/CPOEGlobal.h"
#include "features/poe_rmon/CPowerSaveDlg.h"
#include "features/poe_rmon/CRMONEthernetStatistics.h"
#include "features/poe_rmon/CRMONEvent.h"
#include "features/poe_rmon/CRMONHistoryControl.h"
#include "features/poe_rmon/CRmonAlarm.h"
#include "features/poe_rmon/CRmonStatus.h"
#include "features/poe_rmon/CTimeProfileInfo.h"
#include "features/poe_rmon/TimeRangInfo.h"
#include "poe/PoeTestSupport.h"
#include "resources/power_saving.h"
#include "resources/rmon.h"

#include <functional>

namespace poe_test {

using namespace poetest;

namespace {

// A dialog run modally until its reads have ended: the control that is
// enabled again once they have (0: the reads end before the dialog shows);
// the PoE dialogs are offered on PoE models only.
struct SampleDialog
{
    const char* name;
    std::function<void(const std::function<void(CWnd&)>&)> open;
    int idleControl;
    bool poe = false;
};

template <class Dialog> void OpenModal(const std::function<void(CWnd&)>& check)
{
    Dialog dialog;
    RunModal<Dialog>(dialog, [&](Dialog& d) { check(d); });
}

const SampleDialog kDialogs[] = {
    {"PoE configuration", OpenModal<CPOEConfigDlg>, IDC_POE_REFRESH, true},
    {"PoE global settings", OpenModal<CPOEGlobal>, IDC_POEG_APPLY, true},
    {"PoE time ranges", OpenModal<TimeRangInfo>, IDC_TR_REFRESH, true},
    {"power saving", OpenModal<CPowerSaveDlg>, 0},
    {"time profiles", OpenModal<CTimeProfileInfo>, 0},
    {"RMON status", OpenModal<CRmonStatus>, 0},
    {"RMON Ethernet statistics", OpenModal<CRMONEthernetStatistics>, IDC_RMON_ETHER_REFRESH},
    {"RMON history control", OpenModal<CRMONHistoryControl>, IDC_RMON_HISTORY_REFRESH},
    {"RMON alarms", OpenModal<CRmonAlarm>, IDC_RMON_ALARM_REFRESH},
    {"RMON events", OpenModal<CRMONEvent>, IDC_RMON_EVENT_REFRESH},
};

class SampleModelsTest : public PoeTest
{
};

} // namespace

TEST_F(SampleModelsTest, NoDialogSaysAFailureOnASoundSwitch)
{
    struct Model
    {
        const char* name;
        int ports;
        bool poe;
    };
    const Model models[] = {{"KSX-Bellis", 28, false},
                            {"KSX-Puffin", 28, true},
                            {"KVT-CorvidR2", 10, false},
                            {"KSX-Alcor R2", 52, false},
                            {"KVT-Pipit R1", 10, true}};
    for (const auto& [model, ports, poe] : models) {
        g_strModelName = model;
        StartModelSwitch(model, ports);
        for (const SampleDialog& dialog : kDialogs) {
            if (dialog.poe && !poe)
                continue;
            SCOPED_TRACE(std::string(model) + ", " + dialog.name);
            BoxRecorder boxes;
            dialog.open([&](CWnd& d) {
                // The first reads start at once (the PoE global settings' after
                // a pause); what they say comes before the control is enabled.
                PumpFor(dialog.idleControl == IDC_POEG_APPLY ? 3500 : 300);
                if (dialog.idleControl != 0) {
                    EXPECT_TRUE(Pump([&] { return Enabled(d, dialog.idleControl); }, 20000));
                }
                PumpFor(300);
            });
            for (const MessageBoxCall& box : boxes.Calls())
                ADD_FAILURE() << box.text;
        }
        EXPECT_TRUE(Requests("SET").empty()) << model;
        sim.reset();
    }
}

} // namespace poe_test
