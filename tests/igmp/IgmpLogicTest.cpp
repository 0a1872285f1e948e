// The IGMP snooping logic on the simulated switch: the globals read and the
// rules of their writes, one VLAN's writes, and what the two walks deliver.
#include "features/layer2/CIGMPSnoopingLogic.h"
#include "igmp/IgmpTestSupport.h"

#include <algorithm>

namespace igmp_test {

using namespace igmptest;

namespace {

// The owner window: keeps what the logic sends, the records copied.
class IgmpOwner : public CWnd
{
public:
    // Creates a popup window without WS_VISIBLE, so the logic has an HWND to send its
    // notifications to while nothing shows on screen.
    IgmpOwner() { CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0); }
    // The window is destroyed with the object, so no message can reach this WindowProc after the
    // vectors it fills are gone.
    ~IgmpOwner() override { DestroyWindow(); }

    // "vlan 0", "vlan 2", "vlan 3 1" (end, whole table), "entry 0", "entry 3 0" ...
    std::vector<std::string> codes;
    // Row records are copied the moment they arrive, so these checks never depend on how long the
    // logic keeps the record that lParam points to.
    std::vector<IGMP_vlan_info> vlans;
    std::vector<IGMP_entry_info> entries;

    // The check is a prefix test (rfind at 0), so "vlan 3 1" and "vlan 3 0" both count as ended: a
    // failed walk ends as well as a whole one.
    bool Ended(const std::string& kind) const
    {
        for (const std::string& code : codes)
            if (code.rfind(kind + " 3", 0) == 0)
                return true;
        return false;
    }

protected:
    // Messages other than the two notifications go to the default handling. Each notification is
    // recorded as "kind wParam", with lParam added only for the end code.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_IGMP_NOTIFY && message != WM_IGMP_ENTRY_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        const std::string kind = message == WM_IGMP_NOTIFY ? "vlan" : "entry";
        std::string code = kind + " " + std::to_string(wParam);
        // For rows, lParam is a pointer whose value differs from run to run, so only the end's
        // lParam goes into the code. In these tests it is 1 when the table was read whole and 0
        // when the walk failed.
        if (wParam == CIGMPSnoopingLogic::kNotifyEnd)
            code += " " + std::to_string(lParam);
        codes.push_back(code);
        // A row is copied into the vector that matches its message, so VLAN and entry rows never
        // mix even when both walks run at once.
        if (wParam == CIGMPSnoopingLogic::kNotifyRow && message == WM_IGMP_NOTIFY)
            vlans.push_back(*reinterpret_cast<const IGMP_vlan_info*>(lParam));
        if (wParam == CIGMPSnoopingLogic::kNotifyRow && message == WM_IGMP_ENTRY_NOTIFY)
            entries.push_back(*reinterpret_cast<const IGMP_entry_info*>(lParam));
        return 0;
    }
};

// Every field is followed by a bar, empty fields too. "1|default|1|1|2|27,28|||" therefore shows
// its last two fields as blank rather than dropping them.
std::string Joined(const IGMP_vlan_info& row)
{
    std::string text;
    for (const std::string& s : row.str)
        text += s + "|";
    return text;
}

// An entry record has four fields with no number column. The dialog's leading "1|" comes from the
// list, not from the record.
std::string Joined(const IGMP_entry_info& row)
{
    return row.str[0] + "|" + row.str[1] + "|" + row.str[2] + "|" + row.str[3];
}

// The switch's globals as the base data holds them.
IGMP_global_info BaseGlobals()
{
    IGMP_global_info info;
    // Index 0 is the snooping state. Indexes 1 to 7 are written to Global(1) to Global(7), as the
    // WriteGlobals cases below show.
    info.str = {"1", "260", "260", "2", "1", "125", "10", "2"};
    return info;
}

class IgmpLogicTest : public IgmpTest
{
protected:
    // Runs both walks to their ends; false when one never ended.
    static bool RunBothWalks(CIGMPSnoopingLogic& logic, IgmpOwner& owner)
    {
        // The notify window must be set before either walk starts, because the walks report only
        // to it.
        logic.m_hNotifyWnd = owner.GetSafeHwnd();
        logic.StartIgmpVlanWalk();
        // Both walks are started before any pumping, so their codes interleave. That is why tests
        // split the codes by prefix or sort them.
        logic.StartMulticastEntryWalk();
        return Pump([&] { return owner.Ended("vlan") && owner.Ended("entry"); }, 20000);
    }
    // The owner's codes in name order (the two walks run side by side).
    static std::vector<std::string> SortedCodes(const IgmpOwner& owner)
    {
        std::vector<std::string> codes = owner.codes;
        // Sorting removes the interleaving. For example, "entry 3 1" always comes before "vlan 3
        // 1", whichever walk ended first.
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    // The SETs received since `before` requests of that kind.
    std::vector<std::vector<std::string>> SetsSince(std::size_t before) const
    {
        auto sets = Sets();
        // The min keeps the erase in range if fewer SETs exist than `before`. With before 2 and 3
        // sets, one set is left.
        sets.erase(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(std::min(before, sets.size())));
        return sets;
    }
};

} // namespace

