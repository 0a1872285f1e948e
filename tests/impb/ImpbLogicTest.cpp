// The IP-MAC-port binding logic on the simulated switch: what its four walks
// deliver, the index forms its writes reach the switch at, the white-list add
// sequence, the port range write and the aggregated-port check.
#include "features/security/CIMPFunclogic.h"
#include "support/FeatureDialogTest.h"

#include <QElapsedTimer>

namespace impb_test {

namespace {

const std::string kRoot = "1.3.6.1.4.1.32473.10.76.19.1.14.10";

using RequestList = std::vector<std::vector<std::string>>;

// The owner window: keeps the rows and ends the walks send, in order.
class ImpbOwner : public CWnd
{
public:
    // Creates a hidden popup window only so that the logic has a window handle to post its row and
    // end notifications to. No parent, no menu.
    ImpbOwner() { CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0); }
    ~ImpbOwner() override { DestroyWindow(); }

    // Each notification appends one of these four strings, so the vector keeps the order in which
    // rows and ends arrived across both message kinds.
    std::vector<std::string> events; // "port row", "port end", "entry row", "entry end"
    std::vector<IMPB_port_info> ports;
    std::vector<IMPB_entry_info> entries;

    // Looks for the end event anywhere in the list, not only in the last place. A row that arrives
    // after the end still leaves it true.
    bool Ended(const std::string& what) const
    {
        return std::find(events.begin(), events.end(), what + " end") != events.end();
    }
    // Empties the events and both row lists together, so that one walk's results never mix with
    // those of the previous walk.
    void Clear()
    {
        events.clear();
        ports.clear();
        entries.clear();
    }

protected:
    // Any message other than the two notifications goes to the default window procedure. wParam
    // tells a row from an end. Only a row carries a pointer in lParam, which is dereferenced and
    // copied right away.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_IMPB_PORT_NOTIFY && message != WM_IMPB_ENTRY_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        const std::string kind = message == WM_IMPB_PORT_NOTIFY ? "port" : "entry";
        events.push_back(kind + (wParam == CIMPFunclogic::kNotifyRow ? " row" : " end"));
        if (wParam == CIMPFunclogic::kNotifyRow && message == WM_IMPB_PORT_NOTIFY)
            ports.push_back(*reinterpret_cast<const IMPB_port_info*>(lParam));
        else if (wParam == CIMPFunclogic::kNotifyRow)
            entries.push_back(*reinterpret_cast<const IMPB_entry_info*>(lParam));
        return 0;
    }
};

// Joins IP, MAC, VID, port and state with '|' so that a whole entry compares as one string. An
// empty field shows as two bars in a row, e.g. "||".
std::string Entry(const IMPB_entry_info& e)
{
    return e.strIP + "|" + e.strMac + "|" + e.strVid + "|" + e.strPort + "|" + e.strState;
}

IMPB_entry_info MakeEntry(const char* ip, const char* mac, const char* vid, const char* port, const char* state)
{
    IMPB_entry_info entry;
    entry.strIP = ip;
    entry.strMac = mac;
    entry.strVid = vid;
    entry.strPort = port;
    entry.strState = state;
    return entry;
}

class ImpbLogicTest : public FeatureDialogTest
{
protected:
    // Serves 28 ports. Without the impb.snmprec data, only the base data is loaded and the binding
    // tables are empty.
    void StartImpbSwitch(bool withBinding = true)
    {
        std::vector<std::string> files{KorvelSimulator::BaseData()};
        if (withBinding)
            files.push_back(KorvelSimulator::TestData("impb.snmprec"));
        StartSwitch(files, 28);
        owner = std::make_unique<ImpbOwner>();
        logic = std::make_unique<CIMPFunclogic>();
        // The owner window must be in place before any walk starts, because every row and end is
        // posted to it.
        ASSERT_TRUE(logic->SetHwnd(owner->GetSafeHwnd()));
    }
    // Starts the walk through a member-function pointer, so one helper serves the learned,
    // white-list and black-list walks. The helper waits for the entry end and returns the rows
    // gathered since the Clear.
    std::vector<IMPB_entry_info> WalkEntries(void (CIMPFunclogic::*start)())
    {
        owner->Clear();
        ((*logic).*start)();
        EXPECT_TRUE(Pump([&] { return owner->Ended("entry"); }, 20000));
        return owner->entries;
    }

