// Every dialog of the module opened on each sample model's simulated switch,
// as a user who presses nothing would: a sound switch is never said to have
// failed. The only boxes are the questions that the Telnet, Web, Save and
// Reboot commands ask before they act (answered no). The commands that the
// model's menu does not offer (PoE on a model without PoE) are left out.
#include "common/CReadReport.h"
#include "resources/legacy_config.h"
#include "resources/main.h"
#include "tests/support/SimulatorFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/korvel-shots/DialogOpeners.h"
#include "tools/korvel-shots/ModuleOnSwitch.h"

#include "platform/ui/CMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// What the last replies of a dialog's reads carried shows within this.
constexpr int kSettleMs = 100;

// The commands that ask the user before they act.
constexpr UINT kAskingCommands[] = {ID_TELNET, ID_WEB, ID_SAVE_CONFIGURATION, ID_REBOOT};

// What a dialog may say on a sample switch: nothing, but for the multicast
// filtering mode per port. The sample switches keep that table per VLAN (as
// the menu's dialog reads it); the per-port dialog, which no command opens,
// is right for a switch of the other kind, and finds no mode it can mean on
// the ports numbered as the VLANs that forward (1 and 20, on the models
// that have a port 20).
bool MaySay(UINT templateId, const std::string& text)
{
    return templateId == IDD_LEGACY_MULTI_FILTER_MODE &&
           (text == CReadReport::Text("the multicast filtering mode of ports 1, 20", false) ||
            text == CReadReport::Text("the multicast filtering mode of port 1", false));
}

// Every command id of a menu and its popups.
void MenuCommands(CMenu& menu, std::set<UINT>& ids)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* popup = menu.GetSubMenu(i))
            MenuCommands(*popup, ids);
        else if (const UINT id = menu.GetMenuItemID(i); id != 0 && id != static_cast<UINT>(-1))
            ids.insert(id);
    }
}

// The commands of the full menu that this model's menu left out.
std::set<UINT> CommandsLeftOut(CWnd& main)
{
    std::set<UINT> all;
    std::set<UINT> offered;
    CMenu full;
    if (full.LoadMenu(IDR_MAINMENU))
        MenuCommands(full, all);
    if (CMenu* menu = main.GetMenu())
        MenuCommands(*menu, offered);
    std::set<UINT> leftOut;
    std::set_difference(all.begin(), all.end(), offered.begin(), offered.end(), std::inserter(leftOut, leftOut.end()));
    return leftOut;
}

class SampleSwitchTest : public ::testing::TestWithParam<SampleSwitch>
{
protected:
    void SetUp() override { EnsureApplication(); }
};

} // namespace

TEST_P(SampleSwitchTest, NoDialogSaysAFailure)
{
    const std::string model = GetParam().name;
    KorvelSimulator sim({}, KorvelSimulator::ModelArgs(model));
    ASSERT_TRUE(sim.Running());
    BoxRecorder boxes(BoxRecorder::kDecline);
    ModuleOnSwitch module(ModuleOnSwitch::SampleFolder(model), sim.Host());
    ASSERT_TRUE(module.Up());
    const std::set<UINT> leftOut = CommandsLeftOut(module.Main());
    boxes.Take();

    std::string name;
    UINT templateId = 0;
    int seen = 0;
    dialog_openers::Visitor visitor;
    visitor.settleMs = kSettleMs;
    visitor.take = [&](const dialog_openers::Opener& opener) { return leftOut.count(opener.command) == 0; };
    visitor.started = [&](const dialog_openers::Opener& opener) {
        name = opener.name;
        templateId = 0;
    };
    visitor.look = [&](const dialog_openers::Opener& opener, CDialog& dialog) {
        name = opener.name + " (" + dialog.GetWindowText() + ")";
        templateId = dialog.GetTemplateId();
        ++seen;
    };
    visitor.ended = [&](const dialog_openers::Opener& opener) {
        const bool asks = std::find(std::begin(kAskingCommands), std::end(kAskingCommands), opener.command) !=
                          std::end(kAskingCommands);
        for (const MessageBoxCall& box : boxes.Take()) {
            if ((asks && (box.type & 0x0F) != MB_OK) || MaySay(templateId, box.text))
                continue; // the command's own question, or the dialog's due word
            ADD_FAILURE() << model << ", " << name << " said: " << box.text;
        }
    };
    dialog_openers::VisitEach(module.Main(), visitor);
    // Every opener but the few without a dialog of their own was looked at.
    EXPECT_GT(seen, 80);
}

INSTANTIATE_TEST_SUITE_P(SampleModels, SampleSwitchTest, testing::ValuesIn(kSampleSwitches),
                         [](const testing::TestParamInfo<SampleSwitch>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });
