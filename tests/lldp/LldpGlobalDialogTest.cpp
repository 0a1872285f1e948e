// The LLDP Global Settings dialog on the simulated switch: what the read
// shows, the state write, the timer rules, and the order of the timer writes
// against the values the switch holds.
#include "features/layer2/CLLDPGroup.h"
#include "lldp/LldpTestSupport.h"
#include "resources/lldp.h"

namespace lldp_test {

using namespace lldptest;

namespace {

bool WaitForRead(CWnd& d)
{
    // The state Apply button becomes enabled only once a read has completed, so it is the test's
    // sign of that read. The wait is up to 20000 ms.
    return Pump([&] { return Enabled(d, IDC_LLDP_ENABLE_APPLY); }, 20000);
}

void FillTimers(CWnd& d, const std::string& hold, const std::string& interval, const std::string& reinit,
                const std::string& delay)
{
    // The four timer edits are filled in the order hold, interval, reinit, delay. Empty strings
    // are allowed, for the rule cases.
    d.GetDlgItem(IDC_LLDP_HOLD)->SetWindowText(hold);
    d.GetDlgItem(IDC_LLDP_INTERVAL)->SetWindowText(interval);
    d.GetDlgItem(IDC_LLDP_REINIT_DELAY)->SetWindowText(reinit);
    d.GetDlgItem(IDC_LLDP_TX_DELAY)->SetWindowText(delay);
}

class LldpGlobalDialogTest : public LldpTest
{
protected:
    // The dialog's SETs: the test's own `skip` first ones left out.
    std::vector<std::vector<std::string>> DialogSets(std::size_t skip) const
    {
        // Copies every SET the simulator recorded, each one a vector of varbind strings.
        auto sets = Requests("SET");
        // skip is clamped to the size of the vector, so asking to skip more SETs than exist gives
        // an empty result rather than an out-of-range erase.
        sets.erase(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(std::min(skip, sets.size())));
        return sets;
    }
};

} // namespace

TEST_F(LldpGlobalDialogTest, TheReadFillsTheFieldsAndTheIdentity)
{
    StartLldpSwitch();
    CLLDPGroup dialog;
    RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
        ASSERT_TRUE(WaitForRead(d));
        EXPECT_EQ(d.GetWindowText(), "LLDP Global Settings");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LLDP_ENABLE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(Text(d, IDC_LLDP_HOLD), "4");
        EXPECT_EQ(Text(d, IDC_LLDP_INTERVAL), "30");
        EXPECT_EQ(Text(d, IDC_LLDP_REINIT_DELAY), "2");
        EXPECT_EQ(Text(d, IDC_LLDP_TX_DELAY), "2");
        EXPECT_EQ(Text(d, IDC_LLDP_CHASSIS_SUBTYPE), "macAddress");
        // The chassis id is shown as dash-separated hex bytes.
        EXPECT_EQ(Text(d, IDC_LLDP_CHASSIS_ID), "02-4B-56-00-00-01");
        EXPECT_EQ(Text(d, IDC_LLDP_SYSTEM_NAME), "korvel-switch");
        EXPECT_EQ(Text(d, IDC_LLDP_SYSTEM_DESCRIPTION), "Korvel test switch");
        EXPECT_TRUE(Enabled(d, IDC_LLDP_TIMER_APPLY));
    });
}

