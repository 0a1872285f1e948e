// The panel description reader over small fixtures: where each element's part
// goes, what its properties set, and how broken descriptions are reported.
#include "BmpBuilder.h"

#include "panel/CCom.h"
#include "panel/CDevModule.h"
#include "panel/CLamp.h"
#include "panel/CLed.h"
#include "panel/CModule.h"
#include "panel/CParseDevXML.h"
#include "panel/CPort.h"
#include "panel/CPower.h"

#include <gtest/gtest.h>

#include <ctime>

namespace panel_test {

namespace {

// Fixture("") gives the fixtures directory itself, not a file, which the load-failure test expects
// Parse to refuse.
std::string Fixture(const std::string& name)
{
    return std::string(KORVEL_SOURCE_DIR) + "/tests/panel/fixtures/" + name;
}

// Parses once in its constructor, so each test reads result, root, modules and leds from a single
// Parse call; Port(n) returns the nth CPort child of the root, and nullptr once n passes the last
// port.
struct Loaded
{
    CDevModule root;
    std::vector<std::unique_ptr<CModule>> modules;
    std::vector<LedPosition> leds;
    BOOL result = FALSE;

    explicit Loaded(const std::string& file)
    {
        CParseDevXML reader;
        result = reader.Parse(file.c_str(), &root, modules, &leds);
    }
    CPort* Port(int n) { return static_cast<CPort*>(root.FindChildByClass("CPort", n)); }
};

// Lists only the direct children of a part, as "Class:ID" in child order, so repeats and order are
// both checked; a part whose ID is empty shows as "CLed:".
std::vector<std::string> Ids(const CVirtualDev& part)
{
    std::vector<std::string> ids;
    for (int i = 0; i < part.GetChildCount(); ++i)
        ids.push_back(CVirtualDev::GetClassName(part.GetChild(i)) + ":" + part.GetChild(i)->GetID());
    return ids;
}

TEST(ParseDevXML, BuildsEachElementWhereItBelongs)
{
    Loaded panel(Fixture("structure.xml"));
    EXPECT_EQ(panel.result, TRUE);
    CDevModule& root = panel.root;
    EXPECT_EQ(root.GetID(), "first");
    EXPECT_EQ(root.GetLeft(), 1);
    EXPECT_EQ(root.GetHeight(), 4);
    EXPECT_STREQ(root.GetBitmapFile(), "first.bmp");
    // The module and the port below DEVICEMODULE are not in the tree.
    EXPECT_EQ(Ids(root), (std::vector<std::string>{"CPanel:plate", "CPort:p1", "CCom:con", "CObject:pwr", "CPort:p2"}));

    CPort* p1 = panel.Port(0);
    EXPECT_EQ(p1->GetName(), "First port");
    // The port's state comes from its own status property; with no such property, a port keeps
    // PORTENABLE, as p2 shows below.
    EXPECT_EQ(p1->GetState(), PORTLINK10);
    EXPECT_STREQ(p1->GetStatusBitmap(PORTLINK100), "link.bmp");
    EXPECT_STREQ(p1->GetStatusBitmap(PORTLINK10), "link10.bmp");
    EXPECT_EQ(p1->GetStatusBitmap(PORTDISABLED), nullptr); // empty element
    EXPECT_EQ(p1->GetStatusBitmap(PORTENABLE), nullptr);   // absent element
    // Its container is selected by two attributes, so it is walked twice.
    EXPECT_EQ(Ids(*p1), (std::vector<std::string>{"CLed:", "CLamp:l1", "CLamp:l2", "CLed:", "CLamp:l1", "CLamp:l2"}));
    // Six children but four observers: the count matches the four lamps that the two walks of the
    // container produced, not the two LEDs.
    EXPECT_EQ(p1->GetObservers().size(), 4U);
    const auto* led = static_cast<CLed*>(p1->GetChild(0));
    EXPECT_STREQ(led->GetStateBitmap(0), "led.bmp");
    EXPECT_STREQ(led->GetStateBitmap(9), "led9.bmp");
    EXPECT_EQ(led->GetName(), "Led");
    auto* linkLamp = static_cast<CLamp*>(p1->GetChild(1));
    auto* powerLamp = static_cast<CLamp*>(p1->GetChild(2));
    EXPECT_TRUE(linkLamp->IsType(LAMP_TYPE_LINK));
    EXPECT_EQ(linkLamp->GetState(), LAMP1G);
    EXPECT_TRUE(powerLamp->IsType(LAMP_TYPE_POWER));
    EXPECT_EQ(powerLamp->GetState(), LAMPOFF);
    // Only the lamp of link type follows the port's new status: link goes from LAMP1G to LAMPON,
    // while power stays LAMPOFF.
    p1->SetStatus(PORTLINK100);
    EXPECT_EQ(linkLamp->GetState(), LAMPON);
    EXPECT_EQ(powerLamp->GetState(), LAMPOFF);

    // The console's lamp follows the console; the power part's never changes.
    auto* console = static_cast<CCom*>(root.GetChild(2));
    ASSERT_EQ(console->GetObservers().size(), 1U);
    // SetState is followed by Refresh before the lamp is checked; the console has exactly one
    // observer, so the lamp takes the console's LAMP1G.
    console->SetState(LAMP1G);
    console->Refresh();
    EXPECT_EQ(console->GetChild(0)->GetState(), LAMP1G);
    auto* power = static_cast<CPower*>(root.GetChild(3));
    EXPECT_TRUE(power->GetObservers().empty());
    power->SetState(LAMPOFF);
    power->Refresh();
    // The power part has no observers, so its lamp keeps LAMPON even after the part is set to
    // LAMPOFF and refreshed.
    EXPECT_EQ(power->GetChild(0)->GetState(), LAMPON);

    // Modules come back in file order, outside the root's tree; the port inside m1 carries its own
    // status, PORTLINK100.
    ASSERT_EQ(panel.modules.size(), 2U);
    EXPECT_EQ(panel.modules[0]->GetID(), "m1");
    EXPECT_EQ(panel.modules[1]->GetID(), "m2");
    ASSERT_EQ(panel.modules[0]->GetChildCount(), 1);
    EXPECT_EQ(panel.modules[0]->GetChild(0)->GetState(), PORTLINK100);

    // Elements with ID "0", in the order they were read.
    std::vector<std::pair<int, int>> positions;
    for (const LedPosition& p : panel.leds)
        positions.emplace_back(p.x1, p.y1);
    // The first pair appears twice, matching the container that is walked twice; the later pairs
    // come from elements read once each.
    EXPECT_EQ(positions, (std::vector<std::pair<int, int>>{{18, 12}, {18, 12}, {30, 31}, {50, 51}}));

    EXPECT_EQ(panel.Port(1)->GetID(), "p2");
    EXPECT_EQ(panel.Port(1)->GetState(), PORTENABLE);
    // p2 has no children, and asking for child 0 gives nullptr rather than failing.
    EXPECT_EQ(panel.Port(1)->GetChild(0), nullptr);
    EXPECT_EQ(panel.Port(2), nullptr);
}

TEST(ParseDevXML, ALaterPanelElementOverwritesTheRootAndAddsItsChildren)
{
    Loaded panel(Fixture("two-panels.xml"));
    EXPECT_EQ(panel.result, TRUE);
    EXPECT_EQ(panel.root.GetID(), "two");
    EXPECT_STREQ(panel.root.GetBitmapFile(), "two.bmp");
    // Numbers as the C library reads them: " 300", "-20xyz", "abc", "+77".
    EXPECT_EQ(panel.root.GetLeft(), 300);
    EXPECT_EQ(panel.root.GetTop(), -20);
    EXPECT_EQ(panel.root.GetWidth(), 0);
    EXPECT_EQ(panel.root.GetHeight(), 77);
    // Only the children of the later panel element remain, and its ID, bitmap and geometry replace
    // those of the first.
    EXPECT_EQ(Ids(panel.root), (std::vector<std::string>{"CPort:a", "CPort:b"}));
}

TEST(ParseDevXML, StatusAndTypeWordsCountOnlyInCapitalsAndOnTheirKinds)
{
    Loaded panel(Fixture("words.xml"));
    EXPECT_EQ(panel.result, TRUE);
    const CVirtualDev& root = panel.root;
    EXPECT_EQ(root.GetChild(0)->GetState(), PORTENABLE); // "portlink10"
    EXPECT_EQ(root.GetChild(1)->GetState(), PORTLINK10);
    EXPECT_EQ(root.GetChild(2)->GetState(), PORTENABLE); // a lamp's word on a port
    const auto* lower = static_cast<const CLamp*>(root.GetChild(3));
    EXPECT_EQ(lower->GetState(), LAMPOFF);
    // A lowercase type word leaves the lamp without a type, just as a lowercase status word leaves
    // the lamp at LAMPOFF.
    EXPECT_EQ(lower->GetLampType(), LAMP_TYPE_NONE);
    EXPECT_EQ(lower->GetSubject(), nullptr); // under the root: linked to nothing
    const auto* upper = static_cast<const CLamp*>(root.GetChild(4));
    EXPECT_EQ(upper->GetState(), LAMPON);
    EXPECT_TRUE(upper->IsType(LAMP_TYPE_S100M));
    EXPECT_EQ(root.GetChild(5)->GetState(), 0); // STATUS on a console
}

TEST(ParseDevXML, CommentsAndTextInAContainerAreNotParts)
{
    Loaded panel(Fixture("comments.xml"));
    EXPECT_EQ(panel.result, TRUE);
    // Only element children of a container become parts, so the port IDs run 1, 2 with nothing
    // between them.
    EXPECT_EQ(Ids(panel.root), (std::vector<std::string>{"CPort:1", "CPort:2"}));
}

TEST(ParseDevXML, AnElementWithoutARequiredPropertyIsLeftOutWithItsChildren)
{
    Loaded panel(Fixture("missing-property.xml"));
    // The whole Parse reports FALSE, yet the valid siblings are still kept in the tree.
    EXPECT_EQ(panel.result, FALSE);
    // No gap: the ports that were read are numbered one after the other.
    EXPECT_EQ(Ids(panel.root), (std::vector<std::string>{"CPort:1", "CPort:3"}));
    // Nothing from this fixture reaches the module list or the LED table.
    EXPECT_TRUE(panel.modules.empty());
    EXPECT_TRUE(panel.leds.empty());
}

TEST(ParseDevXML, ADescriptionThatCannotBeLoadedIsAFailure)
{
    // A malformed file, a missing file and a directory path are each refused before the root is
    // touched.
    for (const std::string& file : {Fixture("malformed.xml"), Fixture("does-not-exist.xml"), Fixture("")}) {
        Loaded panel(file);
        EXPECT_EQ(panel.result, FALSE) << file;
        // On each of these failures the root keeps its default state: no children and width 0.
        EXPECT_EQ(panel.root.GetChildCount(), 0) << file;
        EXPECT_EQ(panel.root.GetWidth(), 0) << file;
    }
    // Well-formed, but without a panel.
    Loaded noPanel(Fixture("no-panel.xml"));
    EXPECT_EQ(noPanel.result, FALSE);
    // A well-formed file without a panel still fills the module list, although Parse returns
    // FALSE.
    EXPECT_EQ(noPanel.modules.size(), 1U);

    CDevModule root;
    std::vector<std::unique_ptr<CModule>> modules;
    CParseDevXML reader;
    // A null file name and a null root are refused; the LED table argument can be left out, and
    // Parse still succeeds.
    EXPECT_EQ(reader.Parse(nullptr, &root, modules), FALSE);
    EXPECT_EQ(reader.Parse(Fixture("comments.xml").c_str(), nullptr, modules), FALSE);
    EXPECT_EQ(reader.Parse(Fixture("comments.xml").c_str(), &root, modules), TRUE); // no LED table wanted
}

// A part element with the given geometry texts.
std::string Part(const std::string& name, const std::string& id, const std::string& left, const std::string& top,
                 const std::string& width, const std::string& height)
{
    // Values are spliced in verbatim, so non-numeric or out-of-range texts reach the reader
    // unchanged.
    return "<" + name + "><ID>" + id + "</ID><LEFT>" + left + "</LEFT><TOP>" + top + "</TOP><WIDTH>" + width +
           "</WIDTH><HEIGHT>" + height + "</HEIGHT></" + name + ">";
}

TEST(ParseDevXML, CoordinatesBeyondTheBoundRefuseTheirPart)
{
    struct Case
    {
        std::string left, top, width, height;
        bool taken;
    };
    // The bound is 32767 in either direction: 32767 and -32767 are taken, while 32768, -32768 and
    // the 32-bit extremes are refused. The twenty-digit value is refused rather than wrapped. The
    // last row reads as 0, -20 and 77, so it is taken.
    const Case cases[] = {
        {"32767", "-32767", "32767", "-32767", true},
        {"32768", "0", "9", "9", false},
        {"0", "-32768", "9", "9", false},
        {"0", "0", "2147483647", "9", false},
        {"0", "0", "9", "-2147483648", false},
        {"0", "99999999999999999999", "9", "9", false},
        {"abc", "-20xyz", "+77", "9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left + " " + c.top + " " + c.width + " " + c.height);
        // The part as a port under the panel, and as the panel itself.
        const std::string asPort = "<DEVICEPANEL c=\"P\"><ID>x</ID><LEFT>0</LEFT><TOP>0</TOP><WIDTH>99</WIDTH>"
                                   "<HEIGHT>99</HEIGHT><P>" +
                                   Part("PORT", "1", "1", "1", "9", "9") +
                                   Part("PORT", "2", c.left, c.top, c.width, c.height) +
                                   Part("PORT", "3", "1", "1", "9", "9") + "</P></DEVICEPANEL>";
        // The same four values are also used as the panel's own geometry, to check the refusal on
        // the root element itself.
        const std::string asPanel = Part("DEVICEPANEL", "x", c.left, c.top, c.width, c.height);
        TempDir dir;
        CDevModule root;
        std::vector<std::unique_ptr<CModule>> modules;
        CParseDevXML reader;
        // A refused port makes Parse return FALSE, but HasPanel stays true because the panel
        // element around it was read.
        EXPECT_EQ(reader.Parse(dir.Write("port.xml", asPort).c_str(), &root, modules), c.taken ? TRUE : FALSE);
        EXPECT_TRUE(reader.HasPanel());
        const std::vector<std::string> taken{"CPort:1", "CPort:2", "CPort:3"};
        const std::vector<std::string> refused{"CPort:1", "CPort:3"};
        // The refused port alone is dropped; ports 1 and 3 around it stay, numbered one after the
        // other.
        EXPECT_EQ(Ids(root), c.taken ? taken : refused);

        CDevModule panelRoot;
        // The same reader and module list are reused, and HasPanel follows this second Parse:
        // after a refused panel it turns false even though the first Parse had set it true.
        EXPECT_EQ(reader.Parse(dir.Write("panel.xml", asPanel).c_str(), &panelRoot, modules), c.taken ? TRUE : FALSE);
        EXPECT_EQ(reader.HasPanel(), c.taken);
        // A refused panel leaves the root's ID at its default, the empty string.
        EXPECT_EQ(panelRoot.GetID(), c.taken ? "x" : "");
    }
}

TEST(ParseDevXML, OnlyAReadPanelCountsAsAPanel)
{
    const std::string good = Part("DEVICEPANEL", "x", "0", "0", "9", "9");
    struct Case
    {
        const char* what;
        std::string xml;
        bool panel;
    };
    // Dropping the last five characters cuts into the closing tag, so the truncated file is no
    // longer well-formed.
    const Case cases[] = {
        {"a panel", good, true},
        {"an empty file", "", false},
        {"a truncated one", good.substr(0, good.size() - 5), false},
        {"no panel", "<DEVICEMODULE/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        CDevModule root;
        std::vector<std::unique_ptr<CModule>> modules;
        CParseDevXML reader;
        EXPECT_EQ(reader.Parse(dir.Write("panel.xml", c.xml).c_str(), &root, modules), c.panel ? TRUE : FALSE);
        EXPECT_EQ(reader.HasPanel(), c.panel);
    }
    // A billion "a"s from ten entities of ten references each.
    CDevModule root;
    std::vector<std::unique_ptr<CModule>> modules;
    CParseDevXML reader;
    // The entity expansion is refused as a whole: FALSE, and no panel recorded.
    EXPECT_EQ(reader.Parse(Fixture("entity-bomb.xml").c_str(), &root, modules), FALSE);
    EXPECT_FALSE(reader.HasPanel());
}

TEST(ParseDevXML, SelectorsThatPointBackDoNotWalkForever)
{
    Loaded panel(Fixture("cycles.xml"));
    EXPECT_EQ(panel.result, TRUE);
    ASSERT_NE(panel.Port(0), nullptr);
    // A bound on the child count shows that the walk through the back-pointing selectors ended.
    EXPECT_LT(panel.root.GetChildCount(), 10);
}

TEST(ParseDevXML, SelectorsThatMultiplyTheWalkAreCutShort)
{
    // Thirty containers, each selected twice by the element above it: 2^30 walks.
    std::string xml = "<DEVICEPANEL a=\"C\" b=\"C\"><ID>x</ID><LEFT>0</LEFT><TOP>0</TOP><WIDTH>9</WIDTH>"
                      "<HEIGHT>9</HEIGHT><C>";
    // Each X selects C through both a and b, so every level doubles the number of paths to the one
    // PORT: 2^30 at depth 30.
    const int depth = 30;
    for (int i = 0; i < depth; ++i)
        xml += "<X a=\"C\" b=\"C\"><C>";
    xml += "<PORT><ID>p</ID><LEFT>0</LEFT><TOP>0</TOP><WIDTH>9</WIDTH><HEIGHT>9</HEIGHT></PORT>";
    for (int i = 0; i < depth; ++i)
        xml += "</C></X>";
    xml += "</C></DEVICEPANEL>";
    TempDir dir;
    const std::clock_t start = std::clock();
    Loaded panel(dir.Write("bomb.xml", xml));
    // The reader gives up on the multiplying walk and reports failure instead of listing the port
    // once per path.
    EXPECT_EQ(panel.result, FALSE);
    // 2^30 walks would take hours; the cut comes after a small fraction of a
    // minute of processor time (measured so, as a loaded machine's wall clock
    // says nothing of the walk), also with the sanitizers.
    EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 60.0);
}

TEST(ParseDevXML, TheLedPositionTableHoldsEveryEntryTheFileGives)
{
    std::string xml = "<DEVICEPANEL c=\"P\"><ID>x</ID><LEFT>0</LEFT><TOP>0</TOP><WIDTH>9</WIDTH><HEIGHT>9</HEIGHT><P>";
    // 150 LEDs, each with ID "0", so every one is sent to the position table; LEFT is i and TOP is
    // 1000 + i.
    for (int i = 0; i < 150; ++i) {
        xml += "<LED><ID>0</ID><LEFT>" + std::to_string(i) + "</LEFT><TOP>" + std::to_string(1000 + i) +
               "</TOP><WIDTH>4</WIDTH><HEIGHT>4</HEIGHT></LED>";
    }
    xml += "</P></DEVICEPANEL>";
    TempDir dir;
    Loaded panel(dir.Write("leds.xml", xml));
    EXPECT_EQ(panel.result, TRUE);
    ASSERT_EQ(panel.leds.size(), 150U);
    // The last entry, i = 149, gives x1 = 149 and y1 = 1000 + 149 = 1149, which shows that no
    // entry was dropped or reordered.
    EXPECT_EQ(panel.leds[149].x1, 149);
    EXPECT_EQ(panel.leds[149].y1, 1149);
    // The ID "0" that routes a position to the table leaves the part in the tree with an empty ID,
    // like the "CLed:" entries seen above.
    EXPECT_EQ(panel.root.GetChild(0)->GetID(), "");
}

} // namespace

} // namespace panel_test
