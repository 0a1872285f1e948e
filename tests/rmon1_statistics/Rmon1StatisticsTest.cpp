// The RMON 1 statistics table and its counter views on the simulated switch:
// the rows and titles, Add and Delete through the etherStatsTable's
// EntryStatus, group paging, the counters each slot and row reads, late
// replies, and nothing sent over SNMPv3.
#include "legacy/CRmon1Entry.h"
#include "legacy/CStatisticRmon1.h"
#include "legacy/CStatisticRmonCnt.h"
#include "legacy/CStatisticRmonInf.h"
#include "legacy_frame/LegacyTestSupport.h"
#include "platform/snmp/SnmpMessage.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy.h"
#include "tools/korvel-sim/SimControlMib.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

namespace rmon1_statistics_test {

using namespace legacytest;

namespace {

// Prefix of the statistics table's entry: a column number and then a row index are appended, so
// kEntry + ".21.77" is column 21 of row 77.
const std::string kEntry = "1.3.6.1.2.1.16.1.1.1";

// Path of one of this suite's extra switch data files, loaded on top of the legacy switch data.
std::string Fixture(const std::string& name)
{
    return std::string(KORVEL_SOURCE_DIR) + "/tests/rmon1_statistics/fixtures/" + name;
}

// Double-clicks a list row the way a user does, so the list's double-click handler sees a selected
// row.
void DoubleClickListRow(CListCtrl& list, int row)
{
    auto* view = static_cast<QAbstractItemView*>(list.GetWidget());
    const QPoint at = RowPoint(list, row);
    // The single click selects the row first. The double-click and release are then sent at that
    // same point in the row.
    ClickRow(list, row);
    SendMouse(view->viewport(), QEvent::MouseButtonDblClick, at);
    SendMouse(view->viewport(), QEvent::MouseButtonRelease, at);
}

// The statistics table with its entry dialog's answer and its counter views
// run by the test.
class Rmon1Table : public CStatisticRmon1
{
public:
    // Index, interface and property that the entry dialog answers; no
    // answer: Cancel.
    std::optional<std::array<std::string, 3>> entry;
    // Runs inside each counter view while it is modal, so a test can check and drive the view;
    // when empty, the view runs without checks.
    std::function<void(CDialog&)> inView;
    // How many counter views RunView was asked to run. Views that a disabled or refused button
    // never opened do not count.
    int views = 0;

protected:
    // Stands in for the entry dialog. An unset entry means Cancel and returns false; otherwise
    // index, interface and property are filled from it in that order.
    bool AskEntry(std::string& index, std::string& interfaceNumber, std::string& property) override
    {
        if (!entry)
            return false;
        index = (*entry)[0];
        interfaceNumber = (*entry)[1];
        property = (*entry)[2];
        return true;
    }
    // The count goes up before the view runs, so a view that fails a check inside inView is still
    // counted.
    void RunView(CDialog& view) override
    {
        ++views;
        ::RunModal<CDialog>(
            view, inView ? inView : [](CDialog&) {});
    }
};

class Rmon1Test : public LegacyTest
{
protected:
    // Every message box shown while the hook is installed, in order; tests clear it to count the
    // boxes of one step.
    std::vector<MessageBoxCall> boxes;
    // What each hooked message box returns. IDCANCEL makes the delete confirmation refuse.
    int answer = IDOK;
    // Routes every message box into the recorder, so no box blocks the UI thread.
    void SetUp() override
    {
        SetMessageBoxHook([this](const MessageBoxCall& call) {
            boxes.push_back(call);
            return answer;
        });
    }
    // The hook is removed before the base teardown, so no box shown during teardown reaches a
    // fixture being destroyed.
    void TearDown() override
    {
        SetMessageBoxHook({});
        LegacyTest::TearDown();
    }
    // Loads the fixture named after the row count, e.g. StartRows(30) loads rows-30.snmprec on the
    // legacy switch.
    void StartRows(int rows) { StartLegacySwitch({Fixture("rows-" + std::to_string(rows) + ".snmprec")}); }
    // The etherStatsTable column each GET of the switch asked, in order.
    std::vector<std::string> CounterGets() const
    {
        // Only the first binding of each GET is looked at. A binding such as kEntry +
        // ".4.1234|..." keeps its OID up to the first '|', so the result is a list of column.index
        // OIDs.
        std::vector<std::string> asked;
        for (const auto& request : Requests("GET"))
            if (!request.empty() && request[0].rfind(kEntry + ".", 0) == 0)
                asked.push_back(request[0].substr(0, request[0].find('|')));
        return asked;
    }
};

// The slots of the group view: each label and value, and whether it is enabled.
struct Slot
{
    // Text of the slot's label, e.g. "Item 1".
    std::string label;
    // Text of the slot's value field; empty while unread or unused.
    std::string value;
    // True only when both the label and the value control are enabled.
    bool enabled;
};

// Slot k uses the controls IDC_RMON1_ITEM_FIRST + k and IDC_RMON1_VALUE_FIRST + k.
Slot SlotOf(CWnd& view, int slot)
{
    return {Text(view, IDC_RMON1_ITEM_FIRST + slot), Text(view, IDC_RMON1_VALUE_FIRST + slot),
            Enabled(view, IDC_RMON1_VALUE_FIRST + slot) && Enabled(view, IDC_RMON1_ITEM_FIRST + slot)};
}

// Pumps posted messages until slots first to first + count - 1 each show expected(k), or the
// timeout ends. It returns false on timeout, so callers wrap it in ASSERT or EXPECT.
bool WaitForValues(CWnd& view, int first, int count, const std::function<std::string(int)>& expected,
                   int timeoutMs = 10000)
{
    // Every slot of the range is checked again on each pass, because replies can fill them in any
    // order.
    return PumpPosted(
        [&] {
            for (int k = first; k < first + count; ++k)
                if (Text(view, IDC_RMON1_VALUE_FIRST + k) != expected(k))
                    return false;
            return true;
        },
        timeoutMs);
}

} // namespace

// InterfaceText turns a data source under the ifIndex column into "Interface #N" and passes any
// other text through unchanged. IsRowNumber takes only plain digits from 1 to 2147483647.
TEST(Rmon1WordsTest, DataSourcesAndRowNumbers)
{
    const std::pair<const char*, const char*> sources[] = {{"1.3.6.1.2.1.2.2.1.1.5", "Interface #5"},
                                                           {"1.3.6.1.2.1.2.2.1.1.12", "Interface #12"},
                                                           {"0.0", "0.0"},
                                                           {"", ""}};
    for (const auto& [source, text] : sources)
        EXPECT_EQ(CStatisticRmon1::InterfaceText(source), text) << source;
    const std::pair<const char*, bool> numbers[] = {{"1", true},   {"65535", true}, {"2147483647", true},
                                                    {"0", false},  {"", false},     {"1.", false},
                                                    {"-3", false}, {" 4", false},   {"2147483648", false}};
    // The rejected cases cover no digits, a trailing dot, a sign, a leading space and one past the
    // 32-bit maximum.
    for (const auto& [text, ok] : numbers)
        EXPECT_EQ(CRmon1Entry::IsRowNumber(text), ok) << text;
    EXPECT_EQ(CStatisticRmonCnt::CounterColumn(0), 4);  // Octects
    EXPECT_EQ(CStatisticRmonCnt::CounterColumn(8), 13); // Collisions
    // Combo position 14 is the last one mapped; position 15 gives 0, the value for no column.
    EXPECT_EQ(CStatisticRmonCnt::CounterColumn(14), 19);
    EXPECT_EQ(CStatisticRmonCnt::CounterColumn(15), 0);
}

TEST_F(Rmon1Test, ListsTheRowsAndTitlesTheClickedPort)
{
    // The fixture has 30 rows. Rows 1 to 29 carry their own index, and the last row is index 1234
    // on interface 40.
    StartRows(30);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        // Before any row is clicked, the title names port 1.
        EXPECT_EQ(d.GetWindowText(), " RMON 1 Statistic Information:  Port 1");
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 30));
        // The switch's ifNumber (29 here) must be read before a click is judged against it, so the
        // test waits for it.
        ASSERT_TRUE(PumpPosted([&] { return d.m_nIfNumber == 29; }));
        const Rows rows = ListRows(d, IDC_RMON1_LIST);
        ASSERT_EQ(rows.size(), 30u);
        EXPECT_EQ(rows[11], (std::vector<std::string>{"12", "Interface #12"}));
        EXPECT_EQ(rows[29], (std::vector<std::string>{"1234", "Interface #40"}));
        EXPECT_EQ(Text(d, IDC_RMON1_COUNT), "30");
        EXPECT_EQ(d.m_nIndexCount, 30);
        EXPECT_EQ(d.m_strIndexList[29], "1234");
        EXPECT_FALSE(Enabled(d, IDC_RMON1_DELETE));
        // Clicking the row with index 12 titles the dialog with its port and enables Delete.
        ClickRow(List(d, IDC_RMON1_LIST), 11);
        EXPECT_EQ(d.GetWindowText(), " RMON1 Group Info - Port : 12");
        EXPECT_TRUE(Enabled(d, IDC_RMON1_DELETE));
        EXPECT_TRUE(boxes.empty());
        // Beyond ifNumber: no port of the switch, never port 1 in its place;
        // said once for the click.
        ClickRow(List(d, IDC_RMON1_LIST), 29);
        EXPECT_EQ(d.GetWindowText(), " RMON1 Group Info - Port : ");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "The interface of statistics entry 1234 could not be read from the switch.");
        EXPECT_TRUE(Enabled(d, IDC_RMON1_DELETE));
        // Refresh clears the selection, so Delete is off again until a row is clicked. The walk
        // then reads the same 30 rows.
        ClickButton(d, IDC_RMON1_REFRESH);
        EXPECT_FALSE(Enabled(d, IDC_RMON1_DELETE));
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 30));
        EXPECT_EQ(d.m_nIndexCount, 30);
    });
}