TEST_F(LldpGlobalDialogTest, LldpDisabledLeavesTheTimersOffAndOddValuesShowAsUnknown)
{
    StartLldpSwitch();
    ASSERT_EQ(sim->Set(kState, SnmpValueInteger, "2"), 0);
    // Writes "9" and a two-byte string to the objects behind the chassis subtype and chassis id
    // fields.
    ASSERT_EQ(sim->Set("1.0.8802.1.1.2.1.3.1.0", SnmpValueInteger, "9"), 0);
    ASSERT_EQ(sim->Set("1.0.8802.1.1.2.1.3.2.0", SnmpValueOctetString, "\x02\x4b"), 0);
    BoxRecorder boxes;
    CLLDPGroup dialog;
    RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
        ASSERT_TRUE(WaitForRead(d));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LLDP_ENABLE), static_cast<UINT>(BST_UNCHECKED));
        for (int id :
             {IDC_LLDP_HOLD, IDC_LLDP_INTERVAL, IDC_LLDP_REINIT_DELAY, IDC_LLDP_TX_DELAY, IDC_LLDP_TIMER_APPLY})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // A subtype outside the LLDP-MIB's code points is no subtype.
        EXPECT_EQ(Text(d, IDC_LLDP_CHASSIS_SUBTYPE), "");
        // The two written bytes show first, and the rest of the six bytes show as 00.
        EXPECT_EQ(Text(d, IDC_LLDP_CHASSIS_ID), "02-4B-00-00-00-00");
    });
    // The subtype the switch cannot mean is a failed read of it, said once.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The LLDP settings could not be read from the switch."});
}

TEST_F(LldpGlobalDialogTest, TheStateIsWrittenOnlyAfterARead)
{
    StartLldpSwitch();
    // The switch stays silent for 5 s. After the 4 s pump the read is still unanswered, so Apply
    // stays disabled.
    ASSERT_TRUE(sim->SilenceFor(5000));
    {
        BoxRecorder boxes;
        CLLDPGroup dialog;
        RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
            PumpFor(4000);
            EXPECT_FALSE(Enabled(d, IDC_LLDP_ENABLE_APPLY));
            // The command goes straight to the handler, bypassing the disabled button, so the
            // handler's own guard is what refuses.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LLDP_ENABLE_APPLY, BN_CLICKED), 0);
        });
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The LLDP settings could not be read from the switch."});
    }
    EXPECT_TRUE(Requests("SET").empty());
    // Waits until the simulator has kState again, so the second dialog's read can be answered.
    ASSERT_TRUE(Pump([&] { return sim->Has(kState); }, 10000));
    CLLDPGroup dialog;
    RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
        ASSERT_TRUE(WaitForRead(d));
        // The box was checked by the read. Unchecking it makes Apply write "2", which disables the
        // timer Apply.
        ClickButton(d, IDC_LLDP_ENABLE);
        ClickButton(d, IDC_LLDP_ENABLE_APPLY);
        ASSERT_TRUE(Pump([&] { return !Enabled(d, IDC_LLDP_TIMER_APPLY); }, 20000));
    });
    // Exactly one SET, holding only the state.
    EXPECT_EQ(Requests("SET"), (std::vector<std::vector<std::string>>{{Int(kState, "2")}}));
}

// The read after a write that the switch does not answer leaves the earlier
// read shown, but neither Apply writes it back.
TEST_F(LldpGlobalDialogTest, AfterAFailedReadNeitherApplyWritesTheEarlierOne)
{
    StartLldpSwitch();
    BoxRecorder boxes;
    CLLDPGroup dialog;
    RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
        ASSERT_TRUE(WaitForRead(d));
        // A 300 ms timeout makes the unanswered read after the write fail quickly.
        g_strTimeout = "300";
        ASSERT_TRUE(sim->SilenceAfter(1, 8000));
        ClickButton(d, IDC_LLDP_ENABLE_APPLY);
        ASSERT_TRUE(Pump([&] { return !boxes.Calls().empty(); }, 20000));
        // The failed read leaves the earlier hold of 4 on screen, while both Apply buttons go
        // disabled.
        EXPECT_EQ(Text(d, IDC_LLDP_HOLD), "4");
        EXPECT_FALSE(Enabled(d, IDC_LLDP_ENABLE_APPLY));
        EXPECT_FALSE(Enabled(d, IDC_LLDP_TIMER_APPLY));
        // Both handlers are sent their commands directly. Neither writes the stale values, so the
        // SET list stays at one.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LLDP_TIMER_APPLY, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LLDP_ENABLE_APPLY, BN_CLICKED), 0);
    });
    EXPECT_EQ(Requests("SET"), (std::vector<std::vector<std::string>>{{Int(kState, "1")}}));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("could not be read again from the switch"), std::string::npos) << boxes.Texts()[0];
}

