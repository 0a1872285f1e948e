// Each sample model's switch, as the demo runs it, is a sound switch for the
// later legacy dialogs: opening them and going through their rows as a user
// does (a statistics row and its counter views, every spanning tree port,
// every Telnet session, every web service) reads whole and says nothing.
#include "legacy/CSpanTree.h"
#include "legacy/CSpanTreeBridgeParam.h"
#include "legacy/CSpanTreePortParam.h"
#include "legacy/CStatisticRmon1.h"
#include "legacy/CStatisticRmonCnt.h"
#include "legacy/CStatisticRmonInf.h"
#include "legacy/CTelnetCfgDlg.h"
#include "legacy/CWebConfigDlg.h"
#include "legacy/LegacyTestSupport.h"
#include "legacy_frame/LegacyTestSupport.h"
#include "resources/legacy.h"

namespace legacy_test {

namespace {

// Each instance starts the switch of one entry of kSampleSwitches before every test, with that
// entry's name and port count; the port count is also the number of spanning tree rows
// EverySpanningTreePortReads expects.
class SampleModelTest : public FeatureDialogTest, public testing::WithParamInterface<SampleSwitch>
{
protected:
    void SetUp() override { StartModelSwitch(GetParam().name, GetParam().ports); }
};

// Every value static of a counter view from `first`, `count` of them, holds
// a counter.
bool CountersShown(CWnd& view, int count)
{
    // Polls through PumpPosted, with a limit of 10000, until each value static from
    // IDC_RMON1_VALUE_FIRST up to `count` of them has text; with a count of 3 it checks FIRST,
    // FIRST+1 and FIRST+2, and one empty static keeps it waiting.
    return legacytest::PumpPosted(
        [&] {
            for (int k = 0; k < count; ++k)
                if (Text(view, IDC_RMON1_VALUE_FIRST + k).empty())
                    return false;
            return true;
        },
        10000);
}

} // namespace

TEST_P(SampleModelTest, StatisticsRowsTitleTheirPortAndTheirCountersRead)
{
    BoxRecorder boxes;
    CStatisticRmon1 dialog;
    RunModal<CStatisticRmon1>(dialog, [&](CStatisticRmon1& d) {
        // Rows are clicked only after the walk has shown at least one row and the interface number
        // has been read, so each title has its port to show.
        ASSERT_TRUE(legacytest::WaitForWalk(d, IDC_RMON1_LIST, 1));
        ASSERT_TRUE(legacytest::PumpPosted([&] { return d.m_bIfNumberRead; }));
        for (int row = 0; row < Rows(d, IDC_RMON1_LIST); ++row) {
            const std::string source = Cell(d, IDC_RMON1_LIST, row, 1);
            // rfind at 0 is a prefix test; substr(11) drops the 11 characters of "Interface #", so
            // a source "Interface #3" expects a title ending in "Port : 3".
            ASSERT_EQ(source.rfind("Interface #", 0), 0u) << source;
            ClickRow(legacytest::List(d, IDC_RMON1_LIST), row);
            EXPECT_EQ(d.GetWindowText(), " RMON1 Group Info - Port : " + source.substr(11));
        }
        // The counter view fills at most kSlots statics, so it is checked for min(rows, kSlots):
        // with 2 rows and more slots, only the first 2 must read.
        const int rows = Rows(d, IDC_RMON1_LIST);
        auto parameter = OnNextModal<CStatisticRmonCnt>([&](CStatisticRmonCnt& view) {
            EXPECT_TRUE(CountersShown(view, std::min(rows, CStatisticRmonCnt::kSlots)));
        });
        ClickButton(d, IDC_RMON1_PARAMETER);
        // The flag from OnNextModal is expected true after the click, so a view that never opened
        // fails here and not silently.
        EXPECT_TRUE(*parameter);
        auto interfaceView = OnNextModal<CStatisticRmonInf>(
            [&](CStatisticRmonInf& view) { EXPECT_TRUE(CountersShown(view, CStatisticRmonInf::kRows)); });
        ClickButton(d, IDC_RMON1_INTERFACE);
        EXPECT_TRUE(*interfaceView);
    });
    // No message box may appear anywhere in the run, opening included.
    EXPECT_EQ(Messages(boxes), std::vector<std::string>{});
}

TEST_P(SampleModelTest, EverySpanningTreePortReads)
{
    BoxRecorder boxes;
    CSpanTreeBridgeParam bridge;
    RunModal<CSpanTreeBridgeParam>(bridge, [&](CSpanTreeBridgeParam& b) {
        // Port Setting is clicked only once it is enabled, otherwise the table dialog would not
        // open.
        ASSERT_TRUE(Pump([&] { return Enabled(b, IDC_LSTPB_PORT_SETTING); }, 10000));
        auto table = OnNextModal<CSpanTree>([&](CSpanTree& t) {
            ASSERT_TRUE(Pump(
                [&] { return Enabled(t, IDC_LSTPT_REFRESH) && Rows(t, IDC_LSTPT_LIST) == GetParam().ports; }, 10000));
            auto port = OnNextModal<CSpanTreePortParam>([&](CSpanTreePortParam& p) {
                for (int row = 0; row < GetParam().ports; ++row) {
                    SCOPED_TRACE(row);
                    EXPECT_EQ(Text(p, IDC_LSTPP_PORT), std::to_string(row + 1));
                    EXPECT_FALSE(Text(p, IDC_LSTPP_PATH_COST).empty());
                    // Next is clicked on every port but the last, so the loop ends on the last row
                    // without pressing past it.
                    if (row + 1 < GetParam().ports)
                        ClickButton(p, IDC_LSTPP_NEXT);
                }
            });
            ClickButton(t, IDC_LSTPT_PORT_CONFIG);
            EXPECT_TRUE(*port);
        });
        ClickButton(b, IDC_LSTPB_PORT_SETTING);
        EXPECT_TRUE(*table);
    });
    EXPECT_EQ(Messages(boxes), std::vector<std::string>{});
}

TEST_P(SampleModelTest, EveryTelnetSessionAndWebServiceReads)
{
    BoxRecorder boxes;
    CTelnetCfgDlg telnet;
    RunModal<CTelnetCfgDlg>(telnet, [&](CTelnetCfgDlg& d) {
        ASSERT_TRUE(legacytest::WaitForWalk(d, IDC_TELNET_SESSION_LIST, 1));
        for (int row = 0; row < Rows(d, IDC_TELNET_SESSION_LIST); ++row) {
            ClickRow(legacytest::List(d, IDC_TELNET_SESSION_LIST), row);
            EXPECT_TRUE(legacytest::PumpPosted([&] {
                // Each row click waits until the dialog has no read pending and a status is
                // chosen; the row number is printed on failure.
                return !d.ScalarPending() && !ComboSelection(d, IDC_TELNET_STATUS).empty();
            })) << row;
        }
    });
    CWebConfigDlg web;
    RunModal<CWebConfigDlg>(web, [&](CWebConfigDlg& d) {
        ASSERT_TRUE(legacytest::WaitForWalk(d, IDC_WEB_LIST, 1));
        for (int row = 0; row < Rows(d, IDC_WEB_LIST); ++row) {
            ClickRow(legacytest::List(d, IDC_WEB_LIST), row);
            // The index box must match column 0 of the row just clicked.
            EXPECT_EQ(Text(d, IDC_WEB_INDEX), Cell(d, IDC_WEB_LIST, row, 0));
            EXPECT_FALSE(Text(d, IDC_WEB_UDP_PORT).empty());
        }
    });
    EXPECT_EQ(Messages(boxes), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SampleModels, SampleModelTest, testing::ValuesIn(kSampleSwitches),
                         [](const testing::TestParamInfo<SampleSwitch>& info) {
                             // Test names come from model names with every non-alphanumeric
                             // character made '_', e.g. "KSX-Puffin" becomes "KSX_Puffin"; the
                             // cast to unsigned char keeps isalnum defined for negative chars.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace legacy_test
