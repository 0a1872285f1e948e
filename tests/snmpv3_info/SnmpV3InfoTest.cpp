// The SNMPv3 information viewers on the simulated switch: every viewer's rows
// and words over SNMPv1, SNMPv3 authNoPriv and authPriv; the index names
// decoded for names of several lengths, every model and level; the engine ID
// as hexadecimal; and that the simulator's agent library answers none of these
// objects itself.
#include "legacy/CAccessInfo.h"
#include "legacy/CCommunityInfo.h"
#include "legacy/CEngineInfo.h"
#include "legacy/CGroupInfo.h"
#include "legacy/CMibTreeInfo.h"
#include "legacy/CUserInfo.h"
#include "legacy/LegacyWords.h"
#include "legacy_frame/LegacyTestSupport.h"
#include "platform/snmp/CSnmpTable.h"
#include "resources/legacy.h"

#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace snmpv3_info_test {

using namespace legacytest;

namespace {

// The engine ID in uppercase hexadecimal, two digits per byte as HexBytes gives it. The community
// viewer shows it in every row, the engine viewer in its ID box.
constexpr const char* kEngineHex = "80007ED90302004C4F0102";

// One read-only viewer: name labels failures, make builds a new dialog for each run, listId is its
// list control, and rows is what it must show on the sample switch.
struct Viewer
{
    const char* name;
    std::function<std::unique_ptr<CLegacyFrame>()> make;
    int listId;
    Rows rows;
};

// Built once, on the first call, as a function-local static shared by every test.
const std::vector<Viewer>& Viewers()
{
    // In the user rows only MD5 and DES get a word: SHA and a missing protocol both show Other, as
    // LegacyWordsTest checks. Cells the switch leaves empty, such as guest's group or some access
    // views, are expected as empty strings.
    static const std::vector<Viewer> viewers = {
        {"community",
         [] { return std::make_unique<CCommunityInfo>(); },
         IDC_COMMUNITY_LIST,
         {{"mirtle", "korvel-ro", kEngineHex, "nonVolatile"}, {"quenbor", "korvel-rw", kEngineHex, "permanent"}}},
        {"group",
         [] { return std::make_unique<CGroupInfo>(); },
         IDC_GROUP_LIST,
         {{"v1", "mirtle", "korvel-ro", "nonVolatile", "active"},
          {"v2", "quenbor", "korvel-rw", "permanent", "active"},
          {"v3", "korvel-md5", "auth-group", "nonVolatile", "active"},
          {"v3", "korvel-sha", "auth-group", "volatile", "active"},
          {"v3", "korvel-none", "noauth-group", "nonVolatile", "active"},
          {"v3", "korvel-md5-des", "priv-group", "nonVolatile", "active"},
          {"v3", "korvel-sha-des", "priv-group", "nonVolatile", "notInService"}}},
        {"access",
         [] { return std::make_unique<CAccessInfo>(); },
         IDC_ACCESS_LIST,
         {{"korvel-ro", "v1", "noAuthNoPriv", "all", "", "all", "nonVolatile"},
          {"korvel-rw", "v2", "noAuthNoPriv", "all", "all", "all", "nonVolatile"},
          {"auth-group", "v3", "authNoPriv", "all", "all", "all", "nonVolatile"},
          {"priv-group", "v3", "authPriv", "all", "all", "all", "volatile"},
          {"noauth-group", "v3", "noAuthNoPriv", "restricted-view", "", "restricted-view", "permanent"}}},
        {"view",
         [] { return std::make_unique<CMibTreeInfo>(); },
         IDC_MIB_TREE_LIST,
         {{"all", "1", "included", "nonVolatile", "active"},
          {"korvel-view", "1.3.6.1.4.1.32473", "included", "permanent", "active"},
          {"restricted-view", "1.3.6.1.2.1", "included", "nonVolatile", "active"},
          {"restricted-view", "1.3.6.1.6.3", "excluded", "nonVolatile", "active"}}},
        {"user",
         [] { return std::make_unique<CUserInfo>(); },
         IDC_USER_LIST,
         {{"guest", "", "MD5", "Other"},
          {"korvel-md5", "auth-group", "MD5", "Other"},
          {"korvel-sha", "auth-group", "Other", "Other"},
          {"korvel-none", "noauth-group", "Other", "Other"},
          {"korvel-md5-des", "priv-group", "MD5", "DES"},
          {"korvel-sha-des", "priv-group", "Other", "DES"}}},
    };
    return viewers;
}

struct Connection
{
    const char* name;
    std::function<void()> use;
};

// Each entry sets the globals the dialogs connect with. It has to run before a dialog is made and
// holds until another entry runs.
const Connection kConnections[] = {
    {"SNMPv1", [] { g_strSnmpVersion = std::string("1"); }},
    {"SNMPv3 authNoPriv", [] { UseV3(kAuthNoPriv); }},
    {"SNMPv3 authPriv", [] { UseV3(kAuthPriv); }},
};

// Runs the viewer and gives the rows it shows once its read has ended.
Rows Show(CLegacyFrame& dialog, int listId, int rows)
{
    Rows shown;
    RunModal<CLegacyFrame>(dialog, [&](CLegacyFrame& d) {
        // WaitForWalk waits for the list to reach the expected count. A failure is recorded with
        // EXPECT, and the rows are still returned for the comparison.
        EXPECT_TRUE(WaitForWalk(d, listId, rows));
        // A further 200 lets messages queued after the wait be handled, so late rows or boxes
        // still count.
        PumpFor(200);
        shown = ListRows(d, listId);
    });
    return shown;
}

class SnmpV3InfoTest : public LegacyTest
{
};

} // namespace