TEST_F(Rmon1Test, NoPortWhenIfNumberIsLower)
{
    // The second fixture lowers ifNumber to 5, so only rows on interfaces 1 to 5 have a port.
    StartLegacySwitch({Fixture("rows-24.snmprec"), Fixture("if-number-5.snmprec")});
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 24));
        ASSERT_TRUE(PumpPosted([&] { return d.m_nIfNumber == 5; }));
        // Row 11 is on interface 12, beyond 5. The title is left without a port and one box is
        // shown.
        ClickRow(List(d, IDC_RMON1_LIST), 11);
        EXPECT_EQ(d.GetWindowText(), " RMON1 Group Info - Port : ");
        EXPECT_EQ(boxes.size(), 1u);
        // Interface 5 equals ifNumber and is titled normally. The box count stays at 1, so a valid
        // port shows nothing.
        ClickRow(List(d, IDC_RMON1_LIST), 4);
        EXPECT_EQ(d.GetWindowText(), " RMON1 Group Info - Port : 5");
        EXPECT_EQ(boxes.size(), 1u);
    });
}

TEST_F(Rmon1Test, AddCreatesARowAndDeleteRemovesItAfterOk)
{
    StartRows(24);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 24));
        // The answer the entry dialog gives: row 77 on interface 9 with property "Nimbex".
        d.entry = std::array<std::string, 3>{"77", "9", "Nimbex"};
        ClickButton(d, IDC_RMON1_ADD);
        // A successful Add starts a new walk, which must bring the count to 25 with the new row
        // last.
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 25));
        const Rows rows = ListRows(d, IDC_RMON1_LIST);
        EXPECT_EQ(rows.back(), (std::vector<std::string>{"77", "Interface #9"}));
        EXPECT_EQ(d.m_strIndexList.back(), "77");

        ClickRow(List(d, IDC_RMON1_LIST), 24);
        // The delete confirmation is answered with Cancel. The pump then gives any write time to
        // happen, and the row must stay.
        answer = IDCANCEL;
        ClickButton(d, IDC_RMON1_DELETE);
        PumpFor(300);
        EXPECT_EQ(List(d, IDC_RMON1_LIST).GetItemCount(), 25);
        answer = IDOK;
        ClickButton(d, IDC_RMON1_DELETE);
        // After OK, the wait is for both the re-walk to end and the row to be gone. A count read
        // mid-walk could pass early.
        ASSERT_TRUE(
            PumpPosted([&] { return !d.WalkRunning() && List(d, IDC_RMON1_LIST).GetItemCount() == 24; }, 15000));
        EXPECT_FALSE(Enabled(d, IDC_RMON1_DELETE));
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Do you want to delete the control item?");
    // Only the low four bits of the box type, which hold the button set, are compared.
    EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_OKCANCEL));
    const auto sets = Requests("SET");
    ASSERT_EQ(sets.size(), 2u); // Cancel sends nothing
    // Add writes column 21 with 2, the data source on the ifIndex column of interface 9 (column 2)
    // and the property (column 20), all in one SET. Delete writes column 21 alone with 4.
    EXPECT_EQ(sets[0], (std::vector<std::string>{kEntry + ".21.77|2|2", kEntry + ".2.77|6|1.3.6.1.2.1.2.2.1.1.9",
                                                 kEntry + ".20.77|4|Nimbex"}));
    EXPECT_EQ(sets[1], (std::vector<std::string>{kEntry + ".21.77|2|4"}));
    // The simulator holds no column 1 for index 77 any more, so the row is gone from the switch
    // itself.
    EXPECT_EQ(sim->Get(kEntry + ".1.77"), "<none>");
}

