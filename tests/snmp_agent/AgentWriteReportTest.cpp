// Writes the switch refuses or leaves unanswered on the agent pages: each
// Apply and Delete says what was not written and why, once, and sends nothing
// after the failed SET; a silent switch costs one unanswered request. Reads:
// a value outside its set is unknown and not written; rows with holes are
// placed by their own index.
#include "features/agent_tools/CSNMPCommunity.h"
#include "features/agent_tools/CSNMPEngineID.h"
#include "features/agent_tools/CSNMPGlobal.h"
#include "features/agent_tools/CSNMPGroup.h"
#include "features/agent_tools/CSNMPHost.h"
#include "features/agent_tools/CSNMPTrapSetting.h"
#include "features/agent_tools/CSNMPUser.h"
#include "features/agent_tools/CSNMPViewTree.h"

#include "common/CCodeConvert.h"
#include "snmp_agent/AgentTestSupport.h"

#include <functional>

namespace snmp_agent_test {

using namespace agenttest;

namespace {

const std::string kCommunityStatus = kAgent + ".5.1.1.3";

class AgentWriteReportTest : public AgentTest
{
public:
    // Runs the page, waits until `ready`, then `act`; the boxes shown.
    template <class Dialog>
    std::vector<std::string> Run(const std::function<bool(CWnd&)>& ready, const std::function<void(CWnd&)>& act)
    {
        BoxRecorder boxes;
        Dialog dialog;
        RunModal<Dialog>(dialog, [&](Dialog& d) {
            ASSERT_TRUE(Pump([&] { return ready(d); }, 15000));
            act(d);
            PumpFor(200);
        });
        return boxes.Texts();
    }
};

bool ApplyOn(CWnd& d, int id)
{
    return Enabled(d, id);
}

// Selects the first row whose first columns show `cells`.
void SelectRow(CWnd& d, int listId, const std::vector<std::string>& cells)
{
    CListCtrl& list = Item<CListCtrl>(d, listId);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        bool bSame = true;
        for (std::size_t c = 0; c < cells.size(); ++c)
            bSame = bSame && list.GetItemText(i, static_cast<int>(c)) == cells[c];
        if (bSame) {
            ClickRow(list, i);
            return;
        }
    }
    ADD_FAILURE() << "no row " << cells.front();
}

void SelectRow(CWnd& d, int listId, const std::string& first)
{
    SelectRow(d, listId, std::vector<std::string>{first});
}

// Opens the page, selects the row listed as `shown` and deletes it.
template <class Dialog>
std::vector<std::string> DeleteListed(AgentWriteReportTest& t, int refreshId, int listId, int deleteId,
                                      const std::vector<std::string>& shown)
{
    return t.Run<Dialog>([refreshId](CWnd& d) { return ApplyOn(d, refreshId); },
                         [=](CWnd& d) {
                             SelectRow(d, listId, shown);
                             ClickButton(d, deleteId);
                             EXPECT_TRUE(Pump([&] { return ApplyOn(d, refreshId); }, 15000));
                         });
}

// Opens the page and, once its list is read, adds an entry through `add`.
template <class Dialog>
std::vector<std::string> AddOn(AgentWriteReportTest& t, int refreshId, const std::function<void(CWnd&)>& add)
{
    return t.Run<Dialog>([refreshId](CWnd& d) { return ApplyOn(d, refreshId); }, add);
}

// Opens the view page and adds the view of the name and subtree.
std::vector<std::string> AddView(AgentWriteReportTest& t, const std::string& name, const std::string& subtree)
{
    return AddOn<CSNMPViewTree>(t, IDC_SNMP_VIEW_REFRESH, [&](CWnd& d) {
        d.GetDlgItem(IDC_SNMP_VIEW_NAME)->SetWindowText(name);
        d.GetDlgItem(IDC_SNMP_VIEW_SUBTREE)->SetWindowText(subtree);
        d.GetDlgItem(IDC_SNMP_VIEW_MASK)->SetWindowText("1");
        ClickButton(d, IDC_SNMP_APPLY);
    });
}

} // namespace

