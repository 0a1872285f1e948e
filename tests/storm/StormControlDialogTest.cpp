// The Storm Control dialog on the sample model's switch: what a read shows,
// N and the kbit/s field, the N range, what Apply writes for each change of
// state, and Apply after a failed read.
#include "features/security/CStormControlDlg.h"
#include "resources/storm.h"
#include "support/FeatureDialogTest.h"

#include "platform/snmp/SnmpValueType.h"
#include "platform/ui/CButton.h"

#include <string>
#include <vector>

namespace storm_test {

namespace {

// The three scalars the dialog reads and writes sit under this branch: the storm control state,
// the traffic type and the threshold in kbit/s.
const std::string kStorm = "1.3.6.1.4.1.32473.10.76.19.1.13.3";
const std::string kState = kStorm + ".1.0";
const std::string kType = kStorm + ".2.0";
const std::string kThreshold = kStorm + ".3.0";

class StormControlDialogTest : public FeatureDialogTest
{
protected:
    // Runs the simulator with the sample model's arguments plus any extra ones, no data files and
    // 28 ports, so each test sees that model's default storm settings until SetSwitch overrides
    // them.
    void StartPuffin(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = KorvelSimulator::ModelArgs("KSX-Puffin");
        args.insert(args.end(), extra.begin(), extra.end());
        StartSwitch({}, 28, args);
    }
    // Writes the three scalars straight into the simulator before the dialog opens. The simulator
    // records these as SETs, so each test must discount them: three per call.
    void SetSwitch(const std::string& state, const std::string& type, const std::string& threshold)
    {
        ASSERT_EQ(sim->Set(kState, SnmpValueInteger, state), 0);
        ASSERT_EQ(sim->Set(kType, SnmpValueInteger, type), 0);
        ASSERT_EQ(sim->Set(kThreshold, SnmpValueInteger, threshold), 0);
    }
    // Counts the dialog's reads of the settings: each GET whose first binding asks for the state
    // in the form the request record gives an asked value. Used to see whether Apply reads the
    // switch again.
    std::size_t Reads() const
    {
        std::size_t n = 0;
        for (const auto& request : Requests("GET"))
            n += !request.empty() && request[0] == kState + "|5|";
        return n;
    }
    // Every SET the simulator took, SetSwitch's included; callers drop those by position or count.
    std::vector<std::vector<std::string>> Sets() const { return Requests("SET"); }
};

} // namespace

TEST_F(StormControlDialogTest, ShowsTheReadSettingsWithNAndItsKbps)
{
    StartPuffin();
    SetSwitch("1", "3", "100");
    CStormControlDlg dialog;
    RunModal<CStormControlDlg>(dialog, [&](CStormControlDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "Storm Control");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_STORM_ENABLE) == BST_CHECKED);
        EXPECT_EQ(ComboSelection(d, IDC_STORM_TYPE), "Multicast & Broadcast & Unknown Unicast");
        EXPECT_EQ(Text(d, IDC_STORM_UNIT), "64Kbps  ");
        // 100 kbit/s is N = 1, shown as 64.
        EXPECT_EQ(Text(d, IDC_STORM_N), "1");
        EXPECT_EQ(Text(d, IDC_STORM_THRESHOLD), "64");
        EXPECT_TRUE(Enabled(d, IDC_STORM_N));
        EXPECT_TRUE(Enabled(d, IDC_STORM_TYPE));
        // Typing N updates the kbit/s field at once as N times 64: 10 gives 640, 16000 gives
        // 1024000, and an empty N leaves it empty.
        for (const auto& [n, kbps] :
             {std::pair<const char*, const char*>{"10", "640"}, {"16000", "1024000"}, {"", ""}}) {
            d.GetDlgItem(IDC_STORM_N)->SetWindowText(n);
            EXPECT_EQ(Text(d, IDC_STORM_THRESHOLD), kbps) << n;
        }
        // The box was read as checked, so this click clears it, and clearing it turns N and the
        // type list off.
        ClickButton(d, IDC_STORM_ENABLE);
        EXPECT_FALSE(Enabled(d, IDC_STORM_N));
        EXPECT_FALSE(Enabled(d, IDC_STORM_TYPE));
    });
    // These three are SetSwitch's own writes: showing the dialog and changing its fields wrote
    // nothing.
    EXPECT_TRUE(Sets().size() == 3U); // the test's own
}