// Add judges the indexes in use by a list read whole: an index a row has,
// one the list cannot show, or any index while the last walk was cut short
// is refused, and nothing is written.
TEST_F(Rmon1Test, AddNeverAsksForAnIndexInUseOrUnread)
{
    StartRows(24);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 24));
        // A switch that takes a create request for a row it has.
        ASSERT_EQ(sim->Set(kSimEntryRecreate, SnmpValueInteger, "1"), 0);
        const std::string source = sim->Get(kEntry + ".2.5");
        const struct
        {
            std::string index;
            std::string text;
        } refused[] = {
            {"5", "Statistics entry 5 already exists."},
            {"0024", "Statistics entry 24 already exists."},
            {"70000", "Index must be from 1 to 65535."},
        };
        // "0024" is refused as index 24, so leading zeros are read as a number. 70000 lies outside
        // the index range the box names.
        for (const auto& row : refused) {
            SCOPED_TRACE(row.index);
            boxes.clear();
            d.entry = std::array<std::string, 3>{row.index, "9", "Nimbex"};
            ClickButton(d, IDC_RMON1_ADD);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, row.text);
        }
        EXPECT_EQ(sim->Get(kEntry + ".2.5"), source);

        // With a 500 ms timeout and a switch silent for 2.5 s, the Refresh walk is cut short and
        // reports it in a box.
        g_strTimeout = "500";
        ASSERT_TRUE(sim->SilenceFor(2500));
        boxes.clear();
        ClickButton(d, IDC_RMON1_REFRESH);
        ASSERT_TRUE(PumpPosted([&] { return !d.WalkRunning() && !boxes.empty(); }, 10000));
        // The list keeps the 24 rows of the last complete walk rather than a partial one.
        EXPECT_EQ(List(d, IDC_RMON1_LIST).GetItemCount(), 24); // the last complete read
        boxes.clear();
        // Index 30 is in no row, but after a cut-short walk any index is refused as unread.
        d.entry = std::array<std::string, 3>{"30", "9", "Nimbex"};
        ClickButton(d, IDC_RMON1_ADD);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CReadReport::UnreadText("the RMON statistics list"));
    });
    // g_strTimeout is a global, so it is set back for the tests that follow. Every refusal above
    // happened before any SET.
    g_strTimeout = "3000";
    EXPECT_TRUE(Requests("SET").empty());
}

