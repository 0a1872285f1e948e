// The legacy per-port dialogs on the simulated switch: auto camera VLAN
// detection (batches of 30, aggregated links, the range message) and the
// multicast filtering mode (refused whole, typed ports), a trunk table they
// cannot read, an Apply while a Refresh's trunk walk runs (with the spanning
// tree port dialog), and closing them during their walks.
#include "legacy/C8021Config.h"
#include "legacy/CCameraVlanPortSetting.h"
#include "legacy/CDHCPBOOTPRelayGlobalDlg.h"
#include "legacy/CDHCPBOOTPRelayInterfaceDlg.h"
#include "legacy/CDHCPLocalRelayDlg.h"
#include "legacy/CDHCPServerConfig.h"
#include "legacy/CIGMPRouterPortsSettings.h"
#include "legacy/CLegacyText.h"
#include "legacy/CMultiFilterModePerPortConfig.h"
#include "legacy/LegacyTestSupport.h"
#include "resources/legacy.h"

#include <functional>
#include <memory>

namespace legacy_test {

namespace {

bool WaitForWalk(CWnd& d, int listId, int refreshId, int rows)
{
    return Pump([&] { return Enabled(d, refreshId) && Rows(d, listId) == rows; }, 10000);
}

class PerPortTest : public LegacyTest
{
protected:
    // The legacy switch with 52 ports, its trunk groups a bit for every port.
    void StartLegacySwitch52()
    {
        StartSwitch({KorvelSimulator::BaseData(),
                     std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/legacy.snmprec",
                     std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/trunks-52.snmprec"},
                    52);
    }
    // The legacy switch with a 40-row trunk table, and camera and multicast
    // tables of ports 1 and 2 only: with each reply delayed, a trunk walk
    // outlasts the list walk beside it.
    void StartLongTrunkSwitch()
    {
        StartSwitch({KorvelSimulator::BaseData(),
                     std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/legacy.snmprec",
                     std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/long-trunk-table.snmprec",
                     std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/short-mode-table.snmprec"},
                    28);
    }
    void RunCamera(const std::string& state, int ports, const std::function<void(CCameraVlanPortSetting&)>& act)
    {
        CCameraVlanPortSetting dialog;
        dialog.m_strVlanId = "100";
        dialog.m_strVlanState = state;
        RunModal<CCameraVlanPortSetting>(dialog, [&](CCameraVlanPortSetting& d) {
            ASSERT_TRUE(WaitForWalk(d, IDC_LCAM_LIST, IDC_LCAM_REFRESH, ports));
            act(d);
        });
    }
    void RunMulticast(int ports, const std::function<void(CMultiFilterModePerPortConfig&)>& act)
    {
        CMultiFilterModePerPortConfig dialog;
        RunModal<CMultiFilterModePerPortConfig>(dialog, [&](CMultiFilterModePerPortConfig& d) {
            ASSERT_TRUE(WaitForWalk(d, IDC_LMF_LIST, IDC_LMF_REFRESH, ports));
            act(d);
        });
    }
};

// What opening says of the legacy switch's camera rows (port 3's status is 4,
// no status) and multicast rows (port 4's mode is 7, no mode).
const std::string kCameraUnknown = CReadReport::Text("the surveillance VLAN status of port 3", false);
const std::string kModeUnknown = CReadReport::Text("the multicast filtering mode of port 4", false);

void ChooseRange(CWnd& d, int fromId, int toId, int from, int to)
{
    Item<CComboBox>(d, fromId).SetCurSel(from - 1);
    Item<CComboBox>(d, toId).SetCurSel(to - 1);
}

std::vector<std::string> CameraBindings(int from, int to, const char* value)
{
    std::vector<std::string> bindings;
    for (int p = from; p <= to; ++p)
        bindings.push_back(Int(CameraOid(p), value));
    return bindings;
}

} // namespace

TEST_F(PerPortTest, CameraShowsThePortsAndWritesInBatchesOf30)
{
    StartLegacySwitch52();
    BoxRecorder boxes;
    RunCamera("1", 52, [&](CCameraVlanPortSetting& d) {
        EXPECT_EQ(Text(d, IDC_LCAM_VLAN_ID), "100");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 1, 1), "Enabled");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 1, 2), "Static");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 2, 2), ""); // status 4 is no status: unknown, and said
        EXPECT_EQ(Messages(boxes), std::vector<std::string>{kCameraUnknown});
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 3, 1), "Disabled");
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 3, 2), "None");
        ChooseRange(d, IDC_LCAM_FROM_PORT, IDC_LCAM_TO_PORT, 1, 40);
        ChooseInCombo(d, IDC_LCAM_DETECTION, 1); // Disable: aggregated ports too
        ClickButton(d, IDC_LCAM_APPLY);
        EXPECT_EQ(Sets(), (RequestList{CameraBindings(1, 30, "2"), CameraBindings(31, 40, "2")}));
        ASSERT_TRUE(WaitForWalk(d, IDC_LCAM_LIST, IDC_LCAM_REFRESH, 52));
        EXPECT_EQ(Cell(d, IDC_LCAM_LIST, 1, 1), "Disabled");
        // The read after Apply is an action of its own.
        ASSERT_TRUE(Pump([&] { return boxes.Calls().size() == 2; }));
        EXPECT_EQ(Messages(boxes), (std::vector<std::string>{kCameraUnknown, kCameraUnknown}));
    });
}

