// The RMON event dialog on the simulated switch: the valid events with their
// last time sent, the Apply checks with their messages (the inputs emptied
// after each), the community rule on the names each refresh reads, creations,
// and the delete guard of an alarm's rising event.
#include "common/CReadReport.h"
#include "features/poe_rmon/CRMONEvent.h"
#include "resources/rmon.h"
#include "rmon/RmonTestSupport.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace rmon_test {

using namespace rmontest;

namespace {

// The switch's community names, which a trap event must name.
const std::string kCommunityNames = "1.3.6.1.4.1.32473.10.76.19.1.25.5.1.1.1";

std::vector<std::string> EventRows(CWnd& d)
{
    return ListRows(d, IDC_RMON_EVENT_LIST, 6);
}

// index, description, community, owner; the type by its position.
struct EventInput
{
    std::string index, description, community, owner;
    int type = 0;
};

void EventFill(CWnd& d, const EventInput& in)
{
    Type(d, {{IDC_RMON_EVENT_INDEX, in.index},
             {IDC_RMON_EVENT_DESCRIPTION, in.description},
             {IDC_RMON_EVENT_COMMUNITY, in.community},
             {IDC_RMON_EVENT_OWNER, in.owner}});
    Item<CComboBox>(d, IDC_RMON_EVENT_TYPE).SetCurSel(in.type);
}

bool InputsEmpty(CWnd& d)
{
    for (int id : {IDC_RMON_EVENT_INDEX, IDC_RMON_EVENT_DESCRIPTION, IDC_RMON_EVENT_COMMUNITY, IDC_RMON_EVENT_OWNER})
        if (!d.GetDlgItem(id)->GetWindowText().empty())
            return false;
    return Item<CComboBox>(d, IDC_RMON_EVENT_TYPE).GetCurSel() == 0;
}

class RmonEventDialogTest : public RmonTest
{
protected:
    bool WaitForList(CWnd& d, int rows)
    {
        return Pump([&] { return Enabled(d, IDC_RMON_EVENT_APPLY) && EventRows(d).size() == std::size_t(rows); },
                    20000);
    }
    // Every walk the dialog started has ended.
    void Settle() { PumpFor(400); }
};

} // namespace

TEST_F(RmonEventDialogTest, ListsTheValidEventsWithTheirLastTimeSent)
{
    StartRmonSwitch();
    CRMONEvent dialog;
    RunModal<CRMONEvent>(dialog, [&](CRMONEvent& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        EXPECT_EQ(d.GetWindowText(), "RMON Event Configuration");
        // Event 3 is underCreation, 9 only the standard table's.
        EXPECT_EQ(EventRows(d), (std::vector<std::string>{"1|rise|Log and Trap|public|e1|2 mins,3 secs",
                                                          "2|fall|Log||e2|0"}));
        EXPECT_EQ(Item<CReportCtrl>(d, IDC_RMON_EVENT_LIST).GetHeaderText(5), " Last Time Sent");
        EXPECT_NE(ButtonOver(Item<CReportCtrl>(d, IDC_RMON_EVENT_LIST), 1, 6), nullptr);
        EXPECT_EQ(Item<CEdit>(d, IDC_RMON_EVENT_DESCRIPTION).GetLimitText(), 128U);
        EXPECT_TRUE(InputsEmpty(d));
    });
}

TEST_F(RmonEventDialogTest, ApplyRefusesWithItsMessageAndEmptiesTheInputs)
{
    StartRmonSwitch();
    const char* const kCommunity =
        "Community Name doesn't exist on SNMP host table.\n Please create SNMP host table first.";
    struct Case
    {
        EventInput input;
        const char* message;
    };
    const Case cases[] = {
        {{"0", "d", "", "o", 1}, "Index number must be between 1 and 65535!"},
        {{"2", "d", "", "o", 1}, "Setting error. Index number had already exits!"},
        {{"3x", "", "", "o", 1}, "Fill inputs which are marked '*'!"},
        {{"12", "d", "nobody", "o", 2}, kCommunity},
        {{"12", "d", "nobody", "o", 3}, kCommunity},
        {{"12", "d", "", "o", 2}, kCommunity},
        {{"12", "d", "Public", "o", 3}, kCommunity},
    };
    CRMONEvent dialog;
    RunModal<CRMONEvent>(dialog, [&](CRMONEvent& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        Settle();
        for (const Case& c : cases) {
            BoxRecorder boxes;
            EventFill(d, c.input);
            ClickButton(d, IDC_RMON_EVENT_APPLY);
            const auto calls = boxes.Calls();
            ASSERT_EQ(calls.size(), 1U) << c.message;
            EXPECT_EQ(calls[0].text, c.message);
            EXPECT_TRUE(InputsEmpty(d)) << c.message;
            ASSERT_TRUE(WaitForList(d, 2));
        }
    });
    EXPECT_TRUE(SetLines().empty());
}