// The entry dialog must keep refusing with a box, and keep the typed text, until both index and
// interface are row numbers.
TEST_F(Rmon1Test, EntryDialogTakesOnlyNumbers)
{
    StartRows(24);
    struct Case
    {
        const char* index;
        const char* interfaceNumber;
        bool accepted;
    };
    // Each field empty, a letter in the index, or a trailing dot in the interface is refused; only
    // "5"/"3" passes.
    const Case cases[] = {{"", "", false},    {"5", "", false},   {"", "3", false},
                          {"5a", "3", false}, {"5", "3.", false}, {"5", "3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + "/" + c.interfaceNumber);
        boxes.clear();
        CRmon1Entry entry;
        const INT_PTR result = RunModal<CRmon1Entry>(entry, [&](CRmon1Entry& e) {
            // The property field starts out filled with "Nimbex".
            EXPECT_EQ(Text(e, IDC_RMON1_ENTRY_PROPERTY), "Nimbex");
            e.SetDlgItemText(IDC_RMON1_ENTRY_INDEX, c.index);
            e.SetDlgItemText(IDC_RMON1_ENTRY_INTERFACE, c.interfaceNumber);
            ClickButton(e, IDOK);
            // Gives the dialog time to close, or to show its box, before the window is checked.
            PumpFor(50);
            if (!c.accepted) {
                EXPECT_TRUE(IsWindow(e.GetSafeHwnd()));
                EXPECT_EQ(Text(e, IDC_RMON1_ENTRY_INDEX), c.index); // nothing lost
            }
        });
        // A refused entry never ends with OK. An accepted one copies both texts into m_strIndex
        // and m_strInterface.
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(boxes.size(), c.accepted ? 0u : 1u);
        if (c.accepted) {
            EXPECT_EQ(entry.m_strIndex, c.index);
            EXPECT_EQ(entry.m_strInterface, c.interfaceNumber);
        }
    }
}

TEST_F(Rmon1Test, GroupViewPagesThirtyRows)
{
    // 30 rows fill 24 slots in group 1 and 6 in group 2, giving two groups.
    StartRows(30);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 30));
        d.inView = [&](CDialog& v) {
            auto& view = dynamic_cast<CStatisticRmonCnt&>(v);
            EXPECT_EQ(view.GetWindowText(), "RMON 1 Parameter Information");
            EXPECT_EQ(view.m_nGroupCount, 2);
            EXPECT_TRUE(Enabled(view, IDC_RMON1_NEXT_GROUP));
            EXPECT_EQ(ComboSelection(view, IDC_RMON1_GROUP_COUNTER), "Octects");
            // Counter values in the fixtures are column times 1000 plus the row index. Octets
            // (column 4) of index 1 read 4001, so slot k reads 4000 + k + 1.
            ASSERT_TRUE(WaitForValues(view, 0, 24, [](int k) { return std::to_string(4000 + k + 1); }));
            EXPECT_EQ(SlotOf(view, 0).label, "Item 1");
            EXPECT_EQ(SlotOf(view, 23).label, "Item 24");

            ClickButton(view, IDC_RMON1_NEXT_GROUP);
            EXPECT_EQ(view.m_nGroup, 2);
            // Group 2 holds indexes 25 to 29 in slots 0 to 4 (4025 to 4029), and index 1234 in
            // slot 5 (4000 + 1234 = 5234).
            ASSERT_TRUE(WaitForValues(view, 0, 5, [](int k) { return std::to_string(4000 + 25 + k); }));
            ASSERT_TRUE(WaitForValues(view, 5, 1, [](int) { return std::string("5234"); }));
            EXPECT_EQ(SlotOf(view, 5).label, "Item 123"); // the first three characters of 1234
            // Slots past the last row show a bare "Item " label and an empty value, and are
            // disabled.
            for (int k = 6; k < 24; ++k) {
                const Slot slot = SlotOf(view, k);
                EXPECT_EQ(slot.label, "Item ") << k;
                EXPECT_EQ(slot.value, "") << k;
                EXPECT_FALSE(slot.enabled) << k;
            }
            // Combo position 8 maps to column 13. Group 2's slots 0 to 4 then read 13025 to 13029.
            ChooseInCombo(view, IDC_RMON1_GROUP_COUNTER, 8);
            EXPECT_EQ(ComboSelection(view, IDC_RMON1_GROUP_COUNTER), "Collisions");
            ASSERT_TRUE(WaitForValues(view, 0, 5, [](int k) { return std::to_string(13000 + 25 + k); }));

            // Next from the last group goes back to group 1, and every slot is enabled again.
            ClickButton(view, IDC_RMON1_NEXT_GROUP); // wraps
            EXPECT_EQ(view.m_nGroup, 1);
            for (int k = 0; k < 24; ++k)
                EXPECT_TRUE(SlotOf(view, k).enabled) << k;
            ASSERT_TRUE(WaitForValues(view, 0, 24, [](int k) { return std::to_string(13000 + k + 1); }));
            // Prev from group 1 goes to the last group, whose slot 6 is unused.
            ClickButton(view, IDC_RMON1_PREV_GROUP); // from group 1 to the last
            EXPECT_EQ(view.m_nGroup, 2);
            EXPECT_FALSE(SlotOf(view, 6).enabled);
        };
        // Parameter opens the group view as a CStatisticRmonCnt. The view's checks run in inView
        // while it is modal.
        ClickButton(d, IDC_RMON1_PARAMETER);
        EXPECT_EQ(d.views, 1);
    });
    // Group 2 asked six slots a time, and "Collisions" column 13.
    const auto gets = CounterGets();
    EXPECT_NE(std::find(gets.begin(), gets.end(), kEntry + ".13.1234"), gets.end());
    EXPECT_NE(std::find(gets.begin(), gets.end(), kEntry + ".4.1234"), gets.end());
    // Every counter GET of the whole run asked either column 4 or column 13, so no other column
    // was read.
    for (const std::string& oid : gets)
        EXPECT_TRUE(oid.rfind(kEntry + ".4.", 0) == 0 || oid.rfind(kEntry + ".13.", 0) == 0) << oid;
    EXPECT_TRUE(boxes.empty());
}