// A batch the switch refuses, or leaves unanswered, ends the sequence: the
// message names the batch and what was written before it; nothing after it
// is sent, and a silent switch is not asked again at once.
TEST_F(PerPortTest, CameraBatchesStopAtTheFirstFailedOne)
{
    struct Case
    {
        bool silent;
        std::size_t sets; // batches the switch answered, a refused one included
        const char* message;
    };
    const Case cases[] = {
        {false, 2,
         "Could not write the surveillance VLAN mode of ports 31-52: the switch refused it (bad value).\n"
         "Ports 1-30 were written; port 31 and later were not."},
        {true, 0,
         "Could not write the surveillance VLAN mode of ports 1-30: the switch did not answer.\nNothing was written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StartLegacySwitch52();
        g_strTimeout = "700";
        BoxRecorder boxes;
        RunCamera("1", 52, [&](CCameraVlanPortSetting& d) {
            ChooseRange(d, IDC_LCAM_FROM_PORT, IDC_LCAM_TO_PORT, 1, 52);
            ChooseInCombo(d, IDC_LCAM_DETECTION, 1);
            if (c.silent) {
                ASSERT_TRUE(sim->SilenceFor(3000));
            } else {
                ASSERT_TRUE(sim->RefuseNextSet(CameraOid(31), 3));
            }
            ClickButton(d, IDC_LCAM_APPLY);
            EXPECT_EQ(Messages(boxes), (std::vector<std::string>{kCameraUnknown, c.message}));
            EXPECT_EQ(Sets().size(), c.sets);
            // Silent: the walk after Apply is not started; refused: it reads back.
            EXPECT_EQ(Enabled(d, IDC_LCAM_REFRESH), c.silent);
        });
        g_strTimeout = "3000";
        sim.reset();
    }
}

TEST_F(PerPortTest, CameraRefusesEnablingARangeWithAnAggregatedPort)
{
    StartLegacySwitch(28);
    BoxRecorder boxes;
    RunCamera("1", 28, [&](CCameraVlanPortSetting& d) {
        ChooseRange(d, IDC_LCAM_FROM_PORT, IDC_LCAM_TO_PORT, 1, 10);
        ChooseInCombo(d, IDC_LCAM_DETECTION, 0);
        ClickButton(d, IDC_LCAM_APPLY);
        EXPECT_EQ(Messages(boxes),
                  (std::vector<std::string>{kCameraUnknown,
                                            "LA member port can not support in auto Surveillance vlan mode."}));
        EXPECT_TRUE(Sets().empty());
        ChooseRange(d, IDC_LCAM_FROM_PORT, IDC_LCAM_TO_PORT, 7, 8);
        ClickButton(d, IDC_LCAM_APPLY);
        EXPECT_EQ(Sets(), RequestList{CameraBindings(7, 8, "1")});
    });
}

TEST_F(PerPortTest, ToPortBelowFromPortIsRefused)
{
    StartLegacySwitch(28);
    BoxRecorder boxes;
    RunCamera("1", 28, [&](CCameraVlanPortSetting& d) {
        ChooseInCombo(d, IDC_LCAM_FROM_PORT, 9);
        EXPECT_EQ(ComboSelection(d, IDC_LCAM_TO_PORT), "10");
        ChooseInCombo(d, IDC_LCAM_TO_PORT, 3);
        EXPECT_EQ(Messages(boxes),
                  (std::vector<std::string>{kCameraUnknown, "'To Port' can not be smaller than 'From Port'"}));
        EXPECT_EQ(ComboSelection(d, IDC_LCAM_TO_PORT), "10");
    });
}

TEST_F(PerPortTest, CameraApplyIsOffWhileTheAutoVlanIs)
{
    StartLegacySwitch(28);
    BoxRecorder boxes;
    RunCamera("2", 28, [&](CCameraVlanPortSetting& d) {
        EXPECT_FALSE(Enabled(d, IDC_LCAM_APPLY));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LCAM_APPLY, BN_CLICKED), 0);
        EXPECT_TRUE(Sets().empty());
    });
}