// Every Apply and Delete of the agent pages against a refusing switch: the
// message names what was not written and the agent's error, and nothing is
// sent after the refused SET.
TEST_F(AgentWriteReportTest, ARefusedWriteIsSaidAndEndsTheAction)
{
    struct Case
    {
        const char* page;
        std::string refused; // the object whose SET the switch refuses
        std::function<std::vector<std::string>(AgentWriteReportTest&)> run;
        std::string message;
        std::vector<std::string> lastSet;
    };
    const std::string newComm = kCommunityStatus + CSNMPConfig::NameToOidIndex("newcomm");
    const std::string oldHost = HostOid(6, "4.192.168.1.100.1");
    const Case cases[] = {
        {"state",
         kAgentState,
         [](AgentWriteReportTest& t) {
             return t.Run<CSNMPGlobal>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_APPLY); },
                                       [](CWnd& d) { ClickButton(d, IDC_SNMP_APPLY); });
         },
         "Could not write the SNMP state: the switch refused it (general error).",
         {Int(kAgentState, "1")}},
        {"traps",
         Trap(1),
         [](AgentWriteReportTest& t) {
             return t.Run<CSNMPTrapSetting>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_TRAP_APPLY); },
                                            [](CWnd& d) { ClickButton(d, IDC_SNMP_TRAP_APPLY); });
         },
         "Could not write the trap settings: the switch refused it (general error).",
         {}},
        {"community add",
         newComm,
         [](AgentWriteReportTest& t) {
             return t.Run<CSNMPCommunity>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_COMMUNITY_REFRESH); },
                                          [](CWnd& d) {
                                              d.GetDlgItem(IDC_SNMP_COMMUNITY_NAME)->SetWindowText("newcomm");
                                              ClickButton(d, IDC_SNMP_COMMUNITY_APPLY);
                                          });
         },
         "Could not write community entry \"newcomm\": the switch refused it (general error).",
         {Int(newComm, "5")}},
        {"trap host delete",
         oldHost,
         [](AgentWriteReportTest& t) {
             return t.Run<CSNMPHost>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_HOST_REFRESH); },
                                     [](CWnd& d) {
                                         SelectRow(d, IDC_SNMP_HOST_LIST, "192.168.1.100");
                                         ClickButton(d, IDC_SNMP_HOST_DELETE);
                                     });
         },
         "Could not write the deletion of trap host entry 192.168.1.100: the switch refused it (general error).",
         {Int(oldHost, "6")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        m_ownSets = 0;
        StartAgentSwitch("KSX-Bellis");
        ASSERT_TRUE(sim->RefuseNextSet(c.refused, 5));
        const std::vector<std::string> boxes = c.run(*this);
        EXPECT_EQ(boxes, std::vector<std::string>{c.message});
        const RequestList sets = Sets();
        ASSERT_EQ(sets.size(), 1u) << "nothing after the refused SET";
        if (!c.lastSet.empty()) {
            EXPECT_EQ(sets.back(), c.lastSet);
        }
        sim.reset();
    }
}

// A create that stops after its row was made (a value of it refused) takes
// the row away again and says so: the name is free for the next Add, which
// the walk's list of active rows would otherwise refuse as taken.
TEST_F(AgentWriteReportTest, ACreateStoppedPartWayTakesItsRowAway)
{
    StartAgentSwitch("KSX-Bellis");
    const std::string index = CSNMPConfig::NameToOidIndex("newcomm");
    const std::string status = kCommunityStatus + index;
    const std::string user = kAgent + ".5.1.1.2" + index;
    ASSERT_TRUE(sim->RefuseNextSet(user, 5));
    const std::vector<std::string> boxes =
        AddOn<CSNMPCommunity>(*this, IDC_SNMP_COMMUNITY_REFRESH, [](CWnd& d) {
            for (int i = 0; i < 2; ++i) {
                d.GetDlgItem(IDC_SNMP_COMMUNITY_NAME)->SetWindowText("newcomm");
                ClickButton(d, IDC_SNMP_COMMUNITY_APPLY);
                EXPECT_TRUE(Pump([&] { return ApplyOn(d, IDC_SNMP_COMMUNITY_REFRESH); }, 15000));
            }
        });
    EXPECT_EQ(boxes, std::vector<std::string>{"Could not write the user name of community \"newcomm\": the switch "
                                              "refused it (general error).\nCommunity entry \"newcomm\" was created "
                                              "and taken away again."});
    const RequestList sets = Sets();
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[0], std::vector<std::string>{Int(status, "5")});
    EXPECT_EQ(sets[2], std::vector<std::string>{Int(status, "6")});
    EXPECT_EQ(sets[5], std::vector<std::string>{Int(status, "1")});
    EXPECT_EQ(sim->Get(status), "1");
}