// The counter views take the index list whole: while a walk still adds rows
// to it, Parameter and Interface are off and open nothing, and Add asks to
// try again in a moment.
TEST_F(Rmon1Test, TheViewsAndAddWaitForTheWalkToEnd)
{
    StartRows(30);
    // A 40 ms delay on each reply keeps the 30-row walk running long enough to act during it.
    ASSERT_TRUE(sim->SetReplyDelay(40));
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(PumpPosted([&] { return List(d, IDC_RMON1_LIST).GetItemCount() >= 2; }));
        ASSERT_TRUE(d.WalkRunning());
        EXPECT_FALSE(Enabled(d, IDC_RMON1_PARAMETER));
        EXPECT_FALSE(Enabled(d, IDC_RMON1_INTERFACE));
        // The commands are sent directly, past the disabled buttons, so the handlers themselves
        // must refuse to open a view.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RMON1_PARAMETER, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RMON1_INTERFACE, BN_CLICKED), 0);
        EXPECT_EQ(d.views, 0);
        // Add is refused meanwhile: Refresh, which stays usable, would only
        // start the walk again.
        d.entry = std::array<std::string, 3>{"31", "9", "Nimbex"};
        ClickButton(d, IDC_RMON1_ADD);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CReadReport::UnreadText("the RMON statistics list", CReadReport::kTryAgain));
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 30));
        EXPECT_TRUE(Enabled(d, IDC_RMON1_PARAMETER));
        EXPECT_TRUE(Enabled(d, IDC_RMON1_INTERFACE));
        // The delay is removed before the view opens, so the view is not slowed.
        ASSERT_TRUE(sim->SetReplyDelay(0));
        // Once the walk is complete, the view sees both groups of 30 rows.
        d.inView = [&](CDialog& v) { EXPECT_EQ(dynamic_cast<CStatisticRmonCnt&>(v).m_nGroupCount, 2); };
        ClickButton(d, IDC_RMON1_PARAMETER);
        EXPECT_EQ(d.views, 1);
    });
}