    // Made once the application and the switch exist.
    std::unique_ptr<ImpbOwner> owner;
    std::unique_ptr<CIMPFunclogic> logic; // built on the switch's connection parameters
};

} // namespace

TEST_F(ImpbLogicTest, TheWalksDeliverTheirRowsAndThenTheirEnd)
{
    StartImpbSwitch();
    logic->StartPortTableWalk();
    ASSERT_TRUE(Pump([&] { return owner->Ended("port"); }, 20000));
    // Expects one port row for each of the 28 ports the switch was started with.
    ASSERT_EQ(owner->ports.size(), 28u);
    EXPECT_EQ(owner->events.back(), "port end");
    const IMPB_port_info& port2 = owner->ports[1];
    // Port, admin state, IP inspection and DHCP snooping are concatenated: "2", "1", "1", "0".
    EXPECT_EQ(port2.strPort + port2.strAdminState + port2.strInspectIP + port2.strDhcpSnooping, "2110");
    // An admin state outside the set is unknown.
    EXPECT_EQ(owner->ports[2].strAdminState, "");

    const std::vector<IMPB_entry_info> learned = WalkEntries(&CIMPFunclogic::StartLearnedWalk);
    ASSERT_EQ(learned.size(), 2u);
    EXPECT_EQ(Entry(learned[0]), "10.0.0.2|00-1A-2B-3C-4D-5E|1|7|2");
    // The learned walk gives an IPv6 address in its full eight-group form.
    EXPECT_EQ(Entry(learned[1]), "2001:0db8:0000:0000:0000:0000:0000:0001|00-1A-2B-3C-4D-5F|1|8|2");

    const std::vector<IMPB_entry_info> white = WalkEntries(&CIMPFunclogic::StartWhiteListWalk);
    ASSERT_EQ(white.size(), 3u);
    // The white-list count equals the number of rows the walk delivered.
    EXPECT_EQ(logic->m_nWhiteListCount, 3);
    // White-list rows carry no VID, so that field is empty.
    EXPECT_EQ(Entry(white[0]), "192.168.0.20|00-1A-2B-3C-4D-01||3|1");
    // A MAC of three octets is no MAC: unknown.
    EXPECT_EQ(Entry(white[1]), "192.168.0.21|||4|1");
    // A row without its IP cell has no index part there: no IP.
    EXPECT_EQ(Entry(white[2]), "|00-1A-2B-3C-4D-03||6|1");

    const std::vector<IMPB_entry_info> black = WalkEntries(&CIMPFunclogic::StartBlackListWalk);
    ASSERT_EQ(black.size(), 2u);
    EXPECT_EQ(Entry(black[0]), "10.1.1.2|00-1A-2B-3C-4D-5E|1|5|2");
    // Unlike the learned walk, the black-list walk shows IPv6 in compressed form.
    EXPECT_EQ(Entry(black[1]), "2001:db8::10|00-1A-2B-3C-4D-60|2|6|2");
}

TEST_F(ImpbLogicTest, AnEmptyTableSendsOnlyItsEnd)
{
    StartImpbSwitch(false);
    for (auto start :
         {&CIMPFunclogic::StartLearnedWalk, &CIMPFunclogic::StartWhiteListWalk, &CIMPFunclogic::StartBlackListWalk}) {
        WalkEntries(start);
        EXPECT_EQ(owner->events, std::vector<std::string>{"entry end"});
    }
    // An empty white list leaves the count at zero.
    EXPECT_EQ(logic->m_nWhiteListCount, 0);
}