// The switch answers each request only after the time-out: the request is
// received (and counted), its answer never comes in time.
TEST_F(AgentWriteReportTest, ASilentSwitchCostsOneUnansweredWrite)
{
    StartAgentSwitch();
    g_strTimeout = "1000";
    std::vector<std::string> boxes =
        Run<CSNMPCommunity>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_COMMUNITY_REFRESH); },
                            [&](CWnd& d) {
                                d.GetDlgItem(IDC_SNMP_COMMUNITY_NAME)->SetWindowText("newcomm");
                                ASSERT_TRUE(sim->SetReplyDelay(2500));
                                const std::size_t walks = Requests("GETNEXT").size();
                                ClickButton(d, IDC_SNMP_COMMUNITY_APPLY);
                                // The page is free again without reading the list again.
                                EXPECT_TRUE(Enabled(d, IDC_SNMP_COMMUNITY_APPLY));
                                EXPECT_EQ(Requests("GETNEXT").size(), walks);
                            });
    EXPECT_EQ(boxes,
              std::vector<std::string>{"Could not write community entry \"newcomm\": the switch did not answer."});
    ASSERT_TRUE(Pump([&] { return !Sets().empty(); }, 15000));
    // The late answer to the first SET has come: no second one was sent.
    ASSERT_TRUE(Pump([&] { return sim->SetReplyDelay(0); }, 15000));
    EXPECT_EQ(Sets().size(), 1u);
}

// A trap switch outside {1, 2} is unknown: its box is clear and Apply stays
// refused, so a value never read is never written.
TEST_F(AgentWriteReportTest, AnOutOfSetTrapSwitchKeepsApplyRefused)
{
    for (const char* value : {"7", "0", "-1", "2147483647"}) {
        SCOPED_TRACE(value);
        m_ownSets = 0;
        StartAgentSwitch("KSX-Bellis");
        SetObject(Trap(3), SnmpValueInteger, value);
        const std::vector<std::string> boxes =
            Run<CSNMPTrapSetting>([&](CWnd&) { return GetsOf(Trap(3)) >= 1; },
                                  [](CWnd& d) {
                                      PumpFor(300);
                                      EXPECT_FALSE(Checked(d, IDC_SNMP_TRAP_LINK));
                                      EXPECT_FALSE(Enabled(d, IDC_SNMP_TRAP_APPLY));
                                      d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SNMP_TRAP_APPLY, BN_CLICKED), 0);
                                  });
        EXPECT_EQ(boxes, (std::vector<std::string>{
                             "The trap settings could not be read from the switch.",
                             "The trap settings could not be read from the switch. Close this dialog and open it "
                             "again."}));
        EXPECT_TRUE(Sets().empty());
        sim.reset();
    }
}

// An engine ID is 5 to 32 octets: one of another length is unknown, said,
// shown empty and never written back.
TEST_F(AgentWriteReportTest, AnEngineIDOfAnotherLengthIsNotRead)
{
    for (const char* fixture : {"engine-id-short.snmprec", "engine-id-long.snmprec"}) {
        SCOPED_TRACE(fixture);
        m_ownSets = 0;
        g_strModelName = "KSX-Bellis";
        StartSwitch({KorvelSimulator::BaseData(), AgentData(),
                     std::string(KORVEL_SOURCE_DIR) + "/tests/snmp_agent/fixtures/" + fixture},
                    28);
        const std::vector<std::string> boxes = Run<CSNMPEngineID>([&](CWnd&) { return GetsOf(kEngineID) >= 1; },
                                                                  [](CWnd& d) {
                                                                      PumpFor(300);
                                                                      EXPECT_EQ(Text(d, IDC_SNMP_ENGINE_TEXT), "");
                                                                  });
        EXPECT_EQ(boxes, std::vector<std::string>{"The engine ID could not be read from the switch."});
        EXPECT_TRUE(Sets().empty());
        sim.reset();
    }
}