TEST_F(Rmon1Test, GroupCountsFollowTheRows)
{
    // Each group holds 24 rows: 24 rows fit in 1 group, and 49 need 3 (24 + 24 + 1).
    const std::pair<int, int> cases[] = {{24, 1}, {49, 3}};
    for (const auto& [rows, groups] : cases) {
        SCOPED_TRACE(rows);
        StartRows(rows);
        Rmon1Table dialog;
        RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
            ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, rows));
            d.inView = [&](CDialog& v) {
                auto& view = dynamic_cast<CStatisticRmonCnt&>(v);
                EXPECT_EQ(view.m_nGroupCount, groups);
                // Next and Prev are enabled only when there is more than one group.
                EXPECT_EQ(Enabled(view, IDC_RMON1_NEXT_GROUP), groups > 1);
                EXPECT_EQ(Enabled(view, IDC_RMON1_PREV_GROUP), groups > 1);
                if (groups == 3) {
                    // Prev from group 1 goes to group 3. Its one row, index 49, reads 4049 in slot
                    // 0, and slot 1 is unused.
                    ClickButton(view, IDC_RMON1_PREV_GROUP);
                    EXPECT_EQ(view.m_nGroup, 3);
                    ASSERT_TRUE(WaitForValues(view, 0, 1, [](int) { return std::string("4049"); }));
                    EXPECT_FALSE(SlotOf(view, 1).enabled);
                }
            };
            ClickButton(d, IDC_RMON1_PARAMETER);
            if (rows == 49) {
                EXPECT_EQ(ListRows(d, IDC_RMON1_LIST)[48][1], "0.0"); // no interface: as received
            }
        });
    }
}

TEST_F(Rmon1Test, ALateReplyForAnEarlierGroupIsDropped)
{
    StartRows(30);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 30));
        // Group 1's requests are still unanswered when Next is clicked inside the view.
        ASSERT_TRUE(sim->SetReplyDelay(40)); // group 1's 24 replies take about a second
        d.inView = [&](CDialog& v) {
            auto& view = dynamic_cast<CStatisticRmonCnt&>(v);
            ClickButton(view, IDC_RMON1_NEXT_GROUP);
            // Group 2 fills slots 0 to 5 (4025 to 4029 and 5234). Slots 6 to 23 then must stay
            // empty.
            ASSERT_TRUE(WaitForValues(
                view, 0, 6, [](int k) { return std::to_string(k < 5 ? 4025 + k : 5234); }, 15000));
            // Gives group 1's late replies time to arrive. None may land in group 2's unused
            // slots.
            PumpFor(500);
            for (int k = 6; k < 24; ++k)
                EXPECT_EQ(SlotOf(view, k).value, "") << k;
        };
        ClickButton(d, IDC_RMON1_PARAMETER);
    });
}

