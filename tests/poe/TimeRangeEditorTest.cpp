// The range editor's checks in add mode, on the simulated switch: each
// refusal with its message and nothing written, and the entries that pass
// written whole under the free index.
#include "features/poe_rmon/TimeBasedConfig.h"
#include "poe/PoeTestSupport.h"

namespace poe_test {

using namespace poetest;

namespace {

// A calendar day as plain numbers; Fill turns each part into a combo position, so year 2009 maps
// to position 0 and month or day 1 to position 0.
struct Day
{
    int year, month, day;
};
// Braced lists fill the fields in order, so {"a.b"} sets only the name and keeps the defaults: no
// date, 2010-01-01 to 2010-01-01, 08:00 to 17:00.
struct Entry
{
    std::string name;
    bool date = false;
    Day first{2010, 1, 1}, last{2010, 1, 1};
    int startHour = 8, startMinute = 0, endHour = 17, endMinute = 0;
};

// Types an entry into an open editor by setting the name text, the date box and the ten combo
// selections; pressing Apply is left to the caller.
void Fill(CWnd& editor, const Entry& e)
{
    editor.GetDlgItem(IDC_TRE_NAME)->SetWindowText(e.name);
    // A click flips the box, so it is clicked only when its state differs; clicking every time
    // would uncheck a box that is already checked.
    if (Checked(editor, IDC_TRE_DATE) != e.date)
        ClickButton(editor, IDC_TRE_DATE);
    // Positions are zero-based: year 2012 selects 2012 - 2009 = 3 and month 5 selects 4, while
    // hours and minutes are used as they stand, so 17 selects position 17.
    auto choose = [&](int id, int position) { Item<CComboBox>(editor, id).SetCurSel(position); };
    choose(IDC_TRE_FROM_YEAR, e.first.year - 2009);
    choose(IDC_TRE_FROM_MONTH, e.first.month - 1);
    choose(IDC_TRE_FROM_DAY, e.first.day - 1);
    choose(IDC_TRE_TO_YEAR, e.last.year - 2009);
    choose(IDC_TRE_TO_MONTH, e.last.month - 1);
    choose(IDC_TRE_TO_DAY, e.last.day - 1);
    choose(IDC_TRE_START_HOUR, e.startHour);
    choose(IDC_TRE_START_MINUTE, e.startMinute);
    choose(IDC_TRE_END_HOUR, e.endHour);
    choose(IDC_TRE_END_MINUTE, e.endMinute);
}

class TimeRangeEditorTest : public PoeTest
{
};

} // namespace

TEST_F(TimeRangeEditorTest, ChecksTheNameDaysAndTimesBeforeWritingAnything)
{
    const std::string invalidName = "Invalid TimeRange Name.";
    const std::string sameTimes = "'Start Time' and 'End Time' can't be the same";
    const std::string startAfterEnd = "'Start Time' can't be grater than 'End Time'";
    struct Case
    {
        Entry entry;
        std::string message; // empty: accepted
    };
    // An explicit {} for a day replaces the 2010-01-01 default with all zeros, which gives
    // negative combo positions; every case written that way leaves the date box unchecked.
    const Case cases[] = {
        {{""}, "The TimeRange name can not be empty,please input it."},
        {{"a.b"}, invalidName},
        {{"a,b"}, invalidName},
        {{"a\"b"}, invalidName},
        {{"a/b"}, invalidName},
        // A name a row already has, listed or not.
        {{"Spring"}, invalidName},
        {{"Parked"}, invalidName},
        {{"Night shift (B)"}, ""},
        {{"Late", false, {}, {}, 17, 0, 8, 0}, startAfterEnd},
        {{"Equal", false, {}, {}, 8, 0, 8, 0}, sameTimes},
        {{"Equal days", true, {2012, 5, 5}, {2013, 5, 5}, 8, 30, 8, 30}, sameTimes},
        {{"Year", true, {2012, 5, 5}, {2011, 6, 6}}, "'To year' can't be less than 'From year'"},
        {{"Month", true, {2012, 5, 5}, {2012, 4, 6}}, "'To month' can't be less than 'From month'"},
        {{"Day", true, {2012, 5, 5}, {2012, 5, 4}}, "'To day' can't be less than 'From day'"},
        // On different days any times pass, also an end before the start.
        {{"Overnight", true, {2012, 5, 5}, {2012, 5, 6}, 22, 0, 6, 0}, ""},
        {{"Same day late", true, {2012, 5, 5}, {2012, 5, 5}, 22, 0, 6, 0}, startAfterEnd},
        // Days are not checked against their month.
        {{"Feb 31", true, {2011, 2, 31}, {2011, 3, 1}}, ""},
    };
    // The switch is started once for all cases, so each case checks only the requests it added
    // after its own count.
    StartPoeSwitch();
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.entry.name + "\"");
        const std::size_t before = Sets().size();
        BoxRecorder boxes;
        // A fresh editor for each case, given its row table directly; ids, names and statuses line
        // up by position.
        TimeBasedConfig editor;
        editor.m_bAddMode = 1;
        // Four rows in service, one not: index 5 is free.
        editor.m_nTimeRangeIds = {1, 2, 3, 4, 5};
        editor.m_strTimeRangeNames = {"Workdays", "Parked", "Spring", "Unready", "Fifth"};
        editor.m_strRowStatus = {"1", "1", "1", "1", "2"};
        // RunModal runs the dialog and calls the lambda while it is up; the result is the code the
        // dialog ended with.
        const INT_PTR result = RunModal<TimeBasedConfig>(editor, [&](TimeBasedConfig& e) {
            Fill(e, c.entry);
            ClickButton(e, IDC_TRE_APPLY);
        });
        // An accepted entry closes the dialog and sends two requests: the create on column 21
        // alone, then the filled row, as the next test spells out.
        if (c.message.empty()) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.Calls().empty());
            ASSERT_EQ(SetsAfter(before).size(), 2U);
            EXPECT_EQ(sim->Get(RangeOid(2, 5)), c.entry.name);
            // Writing 6 to column 21, destroy in the row-status convention, removes the new row so
            // the next accepted case finds index 5 free again; ASSERT stops the loop if that write
            // fails.
            ASSERT_EQ(sim->Set(RangeOid(21, 5), SnmpValueInteger, "6"), 0);
        } else {
            // A refused entry shows exactly its one message and sends nothing, not even the
            // create.
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(SetsAfter(before).empty());
        }
    }
}