// A user row with holes in its columns is still listed, named by its own
// index; a switch that does not answer is said once, and the list opens empty.
TEST_F(AgentWriteReportTest, UserRowsArePlacedByTheirOwnIndex)
{
    // The user "holey" (V2c) has only its group and its status.
    g_strModelName = "KSX-Bellis";
    StartSwitch({KorvelSimulator::BaseData(), AgentData(),
                 std::string(KORVEL_SOURCE_DIR) + "/tests/snmp_agent/fixtures/user-holes.snmprec"},
                28);
    std::vector<std::string> names;
    const std::vector<std::string> boxes =
        Run<CSNMPUser>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_USER_REFRESH); },
                       [&](CWnd& d) {
                           CListCtrl& list = Item<CListCtrl>(d, IDC_SNMP_USER_LIST);
                           for (int i = 0; i < list.GetItemCount(); ++i)
                               names.push_back(list.GetItemText(i, 0) + "/" + list.GetItemText(i, 2));
                       });
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "holey/V2c"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "v1user/V1"), names.end());

    ASSERT_TRUE(sim->SilenceFor(6000));
    g_strTimeout = "1000";
    const std::vector<std::string> silent =
        Run<CSNMPUser>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_USER_REFRESH); },
                       [](CWnd& d) { EXPECT_EQ(Item<CListCtrl>(d, IDC_SNMP_USER_LIST).GetItemCount(), 0); });
    EXPECT_EQ(silent, std::vector<std::string>{"The user list could not be read from the switch."});
}

// Values of another type are unknown: an engine ID that is no octet string,
// a state that is no INTEGER and rows whose status is given as text are not
// read. Each is said, none is shown, listed or written back; a list with such
// a row was not read whole and keeps its last complete read.
TEST_F(AgentWriteReportTest, ValuesOfAnotherTypeAreNotRead)
{
    g_strModelName = "KSX-Bellis";
    StartSwitch({KorvelSimulator::BaseData(), AgentData(),
                 std::string(KORVEL_SOURCE_DIR) + "/tests/snmp_agent/fixtures/wrong-types.snmprec"},
                28);

    std::vector<std::string> boxes = Run<CSNMPEngineID>([&](CWnd&) { return GetsOf(kEngineID) >= 1; },
                                                        [](CWnd& d) {
                                                            PumpFor(300);
                                                            EXPECT_EQ(Text(d, IDC_SNMP_ENGINE_TEXT), "");
                                                            ClickButton(d, IDC_SNMP_APPLY);
                                                        });
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"The engine ID could not be read from the switch.", "ID length is 10-64"}));

    boxes = Run<CSNMPGlobal>([&](CWnd&) { return GetsOf(kAgentState) >= 1; },
                             [](CWnd& d) {
                                 PumpFor(300);
                                 EXPECT_FALSE(Checked(d, IDC_SNMP_GLOBAL_STATE));
                                 EXPECT_FALSE(Enabled(d, IDC_SNMP_APPLY));
                             });
    EXPECT_EQ(boxes, std::vector<std::string>{"The SNMP state could not be read from the switch."});

    std::vector<std::string> communities;
    std::vector<std::string> users;
    boxes = Run<CSNMPCommunity>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_COMMUNITY_REFRESH); },
                                [&](CWnd& d) {
                                    communities = FirstColumn(d, IDC_SNMP_COMMUNITY_LIST);
                                    users = ComboTexts(d, IDC_SNMP_COMMUNITY_USER);
                                });
    // The community list was not read whole: none is shown as if it were.
    EXPECT_EQ(boxes, std::vector<std::string>{"The community list could not be read from the switch."});
    EXPECT_TRUE(communities.empty());
    EXPECT_EQ(users, std::vector<std::string>{"V2USER"});

    // Nor was the user list; Apply, which judges duplicates on it, waits.
    boxes = Run<CSNMPUser>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_USER_REFRESH); },
                           [](CWnd& d) {
                               EXPECT_EQ(Item<CListCtrl>(d, IDC_SNMP_USER_LIST).GetItemCount(), 0);
                               d.GetDlgItem(IDC_SNMP_USER_NAME)->SetWindowText("fresh");
                               d.GetDlgItem(IDC_SNMP_USER_GROUP)->SetWindowText("grp1");
                               ClickButton(d, IDC_SNMP_APPLY);
                           });
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "The user list could not be read from the switch.",
                         "The user list could not be read from the switch. Press Refresh and try again."}));
    EXPECT_TRUE(Sets().empty());
}

