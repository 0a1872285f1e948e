// The security dialogs on a switch that gives what no real switch holds: a
// name that is missing, holds a NUL or is no UTF-8 text, an enumeration of
// another type, a row without one of its cells, a port set too short for the
// port count. Each state is a data file of its own (fixtures/); each dialog
// shows what the switch can mean, shows the rest as unknown (said where it
// is a value of its own), and judges and writes nothing by it.
#include "common/CReadReport.h"
#include "dot1x/Dot1xTestSupport.h"
#include "features/security/C8021XAuRadiusServerDLG.h"
#include "features/security/C8021XUserDLG.h"
#include "features/security/CDHCPServerScreenDlg.h"
#include "features/security/CIMPBWhiteList.h"
#include "features/security/CSmartBindingSettings.h"
#include "features/security/CStormControlDlg.h"
#include "features/security/CTrafficSegDlg.h"
#include "features/security/Dot1xPortConfig.h"
#include "resources/dhcp_screen.h"
#include "resources/dot1x.h"
#include "resources/impb.h"
#include "resources/segmentation.h"
#include "resources/storm.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dot1x_test {

namespace {

std::string HostileFixture(const std::string& name)
{
    return std::string(KORVEL_SOURCE_DIR) + "/tests/dot1x/fixtures/" + name + ".snmprec";
}

// A dialog's list once its walk has ended with `rows` rows.
bool ListSettled(CWnd& d, int listId, int buttonId, int rows)
{
    return Pump([&] { return Enabled(d, buttonId) && Item<CListCtrl>(d, listId).GetItemCount() == rows; }, 20000) &&
           Pump([] { return CCommonSNMP::WaitForWorkers(0); }, 20000);
}

class HostileRowsTest : public dot1xtest::Dot1xTest
{
};

struct HostileRow
{
    const char* name;
    std::vector<std::string> files; // after the 802.1X switch's
    // Opens the dialogs on the switch, checks what they show and tries what
    // must not write; the switch must have received no SET unless `writes`
    // says which.
    std::function<void(HostileRowsTest&)> check;
    std::vector<std::vector<std::string>> writes;
};

const std::string kStormThreshold = "1.3.6.1.4.1.32473.10.76.19.1.13.3.3.0";
const std::string kWhiteListStatus = "1.3.6.1.4.1.32473.10.76.19.1.14.10.3.1.4";

// Opens the dialog, runs `act` on it once its first list (`listId`, with the
// walk's button `buttonId` back) holds `rows` rows, and returns the texts of
// the message boxes it showed.
template <class Dialog>
std::vector<std::string> BoxesOf(int listId, int buttonId, int rows, const std::function<void(Dialog&)>& act)
{
    BoxRecorder boxes;
    Dialog dialog;
    RunModal<Dialog>(dialog, [&](Dialog& d) {
        ASSERT_TRUE(ListSettled(d, listId, buttonId, rows));
        act(d);
    });
    return boxes.Texts();
}

// The texts of one column of a list, row by row.
std::vector<std::string> ColumnOf(CWnd& d, int listId, int column)
{
    std::vector<std::string> texts;
    CListCtrl& list = Item<CListCtrl>(d, listId);
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

const HostileRow kRows[] = {
    {"user names that are missing, hold a NUL or are no UTF-8 text",
     {HostileFixture("security-user-names")},
     [](HostileRowsTest&) {
         const auto boxes = BoxesOf<C8021XUserDLG>(IDC_8021X_USER_LIST, IDC_8021X_USER_ADD, 5, [](C8021XUserDLG& d) {
             // In index order: .2.255.254, abc, "ab\0c", the row of "wxyz", Guest.
             EXPECT_EQ(ColumnOf(d, IDC_8021X_USER_LIST, 1), (std::vector<std::string>{"", "abc", "", "", "Guest"}));
             // The user wxyz exists whatever its missing name cell says:
             // create-and-go would be sent to its row.
             for (int id : {IDC_8021X_USER_NAME, IDC_8021X_USER_PASSWORD, IDC_8021X_USER_CONFIRM})
                 d.GetDlgItem(id)->SetWindowText("wxyz");
             ClickButton(d, IDC_8021X_USER_ADD);
         });
         EXPECT_EQ(boxes, std::vector<std::string>{"Duplicate 802.1X User Name"});
     },
     {}},
    {"enumerations served as another type",
     {HostileFixture("security-wrong-types")},
     [](HostileRowsTest&) {
         // Port 2's status is unknown: empty, never "Authorized".
         const auto listBoxes = BoxesOf<Dot1xPortConfig>(IDC_DOT1X_LIST, IDC_DOT1X_REFRESH, 28, [](Dot1xPortConfig& d) {
             const auto states = ColumnOf(d, IDC_DOT1X_LIST, 1);
             EXPECT_EQ(states[1], "");
             EXPECT_EQ(std::count(states.begin(), states.end(), ""), 1);
         });
         EXPECT_TRUE(listBoxes.empty());
         BoxRecorder boxes;
         CStormControlDlg dialog;
         RunModal<CStormControlDlg>(dialog, [&](CStormControlDlg& d) {
             // The type is unknown: no type selected, and said.
             EXPECT_TRUE(vlantest::Checked(d, IDC_STORM_ENABLE));
             EXPECT_EQ(ComboSelection(d, IDC_STORM_TYPE), "");
             EXPECT_EQ(d.GetDlgItem(IDC_STORM_N)->GetWindowText(), "10");
             // A new N writes the threshold only: the unknown type stays as it is.
             d.GetDlgItem(IDC_STORM_N)->SetWindowText("20");
             ClickButton(d, IDC_STORM_APPLY);
         });
         const std::string unread = "The storm control settings could not be read from the switch.";
         EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{unread, unread}));
     },
     {{kStormThreshold + "|2|1280"}}},
    {"rows that lack a cell",
     {KorvelSimulator::TestData("impb.snmprec"), KorvelSimulator::TestData("dhcp_screen.snmprec"),
      HostileFixture("security-missing-cells")},
     [](HostileRowsTest&) {
         // The white list's only row may be no entry: enabling binding on
         // every port is not judged by it.
         const auto bindingBoxes =
             BoxesOf<CSmartBindingSettings>(IDC_SBS_LIST, IDC_SBS_APPLY, 28, [](CSmartBindingSettings& d) {
                 Item<CComboBox>(d, IDC_SBS_ADMIN_STATE).SetCurSel(1);
                 ClickButton(d, IDC_SBS_APPLY);
             });
         EXPECT_EQ(bindingBoxes, std::vector<std::string>{CReadReport::UnreadText("the white list")});
         // That row is listed and the user can delete it, by its own index:
         // the guard it holds up is no dead end.
         const auto whiteListBoxes = BoxesOf<CIMPBWhiteList>(IDC_WL_LIST, IDC_WL_REFRESH, 1, [](CIMPBWhiteList& d) {
             ClickRow(Item<CListCtrl>(d, IDC_WL_LIST), 0);
             ClickButton(d, IDC_WL_DELETE);
         });
         EXPECT_TRUE(whiteListBoxes.empty());
         // Server 1 is listed without its address, which may be the one
         // added; server 4, whose status is unknown, is listed, not taken
         // for one that is not active.
         const auto serverBoxes =
             BoxesOf<CDHCPServerScreenDlg>(IDC_DHCP_SERVER_LIST, IDC_DHCP_REFRESH, 3, [](CDHCPServerScreenDlg& d) {
                 EXPECT_EQ(ColumnOf(d, IDC_DHCP_SERVER_LIST, 0), (std::vector<std::string>{"1", "3", "4"}));
                 EXPECT_EQ(ColumnOf(d, IDC_DHCP_SERVER_LIST, 1)[0], "");
                 d.GetDlgItem(IDC_DHCP_SERVER_ADDRESS)->SetWindowText("192.168.1.1");
                 ClickButton(d, IDC_DHCP_SERVER_ADD);
             });
         EXPECT_EQ(serverBoxes, std::vector<std::string>{CReadReport::UnreadText("the server addresses")});
     },
     {{kWhiteListStatus + ".4.192.168.0.30.0.26.43.60.77.30|2|6"}}},
    {"a row status that no read gives",
     {HostileFixture("security-row-status-unread")},
     [](HostileRowsTest&) {
         // Server 4 is listed, its state unknown: Apply at its index would
         // destroy it first, and is refused.
         const auto boxes =
             BoxesOf<C8021XAuRadiusServerDLG>(IDC_RADIUS_LIST, IDC_RADIUS_APPLY, 4, [](C8021XAuRadiusServerDLG& d) {
                 EXPECT_EQ(ColumnOf(d, IDC_RADIUS_LIST, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
                 const std::pair<int, const char*> fields[] = {{IDC_RADIUS_INDEX, "4"},
                                                               {IDC_RADIUS_ADDRESS, "10.0.0.9"},
                                                               {IDC_RADIUS_KEY, "key"},
                                                               {IDC_RADIUS_CONFIRM_KEY, "key"}};
                 for (const auto& [id, text] : fields)
                     d.GetDlgItem(id)->SetWindowText(text);
                 ClickButton(d, IDC_RADIUS_APPLY);
             });
         EXPECT_EQ(boxes, std::vector<std::string>{CReadReport::UnreadText("the state of server 4")});
     },
     {}},
    {"a forwarding set too short for the port count",
     {HostileFixture("security-short-forwarding")},
     [](HostileRowsTest&) {
         const auto boxes = BoxesOf<CTrafficSegDlg>(IDC_SEG_LIST, IDC_SEG_REFRESH, 2, [](CTrafficSegDlg& d) {
             EXPECT_EQ(ColumnOf(d, IDC_SEG_LIST, 1), (std::vector<std::string>{"1-2", ""}));
             // Port 2's boxes show no set of the switch's: said, and its
             // write is refused.
             ChooseInCombo(d, IDC_SEG_FROM_PORT, 2);
             ClickButton(d, IDC_SEG_BOX_FIRST);
             ClickButton(d, IDC_SEG_APPLY_PORTS);
         });
         const std::string what = "the forwarding ports of port 2";
         EXPECT_EQ(boxes, (std::vector<std::string>{CReadReport::Text(what, false), CReadReport::UnreadText(what)}));
     },
     {}},
};

} // namespace

TEST_F(HostileRowsTest, EachDialogShowsWhatTheSwitchCanMeanAndJudgesNothingElse)
{
    for (const HostileRow& row : kRows) {
        SCOPED_TRACE(row.name);
        StartDot1xSwitch(row.files);
        const std::size_t setsBefore = Requests("SET").size();
        row.check(*this);
        EXPECT_EQ(Sets(setsBefore), row.writes);
    }
}

} // namespace dot1x_test