TEST_F(IgmpLogicTest, ReadGlobalsFillsTheRecordAndSaysSoOnlyWhenTheSwitchAnswered)
{
    StartIgmpSwitch();
    IgmpOwner owner;
    CIGMPSnoopingLogic logic;
    // ReadGlobals is checked straight after the call, so its read has finished by the time it
    // returns. Its notice is code 2 on WM_IGMP_NOTIFY.
    logic.m_hNotifyWnd = owner.GetSafeHwnd();
    logic.ReadGlobals();
    EXPECT_EQ(logic.m_globalInfo.str, BaseGlobals().str);
    EXPECT_EQ(owner.codes, std::vector<std::string>{"vlan 2"});
    EXPECT_EQ(Requests("GET").back(),
              (std::vector<std::string>{Global(0) + "|5|", Global(1) + "|5|", Global(2) + "|5|", Global(3) + "|5|",
                                        Global(4) + "|5|", Global(5) + "|5|", Global(6) + "|5|", Global(7) + "|5|"}));

    // No answer: the record keeps what it had, and nothing is said.
    ASSERT_EQ(sim->Set(Global(1), SnmpValueInteger, "300"), 0);
    ASSERT_TRUE(sim->SilenceFor(6000));
    logic.ReadGlobals();
    EXPECT_EQ(logic.m_globalInfo.str, BaseGlobals().str);
    // The count stays at one: the failed read adds no second "vlan 2".
    EXPECT_EQ(owner.codes.size(), 1U);
}

TEST_F(IgmpLogicTest, WriteGlobalsWritesTheStateFirstAndThenOnlyTheChangedValues)
{
    struct Case
    {
        const char* name;
        std::string oldState, newState;
        std::vector<std::pair<int, std::string>> changes; // global index, new text
        BOOL result;
        std::vector<std::vector<std::string>> sets;
    };
    // Traced rules: a change to off writes the state alone and drops the timers. A change to on
    // writes the state alone, then the state with every changed value. Off to off writes nothing
    // yet returns TRUE. No change returns FALSE. A state of 3 is written but the call returns
    // FALSE.
    const Case cases[] = {
        {"off stays off, timers changed", "2", "2", {{1, "300"}}, TRUE, {}},
        {"switched off, timers changed", "1", "2", {{1, "300"}, {7, "1"}}, TRUE, {{Int(kState, "2")}}},
        {"switched on",
         "2",
         "1",
         {{1, "300"}, {6, "20"}},
         TRUE,
         {{Int(kState, "1")}, {Int(kState, "1"), Int(Global(1), "300"), Int(Global(6), "20")}}},
        {"on, two values changed",
         "1",
         "1",
         {{2, "400"}, {7, "1"}},
         TRUE,
         {{Int(Global(2), "400"), Int(Global(7), "1")}}},
        // A request without bindings is not sent.
        {"on, nothing changed", "1", "1", {}, FALSE, {}},
        {"a state of neither value", "1", "3", {{1, "300"}}, FALSE, {{Int(kState, "3")}}},
    };
    StartIgmpSwitch();
    // Every case shares one switch but uses a fresh logic, so each case is judged only by the SETs
    // it adds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIGMPSnoopingLogic logic;
        IGMP_global_info oldInfo = BaseGlobals();
        oldInfo.str[0] = c.oldState;
        // The new record starts as a copy of the old one, so only the listed fields and the state
        // differ between them.
        IGMP_global_info newInfo = oldInfo;
        newInfo.str[0] = c.newState;
        for (const auto& [index, text] : c.changes)
            newInfo.str[static_cast<std::size_t>(index)] = text;
        const std::size_t before = Sets().size();
        EXPECT_EQ(logic.WriteGlobals(oldInfo, newInfo), c.result);
        EXPECT_EQ(SetsSince(before), c.sets);
    }
}

