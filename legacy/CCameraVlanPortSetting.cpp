/*
 * Shows, per port, whether the auto surveillance VLAN detects cameras there and the port's status,
 * read by a walk of three table columns, and writes one detection state to a range of ports.
 * Opening and Refresh begin one read report, start the trunk group walk and then the port walk.
 * Each walk's end comes back as a message, and EndWalk hands the list's end to the trunk groups so
 * that a failed trunk walk is said after it. Apply needs a port walk that read the whole table,
 * checks the range for trunk members when enabling, sends the SETs in batches and then reads again
 * unless the write timed out.
 */
#include "legacy/CCameraVlanPortSetting.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CWriteReport.h"
#include "features/ports_vlans/WalkMessages.h"
#include "legacy/CLegacyText.h"
#include "legacy/LegacyWrite.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy_config.h"
#include "resources/main.h"

#include <memory>

namespace {

// Prefix of the table's columns: a column number and then a port index are appended, so
// kDetectionColumn plus ".5" names port 5's detection.
const std::string kCameraTable = KorvelOid("10.76.19.1.26.1.5.1.");
// At most this many ports go into one SET, so a range of 65 ports goes out as 30, 30 and 5.
constexpr int kBatchSize = 30;
// Milliseconds slept after a full batch before the next batch is opened.
constexpr DWORD kBatchPauseMs = 100;

// The port of the row's own index; auto detection 1 enabled, 2 disabled;
// status 1 static, 2 dynamic, 3 none. A value outside its set, or of another
// type, shows empty.
std::vector<std::string> CameraRowTexts(CSnmp* pResponse, int nPort)
{
    // Bindings 1 and 2 are the second and third walked columns; the port shown comes from nPort,
    // not from binding 0.
    const std::string strDetection = CModuleBase::EnumText(pResponse, 1, {1, 2});
    const std::string strStatus = CModuleBase::EnumText(pResponse, 2, {1, 2, 3});
    // Any text other than the listed codes, the empty text of an unknown value included, falls
    // through to an empty cell.
    return {std::to_string(nPort),
            strDetection == "1"   ? "Enabled"
            : strDetection == "2" ? "Disabled"
                                  : "",
            strStatus == "1"   ? "Static"
            : strStatus == "2" ? "Dynamic"
            : strStatus == "3" ? "None"
                               : ""};
}

} // namespace

// Column 2 of the table, the detection per port; Apply appends "." and the port to it.
const std::string CCameraVlanPortSetting::kDetectionColumn = kCameraTable + "2";

BEGIN_MESSAGE_MAP(CCameraVlanPortSetting, CDialog)
    ON_BN_CLICKED(IDC_LCAM_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_LCAM_APPLY, OnApply)
    ON_CBN_SELCHANGE(IDC_LCAM_FROM_PORT, OnFromPortChange)
    ON_CBN_SELCHANGE(IDC_LCAM_TO_PORT, OnToPortChange)
    ON_MESSAGE(WM_WALK_FINISHED, OnWalkFinished)
    ON_MESSAGE(WM_WALK_FAILED, OnWalkFailed)
    ON_MESSAGE(WM_TRUNK_WALK_ABORTED, OnTrunkWalkEnded)
END_MESSAGE_MAP()

CCameraVlanPortSetting::CCameraVlanPortSetting(CWnd* pParent)
    : CDialog(IDD_LEGACY_CAMERA_VLAN_PORT, pParent), m_portWalk(*this, m_list, CameraRowTexts)
{
    // Names used when ShowRows reports unknown cells; the port column is named empty because its
    // cell comes from the row index.
    m_portWalk.NameColumns({"", "the auto detection", "the surveillance VLAN status"});
}

CCameraVlanPortSetting::~CCameraVlanPortSetting()
{
    // Both walks are closed here as well as in DestroyWindow, so they are stopped however the
    // dialog goes away.
    m_portWalk.Close();
    m_trunkGroups.Close();
}