// A listed row is deleted by its own index from the walk, never by one
// rebuilt from the name shown: a name that is no text (a NUL inside, octets
// that are no UTF-8) shows empty, and is not offered as a user to bind a
// community to. A view whose index holds another number of sub-identifiers
// than it says is no entry.
TEST_F(AgentWriteReportTest, ListedRowsAreDeletedByTheirOwnIndex)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> shown; // the row's first columns as listed
        std::string status;             // the row status column
        std::string index;              // the row's own index
        std::vector<std::string> (*run)(AgentWriteReportTest&, const std::vector<std::string>&);
    };
    using T = AgentWriteReportTest;
    using Shown = std::vector<std::string>;
    const Case cases[] = {
        {"community with a NUL",
         {"", "v1user"},
         kCommunityStatus,
         ".4.97.98.0.99",
         [](T& t, const Shown& shown) {
             return DeleteListed<CSNMPCommunity>(t, IDC_SNMP_COMMUNITY_REFRESH, IDC_SNMP_COMMUNITY_LIST,
                                                 IDC_SNMP_COMMUNITY_DELETE, shown);
         }},
        {"community of no UTF-8",
         {"", "v2user"},
         kCommunityStatus,
         ".2.255.254",
         [](T& t, const Shown& shown) {
             return DeleteListed<CSNMPCommunity>(t, IDC_SNMP_COMMUNITY_REFRESH, IDC_SNMP_COMMUNITY_LIST,
                                                 IDC_SNMP_COMMUNITY_DELETE, shown);
         }},
        {"user with a NUL",
         {"", "grp2"},
         kAgent + ".2.1.1.8",
         ".4.97.98.0.99.2",
         [](T& t, const Shown& shown) {
             return DeleteListed<CSNMPUser>(t, IDC_SNMP_USER_REFRESH, IDC_SNMP_USER_LIST, IDC_SNMP_USER_DELETE, shown);
         }},
        {"group with a NUL",
         {""},
         kAgent + ".3.1.1.7",
         ".3.103.0.120.2.1",
         [](T& t, const Shown& shown) {
             return DeleteListed<CSNMPGroup>(t, IDC_SNMP_GROUP_REFRESH, IDC_SNMP_GROUP_LIST, IDC_SNMP_GROUP_DELETE,
                                             shown);
         }},
        {"view with a NUL",
         {"", "1.3.6"},
         kAgent + ".4.1.1.5",
         ".3.118.0.120.3.1.3.6",
         [](T& t, const Shown& shown) {
             return DeleteListed<CSNMPViewTree>(t, IDC_SNMP_VIEW_REFRESH, IDC_SNMP_VIEW_LIST, IDC_SNMP_VIEW_DELETE,
                                                shown);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_ownSets = 0;
        g_strModelName = "KSX-Bellis";
        StartSwitch({KorvelSimulator::BaseData(), AgentData(),
                     std::string(KORVEL_SOURCE_DIR) + "/tests/snmp_agent/fixtures/hostile-names.snmprec"},
                    28);
        EXPECT_TRUE(c.run(*this, c.shown).empty());
        EXPECT_EQ(Sets(), (RequestList{{Int(c.status + c.index, "6")}}));
        EXPECT_FALSE(sim->Has(c.status + c.index));
        sim.reset();
    }

    StartSwitch({KorvelSimulator::BaseData(), AgentData(),
                 std::string(KORVEL_SOURCE_DIR) + "/tests/snmp_agent/fixtures/hostile-names.snmprec"},
                28);
    // all, restricted and the view with a NUL; not w.
    std::vector<std::string> views;
    Run<CSNMPViewTree>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_VIEW_REFRESH); },
                       [&](CWnd& d) { views = FirstColumn(d, IDC_SNMP_VIEW_LIST); });
    EXPECT_EQ(std::count(views.begin(), views.end(), "w"), 0);
    EXPECT_EQ(views, (std::vector<std::string>{"all", "", "restricted"}));
    // The active V2c user whose name holds a NUL is not offered.
    std::vector<std::string> users;
    Run<CSNMPCommunity>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_COMMUNITY_REFRESH); },
                        [&](CWnd& d) { users = ComboTexts(d, IDC_SNMP_COMMUNITY_USER); });
    EXPECT_EQ(users, (std::vector<std::string>{"V2USER", "v1user"}));
}

