/*
 * Starts a simulated switch for a model, brings up the module's main window on it and collects a
 * framed picture of every dialog VisitEach opens. Render suppresses message boxes for the run,
 * gives the visitor a look that appends one picture per dialog, and clears the hook on each exit
 * after setting it.
 */
#include "tools/korvel-shots/LiveShots.h"

#include "tests/support/SimulatorFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/korvel-shots/DialogOpeners.h"
#include "tools/korvel-shots/ModuleOnSwitch.h"
#include "tools/korvel-shots/WindowFrame.h"

#include <QWidget>

#include <filesystem>

namespace {

// A dialog's picture, in its window frame.
LiveShots::Picture Shoot(CDialog& dialog)
{
    // window() is the top-level widget, so the grab covers the whole dialog, not just its client
    // widget.
    QWidget* window = dialog.GetWidget()->window();
    LiveShots::Picture picture;
    picture.templateId = dialog.GetTemplateId();
    picture.caption = QString::fromStdString(dialog.GetWindowText());
    picture.image = FrameWindowPicture(window->grab(), picture.caption, true, window->font());
    return picture;
}

} // namespace

LiveShots::LiveShots(std::string modelFolder) : m_modelFolder(std::move(modelFolder)) {}

bool LiveShots::Render()
{
    // The model name is the folder's last path component.
    const std::string model = std::filesystem::path(m_modelFolder).filename().string();
    KorvelSimulator sim({}, KorvelSimulator::ModelArgs(model));
    if (!sim.Running())
        return false;
    // The Tools commands ask first: no, thank you.
    SetMessageBoxHook([](const MessageBoxCall&) { return IDCANCEL; });
    ModuleOnSwitch module(m_modelFolder, sim.Host());
    if (!module.Up()) {
        SetMessageBoxHook({});
        return false;
    }

    dialog_openers::Visitor visitor;
    visitor.look = [this](const dialog_openers::Opener&, CDialog& dialog) { m_pictures.push_back(Shoot(dialog)); };
    dialog_openers::VisitEach(module.Main(), visitor);
    SetMessageBoxHook({});
    return true;
}