TEST_F(PerPortTest, MulticastShowsModesAndWritesARange)
{
    StartLegacySwitch(28);
    BoxRecorder boxes;
    RunMulticast(28, [&](CMultiFilterModePerPortConfig& d) {
        EXPECT_EQ(Cell(d, IDC_LMF_LIST, 0, 1), "Forward Unregistered Groups");
        EXPECT_EQ(Cell(d, IDC_LMF_LIST, 1, 1), "Filtering Unregistered Groups");
        EXPECT_EQ(Cell(d, IDC_LMF_LIST, 3, 1), ""); // mode 7 is no mode: unknown, and said
        EXPECT_EQ(Messages(boxes), std::vector<std::string>{kModeUnknown});
        Type(d, IDC_LMF_FROM_PORT, "7");
        Type(d, IDC_LMF_TO_PORT, "9");
        ChooseInCombo(d, IDC_LMF_MODE, 1);
        ClickButton(d, IDC_LMF_APPLY);
        EXPECT_EQ(Sets(), (RequestList{{Int(ModeOid(7), "2"), Int(ModeOid(8), "2"), Int(ModeOid(9), "2")}}));
        EXPECT_EQ(Messages(boxes), std::vector<std::string>{kModeUnknown});
    });
}

TEST_F(PerPortTest, MulticastRefusesBadRangesWhole)
{
    struct Case
    {
        const char *from, *to, *message;
    };
    const Case cases[] = {
        {"1", "10", "Ports with different Multicast Filtering Mode in an aggregated link is invalid."},
        {"6", "6", "Ports with different Multicast Filtering Mode in an aggregated link is invalid."},
        {"0", "3", "Invalid port: a port is a number from 1 to 28."},
        {"1", "29", "Invalid port: a port is a number from 1 to 28."},
        {"x", "3", "Invalid port: a port is a number from 1 to 28."},
        {"1", "2a", "Invalid port: a port is a number from 1 to 28."},
        {"9", "8", "'To Port' can not be smaller than 'From Port'"},
    };
    StartLegacySwitch(28);
    BoxRecorder boxes;
    RunMulticast(28, [&](CMultiFilterModePerPortConfig& d) {
        for (int mode : {0, 1}) {
            ChooseInCombo(d, IDC_LMF_MODE, mode);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.from) + "-" + c.to);
                Type(d, IDC_LMF_FROM_PORT, c.from);
                Type(d, IDC_LMF_TO_PORT, c.to);
                const std::size_t before = boxes.Calls().size();
                ClickButton(d, IDC_LMF_APPLY);
                ASSERT_EQ(boxes.Calls().size(), before + 1);
                EXPECT_EQ(boxes.Calls().back().text, c.message);
            }
        }
        EXPECT_TRUE(Sets().empty());
    });
}