TEST_F(RmonEventDialogTest, ValidEventsAreCreatedWithTheirColumns)
{
    StartRmonSwitch();
    const std::string description(128, 'x');
    CRMONEvent dialog;
    RunModal<CRMONEvent>(dialog, [&](CRMONEvent& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        Settle();
        BoxRecorder boxes;
        // A log event: its community is neither checked nor written.
        EventFill(d, {"12", description, "nobody", "o", 1});
        ClickButton(d, IDC_RMON_EVENT_APPLY);
        ASSERT_TRUE(WaitForList(d, 3));
        Settle();
        // A trap event with one of the switch's communities.
        EventFill(d, {"13", "trap", "private", "p", 2});
        ClickButton(d, IDC_RMON_EVENT_APPLY);
        ASSERT_TRUE(WaitForList(d, 4));
        EXPECT_TRUE(boxes.Calls().empty());
        const std::string e = kEventEntry;
        EXPECT_EQ(SetLines(), (std::vector<std::string>{
                                  Cell(e, 6, 12) + "|2|2", Cell(e, 2, 12) + "|4|" + description,
                                  Cell(e, 3, 12) + "|2|2", Cell(e, 5, 12) + "|4|o", Cell(e, 6, 12) + "|2|1",
                                  Cell(e, 6, 13) + "|2|2", Cell(e, 2, 13) + "|4|trap", Cell(e, 3, 13) + "|2|3",
                                  Cell(e, 4, 13) + "|4|private", Cell(e, 5, 13) + "|4|p", Cell(e, 6, 13) + "|2|1"}));
        EXPECT_EQ(EventRows(d)[3], "13|trap|SNMP Trap|private|p|0");
    });
}

// Every refresh reads the community names again, and a trap event is judged
// only on the names of the latest one: a name walk cut short (at opening or
// on Refresh) is said once, and a trap event naming one of the switch's
// communities is then refused as unread, nothing written; the next good
// Refresh reads the names whole and the same event is made.
TEST_F(RmonEventDialogTest, TrapEventsAreJudgedOnlyOnTheNamesTheLatestRefreshRead)
{
    struct Case
    {
        const char* name;
        bool atOpening; // else on the first Refresh
    };
    const std::string names = "the community names";
    for (const Case& c :
         {Case{"the name walk fails at opening", true}, Case{"the name walk fails on Refresh", false}}) {
        SCOPED_TRACE(c.name);
        StartRmonSwitch();
        // The name walk's first step is answered, then the switch is quiet
        // for less than a time-out: that walk fails, the next read does not.
        auto cutTheNameWalk = [&] { return sim->SilenceAfter(1, 1500, kCommunityNames); };
        if (c.atOpening) {
            ASSERT_TRUE(cutTheNameWalk());
        }
        BoxRecorder boxes;
        CRMONEvent dialog;
        RunModal<CRMONEvent>(dialog, [&](CRMONEvent& d) {
            if (!c.atOpening) {
                ASSERT_TRUE(WaitForList(d, 2));
                Settle();
                ASSERT_TRUE(boxes.Calls().empty());
                ASSERT_TRUE(cutTheNameWalk());
                ClickButton(d, IDC_RMON_EVENT_REFRESH);
            }
            ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty() && Enabled(d, IDC_RMON_EVENT_APPLY); }, 20000));
            EXPECT_EQ(EventRows(d).size(), 2U);
            // "public" is the switch's, but no read of this refresh said so.
            EventFill(d, {"12", "trap", "public", "o", 2});
            ClickButton(d, IDC_RMON_EVENT_APPLY);
            EXPECT_TRUE(SetLines().empty());
            EXPECT_EQ(boxes.Texts(),
                      (std::vector<std::string>{CReadReport::Text(names, false), CReadReport::UnreadText(names)}));

            ClickButton(d, IDC_RMON_EVENT_REFRESH);
            ASSERT_TRUE(WaitForList(d, 2));
            EventFill(d, {"12", "trap", "public", "o", 2});
            ClickButton(d, IDC_RMON_EVENT_APPLY);
            ASSERT_TRUE(WaitForList(d, 3));
            EXPECT_EQ(EventRows(d)[2], "12|trap|SNMP Trap|public|o|0");
        });
        EXPECT_EQ(boxes.Texts().size(), 2U);
        const std::vector<std::string> sets = SetLines();
        ASSERT_FALSE(sets.empty());
        EXPECT_EQ(sets.front(), Cell(kEventEntry, 6, 12) + "|2|2");
        EXPECT_EQ(sets.back(), Cell(kEventEntry, 6, 12) + "|2|1");
        // Opening, the Refresh that failed, the good one, the read after the
        // event was made: each read the names once.
        EXPECT_EQ(WalkStarts(kCommunityNames), c.atOpening ? 3U : 4U);
        sim.reset();
    }
}

