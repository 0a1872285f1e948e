// The surveillance OUI table dialog on the simulated switch: entries listed
// with their masks, added and deleted, the default row it protects, bad and
// duplicate addresses, a failed second write rolled back, and a full table.
#include "common/CReadReport.h"
#include "features/ports_vlans/CCameraVLANOUISetting.h"
#include "resources/ports_vlans.h"
#include "surveillance/SurveillanceTestSupport.h"

namespace surveillance_test {

using namespace survtest;

namespace {

// The base data's two entries, each as index, description, address and mask joined by " | ",
// matched against the list's first four columns.
const std::vector<std::string> kDefaultRows = {
    "1 | Korvel Camera | 1A-6E-40-00-00-00 | FF-FF-FF-00-00-00",
    "2 | Korvel Camera Gen2 | 1A-6E-41-00-00-00 | FF-FF-FF-00-00-00",
};

class CameraVlanOuiSettingTest : public SurveillanceTest
{
};

} // namespace

TEST_F(CameraVlanOuiSettingTest, AddsShowsAndDeletesEntries)
{
    StartSurveillanceSwitch();
    BoxRecorder boxes;
    CCameraVLANOUISetting dialog;
    RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        EXPECT_EQ(d.GetWindowText(), "Auto Surveillance VLAN OUI Settings");
        EXPECT_EQ(Rows(OuiList(d), 4), kDefaultRows);
        // Twelve digits without dashes are an address too.
        AddEntry(d, "Recorder", "0a1b2c3d4e5f");
        ASSERT_TRUE(WaitForList(d, 3));
        // The new entry is listed first, numbered 1, its dashless lower-case digits shown upper
        // case in dashed pairs.
        EXPECT_EQ(Rows(OuiList(d), 4)[0], "1 | Recorder | 0A-1B-2C-3D-4E-5F | 00-00-00-00-00-00");
        std::string text;
        d.GetDlgItemText(IDC_SURVOUI_ADDRESS, text);
        // A successful add empties the address box; a refused one leaves the typed text in it, as
        // the bad-address test checks.
        EXPECT_EQ(text, "");

        ClickRow(OuiList(d), 0);
        ClickButton(d, IDC_SURVOUI_DELETE);
        ASSERT_TRUE(WaitForList(d, 2));
        EXPECT_EQ(Rows(OuiList(d), 4), kDefaultRows);
    });
    EXPECT_TRUE(boxes.Calls().empty());
    // The row's index is the address in decimal octets: 0A-1B-2C-3D-4E-5F gives 10.27.44.61.78.95.
    const std::string index = ".10.27.44.61.78.95";
    // The add writes 4 with type 2 to column 5, then the description with type 4 to column 2; the
    // delete writes 6 to column 5.
    EXPECT_EQ(SetBindings(),
              (std::vector<std::string>{Component(5, index) + "|2|4", Component(2, index) + "|4|Recorder",
                                        Component(5, index) + "|2|6"}));
    EXPECT_FALSE(sim->Has(Component(5, index)));
}

TEST_F(CameraVlanOuiSettingTest, DeletesARowByItsOwnIndexNotByTheAddressShown)
{
    StartSurveillanceSwitchWith("address-not-index");
    BoxRecorder boxes;
    CCameraVLANOUISetting dialog;
    RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
        ASSERT_TRUE(WaitForList(d, 3));
        EXPECT_EQ(OuiList(d).GetItemText(0, 2), "00-11-22-33-44-99");
        ClickRow(OuiList(d), 0);
        ClickButton(d, IDC_SURVOUI_DELETE);
        ASSERT_TRUE(WaitForList(d, 2));
    });
    EXPECT_TRUE(boxes.Calls().empty());
    // The delete goes to the row's index .0.17.34.51.68.85, which is 00-11-22-33-44-55 in hex, not
    // the 00-11-22-33-44-99 the list showed.
    EXPECT_EQ(SetBindings(), std::vector<std::string>{Component(5, ".0.17.34.51.68.85") + "|2|6"});
}

TEST_F(CameraVlanOuiSettingTest, AddJudgesDuplicatesOnlyOnAWholeList)
{
    // The refresh is cut short: which entries the switch holds, and how many,
    // is not known, so nothing is judged absent or the table not full.
    StartSurveillanceSwitch();
    // A short request timeout for the dialog, so the walk cut by the silence below fails within
    // the test's waits.
    g_strTimeout = "1500";
    BoxRecorder boxes;
    CCameraVLANOUISetting dialog;
    RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        // Answers one more request whose first binding lies under this subtree, then none for 4 s,
        // so the refresh walk stalls after its first step.
        ASSERT_TRUE(sim->SilenceAfter(1, 4000, kEnterprise + ".26.2.1.1.2"));
        ClickButton(d, IDC_SURVOUI_REFRESH);
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_SURVOUI_REFRESH); }, 20000));
        // Waits out the silence, so the add below is judged on the incomplete list rather than
        // meeting a silent switch.
        PumpFor(4000);
        AddEntry(d, "Recorder", "0a1b2c3d4e5f");
    });
    // First the failed refresh is said, then the add is refused because the list is not whole, and
    // no write follows.
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{
                  "The surveillance OUI list could not be read again from the switch; the last complete read is shown.",
                  CReadReport::UnreadText("the surveillance OUI list")}));
    EXPECT_TRUE(SetBindings().empty());
}