// A trunk table with a row no trunk group can have (index .2.1) fails the
// trunk walk: each per-port dialog says so once when it opens, and a range
// judged by the aggregated links is refused, nothing written.
TEST_F(PerPortTest, AFailedTrunkWalkIsSaidOnceAndRefusesTheRange)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        int listId;
        int refreshId;
        std::function<void(CDialog&)> apply; // ports 1-2, a state judged by the links
        std::string said;                    // what opening says: the list's unknown values first
    };
    const Case cases[] = {
        {"camera",
         [] {
             auto d = std::make_unique<CCameraVlanPortSetting>();
             d->m_strVlanState = "1";
             return std::unique_ptr<CDialog>(std::move(d));
         },
         IDC_LCAM_LIST, IDC_LCAM_REFRESH,
         [](CDialog& d) {
             ChooseRange(d, IDC_LCAM_FROM_PORT, IDC_LCAM_TO_PORT, 1, 2);
             ChooseInCombo(d, IDC_LCAM_DETECTION, 0);
             ClickButton(d, IDC_LCAM_APPLY);
         },
         kCameraUnknown},
        {"multicast", [] { return std::unique_ptr<CDialog>(std::make_unique<CMultiFilterModePerPortConfig>()); },
         IDC_LMF_LIST, IDC_LMF_REFRESH,
         [](CDialog& d) {
             Type(d, IDC_LMF_FROM_PORT, "1");
             Type(d, IDC_LMF_TO_PORT, "2");
             ClickButton(d, IDC_LMF_APPLY);
         },
         kModeUnknown},
        {"screening", [] { return std::unique_ptr<CDialog>(std::make_unique<CDHCPServerConfig>()); }, IDC_DHCPSC_LIST,
         IDC_DHCPSC_REFRESH,
         [](CDialog& d) {
             ChooseRange(d, IDC_DHCPSC_FROM, IDC_DHCPSC_TO, 1, 2);
             Item<CComboBox>(d, IDC_DHCPSC_STATE).SetCurSel(1);
             ClickButton(d, IDC_DHCPSC_APPLY);
         },
         CReadReport::Text("the trunk groups", false)},
    };
    StartSwitch({KorvelSimulator::BaseData(), std::string(KORVEL_SOURCE_DIR) + "/tests/legacy/fixtures/legacy.snmprec",
                 KorvelSimulator::TestData("dhcp_screen.snmprec"),
                 std::string(KORVEL_SOURCE_DIR) + "/tests/hostile/fixtures/trunk-multi-arc.snmprec"},
                28);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRecorder boxes;
        std::unique_ptr<CDialog> dialog = c.make();
        RunModal<CDialog>(*dialog, [&](CDialog& d) {
            ASSERT_TRUE(Pump([&] { return Enabled(d, c.refreshId) && Rows(d, c.listId) == 28; }, 10000));
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 10000));
            PumpFor(200);
            EXPECT_EQ(Messages(boxes), std::vector<std::string>{c.said});
            c.apply(d);
            EXPECT_EQ(Messages(boxes), (std::vector<std::string>{c.said, CReadReport::UnreadText("the trunk groups")}));
        });
        EXPECT_TRUE(Sets().empty());
    }
}

// An Apply pressed while the trunk walk of a Refresh still runs is refused,
// asking to try again in a moment, nothing written: the groups of the walk
// before it (port 1 in no trunk) may no longer be the switch's (port 1 has
// joined trunk 3 since). Each reply is
// delayed, so that the walk of a 40-row trunk table outlasts the Apply's wait
// (and, in the camera dialog, its port walk).
TEST_F(PerPortTest, AnApplyDuringARefreshsTrunkWalkIsRefused)
{
    struct Case
    {
        const char* name;
        // Opens the dialog and runs `act` on it once its reads have ended.
        std::function<void(const std::function<void(CDialog&)>&)> run;
        std::function<void(CDialog&, int)> choose; // the port Apply writes
        std::function<void(CDialog&)> apply;       // a change the aggregated links judge
        int refreshId;                             // on again once the Refresh's own read has ended
        std::string linkRefusal;                   // what Apply says of a port in an aggregated link
    };
    const Case cases[] = {
        {"camera",
         [this](const std::function<void(CDialog&)>& act) {
             RunCamera("1", 2, [&](CCameraVlanPortSetting& d) { act(d); });
         },
         [](CDialog& d, int port) { ChooseRange(d, IDC_LCAM_FROM_PORT, IDC_LCAM_TO_PORT, port, port); },
         [](CDialog& d) {
             ChooseInCombo(d, IDC_LCAM_DETECTION, 0);
             ClickButton(d, IDC_LCAM_APPLY);
         },
         IDC_LCAM_REFRESH, "LA member port can not support in auto Surveillance vlan mode."},
        {"spanning tree port",
         [this](const std::function<void(CDialog&)>& act) {
             WithTable(6, [&](CSpanTree& t) { WithPort(t, [&](CSpanTreePortParam& p) { act(p); }); });
         },
         [](CDialog& d, int port) {
             for (int i = 0; i < 6 && Text(d, IDC_LSTPP_PORT) != std::to_string(port); ++i)
                 ClickButton(d, CLegacyText::Number(Text(d, IDC_LSTPP_PORT)) < port ? IDC_LSTPP_NEXT : IDC_LSTPP_PREV);
             ASSERT_EQ(Text(d, IDC_LSTPP_PORT), std::to_string(port));
         },
         [](CDialog& d) {
             Type(d, IDC_LSTPP_PATH_COST, "30000");
             ClickButton(d, IDC_LSTPP_APPLY);
         },
         IDC_LSTPP_REFRESH, "Cannot add ports with different STP configurations to an aggregated link."},
    };
    const std::string kTrunk3 = kKorvel + ".8.1.3.1.2.3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.reset();
        StartLongTrunkSwitch();
        // The Apply waits the walk's time-out and a second more: a shorter
        // wait, with a clear margin over each delayed reply.
        ShortTimeout timeout(1500);
        BoxRecorder boxes;
        c.run([&](CDialog& d) {
            // Judged by the opening's walk, which the Apply waits for: ports
            // 5 and 6 are in trunk 2.
            c.choose(d, 5);
            c.apply(d);
            ASSERT_EQ(Messages(boxes), std::vector<std::string>{c.linkRefusal});
            c.choose(d, 1);
            ASSERT_EQ(sim->Set(kTrunk3, SnmpValueOctetString, std::string("\x80\0\0\0", 4)), 0);
            ASSERT_TRUE(sim->SetReplyDelay(400));
            ClickButton(d, c.refreshId);
            ASSERT_TRUE(Pump([&] { return Enabled(d, c.refreshId); }, 10000));
            c.apply(d);
            // The walk still reads the groups: Refresh would only start it again.
            EXPECT_EQ(Messages(boxes), (std::vector<std::string>{
                                           c.linkRefusal,
                                           CReadReport::UnreadText("the trunk groups", CReadReport::kTryAgain)}));
            EXPECT_TRUE(sim->SetReplyDelay(0));
        });
        EXPECT_TRUE(Sets(1).empty()); // after the test's own of trunk 3
    }
}