TEST_F(SnmpV3InfoTest, EveryViewerShowsTheSwitchsRowsOverEveryVersion)
{
    StartLegacySwitch();
    for (const Connection& connection : kConnections) {
        for (const Viewer& viewer : Viewers()) {
            connection.use();
            BoxRecorder boxes;
            // A new dialog each pass, owned here and freed at the end of the iteration, so nothing
            // carries over from one viewer or connection to the next.
            std::unique_ptr<CLegacyFrame> dialog = viewer.make();
            EXPECT_EQ(Show(*dialog, viewer.listId, static_cast<int>(viewer.rows.size())), viewer.rows)
                << viewer.name << " over " << connection.name;
            // The sample switch's rows are whole: nothing is said.
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{}) << viewer.name << " over " << connection.name;
        }
    }
}

TEST_F(SnmpV3InfoTest, EngineViewerShowsTheEngineIdAsHexWithOneGet)
{
    StartLegacySwitch();
    for (const Connection& connection : kConnections) {
        connection.use();
        CEngineInfo dialog;
        RunModal<CEngineInfo>(dialog, [&](CEngineInfo& d) {
            // A max message size of 1500 is taken as the sign that the engine read has ended. The
            // other boxes are checked after it.
            ASSERT_TRUE(Pump([&] { return Text(d, IDC_ENGINE_MAX_MSG_SIZE) == "1500"; }, 10000)) << connection.name;
            EXPECT_EQ(Text(d, IDC_ENGINE_ID), kEngineHex);
            EXPECT_EQ(Text(d, IDC_ENGINE_BOOTS), "7");
            EXPECT_EQ(Text(d, IDC_ENGINE_TIME), "86400");
            // The ID box is not editable.
            EXPECT_FALSE(Enabled(d, IDC_ENGINE_ID));
        });
    }
    // A GET stays a GET: one request per read, no walk.
    EXPECT_EQ(Requests("GET").size(), 3u);
    // Three GETs, one per connection, and no GETNEXT at all.
    EXPECT_EQ(Requests("GETNEXT").size(), 0u);
}