TEST_F(CameraVlanOuiSettingTest, OnlyTheFirstDefaultRowIsProtected)
{
    StartSurveillanceSwitch();
    BoxRecorder boxes;
    CCameraVLANOUISetting dialog;
    RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        // Delete with no row selected only asks for a selection; the first default row is then
        // refused and the second one deleted.
        ClickButton(d, IDC_SURVOUI_DELETE);
        ClickRow(OuiList(d), 0);
        ClickButton(d, IDC_SURVOUI_DELETE);
        ClickRow(OuiList(d), 1);
        ClickButton(d, IDC_SURVOUI_DELETE);
        ASSERT_TRUE(WaitForList(d, 1));
    });
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please Selecte the OUI Entry you would to delete",
                                                       "The default Surveillance OUI can not be deleted."}));
    // Only the second default row's delete reaches the switch, one write of 6 to column 5; the
    // first default row remains.
    EXPECT_EQ(SetBindings(), std::vector<std::string>{Component(5, kSecondDefaultIndex) + "|2|6"});
    EXPECT_TRUE(sim->Has(Component(5, kFirstDefaultIndex)));
}

TEST_F(CameraVlanOuiSettingTest, RefusesBadAndDuplicateAddresses)
{
    const std::string format = "Please enter correct MAC format(ex:00-00-00-00-00-01)";
    struct Case
    {
        std::string description;
        std::string address;
        std::string message;
    };
    // Each case expects exactly one box with its message and the typed address left in the box;
    // any address under the first default's 1A-6E-40 prefix is refused as default, while the
    // second default's exact address counts as a duplicate.
    const Case cases[] = {
        {"a/b", "00-11-22-33-44-66", "Invalid Description."},
        {"", "00112233445", format},
        {"", "0011223344556", format},
        {"", "00-11-22-33-44-5G", format},
        {"", "00-11-22-33-44-", format},
        {"", "00:11:22:33:44:55", format},
        {"", "00-00-00-00-00-00", format},
        {"", "01-00-00-00-00-01", "Multicast MAC  is not allowed."},
        {"", "1A-6E-40-00-00-05", "This OUI is default, please select the default mode!"},
        {"", "1a6e40000005", "This OUI is default, please select the default mode!"},
        {"", "0A-BB-CC-DD-EE-FF", "The OUI is already exist!"},
        {"", "0a-bb-cc-dd-ee-ff", "The OUI is already exist!"},
        {"", "0abbccddeeff", "The OUI is already exist!"},
        {"", "1a-6e-41-00-00-00", "The OUI is already exist!"},
    };
    StartSurveillanceSwitch();
    // A user row at 0A-BB-CC-DD-EE-FF (its index in decimal) for the duplicate cases, which match
    // it in upper or lower case, with or without dashes.
    MakeRow(".10.187.204.221.238.255", "upper");
    BoxRecorder boxes;
    CCameraVLANOUISetting dialog;
    RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
        ASSERT_TRUE(WaitForList(d, 3));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.address);
            const std::size_t before = boxes.Calls().size();
            AddEntry(d, c.description, c.address);
            ASSERT_EQ(boxes.Calls().size(), before + 1);
            EXPECT_EQ(boxes.Calls().back().text, c.message);
            std::string text;
            d.GetDlgItemText(IDC_SURVOUI_ADDRESS, text);
            EXPECT_EQ(text, c.address);
        }
    });
    EXPECT_EQ(SetBindings(2), std::vector<std::string>{});
}

TEST_F(CameraVlanOuiSettingTest, AFailedSecondWriteRemovesTheHalfMadeRow)
{
    StartSurveillanceSwitch();
    const std::string index = ".0.17.34.51.68.85";
    // The description write to this row is refused with error status 5, after the row itself has
    // been made.
    ASSERT_TRUE(sim->RefuseNextSet(Component(2, index), 5));
    BoxRecorder boxes;
    CCameraVLANOUISetting dialog;
    RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
        ASSERT_TRUE(WaitForList(d, 2));
        AddEntry(d, "nvr", "00-11-22-33-44-55");
        PumpFor(300);
        EXPECT_EQ(OuiList(d).GetItemCount(), 2);
    });
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Failed to add the OUI entry.\nThe entry was created and taken away again."});
    // The writes of a good add followed by a delete: create, description (refused), then 6 to
    // column 5 to take the row away.
    EXPECT_EQ(SetBindings(), (std::vector<std::string>{Component(5, index) + "|2|4", Component(2, index) + "|4|nvr",
                                                       Component(5, index) + "|2|6"}));
    EXPECT_FALSE(sim->Has(Component(5, index)));
}

TEST_F(CameraVlanOuiSettingTest, AFullTableTakesNoMoreEntries)
{
    // The second default row counts as user-defined here: with it, four rows
    // of the user's leave room for none, five fill the table over.
    for (int rows : {3, 4, 5}) {
        SCOPED_TRACE(rows);
        StartSurveillanceSwitch();
        // Rows 00-01-02-03-04-0A upwards, each index its address in decimal octets.
        for (int i = 0; i < rows; ++i)
            MakeRow(".0.1.2.3.4." + std::to_string(10 + i), "user" + std::to_string(i));
        BoxRecorder boxes;
        CCameraVLANOUISetting dialog;
        RunModal<CCameraVLANOUISetting>(dialog, [&](CCameraVLANOUISetting& d) {
            ASSERT_TRUE(WaitForList(d, rows + 2));
            // 00-01-02-03-04-99 has index .0.1.2.3.4.153, since hex 99 is 153; its column 5 shows
            // whether the add reached the switch.
            AddEntry(d, "one more", "00-01-02-03-04-99");
            PumpFor(300);
        });
        // Three user rows and the second default make four of the five allowed, so the add goes
        // through; at four or five rows the table is full and nothing is written.
        if (rows < 4) {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_TRUE(sim->Has(Component(5, ".0.1.2.3.4.153")));
        } else {
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"OUI Table is full,Maximum user defined OUI is 5."});
            EXPECT_FALSE(sim->Has(Component(5, ".0.1.2.3.4.153")));
        }
    }
}

} // namespace surveillance_test