// A trunk walk that fails while an Apply waits for it is said once, by the
// Apply's refusal: not first as a failed read of the action that started the
// walk (the opening), and then again as the refusal. Each reply is delayed,
// so that the opening's walk of a 40-row trunk table still runs when Apply
// is pressed; the switch answers one more step of it, then falls silent.
TEST_F(PerPortTest, ATrunkWalkThatFailsDuringAnApplysWaitIsSaidOnce)
{
    struct Case
    {
        const char* name;
        // Opens the dialog and runs `act` on it once its own reads have ended.
        std::function<void(const std::function<void(CDialog&)>&)> run;
        std::function<void(CDialog&)> apply; // port 1, a change the aggregated links judge
    };
    const Case cases[] = {
        {"camera",
         [this](const std::function<void(CDialog&)>& act) {
             RunCamera("1", 2, [&](CCameraVlanPortSetting& d) { act(d); });
         },
         [](CDialog& d) {
             ChooseRange(d, IDC_LCAM_FROM_PORT, IDC_LCAM_TO_PORT, 1, 1);
             ChooseInCombo(d, IDC_LCAM_DETECTION, 0);
             ClickButton(d, IDC_LCAM_APPLY);
         }},
        {"multicast",
         [this](const std::function<void(CDialog&)>& act) {
             RunMulticast(2, [&](CMultiFilterModePerPortConfig& d) { act(d); });
         },
         [](CDialog& d) {
             Type(d, IDC_LMF_FROM_PORT, "1");
             Type(d, IDC_LMF_TO_PORT, "1");
             ClickButton(d, IDC_LMF_APPLY);
         }},
        {"spanning tree port",
         [this](const std::function<void(CDialog&)>& act) {
             WithTable(6, [&](CSpanTree& t) { WithPort(t, [&](CSpanTreePortParam& p) { act(p); }); });
         },
         [](CDialog& d) {
             ASSERT_EQ(Text(d, IDC_LSTPP_PORT), "1");
             Type(d, IDC_LSTPP_PATH_COST, "30000");
             ClickButton(d, IDC_LSTPP_APPLY);
         }},
    };
    const std::string kTrunkMembers = kKorvel + ".8.1.3.1.2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.reset();
        StartLongTrunkSwitch();
        // The Apply waits the walk's time-out and a second more.
        g_strTimeout = "700";
        ASSERT_TRUE(sim->SetReplyDelay(100));
        BoxRecorder boxes;
        c.run([&](CDialog& d) {
            ASSERT_TRUE(Messages(boxes).empty());
            ASSERT_TRUE(sim->SilenceAfter(1, 1500, kTrunkMembers));
            c.apply(d);
            EXPECT_EQ(Messages(boxes), std::vector<std::string>{CReadReport::UnreadText("the trunk groups")});
            // The switch answers again before the dialog closes.
            PumpFor(1000);
        });
        EXPECT_TRUE(Sets().empty());
    }
}