// Add judges a duplicate by the index the new entry would have against every
// row's own index, whatever the row's status and however its name or
// subtree is shown or typed: a row not in service is not listed, yet its
// index is taken; a subtree typed with a leading zero names the listed one.
// The refusal is said and nothing is sent.
TEST_F(AgentWriteReportTest, AddRefusesAnIndexThatARowHolds)
{
    using T = AgentWriteReportTest;
    struct Case
    {
        const char* what;
        std::vector<std::string> (*run)(T&);
        std::string message;
    };
    const Case cases[] = {
        {"community not in service",
         [](T& t) {
             return AddOn<CSNMPCommunity>(t, IDC_SNMP_COMMUNITY_REFRESH, [](CWnd& d) {
                 d.GetDlgItem(IDC_SNMP_COMMUNITY_NAME)->SetWindowText("standby");
                 ClickButton(d, IDC_SNMP_COMMUNITY_APPLY);
             });
         },
         "This Community Entry already exists."},
        {"user not in service",
         [](T& t) {
             return AddOn<CSNMPUser>(t, IDC_SNMP_USER_REFRESH, [](CWnd& d) {
                 d.GetDlgItem(IDC_SNMP_USER_NAME)->SetWindowText("v1off");
                 d.GetDlgItem(IDC_SNMP_USER_GROUP)->SetWindowText("g6");
                 ChooseInCombo(d, IDC_SNMP_USER_VERSION, 0);
                 ClickButton(d, IDC_SNMP_APPLY);
             });
         },
         "This User Entry already exists."},
        {"group not in service, of another level",
         [](T& t) {
             return AddOn<CSNMPGroup>(t, IDC_SNMP_GROUP_REFRESH, [](CWnd& d) {
                 d.GetDlgItem(IDC_SNMP_GROUP_NAME)->SetWindowText("ops");
                 ChooseInCombo(d, IDC_SNMP_GROUP_MODEL, 2);
                 ChooseInCombo(d, IDC_SNMP_GROUP_LEVEL, 0);
                 ClickButton(d, IDC_SNMP_GROUP_APPLY);
             });
         },
         "This Group Entry already exists."},
        {"view not in service", [](T& t) { return AddView(t, "old", "1.3.6.1.4"); }, "This View Entry already exist."},
        {"view subtree typed with a leading zero", [](T& t) { return AddView(t, "all", "1.3.6.01"); },
         "This View Entry already exist."},
        {"trap host not in service",
         [](T& t) {
             return AddOn<CSNMPHost>(t, IDC_SNMP_HOST_REFRESH, [](CWnd& d) {
                 d.GetDlgItem(IDC_SNMP_HOST_ADDRESS)->SetWindowText("10.0.0.99");
                 d.GetDlgItem(IDC_SNMP_HOST_NAME)->SetWindowText("public");
                 ClickButton(d, IDC_SNMP_APPLY);
             });
         },
         "This IP Address has used,please enter other IP Address"},
    };
    StartAgentSwitch("KSX-Bellis");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(*this), std::vector<std::string>{c.message});
        EXPECT_TRUE(Sets().empty());
    }
}

// The community page walks the users after the communities: a user walk that
// fails is said, though the communities were read, and a page whose list was
// never read refuses Apply, which would judge duplicates and the count on it.
TEST_F(AgentWriteReportTest, AFailedUserWalkIsSaidAndAnUnreadListRefusesApply)
{
    StartAgentSwitch("KSX-Bellis");
    g_strTimeout = "1000";
    ASSERT_TRUE(sim->SetReplyDelay(100));
    const std::string kUserColumn = kAgent + ".2.1.1.";
    std::vector<std::string> communities;
    std::vector<std::string> boxes = Run<CSNMPCommunity>(
        [&](CWnd&) {
            for (const auto& request : Requests("GETNEXT"))
                if (!request.empty() && request[0].rfind(kUserColumn, 0) == 0)
                    return sim->SilenceFor(4000);
            return false;
        },
        [&](CWnd& d) {
            ASSERT_TRUE(Pump([&] { return ApplyOn(d, IDC_SNMP_COMMUNITY_REFRESH); }, 15000));
            communities = FirstColumn(d, IDC_SNMP_COMMUNITY_LIST);
        });
    EXPECT_EQ(communities, (std::vector<std::string>{"public", "private"}));
    EXPECT_EQ(boxes, std::vector<std::string>{"The user list could not be read from the switch."});

    ASSERT_TRUE(Pump([&] { return sim->SetReplyDelay(0); }, 10000));
    ASSERT_TRUE(sim->SilenceFor(3000));
    boxes = Run<CSNMPCommunity>([](CWnd& d) { return ApplyOn(d, IDC_SNMP_COMMUNITY_REFRESH); },
                                [](CWnd& d) {
                                    d.GetDlgItem(IDC_SNMP_COMMUNITY_NAME)->SetWindowText("fresh");
                                    ClickButton(d, IDC_SNMP_COMMUNITY_APPLY);
                                });
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "The community list could not be read from the switch.",
                         "The community list could not be read from the switch. Press Refresh and try again."}));
    EXPECT_TRUE(Sets().empty());
}

} // namespace snmp_agent_test
