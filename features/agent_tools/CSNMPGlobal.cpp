/*
 * Dialog that shows and sets one on/off switch of the agent through m_cSNMPConfig. OnInitDialog
 * disables Apply, starts m_readReport and asks for the state. The answer arrives as WM_COPYDATA:
 * dwData 1 checks the box, 2 clears it, and only those two values enable Apply. A WM_LOGIC_NOTIFY
 * with wParam 2 marks the read failed and disables Apply again. OnApply writes "1" or "2" from the
 * box and, unless report.Report() returns true, reads the state again.
 */
#include "features/agent_tools/CSNMPGlobal.h"

#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/main.h"
#include "resources/snmp_agent.h"

BEGIN_MESSAGE_MAP(CSNMPGlobal, CDialog)
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_LOGIC_NOTIFY, OnLogicNotify)
    ON_BN_CLICKED(IDC_SNMP_APPLY, OnApply)
    ON_BN_CLICKED(IDC_SNMP_CANCEL, OnCancel)
END_MESSAGE_MAP()

CSNMPGlobal::CSNMPGlobal(CWnd* pParent) : CDialog(IDD_SNMP_GLOBAL, pParent) {}

CSNMPGlobal::~CSNMPGlobal() = default;

BOOL CSNMPGlobal::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_cSNMPConfig.CloseAll();
    return CDialog::DestroyWindow();
}

void CSNMPGlobal::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SNMP_GLOBAL_STATE, m_checkState);
}

BOOL CSNMPGlobal::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    // Nothing to apply until the switch has told its state.
    GetDlgItem(IDC_SNMP_APPLY)->EnableWindow(FALSE);
    // Set before GetAgentState, so the reply has this window to come back to.
    m_cSNMPConfig.m_hOwnerWnd = GetSafeHwnd();
    m_readReport.Begin();
    m_cSNMPConfig.GetAgentState();
    return TRUE;
}

BOOL CSNMPGlobal::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
{
    // A null struct counts as state 0, which is neither value and so reads as unknown. For
    // example, dwData 2 clears the box and enables Apply, while dwData 0 clears it and disables
    // Apply.
    const ULONG_PTR dwState = pCopyDataStruct != nullptr ? pCopyDataStruct->dwData : 0;
    m_checkState.SetCheck(dwState == 1 ? BST_CHECKED : BST_UNCHECKED);
    // A state outside the two is unknown: nothing is written until the
    // switch has told one of them.
    m_bStateRead = dwState == 1 || dwState == 2 ? TRUE : FALSE;
    GetDlgItem(IDC_SNMP_APPLY)->EnableWindow(m_bStateRead);
    if (!m_bStateRead)
        m_readReport.Fail("the SNMP state");
    return CDialog::OnCopyData(pWnd, pCopyDataStruct);
}

LRESULT CSNMPGlobal::OnLogicNotify(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam == 2) {
        // The second argument tells whether a good read was on show when the failure came.
        m_readReport.Fail("the SNMP state", m_bStateRead != FALSE);
        // The box shows an earlier read, which the switch may no longer
        // hold: Apply waits for a read.
        m_bStateRead = FALSE;
        GetDlgItem(IDC_SNMP_APPLY)->EnableWindow(FALSE);
    }
    return 0;
}

void CSNMPGlobal::OnApply()
{
    if (!m_bStateRead) {
        CReadReport::RefuseUnread("the SNMP state", CReadReport::kOpenAgain);
        return;
    }
    CWriteReport report;
    // Checked writes "1" and unchecked writes "2", the same two values OnCopyData accepts.
    m_cSNMPConfig.SetAgentState(report, m_checkState.GetCheck() == BST_CHECKED ? "1" : "2");
    if (report.Report())
        return;
    // Read again, so the box and Apply follow what the switch holds after the write.
    m_readReport.Begin();
    m_cSNMPConfig.GetAgentState();
}

void CSNMPGlobal::OnCancel()
{
    CDialog::OnCancel();
}
