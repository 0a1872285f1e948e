// Every dialog of the module opened on a switch that has stopped answering:
// one that reads says once that it could not be read, and whatever Apply or
// OK it still offers writes nothing (what it would write was never read).
// The dialogs are the ones korvel-shots pictures, opened as their openers
// open them; the simulated switch logs the requests it leaves unanswered.
#include "common/Globals.h"
#include "tests/support/SimulatorFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/korvel-shots/DialogOpeners.h"
#include "tools/korvel-shots/ModuleOnSwitch.h"

#include "platform/snmp/SnmpMessage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace silent_test {

namespace {

// A short time-out for every request, also those whose dialogs ask for
// seconds: each dialog costs the switch's silence one of them per read.
constexpr int kTimeoutMs = 100;
constexpr int kReadsMs = 20000;
// What the last replies of a dialog's reads carried shows within this.
constexpr int kSettleMs = 60;
// The switch stays silent for the whole run.
constexpr int kSilenceMs = 3600 * 1000;

// What one opener did on the silent switch.
struct Opening
{
    std::string name;                    // the dialog's caption, or the opener
    std::vector<std::string> boxes;      // said while it opened and read
    bool seen = false;                   // its dialog came up and was looked at
    std::vector<std::string> applied;    // the Apply/OK/Write buttons it let the user press
    std::vector<std::string> afterApply; // said after them
    std::size_t reads = 0;               // requests it sent
    std::vector<std::string> writes;     // SET requests it sent
};

// The texts of the boxes said since the last look.
std::vector<std::string> TakeTexts(BoxRecorder& boxes)
{
    std::vector<std::string> texts;
    for (const MessageBoxCall& call : boxes.Take())
        texts.push_back(call.text);
    return texts;
}

std::string Plain(const QString& caption)
{
    return QString(caption).remove('&').trimmed().toStdString();
}

// Presses every enabled button of the dialog that writes what it shows.
std::vector<std::string> PressWriters(CDialog& dialog)
{
    std::vector<std::string> pressed;
    for (QAbstractButton* button : dialog.GetWidget()->window()->findChildren<QAbstractButton*>()) {
        const std::string text = Plain(button->text());
        if ((text == "Apply" || text == "OK" || text == "Write") && button->isEnabled() && button->isVisible()) {
            pressed.push_back(text);
            button->click();
            dialog_openers::AwaitReads(kReadsMs, kSettleMs);
            if (!IsWindow(dialog.GetSafeHwnd()))
                break; // OK ended it
        }
    }
    return pressed;
}

class SilentSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureApplication(); }
    void TearDown() override
    {
        g_strTimeout = "3000";
        SnmpSetTimeoutCap(0);
    }

    std::size_t LogSize() const { return sim->LogLines().size(); }
    // The requests logged since `from`: how many, and the SETs among them.
    void Requests(std::size_t from, Opening& opening) const
    {
        const std::vector<std::string> lines = sim->LogLines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].find(kSimControlRoot) != std::string::npos)
                continue;
            ++opening.reads;
            if (lines[i].rfind("unanswered SET", 0) == 0 || lines[i].rfind("SET", 0) == 0)
                opening.writes.push_back(lines[i]);
        }
    }

    std::unique_ptr<KorvelSimulator> sim;
};

// The dialogs whose Apply writes only what the user chose in them (a range
// of ports and the settings for it), none of it read: on a silent switch
// that write goes out and its failure is said.
bool WritesOnlyInput(const std::string& caption)
{
    for (const char* prefix : {"Port Description", "Smart Binding Settings"})
        if (caption.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Whether a box says that something was not read.
bool SaysUnread(const std::string& text)
{
    for (const char* words : {"could not be read", "not read", "Time Out", "unsuccessful"})
        if (text.find(words) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST_F(SilentSwitchTest, EveryDialogThatReadsSaysSoOnceAndWritesNothing)
{
    sim = std::make_unique<KorvelSimulator>(
        std::vector<std::string>{},
        std::vector<std::string>{"--model", KorvelSimulator::ModelFolder("KSX-Puffin"), "--log-unanswered"});
    ASSERT_TRUE(sim->Running());
    BoxRecorder boxes(BoxRecorder::kDecline);
    ModuleOnSwitch module(ModuleOnSwitch::SampleFolder("KSX-Puffin"), sim->Host());
    ASSERT_TRUE(module.Up());
    ASSERT_TRUE(sim->SilenceFor(kSilenceMs));
    g_strTimeout = std::to_string(kTimeoutMs);
    SnmpSetTimeoutCap(kTimeoutMs);
    boxes.Take();

    std::vector<Opening> openings;
    Opening opening;
    std::size_t from = 0;
    dialog_openers::Visitor visitor;
    visitor.readsMs = kReadsMs;
    visitor.settleMs = kSettleMs;
    visitor.started = [&](const dialog_openers::Opener& opener) {
        opening = Opening{};
        opening.name = opener.name;
        from = LogSize();
    };
    // A dialog whose reads have ended: what it said, then its writers pressed.
    visitor.look = [&](const dialog_openers::Opener&, CDialog& dialog) {
        opening.name = dialog.GetWindowText();
        opening.seen = true;
        opening.boxes = TakeTexts(boxes);
        opening.applied = PressWriters(dialog);
        opening.afterApply = TakeTexts(boxes);
    };
    visitor.ended = [&](const dialog_openers::Opener&) {
        const std::vector<std::string> late = TakeTexts(boxes);
        auto& into = opening.seen ? opening.afterApply : opening.boxes;
        into.insert(into.end(), late.begin(), late.end());
        Requests(from, opening);
        openings.push_back(opening);
    };
    dialog_openers::VisitEach(module.Main(), visitor);

    int reading = 0;
    for (const Opening& opening : openings) {
        if (opening.reads == 0)
            continue;
        ++reading;
        SCOPED_TRACE(opening.name);
        std::string said;
        for (const std::string& text : opening.boxes)
            said += "\n  " + text;
        EXPECT_EQ(opening.boxes.size(), 1U) << "said:" << said;
        if (!opening.boxes.empty()) {
            EXPECT_TRUE(SaysUnread(opening.boxes.front())) << opening.boxes.front();
        }
        if (!WritesOnlyInput(opening.name)) {
            std::string pressed;
            for (const std::string& text : opening.applied)
                pressed += " " + text;
            for (const std::string& text : opening.afterApply)
                pressed += "\n  said then: " + text;
            EXPECT_EQ(opening.writes, std::vector<std::string>{}) << "pressed:" << pressed;
        }
    }
    std::printf("%d dialogs read from the silent switch\n", reading);
}

} // namespace silent_test
