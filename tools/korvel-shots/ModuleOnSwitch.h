// The module's main window for a sample model, managing a simulated switch
// over SNMPv1 with the simulator's communities, as korvel-shots --live and
// the tests that open every dialog run it. The module reads the panel's files
// and the device configuration description from its current folder: the
// window runs in a folder of its own that holds copies of them. Polling is
// off, so the dialogs' reads are the only requests.
//
//     ModuleOnSwitch module(ModuleOnSwitch::SampleFolder("KSX-Puffin"), sim.Host());
//     if (module.Up()) dialog_openers::VisitEach(module.Main(), visitor);
#pragma once

#include "app/CKorvelModuleDlg.h"
#include "common/Globals.h"
#include "resources/main.h"
#include "tests/support/SimulatorFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/korvel-shots/ScratchFolder.h"

#include <QWidget>

#include <filesystem>
#include <string>

class ModuleOnSwitch
{
public:
    ModuleOnSwitch(const std::filesystem::path& modelFolder, const std::string& host)
        : m_folder({modelFolder}, {std::filesystem::path(KORVEL_SOURCE_DIR) / "resources" / "KSXWren_CFG.XML"})
    {
        g_strDeviceIP = host;
        g_strSnmpVersion = "1";
        g_strReadCommunity = KorvelSimulator::ReadCommunity();
        g_strWriteCommunity = KorvelSimulator::WriteCommunity();
        if (!m_folder.Entered())
            return;
        m_main.SetProfilePath((m_folder.Path() / "User.ini").string());
        m_main.SetPolling(false);
        m_up = m_main.Create(IDD_KORVELMODULE_DIALOG, nullptr) &&
               PumpUntil([this] { return m_main.GetWidget()->window()->isVisible(); }, kShownMs);
    }
    ModuleOnSwitch(const ModuleOnSwitch&) = delete;

    // A sample model's folder: its User.ini, panel description and bitmaps.
    static std::filesystem::path SampleFolder(const std::string& model)
    {
        return std::filesystem::path(KORVEL_SOURCE_DIR) / "resources" / "models" / model;
    }
    ModuleOnSwitch& operator=(const ModuleOnSwitch&) = delete;

    // The folder was made and entered, and the window is on the screen.
    bool Up() const { return m_up; }
    CKorvelModuleDlg& Main() { return m_main; }

private:
    static constexpr int kShownMs = 3000;

    ScratchFolder m_folder;
    CKorvelModuleDlg m_main;
    bool m_up = false;
};
