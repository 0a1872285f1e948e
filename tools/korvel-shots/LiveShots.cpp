#include "tools/korvel-shots/LiveShots.h"

#include "app/CKorvelModuleDlg.h"
#include "common/Globals.h"
#include "legacy/CLegacyFrame.h"
#include "tests/support/SimulatorFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/korvel-shots/DialogOpeners.h"
#include "tools/korvel-shots/ScratchFolder.h"
#include "tools/korvel-shots/WindowFrame.h"

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// How long a dialog may take to come up, and to end its reads.
constexpr int kDialogUpMs = 3000;
constexpr int kReadsMs = 20000;

} // namespace

LiveShots::LiveShots(std::string modelFolder) : m_modelFolder(std::move(modelFolder)) {}

void LiveShots::ShootRunningDialog(const CWnd& main, const std::shared_ptr<bool>& pending)
{
    CDialog* dialog = dialog_openers::RunningDialog(main, kDialogUpMs);
    if (dialog == nullptr) {
        // Looked at inside a modal run that shows no dialog yet: look again
        // until the command has returned, so no dialog it opens stays open.
        QTimer::singleShot(kDialogUpMs, [this, &main, pending] {
            if (*pending)
                ShootRunningDialog(main, pending);
        });
        return;
    }
    dialog_openers::AwaitReads(kReadsMs);
    QWidget* window = dialog->GetWidget()->window();
    Picture picture;
    picture.templateId = dialog->GetTemplateId();
    picture.caption = QString::fromStdString(dialog->GetWindowText());
    picture.image = FrameWindowPicture(window->grab(), picture.caption, true, window->font());
    m_pictures.push_back(picture);
    dialog->EndDialog(IDCANCEL);
}

void LiveShots::ShootDirectDialog(CLegacyFrame& dialog)
{
    // Run from a queued call inside the dialog's modal run.
    if (!dialog_openers::AwaitFrameReads(dialog, kDialogUpMs, kReadsMs))
        return;
    QWidget* window = dialog.GetWidget()->window();
    Picture picture;
    picture.templateId = dialog.GetTemplateId();
    picture.caption = QString::fromStdString(dialog.GetWindowText());
    picture.image = FrameWindowPicture(window->grab(), picture.caption, true, window->font());
    m_pictures.push_back(picture);
    dialog.EndDialog(IDCANCEL);
}

bool LiveShots::Render()
{
    const std::string model = std::filesystem::path(m_modelFolder).filename().string();
    KorvelSimulator sim({}, KorvelSimulator::ModelArgs(model));
    if (!sim.Running())
        return false;
    g_strDeviceIP = sim.Host();
    g_strSnmpVersion = "1";
    g_strReadCommunity = KorvelSimulator::ReadCommunity();
    g_strWriteCommunity = KorvelSimulator::WriteCommunity();

    // The module looks for the panel's files and the device configuration
    // description in the current folder: copies of them, in a folder of the
    // run's own.
    ScratchFolder folder({m_modelFolder}, {std::filesystem::path(KORVEL_SOURCE_DIR) / "resources" / "KSXWren_CFG.XML"});
    if (!folder.Entered())
        return false;
    // The Tools commands ask first: no, thank you.
    SetMessageBoxHook([](const MessageBoxCall&) { return IDCANCEL; });
    CKorvelModuleDlg main;
    main.SetProfilePath((folder.Path() / "User.ini").string());
    main.SetPolling(false);
    if (!main.Create(IDD_KORVELMODULE_DIALOG, nullptr) || !WaitUntilShown(main.GetWidget()->window())) {
        SetMessageBoxHook({});
        return false;
    }

    std::vector<std::function<void()>> openers;
    for (UINT id : dialog_openers::Commands())
        openers.push_back([&main, id] { main.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
    for (auto& run : dialog_openers::ModalDialogs())
        openers.push_back(std::move(run));
    for (const auto& open : openers) {
        // The opener runs its dialog modally; this looks at it from inside.
        auto pending = std::make_shared<bool>(true);
        QTimer::singleShot(0, [this, &main, pending] {
            if (*pending)
                ShootRunningDialog(main, pending);
        });
        open();
        *pending = false;
    }
    main.DestroyWindow();
    for (const auto& make : dialog_openers::FrameDialogs()) {
        std::unique_ptr<CLegacyFrame> dialog = make();
        QTimer::singleShot(0, [this, &dialog] { ShootDirectDialog(*dialog); });
        dialog->DoModal();
    }
    SetMessageBoxHook({});
    return true;
}