// On a switch slower than the view's tick, every slot still fills: a slot
// asks again only once its reply (or time-out) came, so no request of a slot
// is outrun by its next one.
TEST_F(Rmon1Test, TheCounterViewOnASlowSwitchFillsEverySlot)
{
    StartRows(24);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 24));
        // At 120 ms a reply, 24 replies take about 2.9 s. If requests outran their replies, some
        // slots would never fill; the 30 s wait allows several rounds.
        ASSERT_TRUE(sim->SetReplyDelay(120)); // one round of 24 replies outlasts a tick
        d.inView = [&](CDialog& v) {
            EXPECT_TRUE(WaitForValues(
                v, 0, 24, [](int k) { return std::to_string(4000 + k + 1); }, 30000));
        };
        ClickButton(d, IDC_RMON1_PARAMETER);
    });
}

// A sample switch serves its statistics rows whole: the interface view fills
// every counter, and says nothing.
TEST_F(Rmon1Test, TheSampleSwitchFillsEveryCounterOfTheInterfaceView)
{
    // With no extra fixture, the legacy switch's own data gives four rows.
    StartLegacySwitch();
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 4));
        d.inView = [&](CDialog& v) {
            // Each of the kRows value fields of the interface view must get a value.
            EXPECT_TRUE(PumpPosted([&] {
                for (int r = 0; r < CStatisticRmonInf::kRows; ++r)
                    if (Text(v, IDC_RMON1_VALUE_FIRST + r).empty())
                        return false;
                return true;
            }));
        };
        ClickButton(d, IDC_RMON1_INTERFACE);
        EXPECT_EQ(d.views, 1);
    });
    // Nothing was reported: neither the list nor the view showed a box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Rmon1Test, InterfaceViewRowsFollowTheirOwnListsAndTimersReRead)
{
    StartRows(24);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 24));
        d.inView = [&](CDialog& v) {
            // The view opened by double-clicking row 2 (index 3). Each row's index combo starts on
            // "3".
            auto& view = dynamic_cast<CStatisticRmonInf&>(v);
            EXPECT_EQ(view.GetWindowText(), "RMON 1 Interface Information");
            for (int id : CStatisticRmonInf::kIndexListIds)
                EXPECT_EQ(ComboSelection(view, id), "3") << id;
            // Row r reads column r + 2 of the third row.
            ASSERT_TRUE(WaitForValues(view, 0, 17, [](int r) { return std::to_string((r + 3) * 1000 + 3); }));
            // Combo position 9 chooses index 10 for row 4 only. Row 4 then reads 7010, and rows 3
            // and 5 keep index 3's values.
            ChooseInCombo(view, CStatisticRmonInf::kIndexListIds[4], 9); // row 5: index 10
            ASSERT_TRUE(WaitForValues(view, 4, 1, [](int) { return std::string("7010"); }));
            EXPECT_EQ(Text(view, IDC_RMON1_VALUE_FIRST + 3), "6003");
            EXPECT_EQ(Text(view, IDC_RMON1_VALUE_FIRST + 5), "8003");
            // A typed index that is no number asks nothing for its row. The
            // requests already sent (a timer's re-read) are answered, and so
            // logged, before it is typed: nothing starts one meanwhile.
            ASSERT_TRUE(PumpPosted([] { return SnmpExchangesRunning() == 0; }, 10000));
            const std::size_t before = CounterGets().size();
            // "x" is typed into row 0's combo, whose column is 3. No GET of column 3 may follow
            // the refresh.
            view.GetDlgItem(CStatisticRmonInf::kIndexListIds[0])->SetWindowText("x");
            ClickButton(view, IDC_RMON1_INTERFACE_REFRESH);
            PumpFor(300);
            const auto gets = CounterGets();
            for (std::size_t i = before; i < gets.size(); ++i)
                EXPECT_NE(gets[i].rfind(kEntry + ".3.", 0), 0u) << gets[i];
            // The counters grow; the 5-second timer shows it.
            ASSERT_EQ(sim->Set(kSimCounterStep, SnmpValueInteger, "100"), 0);
            EXPECT_TRUE(WaitForValues(
                view, 1, 1, [](int) { return std::string("4103"); }, 15000));
        };
        // Double-clicking row 2 opens the interface view for that row.
        DoubleClickListRow(List(d, IDC_RMON1_LIST), 2);
        EXPECT_EQ(d.views, 1);
        // The Interface button opens the view for the selected row too.
        d.inView = [&](CDialog& view) { EXPECT_EQ(ComboSelection(view, CStatisticRmonInf::kIndexListIds[16]), "5"); };
        ClickRow(List(d, IDC_RMON1_LIST), 4);
        ClickButton(d, IDC_RMON1_INTERFACE);
        EXPECT_EQ(d.views, 2);
    });
}