TEST_F(LldpGlobalDialogTest, TimerRulesRefuseWithTheFirstBrokenRule)
{
    struct Case
    {
        std::string hold, interval, reinit, delay, message; // empty message: accepted
    };
    // Interval times hold must stay at or below 65535. 10 × 6553 = 65530 passes, and 10 × 6554 =
    // 65540 is refused.
    const std::string product = "(Message TX Interval * Message TX Hold Multiplier) > 65535. ";
    // With interval 8 the delay may be at most 2, so 3 is refused. With 32767 the limit is
    // 8191.75, so 8191 passes.
    const std::string quarter = "LLDP TX Delay should be <= 0.25 * (Message TX Interval)";
    const Case cases[] = {
        {"10", "6553", "2", "2", ""},
        {"10", "6554", "2", "2", product},
        {"4", "8", "2", "2", ""},
        {"4", "8", "2", "3", quarter},
        {"1", "30", "2", "2", "The Message TX Hold Multipier should be 2-10"},
        {"11", "30", "2", "2", "The Message TX Hold Multipier should be 2-10"},
        {"2", "4", "2", "1", "The Message TX Interval should be 5-32768"},
        {"2", "32769", "2", "2", "The Message TX Interval should be 5-32768"},
        {"2", "32767", "2", "8191", ""},
        {"4", "30", "2", "0", "The LLDP TX Delay should be 1-8192"},
        {"2", "32767", "2", "8193", "The LLDP TX Delay should be 1-8192"},
        {"4", "30", "0", "2", "The LLDP Reinit Delay should be 1-10"},
        {"4", "30", "11", "2", "The LLDP Reinit Delay should be 1-10"},
        {"", "", "", "", "The Message TX Hold Multipier should be 2-10"},
        // Several broken: the first in order speaks.
        {"1", "2", "0", "0", "The Message TX Hold Multipier should be 2-10"},
        {"4", "30", "0", "9", quarter},
    };
    StartLldpSwitch();
    CLLDPGroup dialog;
    RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
        ASSERT_TRUE(WaitForRead(d));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hold + " " + c.interval + " " + c.reinit + " " + c.delay);
            FillTimers(d, c.hold, c.interval, c.reinit, c.delay);
            // The SET count is taken before the click, so each case judges only its own writes.
            const std::size_t sets = Requests("SET").size();
            BoxRecorder boxes;
            ClickButton(d, IDC_LLDP_TIMER_APPLY);
            if (c.message.empty()) {
                EXPECT_TRUE(boxes.Calls().empty());
                EXPECT_GT(Requests("SET").size(), sets);
                // The read after the write fills the fields again: wait for it,
                // so it cannot overwrite the next case's entries.
                d.GetDlgItem(IDC_LLDP_INTERVAL)->SetWindowText("");
                ASSERT_TRUE(Pump([&] { return Text(d, IDC_LLDP_INTERVAL) == c.interval; }, 20000));
            } else {
                EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
                EXPECT_EQ(Requests("SET").size(), sets);
            }
        }
    });
}

