// The add dialog of ARP spoofing prevention on the sample model's switch: its
// address and MAC checks, the port and trunk rules, the confirmation, the row
// write for each model, the duplicate rules, and a write the switch refuses.
#include "arp/ArpTestSupport.h"
#include "features/security/CAddARPEntry.h"
#include "resources/arp.h"
#include "support/TrunkRefusals.h"

#include "platform/ui/CIPAddressCtrl.h"

namespace arp_test {

using namespace arptest;

namespace {

// The confirmation asked before any write; each test that gets past the checks expects exactly
// this text as its first box.
const std::string kConfirm = "Make sure the host IP and MAC exists or you will lose the connection.";

int Box(int port)
{
    // Ports count from 1, so port 1 is IDC_ARPADD_BOX_FIRST and port 28 is IDC_ARPADD_BOX_FIRST +
    // 27.
    return IDC_ARPADD_BOX_FIRST + port - 1;
}

void Fill(CWnd& d, std::array<BYTE, 4> ip, const std::string& mac, std::initializer_list<int> ports)
{
    Item<CIPAddressCtrl>(d, IDC_ARPADD_ADDRESS).SetAddress(ip[0], ip[1], ip[2], ip[3]);
    d.GetDlgItem(IDC_ARPADD_MAC)->SetWindowText(mac);
    // Only ports 1 to 28 are visited. A box is clicked only when its checked state differs from
    // the wanted one, so boxes left checked by an earlier case or by All Ports are cleared through
    // the dialog's own click handling.
    for (int port = 1; port <= 28; ++port)
        if ((d.IsDlgButtonChecked(Box(port)) == BST_CHECKED) !=
            (std::find(ports.begin(), ports.end(), port) != ports.end()))
            ClickButton(d, Box(port));
}

class ArpAddDialogTest : public ArpTest
{
protected:
    // Runs the dialog with the given rows as the list's; returns how it ended.
    INT_PTR Run(std::vector<ARP_entry_info> existing, const std::function<void(CAddARPEntry&)>& act)
    {
        CAddARPEntry dialog;
        dialog.SetExistingEntries(std::move(existing));
        return RunModal<CAddARPEntry>(dialog, [&](CAddARPEntry& d) {
            // An ASSERT failure returns from this lambda only, so act is skipped when the trunk
            // walk has not ended.
            ASSERT_TRUE(Settled()); // the trunk walk has ended
            act(d);
        });
    }
};

} // namespace

TEST_F(ArpAddDialogTest, AddressAndMacChecksInTheirOrder)
{
    const std::string format = "Please enter correct MAC format(ex:00-00-00-00-00-01)";
    const struct
    {
        std::array<BYTE, 4> ip;
        const char* mac;
        std::string message;
    } cases[] = {
        {{224, 0, 0, 1}, "00-1a-2b-3c-4d-5e", "Multicast IP is not allowed"},
        {{127, 0, 0, 1}, "00-1a-2b-3c-4d-5e", "Multicast IP is not allowed"},
        {{0, 0, 0, 0}, "zz", "Multicast IP is not allowed"},
        {{10, 0, 0, 9}, "00:1a:2b:3c:4d:5e", format},
        {{10, 0, 0, 9}, "001a2b3c4d5e", format},
        {{10, 0, 0, 9}, "00-00-00-00-00-00", format},
        {{10, 0, 0, 9}, "00-1a-2b-3c-4d-5g", format},
        {{10, 0, 0, 9}, "", format},
        {{10, 0, 0, 9}, "FF-FF-FF-FF-FF-FF", "Broadcast MAC is not allowed."},
        {{10, 0, 0, 9}, "ff-ff-ff-ff-ff-ff", "Broadcast MAC is not allowed."},
        {{10, 0, 0, 9}, "01-00-5e-00-00-01", "Multicast MAC address is not allowed."},
        // The MAC passes; no port is chosen.
        {{10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", "Invalid Port Number"},
    };
    StartPuffin();
    // SetsSince compares only the SET requests made after this count, so the reads of the switch
    // setup are not counted.
    const std::size_t setsBefore = Requests("SET").size();
    const INT_PTR result = Run({}, [&](CAddARPEntry& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.mac);
            // A recorder per case, so Texts holds only the boxes of that case's Apply.
            BoxRecorder boxes;
            Fill(d, c.ip, c.mac, {});
            ClickButton(d, IDC_ARPADD_APPLY);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
            // A refused MAC stays in the field as typed.
            EXPECT_EQ(d.GetDlgItem(IDC_ARPADD_MAC)->GetWindowText(), c.mac);
        }
    });
    // No Apply got past the checks, so the run ends as cancelled and no SET was sent.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(SetsSince(setsBefore).empty());
}

TEST_F(ArpAddDialogTest, TrunkMembersGoTogetherAndCancellingTheConfirmationSendsNothing)
{
    StartPuffin();
    const std::size_t setsBefore = Requests("SET").size();
    Run({}, [&](CAddARPEntry& d) {
        {
            BoxRecorder boxes;
            // Port 27 without 28 is refused by the aggregated-link rule before any confirmation;
            // adding 28 below lets the same entry pass.
            Fill(d, {10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", {1, 27});
            ClickButton(d, IDC_ARPADD_APPLY);
            EXPECT_EQ(boxes.Texts(),
                      std::vector<std::string>{
                          "ARP Spoofing Prevention enabled port must match to the aggregated link port."});
        }
        BoxRecorder boxes(IDCANCEL);
        ClickButton(d, IDC_ARPADD_ALL_PORTS);
        // All Ports checks every box, for example port 5; the Fill that follows clears every box
        // but 1, 27 and 28.
        EXPECT_TRUE(d.IsDlgButtonChecked(Box(5)) == BST_CHECKED);
        Fill(d, {10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", {1, 27, 28});
        ClickButton(d, IDC_ARPADD_APPLY);
        ASSERT_EQ(boxes.Calls().size(), 1U);
        EXPECT_EQ(boxes.Calls()[0].text, kConfirm);
        // The confirmation offers OK and Cancel with Cancel as the default, so answering IDCANCEL
        // must send nothing and leave the dialog open.
        EXPECT_EQ(boxes.Calls()[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2));
        EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
    });
    EXPECT_TRUE(SetsSince(setsBefore).empty());
}

TEST_F(ArpAddDialogTest, WritesTheRowCreatedAsTheModelWantsThenActive)
{
    // Only the status value written to create the row differs between the two models: "5" for the
    // first and "4" for the second.
    for (const auto& [model, create] :
         {std::pair<std::string, std::string>{"KSX-Puffin", "5"}, {"KVT-Pipit R1", "4"}}) {
        SCOPED_TRACE(model);
        StartPuffin();
        g_strModelName = model;
        const std::size_t setsBefore = Requests("SET").size();
        BoxRecorder boxes(IDOK);
        const INT_PTR result = Run({}, [&](CAddARPEntry& d) {
            Fill(d, {10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", {1, 2, 3, 5});
            ClickButton(d, IDC_ARPADD_APPLY);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kConfirm});
        const std::string a = "10.0.0.9";
        const std::string mac = Column(2, a) + "|4x|001a2b3c4d5e";
        // The writes come in this order: create, the MAC alone, the MAC with the ports, then
        // status 1 to make the row active. Ports {1,2,3,5} set the bits 1110 1000 of the first
        // byte, hence e8000000.
        EXPECT_EQ(SetsSince(setsBefore), (std::vector<std::vector<std::string>>{{Column(4, a) + "|2|" + create},
                                                                                {mac},
                                                                                {mac, Column(3, a) + "|4x|e8000000"},
                                                                                {Column(4, a) + "|2|1"}}));
        EXPECT_EQ(sim->Get(Column(4, a)), "1");
    }
    // Cleared so that later tests see no model name.
    g_strModelName.clear();
}

TEST_F(ArpAddDialogTest, AnActiveEntryOfTheAddressIsRefusedAndAnInactiveOneReplaced)
{
    StartPuffin();
    AddRow("10.0.0.9", "5");
    const std::size_t setsBefore = Requests("SET").size();
    // In this row the last field is "1"; in the replaced row below it is "2", and that alone tells
    // the active entry from the inactive one.
    const std::vector<ARP_entry_info> active = {{"10.0.0.9", "00-1A-2B-3C-4D-5E", "1", "1"}};
    for (const auto& [mac, message] :
         {std::pair<std::string, std::string>{"00-1a-2b-3c-4d-5e", "Duplicate MAC and IP."},
          {"00-1a-2b-3c-4d-5f", "Duplicate IP."}}) {
        BoxRecorder boxes(IDOK);
        Run(active, [&](CAddARPEntry& d) {
            Fill(d, {10, 0, 0, 9}, mac, {1});
            ClickButton(d, IDC_ARPADD_APPLY);
        });
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{message});
    }
    EXPECT_TRUE(SetsSince(setsBefore).empty());

    BoxRecorder boxes(IDOK);
    const INT_PTR result = Run({{"10.0.0.9", "00-00-00-00-00-01", "1", "2"}}, [&](CAddARPEntry& d) {
        Fill(d, {10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", {1});
        ClickButton(d, IDC_ARPADD_APPLY);
    });
    EXPECT_EQ(result, IDOK);
    const auto sets = SetsSince(setsBefore);
    // The inactive row is destroyed (status 6, as Delete writes) and created again (status 5); the
    // other three writes follow as in the write test.
    ASSERT_EQ(sets.size(), 5U);
    EXPECT_EQ(sets[0], std::vector<std::string>{Column(4, "10.0.0.9") + "|2|6"});
    EXPECT_EQ(sets[1], std::vector<std::string>{Column(4, "10.0.0.9") + "|2|5"});
    EXPECT_EQ(sim->Get(Column(4, "10.0.0.9")), "1");
}

// A row of the address whose state was not read is neither refused as a
// duplicate nor destroyed as inactive: it is left alone and Apply refused.
TEST_F(ArpAddDialogTest, AnEntryWhoseStateIsUnknownIsLeftAlone)
{
    StartPuffin();
    AddRow("10.0.0.9", "5");
    const std::size_t setsBefore = Requests("SET").size();
    BoxRecorder boxes(IDOK);
    // A row of the address whose MAC and state fields are empty.
    Run({{"10.0.0.9", "", "", ""}}, [&](CAddARPEntry& d) {
        Fill(d, {10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", {1});
        ClickButton(d, IDC_ARPADD_APPLY);
    });
    // The dialog has no Refresh: the list that opened it read the entry.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The state of the entry 10.0.0.9 could not be read from the "
                                                      "switch. Close this dialog, press Refresh in the list and try "
                                                      "again."});
    EXPECT_TRUE(SetsSince(setsBefore).empty());
}

// The trunk groups are read once, as the dialog opens: while that walk runs
// the refusal asks to try again in a moment, after it failed to open the
// dialog again.
TEST_F(ArpAddDialogTest, TheTrunkRefusalNamesWhatTheDialogOffersThen)
{
    StartPuffin();
    // Time enough to act while the walk waits, however slowly the test runs.
    g_strTimeout = "5000";
    const std::size_t setsBefore = Requests("SET").size();
    ASSERT_TRUE(sim->SilenceFor(7000));
    BoxRecorder boxes;
    CAddARPEntry dialog;
    dialog.SetExistingEntries({});
    RunModal<CAddARPEntry>(dialog, [&](CAddARPEntry& d) {
        Fill(d, {10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", {1});
        ClickWhileAndAfterTheTrunkWalk(d, IDC_ARPADD_APPLY, boxes);
    });
    // One refusal while the walk waits and one after it failed, the latter asking to open the
    // dialog again.
    EXPECT_EQ(boxes.Texts(), TrunkRefusals(CReadReport::kOpenAgain));
    EXPECT_TRUE(SetsSince(setsBefore).empty());
}

TEST_F(ArpAddDialogTest, ARefusedMacSetLeavesNoRowAndTheDialogOpen)
{
    StartPuffin();
    ASSERT_TRUE(sim->RefuseNextSet(Column(2, "10.0.0.9"), 5));
    BoxRecorder boxes(IDOK);
    Run({}, [&](CAddARPEntry& d) {
        Fill(d, {10, 0, 0, 9}, "00-1a-2b-3c-4d-5e", {1});
        ClickButton(d, IDC_ARPADD_APPLY);
        EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
        EXPECT_EQ(d.GetDlgItem(IDC_ARPADD_MAC)->GetWindowText(), "00-1a-2b-3c-4d-5e");
    });
    ASSERT_EQ(boxes.Texts().size(), 2U);
    EXPECT_EQ(boxes.Texts()[0], kConfirm);
    EXPECT_EQ(boxes.Texts()[1],
              "Could not write the MAC address of the entry 10.0.0.9: the switch refused it (general error).");
    // The row whose MAC write was refused is not left on the switch.
    EXPECT_FALSE(sim->Has(Column(4, "10.0.0.9")));
}

TEST_F(ArpAddDialogTest, PortBoxesLieUnderPortsAndTheButtonsFrameAndWindowGrowAroundThem)
{
    for (const auto& [model, ports] : {std::pair<std::string, int>{"KSX-Puffin", 28}, {"KSX-Alcor R2", 52}}) {
        SCOPED_TRACE(model);
        StartModelSwitch(model, ports);
        Run({}, [&, ports = ports](CAddARPEntry& d) {
            const auto rect = [&](int id) {
                CRect rc;
                d.GetDlgItem(id)->GetWindowRect(&rc);
                d.ScreenToClient(&rc);
                return rc;
            };
            CRect client;
            d.GetClientRect(&client);
            const CRect frame = rect(IDC_ARPADD_FRAME);
            const CRect last = rect(Box(ports));
            const CRect cancel = rect(IDC_ARPADD_CANCEL);
            // The Cancel button's right edge lines up with the last port box, 5 below it, and the
            // frame ends 10 below Cancel.
            EXPECT_EQ(cancel.right, last.right);
            EXPECT_EQ(cancel.top, last.bottom + 5);
            EXPECT_EQ(rect(IDC_ARPADD_APPLY).top, cancel.top);
            EXPECT_EQ(frame.bottom, cancel.bottom + 10);
            EXPECT_GE(frame.right, last.right);
            EXPECT_GE(client.right, frame.right);
            EXPECT_GE(client.bottom, frame.bottom);
            for (int port = 1; port <= ports; ++port) {
                const CRect box = rect(Box(port));
                EXPECT_EQ(rect(IDC_ARPADD_LABEL_FIRST + port - 1).left, box.left) << port;
                EXPECT_TRUE(box.right < frame.right && box.bottom < frame.bottom) << port;
            }
            if (ports == 52) {
                // On the 52-port model the boxes wrap after port 26, so port 27 starts a second
                // row 40 below port 1.
                EXPECT_EQ(rect(Box(27)).top, rect(Box(1)).top + 40);
            }
        });
    }
}

} // namespace arp_test