// Index names of the access, group and view tables of every length, model
// and level, decoded from their length-prefixed parts.
TEST_F(SnmpV3InfoTest, IndexNamesOfEveryLengthModelAndLevelAreDecoded)
{
    StartLegacySwitch({KorvelSimulator::TestData("legacy-index.snmprec")});
    // Names of 1, 9, 10 and 30 characters. Each index starts with the length, so the walk gives
    // shorter names first: groupnine (9) comes before group-ten1 (10) even though "-" sorts before
    // "n". The expected rows keep that order.
    const std::vector<std::string> names = {"a", "groupnine", "group-ten1", "thirty-character-group-name-30"};
    const char* const modes[] = {"v1", "v2", "v3"};
    const char* const levels[] = {"noAuthNoPriv", "authNoPriv", "authPriv"};
    // Expected rows: 4 names × 3 models × 3 levels = 36 access rows, 2 × 4 = 8 view rows and 3 × 4
    // = 12 group rows.
    Rows access;
    Rows groups;
    Rows views;
    for (const std::string& name : names) {
        for (int model = 0; model < 3; ++model)
            for (int level = 0; level < 3; ++level)
                access.push_back(
                    {name, modes[model], levels[level], "r-" + name, "w-" + name, "n-" + name, "nonVolatile"});
        views.push_back({name, "1", "included", "nonVolatile", "active"});
        views.push_back({name, "1.3.6.1.4.1", "excluded", "nonVolatile", "active"});
    }
    // Group rows are expected model by model, while access and view rows go name by name.
    for (int model = 0; model < 3; ++model)
        for (const std::string& name : names)
            groups.push_back({modes[model], name, "g-" + name, "nonVolatile", "active"});

    // Only SNMPv1 and authPriv.
    for (const Connection& connection : {kConnections[0], kConnections[2]}) {
        connection.use();
        CAccessInfo accessInfo;
        EXPECT_EQ(Show(accessInfo, IDC_ACCESS_LIST, 36), access) << connection.name;
        CGroupInfo groupInfo;
        EXPECT_EQ(Show(groupInfo, IDC_GROUP_LIST, 12), groups) << connection.name;
        CMibTreeInfo viewInfo;
        EXPECT_EQ(Show(viewInfo, IDC_MIB_TREE_LIST, 8), views) << connection.name;
    }
}

// A name the switch serves as a number or an address is unknown: its cell
// stays empty, never the number's or the address's text, and the walk says
// it once; the rest of the row shows (an empty name that is a name is not
// said).
TEST_F(SnmpV3InfoTest, NamesOfTheWrongTypeShowEmpty)
{
    StartLegacySwitch({KorvelSimulator::TestData("legacy-types.snmprec")});
    {
        BoxRecorder boxes;
        CGroupInfo groupInfo;
        const Rows groups = Show(groupInfo, IDC_GROUP_LIST, 7);
        ASSERT_FALSE(groups.empty());
        // The mistyped group name leaves only its own cell empty, and the walk says it in one box.
        EXPECT_EQ(groups[0], (std::vector<std::string>{"v1", "mirtle", "", "nonVolatile", "active"}));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{CReadReport::Text("the group name of a group entry", false)});
    }
    BoxRecorder boxes;
    CAccessInfo accessInfo;
    const Rows access = Show(accessInfo, IDC_ACCESS_LIST, 5);
    ASSERT_FALSE(access.empty());
    // The read view is the mistyped one. The write view was empty on the sample switch too, and an
    // empty name is not reported, so there is one box.
    EXPECT_EQ(access[0], (std::vector<std::string>{"korvel-ro", "v1", "noAuthNoPriv", "", "", "all", "nonVolatile"}));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{CReadReport::Text("a view name of an access entry", false)});
}