// After the first read, the counter step makes the values change. Only the view's timer can show
// that, since nothing else is clicked.
TEST_F(Rmon1Test, GroupViewTimerReReads)
{
    StartRows(24);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 24));
        d.inView = [&](CDialog& v) {
            ASSERT_TRUE(WaitForValues(v, 0, 1, [](int) { return std::string("4001"); }));
            ASSERT_EQ(sim->Set(kSimCounterStep, SnmpValueInteger, "7"), 0);
            EXPECT_TRUE(PumpPosted([&] { return Text(v, IDC_RMON1_VALUE_FIRST) != "4001"; }, 10000));
        };
        ClickButton(d, IDC_RMON1_PARAMETER);
    });
}

// Both counter views opened while the switch is silent: said once, the values
// empty (never the template's "0"); the timer's reads fill them once the
// switch answers again, and are not said.
TEST_F(Rmon1Test, ACounterViewOnASilentSwitchSaysSoOnce)
{
    StartRows(24);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 24));
        // The 500 ms timeout lets a read fail well within the 1.5 s of silence. The switch answers
        // again later, so the timer can fill the views.
        g_strTimeout = "500";
        // Pass 0 opens the group view and pass 1 the interface view. Each pass silences the switch
        // again before opening.
        for (int which = 0; which < 2; ++which) {
            SCOPED_TRACE(which);
            boxes.clear();
            ASSERT_TRUE(sim->SilenceFor(1500));
            d.inView = [&](CDialog& view) {
                // The failed first read is said in a box before the view is checked. Its values
                // stay empty until the switch answers.
                ASSERT_TRUE(PumpPosted([&] { return !boxes.empty(); }, 10000));
                EXPECT_EQ(Text(view, IDC_RMON1_VALUE_FIRST), "");
                EXPECT_EQ(Text(view, IDC_RMON1_VALUE_FIRST + 3), "");
                // Octets of row 1 (group view) or drop events of row 1 (interface view).
                EXPECT_TRUE(WaitForValues(
                    view, 0, 1, [&](int) { return which == 0 ? "4001" : "3001"; }, 15000));
            };
            ClickButton(d, which == 0 ? IDC_RMON1_PARAMETER : IDC_RMON1_INTERFACE);
            // Exactly one box per view: the timer's later reads, failed or not, show none.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "The RMON 1 counters could not be read from the switch.");
        }
    });
    g_strTimeout = "3000";
}

TEST_F(Rmon1Test, ClosingTheViewsWhileRepliesArriveIsClean)
{
    // 49 rows give the group view three groups, and each reply is delayed 20 ms, so replies are
    // still arriving when a view closes.
    StartRows(49);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        ASSERT_TRUE(WaitForWalk(d, IDC_RMON1_LIST, 49));
        ASSERT_TRUE(sim->SetReplyDelay(20));
        for (int round = 0; round < 3; ++round) {
            // Each round keeps the views open 50 ms longer (100, 150 and 200 ms), so they close at
            // different points in the replies.
            d.inView = [&](CDialog&) { PumpFor(100 + 50 * round); };
            ClickButton(d, IDC_RMON1_PARAMETER);
            ClickButton(d, IDC_RMON1_INTERFACE);
        }
        EXPECT_EQ(d.views, 6);
    });
    // Replies still on the way after the dialog closed arrive here, with no view left to take
    // them.
    PumpFor(1500);
}

TEST_F(Rmon1Test, NothingIsSentOverSnmpV3)
{
    StartRows(24);
    // With SNMPv3 authPriv the table must send nothing: no walk, no Add and no counter reads.
    UseV3(kAuthPriv);
    Rmon1Table dialog;
    RunModal<Rmon1Table>(dialog, [&](Rmon1Table& d) {
        PumpFor(300);
        EXPECT_EQ(List(d, IDC_RMON1_LIST).GetItemCount(), 0);
        d.entry = std::array<std::string, 3>{"77", "9", "Nimbex"};
        ClickButton(d, IDC_RMON1_ADD);
        d.inView = [](CDialog&) { PumpFor(300); };
        ClickButton(d, IDC_RMON1_PARAMETER);
        ClickButton(d, IDC_RMON1_INTERFACE);
        PumpFor(300);
        EXPECT_EQ(Text(d, IDC_RMON1_COUNT), "0");
    });
    // The switch received no request of any kind.
    EXPECT_EQ(RequestCount(), 0u);
}

} // namespace rmon1_statistics_test