TEST_F(ImpbLogicTest, EntryWritesReachTheSwitchAtTheirIndexes)
{
    StartImpbSwitch();
    // The MAC 00-1A-2B-3C-4D-5E as index octets in decimal: 0x1A is 26, and so on up to 0x5E,
    // which is 94.
    const std::string mac = ".0.26.43.60.77.94";
    // The address 2001:db8::1 as a length of 16 followed by 16 decimal bytes: 0x20 is 32, 0x01 is
    // 1, 0x0d is 13 and 0xb8 is 184.
    const std::string v6 = ".32.1.13.184.0.0.0.0.0.0.0.0.0.0.0.1";
    struct Case
    {
        const char* what;
        std::function<BOOL()> write;
        std::string oid; // the object written
        std::string value;
    };
    const IMPB_entry_info learned4 = MakeEntry("10.0.0.2", "00-1A-2B-3C-4D-5E", "1", "7", "1");
    const IMPB_entry_info learned6 =
        MakeEntry("2001:0db8:0000:0000:0000:0000:0000:0001", "00-1A-2B-3C-4D-5F", "1", "8", "1");
    const IMPB_entry_info black = MakeEntry("10.1.1.2", "00-1A-2B-3C-4D-5E", "1", "5", "2");
    const IMPB_entry_info white = MakeEntry("192.168.0.20", "00-1A-2B-3C-4D-01", "", "3", "");
    const IMPB_entry_info white6 = MakeEntry("2001:db8::1", "00-1A-2B-3C-4D-5E", "", "3", "");
    // A learned index is the MAC, then the port, then the address length (4 or 16) and the address
    // bytes. A black-list index is the MAC, then VID 1, then port 5. A white-list index is the
    // length, the address, then the MAC. The learned IPv6 MAC ends in 5F, which is 95.
    const Case cases[] = {
        {"bind IPv4", [&] { return logic->BindLearnedEntry(learned4); }, kRoot + ".2.1.5" + mac + ".7.4.10.0.0.2", "1"},
        {"bind IPv6", [&] { return logic->BindLearnedEntry(learned6); }, kRoot + ".2.1.5.0.26.43.60.77.95.8.16" + v6,
         "1"},
        {"black list delete", [&] { return logic->DeleteBlackListEntry(black); }, kRoot + ".4.1.5" + mac + ".1.5", "1"},
        {"white list delete", [&] { return logic->SetWhiteListEntry(white, CIMPFunclogic::kActionDelete); },
         kRoot + ".3.1.4.4.192.168.0.20.0.26.43.60.77.1", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counting the SETs first means that only the request this write adds is checked. Each
        // write must add exactly one request carrying one varbind.
        const std::size_t before = Requests("SET").size();
        EXPECT_TRUE(c.write());
        const RequestList sets = Requests("SET");
        ASSERT_EQ(sets.size(), before + 1);
        EXPECT_EQ(sets.back(), std::vector<std::string>{c.oid + "|2|" + c.value});
    }
    // The bind leaves 1 in the learned entry's column 5 on the switch.
    EXPECT_EQ(sim->Get(kRoot + ".2.1.5" + mac + ".7.4.10.0.0.2"), "1");
    // The switch drops a black-list entry written so, and a destroyed white-list row.
    EXPECT_EQ(sim->Get(kRoot + ".4.1.1" + mac + ".1.5"), "<none>");
    EXPECT_EQ(sim->Get(kRoot + ".3.1.3.4.192.168.0.20.0.26.43.60.77.1"), "<none>");

    // Neither add nor delete: nothing sent.
    const std::size_t before = Requests("SET").size();
    // Action 2 is neither add nor delete. The call returns FALSE and sends no request.
    EXPECT_FALSE(logic->SetWhiteListEntry(white6, 2));
    EXPECT_EQ(Requests("SET").size(), before);
    // The white-list index of an IPv6 entry is ".16", then the 16 address bytes, then the MAC.
    // "2001:db8::1" yields the same bytes as its full form.
    EXPECT_EQ(CIMPFunclogic::WhiteListIndex(white6), ".16" + v6 + mac);
}

// An add is three single-varbind SETs: 5 into column 4 to create the row, the port into column 3,
// and then 1 into column 4 to activate it. The call blocks for at least 500 ms before activating.
TEST_F(ImpbLogicTest, AWhiteListAddCreatesWritesThePortAndActivatesHalfASecondLater)
{
    StartImpbSwitch();
    const IMPB_entry_info entry = MakeEntry("192.168.0.10", "00-1A-2B-3C-4D-5E", "", "3", "");
    const std::string index = ".4.192.168.0.10.0.26.43.60.77.94";
    BoxRecorder boxes;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(logic->SetWhiteListEntry(entry, CIMPFunclogic::kActionAdd));
    EXPECT_GE(clock.elapsed(), 500);
    const RequestList expected{
        {kRoot + ".3.1.4" + index + "|2|5"}, {kRoot + ".3.1.3" + index + "|2|3"}, {kRoot + ".3.1.4" + index + "|2|1"}};
    EXPECT_EQ(Requests("SET"), expected);
    // A successful add shows exactly one box, "Success.".
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Success.");
    EXPECT_EQ(sim->Get(kRoot + ".3.1.4" + index), "1");
    EXPECT_EQ(sim->Get(kRoot + ".3.1.3" + index), "3");
}

TEST_F(ImpbLogicTest, SetPortRangeWritesEachPortOfAnAscendingRange)
{
    StartImpbSwitch();
    IMPB_port_info values;
    values.strAdminState = "1";
    values.strInspectIP = "0";
    values.strDhcpSnooping = "1";
    // A descending range, 5 to 3, sends nothing and still returns TRUE.
    EXPECT_TRUE(logic->SetPortRange("5", "3", values));
    EXPECT_TRUE(Requests("SET").empty());
    // Each port gets one SET carrying its three columns: 2 for the admin state, 3 for inspection
    // and 4 for DHCP snooping, in that order.
    EXPECT_TRUE(logic->SetPortRange("27", "28", values));
    const auto cell = [](int column, int port) {
        return kRoot + ".1.1." + std::to_string(column) + "." + std::to_string(port);
    };
    const RequestList expected{{cell(2, 27) + "|2|1", cell(3, 27) + "|2|0", cell(4, 27) + "|2|1"},
                               {cell(2, 28) + "|2|1", cell(3, 28) + "|2|0", cell(4, 28) + "|2|1"}};
    EXPECT_EQ(Requests("SET"), expected);
}

TEST_F(ImpbLogicTest, AggregatedPortsAreJudgedByTheTrunkWalkOfTheCheckItself)
{
    StartImpbSwitch();
    // The very first check already knows trunk 1 (ports 3 and 4).
    EXPECT_FALSE(logic->CheckAggregatedPorts("1", "4", "1"));
    // Ports 1-2 and 5-28 do not touch trunk 1, so enabling them passes.
    EXPECT_TRUE(logic->CheckAggregatedPorts("1", "2", "1"));
    EXPECT_TRUE(logic->CheckAggregatedPorts("5", "28", "1"));
    // A range that disables binding passes even when it covers trunk ports.
    EXPECT_TRUE(logic->CheckAggregatedPorts("1", "28", "0"));
    // A walk that fails leaves the membership of the last complete one.
    ASSERT_TRUE(sim->SilenceFor(8000));
    EXPECT_FALSE(logic->CheckAggregatedPorts("3", "3", "1"));
    // With no walk ever complete, no range that enables binding passes.
    CIMPFunclogic unread;
    ASSERT_TRUE(unread.SetHwnd(owner->GetSafeHwnd()));
    EXPECT_FALSE(unread.CheckAggregatedPorts("5", "5", "1"));
}

} // namespace impb_test
