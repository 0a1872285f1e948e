// After a write the switch left unanswered, nobody knows whether it took it:
// the agent pages' lists read before it are no longer the switch's, and the
// guards that judge them (a duplicate entry, the most entries) wait for a
// walk that reads them whole. Nothing is sent until then; Refresh reads the
// list again and the same Apply writes.
#include "features/agent_tools/CSNMPCommunity.h"
#include "features/agent_tools/CSNMPGroup.h"
#include "features/agent_tools/CSNMPHost.h"
#include "features/agent_tools/CSNMPUser.h"
#include "features/agent_tools/CSNMPViewTree.h"

#include "snmp_agent/AgentTestSupport.h"

#include <functional>

namespace snmp_agent_test {

using namespace agenttest;

namespace {

// Selects the row whose first column shows `first`.
void SelectListed(CWnd& d, int listId, const std::string& first)
{
    CListCtrl& list = Item<CListCtrl>(d, listId);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (list.GetItemText(i, 0) == first) {
            ClickRow(list, i);
            return;
        }
    }
    ADD_FAILURE() << "no row " << first;
}

// One agent page: its buttons, the write the switch leaves unanswered (after
// `prepare` in the form or the list), then the entry Apply adds once the
// switch answers again.
struct ListPage
{
    const char* page;
    int refreshId;
    int unansweredId; // Apply, or Delete
    std::function<void(CWnd&)> prepare;
    std::string unanswered; // what the unanswered write says
    int applyId;
    std::function<void(CWnd&)> fillEntry; // the entry Apply adds
    std::string what;                     // the list the guards judge
    std::string entryStatus;              // the row status of the entry added
};

class UnansweredWriteTest : public AgentTest
{
public:
    template <class Dialog> void ApplyAfterAnUnansweredWrite(const ListPage& p)
    {
        BoxRecorder boxes;
        Dialog dialog;
        RunModal<Dialog>(dialog, [&](Dialog& d) {
            ASSERT_TRUE(Pump([&] { return Enabled(d, p.refreshId); }, 15000));
            p.prepare(d);
            ASSERT_TRUE(ClickUnanswered(*sim, d, p.unansweredId, boxes));
            ASSERT_EQ(boxes.Texts(), std::vector<std::string>{p.unanswered});
            // The switch answers again; the list shown is the one read before
            // the write.
            p.fillEntry(d);
            ClickButton(d, p.applyId);
            ASSERT_EQ(boxes.Texts().size(), 2U);
            EXPECT_EQ(boxes.Texts()[1], CReadReport::UnreadText(p.what));
            EXPECT_TRUE(Requests("SET").empty());

            ClickButton(d, p.refreshId);
            ASSERT_TRUE(Pump([&] { return Enabled(d, p.refreshId); }, 15000));
            p.fillEntry(d);
            ClickButton(d, p.applyId);
            EXPECT_EQ(boxes.Texts().size(), 2U);
        });
        EXPECT_EQ(sim->Get(p.entryStatus), "1");
    }
};

} // namespace

TEST_F(UnansweredWriteTest, AfterAnUnansweredWriteTheListGuardsWaitForAWalk)
{
    struct Case
    {
        ListPage page;
        void (UnansweredWriteTest::*run)(const ListPage&);
    };
    const auto fillCommunity = [](CWnd& d) { d.GetDlgItem(IDC_SNMP_COMMUNITY_NAME)->SetWindowText("newcomm"); };
    const auto fillUser = [](CWnd& d) {
        d.GetDlgItem(IDC_SNMP_USER_NAME)->SetWindowText("fresh");
        d.GetDlgItem(IDC_SNMP_USER_GROUP)->SetWindowText("grp1");
    };
    const auto fillGroup = [](CWnd& d) { d.GetDlgItem(IDC_SNMP_GROUP_NAME)->SetWindowText("grpx"); };
    const auto fillView = [](CWnd& d) {
        d.GetDlgItem(IDC_SNMP_VIEW_NAME)->SetWindowText("vx");
        d.GetDlgItem(IDC_SNMP_VIEW_SUBTREE)->SetWindowText("1.3.6.1.4");
        d.GetDlgItem(IDC_SNMP_VIEW_MASK)->SetWindowText("1");
    };
    const auto fillHost = [](const char* address) {
        return [address](CWnd& d) {
            d.GetDlgItem(IDC_SNMP_HOST_ADDRESS)->SetWindowText(address);
            d.GetDlgItem(IDC_SNMP_HOST_NAME)->SetWindowText("public");
        };
    };
    const std::string newComm = kAgent + ".5.1.1.3" + CSNMPConfig::NameToOidIndex("newcomm");
    const Case cases[] = {
        {{"community add", IDC_SNMP_COMMUNITY_REFRESH, IDC_SNMP_COMMUNITY_APPLY, fillCommunity,
          "Could not write community entry \"newcomm\": the switch did not answer.", IDC_SNMP_COMMUNITY_APPLY,
          fillCommunity, "the community list", newComm},
         &UnansweredWriteTest::ApplyAfterAnUnansweredWrite<CSNMPCommunity>},
        {{"community delete", IDC_SNMP_COMMUNITY_REFRESH, IDC_SNMP_COMMUNITY_DELETE,
          [](CWnd& d) { SelectListed(d, IDC_SNMP_COMMUNITY_LIST, "private"); },
          "Could not write the deletion of community entry \"private\": the switch did not answer.",
          IDC_SNMP_COMMUNITY_APPLY, fillCommunity, "the community list", newComm},
         &UnansweredWriteTest::ApplyAfterAnUnansweredWrite<CSNMPCommunity>},
        {{"user add", IDC_SNMP_USER_REFRESH, IDC_SNMP_APPLY, fillUser,
          "Could not write user entry \"fresh\": the switch did not answer.", IDC_SNMP_APPLY, fillUser, "the user list",
          kAgent + ".2.1.1.8" + CSNMPConfig::NameModelIndex("fresh", "V1")},
         &UnansweredWriteTest::ApplyAfterAnUnansweredWrite<CSNMPUser>},
        {{"group add", IDC_SNMP_GROUP_REFRESH, IDC_SNMP_GROUP_APPLY, fillGroup,
          "Could not write group entry \"grpx\": the switch did not answer.", IDC_SNMP_GROUP_APPLY, fillGroup,
          "the group list", kAgent + ".3.1.1.7" + CSNMPConfig::GroupIndex("grpx", "v1", "NoAuthNoPriv")},
         &UnansweredWriteTest::ApplyAfterAnUnansweredWrite<CSNMPGroup>},
        {{"view add", IDC_SNMP_VIEW_REFRESH, IDC_SNMP_APPLY, fillView,
          "Could not write view entry \"vx\": the switch did not answer.", IDC_SNMP_APPLY, fillView, "the view list",
          kAgent + ".4.1.1.5" + CSNMPConfig::ViewIndex("vx", "1.3.6.1.4")},
         &UnansweredWriteTest::ApplyAfterAnUnansweredWrite<CSNMPViewTree>},
        {{"trap host add", IDC_SNMP_HOST_REFRESH, IDC_SNMP_APPLY, fillHost("10.0.0.50"),
          "Could not write trap host entry 10.0.0.50: the switch did not answer.", IDC_SNMP_APPLY,
          fillHost("10.0.0.50"), "the trap host list", HostOid(6, "4.10.0.0.50.1")},
         &UnansweredWriteTest::ApplyAfterAnUnansweredWrite<CSNMPHost>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.page);
        StartAgentSwitch();
        g_strTimeout = "1000";
        (this->*c.run)(c.page);
        sim.reset();
    }
}

} // namespace snmp_agent_test