TEST_F(TimeRangeEditorTest, ARangeWithoutADateWritesNoDateColumns)
{
    StartPoeSwitch();
    TimeBasedConfig editor;
    // Four rows with ids 1 to 4, all active, so the new range goes under index 5.
    editor.m_nTimeRangeIds = {1, 2, 3, 4};
    editor.m_strTimeRangeNames = {"Workdays", "Parked", "Spring", "Unready"};
    editor.m_strRowStatus = {"1", "1", "1", "1"};
    RunModal<TimeBasedConfig>(editor, [&](TimeBasedConfig& e) {
        EXPECT_EQ(e.GetWindowText(), "Time Based PoE Config");
        // With the date box unchecked, all six date combos start disabled.
        for (int id : {IDC_TRE_FROM_YEAR, IDC_TRE_FROM_MONTH, IDC_TRE_FROM_DAY, IDC_TRE_TO_YEAR, IDC_TRE_TO_MONTH,
                       IDC_TRE_TO_DAY})
            EXPECT_FALSE(Enabled(e, id)) << id;
        Fill(e, {"Mornings", false, {}, {}, 7, 15, 11, 45});
        e.CheckDlgButton(IDC_TRE_TUESDAY, BST_CHECKED);
        ClickButton(e, IDC_TRE_APPLY);
    });
    // Builds the expected text of one integer write to a column of row 5.
    auto cell = [](int column, const std::string& value) { return Int(RangeOid(column, 5), value); };
    // The row request holds the name, column 3 as 2 and the two times as hours and minutes;
    // columns 4 to 6 and 9 to 11 never appear.
    std::vector<std::string> row{
        Text(RangeOid(2, 5), "Mornings"), cell(3, "2"), cell(7, "7"), cell(8, "15"), cell(12, "11"), cell(13, "45")};
    // Columns 14 to 20 each get 2, except column 15, which gets 1, matching the one checked day,
    // Tuesday.
    for (int column = 14; column <= 20; ++column)
        row.push_back(cell(column, column == 15 ? "1" : "2"));
    row.push_back(cell(21, "1"));
    EXPECT_EQ(Sets(), (std::vector<std::vector<std::string>>{{cell(21, "5")}, row}));
}

TEST_F(TimeRangeEditorTest, ARefusedCreateLeavesNoRowAndKeepsTheDialogOpen)
{
    StartPoeSwitch();
    BoxRecorder boxes;
    TimeBasedConfig editor;
    editor.m_nTimeRangeIds = {1, 2, 3, 4};
    editor.m_strTimeRangeNames = {"Workdays", "Parked", "Spring", "Unready"};
    editor.m_strRowStatus = {"1", "1", "1", "1"};
    const INT_PTR result = RunModal<TimeBasedConfig>(editor, [&](TimeBasedConfig& e) {
        Fill(e, {"Evenings", false, {}, {}, 18, 0, 22, 0});
        // The switch refuses only the next write to the name, with error 5, so the first Apply
        // fails and the second goes through.
        ASSERT_TRUE(sim->RefuseNextSet(RangeOid(2, 5), 5));
        ClickButton(e, IDC_TRE_APPLY);
        EXPECT_TRUE(IsWindow(e.GetSafeHwnd()));
        // No row status is left at index 5, so the refused create leaves no row behind.
        EXPECT_FALSE(sim->Has(RangeOid(21, 5)));
        ClickButton(e, IDC_TRE_APPLY);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The Time Range could not be written."});
    EXPECT_EQ(sim->Get(RangeOid(2, 5)), "Evenings");
}

// The free index is held by a row whose status is a Gauge32 2: the create
// the switch refuses is said, and the row, of a state no row status can
// have, is neither destroyed nor written over.
TEST_F(TimeRangeEditorTest, AFreeIndexHeldByARowOfUnknownStatusIsNeitherDestroyedNorWrittenOver)
{
    // The fixture preloads index 5 with a row named Old whose status is a Gauge32 2.
    StartPoeSwitch({Fixture("time-range-status-gauge.snmprec")});
    BoxRecorder boxes;
    TimeBasedConfig editor;
    editor.m_nTimeRangeIds = {1, 2, 3, 4};
    editor.m_strTimeRangeNames = {"Workdays", "Parked", "Spring", "Unready"};
    editor.m_strRowStatus = {"1", "1", "1", "1"};
    RunModal<TimeBasedConfig>(editor, [&](TimeBasedConfig& e) {
        Fill(e, {"Evenings", false, {}, {}, 18, 0, 22, 0});
        ClickButton(e, IDC_TRE_APPLY);
        EXPECT_TRUE(IsWindow(e.GetSafeHwnd()));
    });
    // The create is the only request; once the switch refuses it, nothing else is sent.
    EXPECT_EQ(Sets(), (std::vector<std::vector<std::string>>{{Int(RangeOid(21, 5), "5")}}));
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(sim->Get(RangeOid(2, 5)), "Old");
    EXPECT_EQ(sim->Get(RangeOid(21, 5)), "2");
}

} // namespace poe_test