// A Refresh pressed while the name walk of the one before still runs: that
// walk's end, however late, is no part of the new refresh. Here it ends (it
// failed) just as the new refresh starts its own name walk; Apply comes back
// only once the new walk has read the names, and a trap event naming one of
// them is made at once.
TEST_F(RmonEventDialogTest, OnlyTheNameWalkOfTheLatestRefreshBringsApplyBack)
{
    StartRmonSwitch();
    // The opening's name walk: its first step is answered, its second is not,
    // so that it fails one time-out later.
    ASSERT_TRUE(sim->SilenceAfter(1, 400, kCommunityNames));
    BoxRecorder boxes;
    CRMONEvent dialog;
    RunModal<CRMONEvent>(dialog, [&](CRMONEvent& d) {
        ASSERT_TRUE(Pump([&] { return WalkStarts(kCommunityNames) == 1U; }, 20000));
        const auto earlierWalkEnds =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(g_strTimeout.c_str()));
        PumpFor(500);
        ASSERT_FALSE(Enabled(d, IDC_RMON_EVENT_APPLY));
        // The new refresh's steps are slow, so that the UI can be held while
        // its event walk ends and then while the earlier name walk fails.
        ASSERT_TRUE(sim->SetReplyDelay(100));
        ClickButton(d, IDC_RMON_EVENT_REFRESH);
        ASSERT_TRUE(Pump([&] { return WalkStarts(kEventEntry + ".1") == 2U; }, 20000));
        std::this_thread::sleep_until(earlierWalkEnds + std::chrono::milliseconds(700));
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_RMON_EVENT_APPLY); }, 20000));
        EventFill(d, {"12", "trap", "public", "o", 2});
        ClickButton(d, IDC_RMON_EVENT_APPLY);
        ASSERT_TRUE(sim->SetReplyDelay(0));
        ASSERT_TRUE(WaitForList(d, 3));
        EXPECT_EQ(EventRows(d)[2], "12|trap|SNMP Trap|public|o|0");
    });
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// A Refresh pressed while the event walk of the one before still runs: that
// walk's end is no part of the new refresh. While the new refresh reads the
// alarms' rising events (here far longer than the rest), the earlier walk's
// end neither makes the list current, starts a name walk nor brings Apply
// back on the earlier refresh's rows; the new refresh then reads the names
// once.
TEST_F(RmonEventDialogTest, AnEarlierRefreshsEventWalkNoLongerBringsApplyBack)
{
    StartRmonSwitch({Fixture("rmon-many-alarms.snmprec")});
    const std::string events = kEventEntry + ".1";
    BoxRecorder boxes;
    CRMONEvent dialog;
    RunModal<CRMONEvent>(dialog, [&](CRMONEvent& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        Settle();
        const std::size_t names = WalkStarts(kCommunityNames);
        ASSERT_TRUE(sim->SetReplyDelay(20));
        ClickButton(d, IDC_RMON_EVENT_REFRESH);
        // The first refresh's event walk runs, and Refresh is on meanwhile.
        ASSERT_TRUE(Pump([&] { return WalkStarts(events) == 2U; }, 20000));
        ASSERT_TRUE(Enabled(d, IDC_RMON_EVENT_REFRESH));
        ClickButton(d, IDC_RMON_EVENT_REFRESH);
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_RMON_EVENT_APPLY) || WalkStarts(events) == 3U; }, 30000));
        EXPECT_FALSE(Enabled(d, IDC_RMON_EVENT_APPLY));
        EXPECT_EQ(WalkStarts(kCommunityNames), names);
        ASSERT_TRUE(sim->SetReplyDelay(0));
        ASSERT_TRUE(WaitForList(d, 2));
        Settle();
        EXPECT_EQ(WalkStarts(kCommunityNames), names + 1);
    });
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

TEST_F(RmonEventDialogTest, AnAlarmsRisingEventCannotBeDeletedAnotherCan)
{
    StartRmonSwitch();
    CRMONEvent dialog;
    RunModal<CRMONEvent>(dialog, [&](CRMONEvent& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        Settle();
        {
            BoxRecorder boxes;
            ASSERT_TRUE(ClickDelete(d, IDC_RMON_EVENT_LIST, 0, 6)); // event 1: alarms 1 and 4 rise with it
            const auto calls = boxes.Calls();
            ASSERT_EQ(calls.size(), 1U);
            EXPECT_EQ(calls[0].text, "This event cannot be deleted since dependent alarm entry exists !");
            ASSERT_TRUE(WaitForList(d, 2));
            EXPECT_TRUE(SetLines().empty());
        }
        Settle();
        // Event 2 is only alarm 1's falling event.
        ASSERT_TRUE(ClickDelete(d, IDC_RMON_EVENT_LIST, 1, 6));
        ASSERT_TRUE(WaitForList(d, 1));
        EXPECT_EQ(SetLines(), (std::vector<std::string>{Cell(kEventEntry, 6, 2) + "|2|4"}));
        EXPECT_EQ(EventRows(d)[0].substr(0, 2), "1|");
    });
}

} // namespace rmon_test