TEST_F(IgmpLogicTest, WritesTheSwitchRefusesAreFailures)
{
    StartIgmpSwitch();
    CIGMPSnoopingLogic logic;
    IGMP_global_info newInfo = BaseGlobals();
    newInfo.str[5] = "200";
    // The refused write makes WriteGlobals return FALSE, and the stored value keeps its old 125.
    ASSERT_TRUE(sim->RefuseNextSet(Global(5), 5));
    EXPECT_FALSE(logic.WriteGlobals(BaseGlobals(), newInfo));
    EXPECT_EQ(sim->Get(Global(5)), "125");

    newInfo.str[0] = "2";
    ASSERT_TRUE(sim->RefuseNextSet(kState, 5));
    EXPECT_FALSE(logic.WriteGlobals(BaseGlobals(), newInfo));

    // VLAN 1 goes from 1 to 2. The refused SET leaves the switch's state column at 1.
    ASSERT_TRUE(sim->RefuseNextSet(VlanOid(2, 1), 5));
    EXPECT_FALSE(logic.SetVlanSettings("1", "1", "2", "1", "2", ""));
    EXPECT_EQ(sim->Get(VlanOid(2, 1)), "1");

    const BYTE bitmap[] = {0x80, 0, 0, 0};
    ASSERT_TRUE(sim->RefuseNextSet(VlanOid(6, 1), 5));
    EXPECT_FALSE(logic.SetRouterPorts("1", bitmap, 4));
    // The refusal was used up by the first call, so the retry writes the four bytes, which read
    // back as hex.
    EXPECT_TRUE(logic.SetRouterPorts("1", bitmap, 4));
    EXPECT_EQ(HexValue(VlanOid(6, 1)), "80000000");
}

TEST_F(IgmpLogicTest, SetVlanSettingsWritesByTheStateBeforeAndAfter)
{
    struct Case
    {
        const char* name;
        std::string vid, oldState, newState, querier, fastLeave;
        BOOL result;
        std::vector<std::vector<std::string>> sets;
    };
    // Traced: enabled to disabled sends querier, fast leave and then state in one request.
    // Disabled to enabled sends the state alone, then the state with the other two. Staying
    // enabled sends only querier and fast leave. An empty old state returns FALSE and sends
    // nothing. The sixth argument shows up in no write.
    const Case cases[] = {
        {"stays disabled", "10", "2", "2", "1", "1", TRUE, {}},
        {"enabled to disabled",
         "1",
         "1",
         "2",
         "1",
         "2",
         TRUE,
         {{Int(VlanOid(4, 1), "1"), Int(VlanOid(8, 1), "2"), Int(VlanOid(2, 1), "2")}}},
        {"disabled to enabled",
         "10",
         "2",
         "1",
         "2",
         "1",
         TRUE,
         {{Int(VlanOid(2, 10), "1")}, {Int(VlanOid(2, 10), "1"), Int(VlanOid(4, 10), "2"), Int(VlanOid(8, 10), "1")}}},
        {"stays enabled", "2", "1", "1", "1", "1", TRUE, {{Int(VlanOid(4, 2), "1"), Int(VlanOid(8, 2), "1")}}},
        {"state unknown", "2", "", "1", "1", "1", FALSE, {}},
    };
    StartIgmpSwitch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIGMPSnoopingLogic logic;
        const std::size_t before = Sets().size();
        EXPECT_EQ(logic.SetVlanSettings(c.vid, c.oldState, c.newState, c.querier, c.fastLeave, "ignored"), c.result);
        EXPECT_EQ(SetsSince(before), c.sets);
    }
    // These are the switch's values after all cases have run on it in turn.
    EXPECT_EQ(sim->Get(VlanOid(2, 1)), "2");
    EXPECT_EQ(sim->Get(VlanOid(2, 10)), "1");
    EXPECT_EQ(sim->Get(VlanOid(8, 10)), "1");
}