BOOL CCameraVlanPortSetting::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    // The SNMP sessions and both walks are closed before the window is destroyed, and each step is
    // traced to the debug output.
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    m_cCommonSNMPSet.Close();
    OutputDebugString("==================m_cCommonSNMPSet.Close===============");
    m_portWalk.Close();
    OutputDebugString("==================m_cCommonSNMPTable.Close===============");
    m_trunkGroups.Close();
    OutputDebugString("==================m_cCommonSNMPTableGetTrunk.Close===============");
    return CDialog::DestroyWindow();
}

void CCameraVlanPortSetting::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LCAM_APPLY, m_btnApply);
    DDX_Control(pDX, IDC_LCAM_VLAN_ID, m_editVlanId);
    DDX_Control(pDX, IDC_LCAM_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_LCAM_LIST, m_list);
    DDX_Control(pDX, IDC_LCAM_DETECTION, m_comboDetection);
    DDX_Control(pDX, IDC_LCAM_TO_PORT, m_comboToPort);
    DDX_Control(pDX, IDC_LCAM_FROM_PORT, m_comboFromPort);
}

BOOL CCameraVlanPortSetting::OnInitDialog()
{
    // Kept above other windows, with the position and size left as they are.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    CLegacyPortRange::FillPortBoxes(m_comboFromPort, m_comboToPort);
    m_list.InsertColumn(0, "Port", LVCFMT_CENTER, 100);
    m_list.InsertColumn(1, "Auto Detection", LVCFMT_CENTER, 200);
    m_list.InsertColumn(2, "Status", LVCFMT_CENTER, 200);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    m_comboDetection.AddString("Enable");
    m_comboDetection.AddString("Disable");
    // Detection starts at Disable (item 1), so an Apply with the box untouched writes 2.
    m_comboDetection.SetCurSel(1);
    // Shows the VLAN id and state that the opener set before the dialog opened; Apply is on only
    // for state "1".
    m_editVlanId.SetWindowText(m_strVlanId);
    m_btnApply.EnableWindow(m_strVlanState == "1" ? TRUE : FALSE);
    // The trunk walk posts its end to this window, so the handle is set before the first Refresh
    // starts that walk.
    m_trunkGroups.SetHwnd(GetSafeHwnd());
    OnRefresh();
    return TRUE;
}

void CCameraVlanPortSetting::OnRefresh()
{
    // One read report covers both walks of this Refresh, so each failure is said once.
    m_readReport.Begin();
    m_trunkGroups.Start();
    StartPortWalk();
}

LRESULT CCameraVlanPortSetting::OnTrunkWalkEnded(WPARAM wParam, LPARAM /*lParam*/)
{
    // Passes whether the port walk still runs; a failed trunk walk is said only after the list's
    // read has ended (see EndWalk).
    m_trunkGroups.WalkEnded(wParam, m_bWalkRunning, m_readReport);
    return 0;
}

void CCameraVlanPortSetting::StartPortWalk()
{
    // Apply and Refresh stay off until EndWalk, so a second walk or a write cannot start during
    // this one.
    m_bWalkRunning = true;
    m_btnApply.EnableWindow(FALSE);
    m_btnRefresh.EnableWindow(FALSE);
    m_portWalk.Start({kCameraTable + "1", kCameraTable + "2", kCameraTable + "3"});
}

LRESULT CCameraVlanPortSetting::OnWalkFinished(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Values shown as unknown are a failed read of them, said once.
    if (const std::vector<std::string> unknown = m_portWalk.ShowRows(); !unknown.empty())
        m_readReport.Fail(CLegacyText::JoinNames(unknown));
    // Set even when some cells were unknown, because the walk reached the table's end.
    m_bRead = true;
    EndWalk();
    return 0;
}

LRESULT CCameraVlanPortSetting::OnWalkFailed(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The list keeps its last complete read.
    m_readReport.Fail("the surveillance VLAN ports", m_list.GetItemCount() > 0);
    EndWalk();
    return 0;
}