TEST_F(StormControlDialogTest, NOutsideOneTo16000IsRefusedAndItsEndsAreWritten)
{
    const std::string range = "Invalid input of N ( input range must between 1~16000)";
    const struct
    {
        const char* n;
        std::string message;
        const char* threshold; // written, when accepted
    } cases[] = {{"0", range, nullptr},
                 {"16001", range, nullptr},
                 {"", range, nullptr},
                 {"1", "", "64"},
                 {"16000", "", "1024000"}};
    StartPuffin();
    SetSwitch("1", "1", "6400");
    // The index of the first SET that belongs to the dialog, so SetSwitch's three can be cut off
    // below.
    const std::size_t setsBefore = Sets().size();
    std::vector<std::vector<std::string>> expected;
    CStormControlDlg dialog;
    RunModal<CStormControlDlg>(dialog, [&](CStormControlDlg& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.n);
            BoxRecorder boxes;
            d.GetDlgItem(IDC_STORM_N)->SetWindowText(c.n);
            // The state stays enabled and the type is never touched, so an accepted N makes Apply
            // write the threshold alone. An N of 0, 16001 or empty shows the range message and
            // writes nothing.
            ClickButton(d, IDC_STORM_APPLY);
            EXPECT_EQ(boxes.Texts(),
                      c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
            if (c.threshold != nullptr) {
                expected.push_back({kThreshold + "|2|" + c.threshold});
                EXPECT_EQ(sim->Get(kThreshold), c.threshold);
                EXPECT_EQ(Text(d, IDC_STORM_THRESHOLD), c.threshold); // read back
            }
        }
    });
    // Only the two accepted N values, 1 and 16000, should have reached the switch, in that order.
    auto sets = Sets();
    sets.erase(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(setsBefore));
    EXPECT_EQ(sets, expected);
}

TEST_F(StormControlDialogTest, ApplyWritesWhatChangedAsTheStateAllows)
{
    struct Case
    {
        const char* name;
        const char* readState;
        bool enable;   // the box when Apply is clicked
        int type;      // list position chosen
        const char* n; // typed
        std::vector<std::vector<std::string>> sets;
        bool readsAgain;
        // 64000 kbit/s reads as N = 1000, the N the unchanged case types, so that case writes no
        // threshold.
        const char* readThreshold = "64000";
    };
    // Type positions 0, 1 and 2 stand for values 1, 2 and 3, and the switch holds 1. So position 1
    // writes type 2, and N = 5 writes 5 * 64 = 320.
    const Case cases[] = {
        {"disabling writes the state alone", "1", false, 2, "5", {{kState + "|2|2"}}, true},
        {"left disabled writes nothing and reads nothing", "2", false, 2, "5", {}, false},
        {"left enabled without a change sends nothing, reads again", "1", true, 0, "1000", {}, true},
        {"left enabled writes what changed", "1", true, 1, "1000", {{kType + "|2|2"}}, true},
        {"enabling writes the state and the changes",
         "2",
         true,
         2,
         "5",
         {{kState + "|2|1", kType + "|2|3", kThreshold + "|2|320"}},
         true},
        // 100 kbit/s shows N = 1: an N left so is no new threshold.
        {"an N left as read keeps a threshold of no whole units", "1", true, 1, "1", {{kType + "|2|2"}}, true, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPuffin();
        SetSwitch(c.readState, "1", c.readThreshold);
        const std::size_t setsBefore = Sets().size();
        BoxRecorder boxes;
        CStormControlDlg dialog;
        RunModal<CStormControlDlg>(dialog, [&](CStormControlDlg& d) {
            // A click toggles the box, so it is clicked only when the state read differs from the
            // one the case wants.
            if ((d.IsDlgButtonChecked(IDC_STORM_ENABLE) == BST_CHECKED) != c.enable)
                ClickButton(d, IDC_STORM_ENABLE);
            Item<CComboBox>(d, IDC_STORM_TYPE).SetCurSel(c.type);
            d.GetDlgItem(IDC_STORM_N)->SetWindowText(c.n);
            const std::size_t reads = Reads();
            ClickButton(d, IDC_STORM_APPLY);
            // Apply reads the switch again in every case except a state read as disabled and left
            // disabled.
            EXPECT_EQ(Reads(), reads + (c.readsAgain ? 1 : 0));
        });
        EXPECT_TRUE(boxes.Calls().empty());
        auto sets = Sets();
        sets.erase(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(setsBefore));
        EXPECT_EQ(sets, c.sets);
    }
}

TEST_F(StormControlDialogTest, ApplyAfterAFailedReadWritesNothing)
{
    // The extra data file replaces the model's storm values, so the dialog's opening read fails
    // and the box shows unchecked.
    StartPuffin({"--data", std::string(KORVEL_SOURCE_DIR) + "/tests/storm/fixtures/storm-no-state.snmprec"});
    BoxRecorder boxes;
    CStormControlDlg dialog;
    RunModal<CStormControlDlg>(dialog, [&](CStormControlDlg& d) {
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_STORM_ENABLE) == BST_CHECKED);
        d.GetDlgItem(IDC_STORM_N)->SetWindowText("20");
        ClickButton(d, IDC_STORM_APPLY);
    });
    // The first message comes from the failed read on opening; the second comes from Apply, which
    // refuses because nothing was read.
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{
                  "The storm control settings could not be read from the switch.",
                  "The storm control settings could not be read from the switch. Press Refresh and try again."}));
    EXPECT_TRUE(Sets().empty());
}

} // namespace storm_test