TEST_F(LldpGlobalDialogTest, TimerWritesComeInTheOrderTheSwitchsValuesNeed)
{
    struct Case
    {
        const char* name;
        std::string oldInterval, oldDelay;
        std::string hold, interval, reinit, delay;
        // The dialog's expected SETs; each inner vector is one request with its varbinds in order.
        std::vector<std::vector<std::string>> sets;
    };
    const Case cases[] = {
        {"plain: hold alone, then the interval, then all but the hold",
         "30",
         "2",
         "4",
         "40",
         "3",
         "5",
         {{Int(kHold, "4")}, {Int(kInterval, "40")}, {Int(kInterval, "40"), Int(kReinit, "3"), Int(kDelay, "5")}}},
        {"the delay first when the new interval is too short for the old delay",
         "100",
         "10",
         "4",
         "20",
         "2",
         "5",
         {{Int(kDelay, "5")},
          {Int(kHold, "4")},
          {Int(kDelay, "5"), Int(kReinit, "2"), Int(kInterval, "20")},
          {Int(kDelay, "5"), Int(kReinit, "2"), Int(kInterval, "20")}}},
        {"the interval before the multiplier when the old interval times it passes 65535",
         "10000",
         "2",
         "10",
         "6000",
         "2",
         "2",
         {{Int(kInterval, "6000")}, {Int(kHold, "10")}, {Int(kInterval, "6000"), Int(kReinit, "2"), Int(kDelay, "2")}}},
        {"both",
         "10000",
         "2000",
         "10",
         "6000",
         "2",
         "1000",
         {{Int(kDelay, "1000")},
          {Int(kDelay, "1000"), Int(kReinit, "2"), Int(kInterval, "6000")},
          {Int(kHold, "10")},
          {Int(kDelay, "1000"), Int(kReinit, "2"), Int(kInterval, "6000")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLldpSwitch();
        // These are the test's two SETs, which DialogSets(2) leaves out.
        ASSERT_EQ(sim->Set(kInterval, SnmpValueInteger, c.oldInterval), 0);
        ASSERT_EQ(sim->Set(kDelay, SnmpValueInteger, c.oldDelay), 0);
        CLLDPGroup dialog;
        RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
            ASSERT_TRUE(WaitForRead(d));
            FillTimers(d, c.hold, c.interval, c.reinit, c.delay);
            ClickButton(d, IDC_LLDP_TIMER_APPLY);
            // The interval edit is cleared, so the wait ends only when the read after the writes
            // refills it with the new interval.
            d.GetDlgItem(IDC_LLDP_INTERVAL)->SetWindowText("");
            ASSERT_TRUE(Pump([&] { return Text(d, IDC_LLDP_INTERVAL) == c.interval; }, 20000));
        });
        EXPECT_EQ(DialogSets(2), c.sets);
        EXPECT_EQ(sim->Get(kHold), c.hold);
        EXPECT_EQ(sim->Get(kDelay), c.delay);
    }
}

// The timer writes are ordered by the interval and the delay the switch
// holds: a read that gave either outside its range leaves the switch's value
// unknown, and the timer Apply writes nothing on it.
TEST_F(LldpGlobalDialogTest, AnUnknownIntervalOrDelayLeavesTheTimerApplyRefused)
{
    const struct
    {
        const char* name;
        std::string oid, value;
    } cases[] = {
        {"an interval below its range", kInterval, "4"},
        {"a delay above its range", kDelay, "8193"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLldpSwitch();
        // This is the test's single SET, which DialogSets(1) leaves out.
        ASSERT_EQ(sim->Set(c.oid, SnmpValueInteger, c.value), 0);
        BoxRecorder boxes;
        CLLDPGroup dialog;
        RunModal<CLLDPGroup>(dialog, [&](CLLDPGroup& d) {
            ASSERT_TRUE(WaitForRead(d));
            // The timer Apply is still enabled, so the refusal comes from the handler's check of
            // the unknown value.
            ASSERT_TRUE(Enabled(d, IDC_LLDP_TIMER_APPLY));
            FillTimers(d, "4", "40", "3", "5");
            ClickButton(d, IDC_LLDP_TIMER_APPLY);
        });
        // The first box reports the odd read. The second is Apply's refusal, which asks for the
        // dialog to be opened again.
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{CReadReport::Text("the LLDP settings", false),
                                            CReadReport::UnreadText("the LLDP settings", CReadReport::kOpenAgain)}));
        EXPECT_EQ(DialogSets(1), (std::vector<std::vector<std::string>>{}));
    }
}

} // namespace lldp_test