TEST(LegacyWordsTest, ValueWords)
{
    struct Case
    {
        std::function<std::string(const std::string&)> word;
        const char* value;
        const char* shown;
    };
    // Values outside a word's set, and empty ones, give an empty word rather than a guess: storage
    // type 6, row status 7, view type 3. Among protocol OIDs only MD5 and DES are named; SHA and
    // no-privacy show Other.
    const Case cases[] = {
        {legacy::StorageTypeWord, "1", "Other"},
        {legacy::StorageTypeWord, "2", "volatile"},
        {legacy::StorageTypeWord, "5", "readOnly"},
        {legacy::StorageTypeWord, "", ""},
        {legacy::StorageTypeWord, "6", ""},
        {legacy::RowStatusWord, "7", ""},
        {legacy::RowStatusWord, "", ""},
        {legacy::ViewTypeWord, "3", ""},
        {legacy::ViewTypeWord, "1", "included"},
        {legacy::AuthProtocolWord, "", ""},
        {legacy::RowStatusWord, "1", "active"},
        {legacy::RowStatusWord, "5", "createAndWait"},
        {legacy::RowStatusWord, "6", "destroy"},
        {legacy::ViewTypeWord, "2", "excluded"},
        {legacy::AuthProtocolWord, "1.3.6.1.6.3.10.1.1.2", "MD5"},
        {legacy::AuthProtocolWord, "1.3.6.1.6.3.10.1.1.3", "Other"},
        {legacy::PrivProtocolWord, "1.3.6.1.6.3.10.1.2.2", "DES"},
        {legacy::PrivProtocolWord, "1.3.6.1.6.3.10.1.2.1", "Other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.word(c.value), c.shown) << c.value;
    // The explicit length keeps the NUL bytes in the string. Each byte becomes two uppercase hex
    // digits, zeros included.
    EXPECT_EQ(legacy::HexBytes(std::string("\x80\x00\x00\xAB\x03", 5)), "800000AB03");
}

TEST(LegacyWordsTest, LengthPrefixedIndexParts)
{
    // Traced: 3 takes 'a','b','c' as "abc", 0 gives an empty context, and 2 takes 1 and 3 as the
    // subtree "1.3". pos then stands at 8, the end of the arcs.
    std::vector<unsigned long> arcs = {3, 'a', 'b', 'c', 0, 2, 1, 3};
    std::size_t pos = 0;
    std::string name;
    std::string context;
    std::string subtree;
    ASSERT_TRUE(legacy::TakeIndexName(arcs, pos, name));
    EXPECT_EQ(name, "abc");
    ASSERT_TRUE(legacy::TakeIndexName(arcs, pos, context));
    EXPECT_EQ(context, "");
    ASSERT_TRUE(legacy::TakeIndexOid(arcs, pos, subtree));
    EXPECT_EQ(subtree, "1.3");
    EXPECT_EQ(pos, arcs.size());
    // A length beyond the arcs, or no arcs: nothing is read past the end.
    for (const std::vector<unsigned long>& broken :
         {std::vector<unsigned long>{5, 'a', 'b'}, std::vector<unsigned long>{},
          std::vector<unsigned long>{4294967295UL, 1}}) {
        // The broken cases are a length of 5 with two arcs after it, no arcs at all, and a length
        // of 4294967295, the largest 32-bit value. Each must fail and leave pos at 0.
        std::size_t at = 0;
        EXPECT_FALSE(legacy::TakeIndexName(broken, at, name));
        EXPECT_EQ(at, 0u);
    }
}

// What the viewers read under 1.3.6.1.6.3 comes from the data file alone:
// the simulator's agent library adds no object of its own there.
TEST_F(SnmpV3InfoTest, TheAgentLibraryAnswersNoneOfTheViewersObjects)
{
    StartLegacySwitch();
    std::set<std::string> data;
    // Collects the OIDs the data file defines under 1.3.6.1.6.3. Each line starts with an OID
    // followed by "|", and rfind(prefix, 0) == 0 tests for the prefix.
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/tools/korvel-sim/data/legacy.snmprec");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("1.3.6.1.6.3.", 0) == 0)
            data.insert(line.substr(0, line.find('|')));
    // An empty set would make the final comparison prove nothing.
    ASSERT_FALSE(data.empty());

    // A plain SNMPv1 GETNEXT walk from the subtree's root with the read community, made outside
    // any dialog.
    CSnmpV1 request(SnmpPduGetNext);
    request.setCommunity(KorvelSimulator::ReadCommunity().c_str());
    request.addValue("1.3.6.1.6.3", SnmpValueNull);
    CSnmpTable walk(&request);
    std::set<std::string> served;
    CSnmp* reply = nullptr;
    // Each reply is owned for one pass. The loop ends on the first status other than SnmpStatusOk,
    // with 3000 as getNext's time-out.
    while (walk.getNext(sim->Host().c_str(), reply, 3000) == SnmpStatusOk) {
        std::unique_ptr<CSnmp> owned(reply);
        char* oid = nullptr;
        owned->getOid(0, &oid);
        served.insert(oid);
        // Bounds the loop, so a walk that never ends fails instead of hanging.
        ASSERT_LT(served.size(), 1000u);
    }
    // Served and defined OIDs must match exactly: no extra object and none missing.
    EXPECT_EQ(served, data);
}

} // namespace snmpv3_info_test