TEST_F(IgmpLogicTest, TheWalksSendTheirRowsWholeAndThenTheirEnd)
{
    StartIgmpSwitch();
    IgmpOwner owner;
    CIGMPSnoopingLogic logic;
    ASSERT_TRUE(RunBothWalks(logic, owner));

    ASSERT_EQ(owner.vlans.size(), 8U);
    EXPECT_EQ(Joined(owner.vlans[0]), "1|default|1|1|2|27,28|||");
    EXPECT_EQ(Joined(owner.vlans[1]), "2|sales|1|2|1||||");
    EXPECT_EQ(Joined(owner.vlans[3]), "20|Voice|1|2|2|26|||");
    EXPECT_EQ(Joined(owner.vlans[7]), "100|lab|2|2|2||||");
    ASSERT_EQ(owner.entries.size(), 3U);
    EXPECT_EQ(Joined(owner.entries[0]), "1|239.1.1.1|01-00-5E-01-01-01|1,2");
    EXPECT_EQ(Joined(owner.entries[1]), "1|239.1.1.2|01-00-5E-01-01-02|");
    EXPECT_EQ(Joined(owner.entries[2]), "10|239.255.255.250|01-00-5E-7F-FF-FA|3");
    // Each walk's rows come before its end, which says the table was read whole.
    std::vector<std::string> vlanCodes, entryCodes;
    for (const std::string& code : owner.codes)
        (code.rfind("vlan", 0) == 0 ? vlanCodes : entryCodes).push_back(code);
    std::vector<std::string> expected(8, "vlan 0");
    expected.push_back("vlan 3 1");
    EXPECT_EQ(vlanCodes, expected);
    EXPECT_EQ(entryCodes.back(), "entry 3 1");
}

TEST_F(IgmpLogicTest, WalksOfEmptyTablesSendTheirEndOnly)
{
    StartIgmpSwitch({Fixture("igmp-empty.snmprec")});
    IgmpOwner owner;
    CIGMPSnoopingLogic logic;
    ASSERT_TRUE(RunBothWalks(logic, owner));
    // An empty table gives each walk only an end, and that end reports a whole read (1).
    EXPECT_EQ(SortedCodes(owner), (std::vector<std::string>{"entry 3 1", "vlan 3 1"}));
}

TEST_F(IgmpLogicTest, AFailedWalkSendsNoRowAndSaysItFailed)
{
    StartIgmpSwitch();
    IgmpOwner owner;
    CIGMPSnoopingLogic logic;
    // With the switch silent, both walks still end, each with 0.
    ASSERT_TRUE(sim->SilenceFor(8000));
    ASSERT_TRUE(RunBothWalks(logic, owner));
    EXPECT_EQ(SortedCodes(owner), (std::vector<std::string>{"entry 3 0", "vlan 3 0"}));
}

TEST_F(IgmpLogicTest, ValuesOfABrokenSwitchShowAsUnknown)
{
    StartIgmpSwitch({Fixture("igmp-odd.snmprec")});
    IgmpOwner owner;
    CIGMPSnoopingLogic logic;
    ASSERT_TRUE(RunBothWalks(logic, owner));
    std::vector<std::string> vids;
    for (const IGMP_vlan_info& row : owner.vlans)
        vids.push_back(row.str[0]);
    // VLAN 10 has no snooping row.
    EXPECT_EQ(vids, (std::vector<std::string>{"1", "2", "20", "30", "40", "50", "100"}));
    // VLAN 2's router ports came as an INTEGER: unknown, not ports 3, 4, 6 and 8.
    EXPECT_EQ(Joined(owner.vlans[1]), "2|sales|||1||||");
    // The flag tells an unread router-port value apart from a VLAN that has no router ports, since
    // both show an empty field.
    EXPECT_FALSE(owner.vlans[1].bRouterPortsRead);
    EXPECT_TRUE(owner.vlans[0].bRouterPortsRead);
    // An address and a MAC too short are unknown, not filled with zeros.
    ASSERT_FALSE(owner.entries.empty());
    EXPECT_EQ(Joined(owner.entries[0]), "1|||1,2");
    // Member ports as an INTEGER are no member ports: the read counts as failed.
    std::string members = "x";
    EXPECT_FALSE(logic.GetVlanMemberPorts("20", members));
    EXPECT_EQ(members, "");
    EXPECT_TRUE(logic.GetVlanMemberPorts("1", members));
    EXPECT_FALSE(members.empty());
}

TEST(IgmpOctetTexts, MissingOctetsCountAsZeroAndExtraOnesAreIgnored)
{
    struct Case
    {
        std::string octets, address, mac;
    };
    const Case cases[] = {
        {"", "0.0.0.0", "00-00-00-00-00-00"},
        {"\xef\x01", "239.1.0.0", "EF-01-00-00-00-00"},
        {"\xef\xff\xff\xfa", "239.255.255.250", "EF-FF-FF-FA-00-00"},
        {std::string("\x01\x00\x5e\x7f\xff\xfa\x99", 7), "1.0.94.127", "01-00-5E-7F-FF-FA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CIGMPSnoopingLogic::GroupAddressText(c.octets), c.address);
        EXPECT_EQ(CIGMPSnoopingLogic::GroupMacText(c.octets), c.mac);
    }
}

} // namespace igmp_test