// The sample models' switches are sound: the legacy dialogs that read them
// (per port, DHCP relay and screening, 802.1X) open and read without a word.
// The one exception is the multicast filtering mode per port: the sample
// switches keep that table per VLAN (modes 0 and 1, as the menu's dialog
// reads it), so the per-port dialog, right for a switch of the other kind,
// finds no mode it can mean on the ports whose number is a VLAN that
// forwards (mode 0), and says so; VLAN 10, which filters (1), reads as a
// mode of port 10.
TEST_F(PerPortTest, SampleSwitchesSayNothing)
{
    const std::function<std::unique_ptr<CDialog>()> makes[] = {
        [] {
            auto d = std::make_unique<CCameraVlanPortSetting>();
            d->m_strVlanState = "1";
            return std::unique_ptr<CDialog>(std::move(d));
        },
        [] { return std::unique_ptr<CDialog>(std::make_unique<CDHCPServerConfig>()); },
        [] { return std::unique_ptr<CDialog>(std::make_unique<CDHCPBOOTPRelayGlobalDlg>()); },
        [] { return std::unique_ptr<CDialog>(std::make_unique<CDHCPBOOTPRelayInterfaceDlg>()); },
        [] { return std::unique_ptr<CDialog>(std::make_unique<CDHCPLocalRelayDlg>()); },
        [] { return std::unique_ptr<CDialog>(std::make_unique<C8021Config>()); },
    };
    for (const auto& [model, ports] : {std::pair<const char*, int>{"KSX-Puffin", 28}, {"KSX-Alcor R2", 52}}) {
        sim.reset();
        StartSwitch({}, ports, KorvelSimulator::ModelArgs(model));
        for (const auto& make : makes) {
            BoxRecorder boxes;
            std::unique_ptr<CDialog> dialog = make();
            std::string title;
            const std::size_t asked = Requests("GETNEXT").size() + Requests("GET").size();
            RunModal<CDialog>(*dialog, [&](CDialog& d) {
                title = d.GetWindowText();
                ASSERT_TRUE(Pump([&] { return Requests("GETNEXT").size() + Requests("GET").size() > asked; }));
                PumpFor(1500);
            });
            EXPECT_EQ(Messages(boxes), std::vector<std::string>{}) << model << ": " << title;
        }
        BoxRecorder boxes;
        CMultiFilterModePerPortConfig multicast;
        RunModal<CMultiFilterModePerPortConfig>(multicast, [&](CMultiFilterModePerPortConfig& d) {
            ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_LMF_REFRESH) && !boxes.Calls().empty(); }, 10000));
        });
        EXPECT_EQ(Messages(boxes),
                  (std::vector<std::string>{CReadReport::Text("the multicast filtering mode of ports 1, 20", false)}))
            << model;
    }
}

TEST_F(PerPortTest, ClosingDuringTheWalksIsClean)
{
    StartLegacySwitch(28);
    ASSERT_TRUE(sim->SetReplyDelay(400));
    {
        CCameraVlanPortSetting camera;
        camera.m_strVlanState = "1";
        RunModal<CCameraVlanPortSetting>(
            camera, [&](CCameraVlanPortSetting& d) { EXPECT_FALSE(Enabled(d, IDC_LCAM_REFRESH)); });
    }
    {
        CMultiFilterModePerPortConfig multicast;
        RunModal<CMultiFilterModePerPortConfig>(
            multicast, [&](CMultiFilterModePerPortConfig& d) { EXPECT_FALSE(Enabled(d, IDC_LMF_REFRESH)); });
    }
    {
        CIGMPRouterPortsSettings igmp;
        RunModal<CIGMPRouterPortsSettings>(
            igmp, [&](CIGMPRouterPortsSettings& d) { EXPECT_EQ(d.GetWindowText(), "IGMP Router Ports Settings"); });
    }
    EXPECT_TRUE(Sets().empty());
}

} // namespace legacy_test
