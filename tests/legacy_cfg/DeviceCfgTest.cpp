// The device configuration dialog on the simulated switch: command 32775
// opens it on the sample description file, which it looks for in the current
// folder; its lists, the "Time" values, the labels offered, Apply writing and
// reading back; a missing file, an object the switch does not know, and
// replies after the dialog closed.
#include "legacy/CDeviceCfgDlg.h"
#include "legacy_frame/LegacyTestSupport.h"
#include "mainwin/MainWindowSupport.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy.h"
#include "resources/main.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace legacy_cfg_test {

using namespace legacytest;

namespace {

const std::string kSampleFile = KORVEL_SOURCE_DIR "/resources/KSXWren_CFG.XML";
const std::string kDevCfgFixtures = KORVEL_SOURCE_DIR "/tests/legacy_cfg/fixtures/";

// A fresh folder for the test's current directory, holding `description`
// (when given) as KSXWren_CFG.XML; removed at the end.
class DescriptionFolder
{
public:
    explicit DescriptionFolder(const std::string& description)
    {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("korvel-devcfg-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_path);
        if (!description.empty())
            std::filesystem::copy_file(description, m_path / CDeviceCfgDlg::kFileName);
    }
    ~DescriptionFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

std::vector<std::string> ComboEntries(CWnd& d, int id)
{
    CComboBox& box = Item<CComboBox>(d, id);
    std::vector<std::string> entries;
    for (int i = 0; i < box.GetCount(); ++i) {
        std::string text;
        box.GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

class DeviceCfgTest : public LegacyTest
{
protected:
    void TearDown() override
    {
        SetMessageBoxHook({});
        LegacyTest::TearDown();
    }
    // The texts of the message boxes shown from now on, each answered OK.
    std::vector<std::string> messages;
    void RecordMessages()
    {
        SetMessageBoxHook([this](const MessageBoxCall& call) {
            messages.push_back(call.text);
            return IDOK;
        });
    }
    // Runs the dialog on the sample description file once its configuration
    // list is read; `act` gets it and a chooser of a label for the second row.
    void RunOnSample(const std::function<void(CDeviceCfgDlg&, const std::function<void(const char*)>&)>& act)
    {
        DescriptionFolder folder(kSampleFile);
        InFolder inFolder(folder.Path());
        CDeviceCfgDlg dialog;
        RunModal<CDeviceCfgDlg>(dialog, [&](CDeviceCfgDlg& d) {
            ASSERT_TRUE(PumpPosted([&] { return d.ConfigListRead(); }));
            act(d, [&](const char* label) {
                ClickRow(List(d, IDC_DEVCFG_CONFIG_LIST), 1);
                CComboBox& value = Item<CComboBox>(d, IDC_DEVCFG_VALUE);
                value.SetCurSel(value.FindStringExact(-1, label));
            });
        });
    }
};

const Rows kInfoRows = {{"System Up Time", "1 Hour 1 Min"}, {"Boot Code Version", "1.0.7"}, {"Power Status", "Normal"}};

} // namespace

TEST(DeviceCfgTime, HundredthsOfASecondAsHoursAndMinutes)
{
    const std::pair<const char*, const char*> cases[] = {{"366000", "1 Hour 1 Min"}, {"8640000", "24 Hour 0 Min"},
                                                         {"5999", "0 Hour 0 Min"},   {"Normal", "0 Hour 0 Min"},
                                                         {"", "0 Hour 0 Min"},       {"  725999x", "2 Hour 0 Min"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(CDeviceCfgDlg::TimeText(value), shown) << value;
}

TEST_F(DeviceCfgTest, CommandOpensTheDialogThatShowsAndSetsTheSampleObjects)
{
    StartLegacySwitch();
    const std::string host = sim->Host();
    DescriptionFolder folder(kSampleFile);
    bool opened = false;
    RunMainWindow("KSX-Puffin", [&](CKorvelModuleDlg& main) {
        g_strDeviceIP = host;
        g_strReadCommunity = KorvelSimulator::ReadCommunity();
        g_strWriteCommunity = KorvelSimulator::WriteCommunity();
        InFolder inFolder(folder.Path());
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<CDeviceCfgDlg*>(RunningDialog(main));
            ASSERT_NE(d, nullptr);
            opened = true;
            EXPECT_EQ(d->GetWindowText(), "Device Configure");
            EXPECT_TRUE(PumpPosted([&] {
                return List(*d, IDC_DEVCFG_INFO_LIST).GetItemCount() == 3 &&
                       List(*d, IDC_DEVCFG_CONFIG_LIST).GetItemCount() == 6;
            }));
            EXPECT_EQ(ListRows(*d, IDC_DEVCFG_INFO_LIST), kInfoRows);
            EXPECT_EQ(ListRows(*d, IDC_DEVCFG_CONFIG_LIST), (Rows{{"Syslog State", "Enabled"},
                                                                  {"Console Log Severity", "Error"},
                                                                  {"Log File Severity", "Info"},
                                                                  {"Log Cache Severity", "NotActive"},
                                                                  {"CLI History", "Enabled"},
                                                                  {"Telnet CLI History", "Disabled"}}));
            EXPECT_FALSE(Enabled(*d, IDC_DEVCFG_APPLY));

            // The labels offered never hold the one shown.
            for (int row = 0; row < 6; ++row) {
                ClickRow(List(*d, IDC_DEVCFG_CONFIG_LIST), row);
                const std::string shown = List(*d, IDC_DEVCFG_CONFIG_LIST).GetItemText(row, 1);
                const std::vector<std::string> offered = ComboEntries(*d, IDC_DEVCFG_VALUE);
                EXPECT_EQ(offered.size(), row >= 1 && row <= 3 ? 8u : 1u) << row;
                EXPECT_EQ(std::count(offered.begin(), offered.end(), shown), 0) << row;
                EXPECT_TRUE(Enabled(*d, IDC_DEVCFG_APPLY));
            }

            ClickRow(List(*d, IDC_DEVCFG_CONFIG_LIST), 1);
            CComboBox& value = Item<CComboBox>(*d, IDC_DEVCFG_VALUE);
            value.SetCurSel(value.FindStringExact(-1, "Debug"));
            const std::size_t infoReads = Requests("GET").size();
            ClickButton(*d, IDC_DEVCFG_APPLY);
            EXPECT_FALSE(Enabled(*d, IDC_DEVCFG_APPLY));
            EXPECT_TRUE(PumpPosted([&] {
                return List(*d, IDC_DEVCFG_CONFIG_LIST).GetItemCount() == 6 &&
                       List(*d, IDC_DEVCFG_CONFIG_LIST).GetItemText(1, 1) == "Debug";
            }));
            EXPECT_EQ(sim->Get(KorvelOid("10.94.89.89.82.2.2.0")), "7");
            EXPECT_EQ(Item<CComboBox>(*d, IDC_DEVCFG_VALUE).GetCount(), 0);
            // Apply read the configuration list only (the test's own GET aside).
            EXPECT_EQ(Requests("GET").size(), infoReads + 2);

            // Refresh reads both lists: wait for both reads, not only for the
            // rows.
            ClickButton(*d, IDC_DEVCFG_REFRESH);
            EXPECT_TRUE(PumpPosted([&] {
                return List(*d, IDC_DEVCFG_INFO_LIST).GetItemCount() == 3 && Requests("GET").size() >= infoReads + 4;
            }));
            EXPECT_EQ(Requests("GET").size(), infoReads + 4);
            d->EndDialog(IDCANCEL);
        });
        main.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DEVICE_CONFIGURE, BN_CLICKED), 0);
    });
    EXPECT_TRUE(opened);
}

// The labels offered leave out the value listed: while the read after a
// write is out, the list is not yet the switch's, and Apply says that it is
// being read again; once the read has come, Apply writes.
TEST_F(DeviceCfgTest, ApplyWhileTheListIsReadAgainSaysToTryAgain)
{
    StartLegacySwitch();
    RecordMessages();
    RunOnSample([&](CDeviceCfgDlg& d, const std::function<void(const char*)>& choose) {
        choose("Debug");
        ASSERT_TRUE(sim->SetReplyDelay(400));
        ClickButton(d, IDC_DEVCFG_APPLY);
        ASSERT_TRUE(PumpPosted([&] { return Requests("SET").size() == 1 && !d.ConfigListRead(); }));
        choose("Info");
        ClickButton(d, IDC_DEVCFG_APPLY);
        EXPECT_EQ(messages, std::vector<std::string>{
                                CReadReport::UnreadText("the configuration options", CReadReport::kTryAgain)});

        ASSERT_TRUE(PumpPosted([&] { return d.ConfigListRead(); }));
        EXPECT_EQ(List(d, IDC_DEVCFG_CONFIG_LIST).GetItemText(1, 1), "Debug");
        choose("Info");
        ClickButton(d, IDC_DEVCFG_APPLY);
        ASSERT_TRUE(PumpPosted([&] { return Requests("SET").size() == 2; }));
    });
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(sim->Get(KorvelOid("10.94.89.89.82.2.2.0")), "6");
}

// Apply is off while its write is out, also for a row clicked meanwhile: a
// second write would leave the first one's outcome unsaid.
TEST_F(DeviceCfgTest, ApplyIsOffWhileItsWriteIsOut)
{
    StartLegacySwitch();
    RecordMessages();
    const std::string severity = KorvelOid("10.94.89.89.82.2.2.0");
    RunOnSample([&](CDeviceCfgDlg& d, const std::function<void(const char*)>& choose) {
        choose("Debug");
        ASSERT_TRUE(sim->SetReplyDelay(400));
        ASSERT_TRUE(sim->RefuseNextSet(severity, 5));
        ClickButton(d, IDC_DEVCFG_APPLY);
        choose("Info");
        EXPECT_FALSE(Enabled(d, IDC_DEVCFG_APPLY));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEVCFG_APPLY, BN_CLICKED), 0);
        ASSERT_TRUE(PumpPosted([&] { return !messages.empty() && d.ConfigListRead(); }, 10000));
        EXPECT_EQ(Requests("SET").size(), 1u);
        EXPECT_EQ(List(d, IDC_DEVCFG_CONFIG_LIST).GetItemText(1, 1), "Error");
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("the switch refused it"), std::string::npos) << messages[0];
    EXPECT_EQ(sim->Get(severity), "3");
}

TEST_F(DeviceCfgTest, AMissingFileIsReportedAndNothingIsRead)
{
    StartLegacySwitch();
    RecordMessages();
    DescriptionFolder folder("");
    InFolder inFolder(folder.Path());
    CDeviceCfgDlg dialog;
    RunModal<CDeviceCfgDlg>(dialog, [&](CDeviceCfgDlg& d) {
        PumpPosted([] { return false; }, 500);
        EXPECT_EQ(List(d, IDC_DEVCFG_INFO_LIST).GetItemCount(), 0);
        EXPECT_EQ(List(d, IDC_DEVCFG_CONFIG_LIST).GetItemCount(), 0);
        ClickButton(d, IDC_DEVCFG_APPLY);
    });
    EXPECT_EQ(messages, std::vector<std::string>{"No KSXWren_CFG.XML !"});
    EXPECT_EQ(RequestCount(), 0u);
}

// A value of a type the list cannot show (an object identifier where the
// boot code version's text belongs) shows empty and is said once.
TEST_F(DeviceCfgTest, AValueOfATypeTheListCannotShowIsSaid)
{
    StartLegacySwitch({kDevCfgFixtures + "boot-version-oid.snmprec"});
    RecordMessages();
    DescriptionFolder folder(kSampleFile);
    InFolder inFolder(folder.Path());
    CDeviceCfgDlg dialog;
    RunModal<CDeviceCfgDlg>(dialog, [&](CDeviceCfgDlg& d) {
        ASSERT_TRUE(PumpPosted([&] { return List(d, IDC_DEVCFG_INFO_LIST).GetItemCount() == 3; }));
        EXPECT_EQ(ListRows(d, IDC_DEVCFG_INFO_LIST),
                  (Rows{{"System Up Time", "1 Hour 1 Min"}, {"Boot Code Version", ""}, {"Power Status", "Normal"}}));
        PumpPosted([] { return false; }, 300);
    });
    EXPECT_EQ(messages, std::vector<std::string>{"The device information could not be read from the switch."});
}

TEST_F(DeviceCfgTest, AnObjectTheSwitchDoesNotKnowEmptiesItsList)
{
    StartLegacySwitch();
    RecordMessages();
    DescriptionFolder folder(kDevCfgFixtures + "unknown_object.xml");
    InFolder inFolder(folder.Path());
    CDeviceCfgDlg dialog;
    RunModal<CDeviceCfgDlg>(dialog, [&](CDeviceCfgDlg& d) {
        ASSERT_TRUE(PumpPosted([&] { return List(d, IDC_DEVCFG_INFO_LIST).GetItemCount() == 1; }));
        EXPECT_EQ(ListRows(d, IDC_DEVCFG_INFO_LIST), (Rows{{"Boot Code Version", "1.0.7"}}));
        PumpPosted([] { return false; }, 500);
        EXPECT_EQ(List(d, IDC_DEVCFG_CONFIG_LIST).GetItemCount(), 0);
        // No object clicked: Apply writes nothing.
        ClickButton(d, IDC_DEVCFG_APPLY);
    });
    // The refused read is said.
    EXPECT_EQ(messages, std::vector<std::string>{"The configuration options could not be read from the switch."});
    EXPECT_TRUE(Requests("SET").empty());
}

// Opened on a switch that is already silent: said once for both lists, which
// stay empty; a Refresh once the switch answers reads them.
TEST_F(DeviceCfgTest, ASilentSwitchIsSaidOnceAndRefreshReadsAgain)
{
    StartLegacySwitch();
    RecordMessages();
    DescriptionFolder folder(kSampleFile);
    InFolder inFolder(folder.Path());
    ASSERT_TRUE(sim->SilenceFor(3500));
    CDeviceCfgDlg dialog;
    RunModal<CDeviceCfgDlg>(dialog, [&](CDeviceCfgDlg& d) {
        ASSERT_TRUE(PumpPosted([&] { return !messages.empty(); }, 10000));
        PumpPosted([] { return false; }, 500);
        // Whichever list's read ends first says it.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(" could not be read from the switch."), std::string::npos) << messages[0];
        EXPECT_EQ(List(d, IDC_DEVCFG_CONFIG_LIST).GetItemCount(), 0);
        EXPECT_EQ(List(d, IDC_DEVCFG_INFO_LIST).GetItemCount(), 0);
        ClickButton(d, IDC_DEVCFG_REFRESH);
        EXPECT_TRUE(PumpPosted([&] { return ListRows(d, IDC_DEVCFG_INFO_LIST) == kInfoRows; }));
    });
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DeviceCfgTest, RepliesAfterTheDialogClosedAreDropped)
{
    StartLegacySwitch();
    ASSERT_TRUE(sim->SetReplyDelay(1000));
    DescriptionFolder folder(kSampleFile);
    InFolder inFolder(folder.Path());
    {
        CDeviceCfgDlg dialog;
        RunModal<CDeviceCfgDlg>(
            dialog, [&](CDeviceCfgDlg& d) { EXPECT_EQ(List(d, IDC_DEVCFG_CONFIG_LIST).GetItemCount(), 0); });
    }
    // The replies arrive now, to a dialog that is gone.
    PumpPosted([] { return false; }, 2500);
    EXPECT_EQ(Requests("GET").size(), 2u);
}

} // namespace legacy_cfg_test