void CCameraVlanPortSetting::EndWalk()
{
    m_bWalkRunning = false;
    // A failed trunk walk of the action is said once the list's read is.
    m_trunkGroups.ListWalkEnded(m_readReport);
    // Apply comes back only for the opener's state "1"; Refresh always comes back.
    m_btnApply.EnableWindow(m_strVlanState == "1" ? TRUE : FALSE);
    m_btnRefresh.EnableWindow(TRUE);
}

void CCameraVlanPortSetting::OnFromPortChange()
{
    // The end port follows the start port's index, so choosing a start port gives a one-port
    // range.
    m_comboToPort.SetCurSel(m_comboFromPort.GetCurSel());
}

void CCameraVlanPortSetting::OnToPortChange()
{
    CLegacyPortRange::CheckToPort(m_comboFromPort, m_comboToPort);
}

void CCameraVlanPortSetting::OnApply()
{
    // With the auto surveillance VLAN off, nothing is written and no message is shown.
    if (m_strVlanState != "1")
        return;
    if (!m_bRead) {
        CReadReport::RefuseUnread("the surveillance VLAN port settings");
        return;
    }
    CWaitCursor wait;
    // Port numbers come from the boxes' text, not from their indexes.
    const int nFirst = CLegacyText::Number(m_comboFromPort.GetWindowText());
    const int nLast = CLegacyText::Number(m_comboToPort.GetWindowText());
    // Item 0 (Enable) is written as 1, and any other selection is written as 2.
    const std::string strValue = m_comboDetection.GetCurSel() == 0 ? "1" : "2";

    // The whole range is judged before anything goes out.
    if (strValue == "1") {
        // A negative result ends Apply with no write and no message here; a positive result is a
        // trunk member port inside the range. Disabling skips this check.
        const int nTrunkPort = CLegacyPortRange::FirstTrunkPort(m_trunkGroups, nFirst, nLast);
        if (nTrunkPort < 0)
            return;
        if (nTrunkPort > 0) {
            AfxMessageBox("LA member port can not support in auto Surveillance vlan mode.");
            return;
        }
    }
    // Each batch is a request of its own, carrying its ports only; the first
    // batch the switch refuses or leaves unanswered ends the sequence.
    CWriteReport report;
    int nInBatch = 0;
    int nBatchFirst = nFirst;
    for (int nPort = nFirst; nPort <= nLast; ++nPort) {
        if (nInBatch == 0) {
            // Each batch opens a new PDU at its first port, and nBatchFirst keeps that port to
            // name the batch.
            m_cCommonSNMPSet.Open(SnmpPduSet);
            nBatchFirst = nPort;
        }
        m_cCommonSNMPSet.AddValue(kDetectionColumn + "." + std::to_string(nPort), SnmpValueInteger, strValue);
        // A batch goes out at 30 ports or at the range's last port: ports 1-65 are sent as 1-30,
        // 31-60 and 61-65.
        if (++nInBatch == kBatchSize || nPort == nLast) {
            // A one-port batch is named by its port, any other batch by its first and last port.
            const std::string strWhat = nBatchFirst == nPort
                                            ? "the surveillance VLAN mode of port " + std::to_string(nPort)
                                            : "the surveillance VLAN mode of ports " + std::to_string(nBatchFirst) +
                                                  "-" + std::to_string(nPort);
            if (!legacy_write::SendStep(report, m_cCommonSNMPSet, strWhat)) {
                // The progress is built from the range's first port and the failed batch's first
                // port; a failure at batch 31-60 of range 1-65 gives 1 and 31.
                report.SetProgress(CWriteReport::PortProgress("Ports", nFirst, nBatchFirst));
                break;
            }
            // The pause follows only a batch of exactly 30 ports, including a last batch of that
            // size.
            if (nInBatch == kBatchSize)
                Sleep(kBatchPauseMs);
            nInBatch = 0;
        }
    }
    report.Report();
    // After a time-out the list is not read again; otherwise it is re-read, even after a refused
    // batch, to show what the switch now holds.
    if (report.TimedOut())
        return;
    m_readReport.Begin();
    StartPortWalk();
}
