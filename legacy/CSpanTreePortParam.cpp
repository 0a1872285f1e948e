#include "legacy/CSpanTreePortParam.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "legacy/CLegacyText.h"
#include "legacy/CSpanTree.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy_config.h"
#include "resources/main.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const std::string kStpPortColumns = "1.3.6.1.2.1.17.2.15.1.";
const std::string kPathCostColumn = KorvelOid("10.76.19.1.6.2.1.5.");

} // namespace

BEGIN_MESSAGE_MAP(CSpanTreePortParam, CDialog)
    ON_BN_CLICKED(IDC_LSTPP_PREV, OnPrevPort)
    ON_BN_CLICKED(IDC_LSTPP_NEXT, OnNextPort)
    ON_BN_CLICKED(IDC_LSTPP_APPLY, OnApply)
    ON_BN_CLICKED(IDC_LSTPP_REFRESH, OnRefresh)
    ON_MESSAGE(WM_TRUNK_WALK_ABORTED, OnTrunkWalkEnded)
END_MESSAGE_MAP()

CSpanTreePortParam::CSpanTreePortParam(CWnd* pParent) : CDialog(IDD_LEGACY_STP_PORT, pParent) {}

CSpanTreePortParam::~CSpanTreePortParam()
{
    m_trunkGroups.Close();
}

BOOL CSpanTreePortParam::DestroyWindow()
{
    m_cCommonSNMP.Close();
    m_cCommonSNMPSet.Close();
    m_trunkGroups.Close();
    return CDialog::DestroyWindow();
}

void CSpanTreePortParam::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LSTPP_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_LSTPP_PREV, m_btnPrev);
    DDX_Control(pDX, IDC_LSTPP_DESIG_ROOT, m_staticDesigRoot);
    DDX_Control(pDX, IDC_LSTPP_STATUS, m_staticStatus);
    DDX_Control(pDX, IDC_LSTPP_PRIORITY_VALUE, m_editPriority);
    DDX_Control(pDX, IDC_LSTPP_PATH_COST, m_editPathCost);
    DDX_Control(pDX, IDC_LSTPP_ENABLE, m_checkEnable);
    DDX_Control(pDX, IDC_LSTPP_FORWARDINGS, m_staticForwardings);
    DDX_Control(pDX, IDC_LSTPP_DESIG_PORT, m_staticDesigPort);
    DDX_Control(pDX, IDC_LSTPP_DESIG_COST, m_staticDesigCost);
    DDX_Control(pDX, IDC_LSTPP_DESIG_BRIDGE, m_staticDesigBridge);
    DDX_Control(pDX, IDC_LSTPP_PORT, m_staticPort);
    DDX_Control(pDX, IDC_LSTPP_PRIORITY, m_comboPriority);
    // The numbers are taken as the text they start with, never refused here:
    // Apply judges them.
    if (pDX->m_bSaveAndValidate) {
        m_nPriority = CLegacyText::Number(m_editPriority.GetWindowText());
        m_nPathCost = CLegacyText::Number(m_editPathCost.GetWindowText());
    } else {
        m_staticPort.SetWindowText(m_strPort);
        m_editPriority.SetWindowText(std::to_string(m_nPriority));
        m_editPathCost.SetWindowText(std::to_string(m_nPathCost));
    }
}

BOOL CSpanTreePortParam::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    m_comboPriority.SetWindowText("0");
    m_nItem = 0;
    if (m_pSpanTree != nullptr)
        m_nItem = std::max(m_pSpanTree->GetList().GetNextItem(-1, LVNI_SELECTED), 0);
    m_trunkGroups.SetHwnd(GetSafeHwnd());
    m_readReport.Begin();
    m_trunkGroups.Start();
    ShowPort();
    SetWindowText(" Port STP Configuration");
    return TRUE;
}

void CSpanTreePortParam::OnPrevPort()
{
    UpdateData(TRUE);
    --m_nItem;
    m_readReport.Begin();
    ShowPort();
}

void CSpanTreePortParam::OnNextPort()
{
    UpdateData(TRUE);
    ++m_nItem;
    m_readReport.Begin();
    ShowPort();
}

void CSpanTreePortParam::OnRefresh()
{
    m_readReport.Begin();
    m_trunkGroups.Start();
    ShowPort();
}

LRESULT CSpanTreePortParam::OnTrunkWalkEnded(WPARAM wParam, LPARAM /*lParam*/)
{
    m_trunkGroups.WalkEnded(wParam, m_bPortReading, m_readReport);
    return 0;
}

void CSpanTreePortParam::ShowPort()
{
    m_bPortRead = false;
    if (m_pSpanTree == nullptr)
        return;
    CListCtrlEx& list = m_pSpanTree->GetList();
    const int nRows = list.GetItemCount();
    if (m_nItem <= 0) {
        m_nItem = 0;
        m_btnPrev.EnableWindow(FALSE);
        m_btnNext.EnableWindow(TRUE);
    } else if (m_nItem >= nRows - 1) {
        m_nItem = nRows - 1;
        m_btnPrev.EnableWindow(TRUE);
        m_btnNext.EnableWindow(FALSE);
    } else {
        m_btnPrev.EnableWindow(TRUE);
        m_btnNext.EnableWindow(TRUE);
    }
    if (m_nItem >= nRows) {
        UpdateData(FALSE);
        return;
    }
    // The port is the row's own index in the port table, never its text.
    const int nPort = m_pSpanTree->RowPort(m_nItem);
    m_strPort = nPort != 0 ? std::to_string(nPort) : std::string();
    m_staticStatus.SetWindowText(list.GetItemText(m_nItem, 4));
    m_staticDesigRoot.SetWindowText(list.GetItemText(m_nItem, 5));
    m_staticDesigCost.SetWindowText(list.GetItemText(m_nItem, 6));
    m_staticDesigBridge.SetWindowText(list.GetItemText(m_nItem, 7));
    m_staticDesigPort.SetWindowText(list.GetItemText(m_nItem, 8));
    m_staticForwardings.SetWindowText(list.GetItemText(m_nItem, 9));

    // Each value only of its type and set; anything else, or a failed read,
    // shows empty (never the previous port's values under this port's
    // number), is said, and keeps Apply refused.
    m_strReadPriority.clear();
    m_strReadCost.clear();
    m_strReadEnable.clear();
    std::unique_ptr<CSnmp> pResponse;
    m_bPortReading = true;
    if (nPort != 0 && m_cCommonSNMP.Open(SnmpPduGet) &&
        m_cCommonSNMP.AddValue(kStpPortColumns + "2." + m_strPort, SnmpValueNull) == 0 &&
        m_cCommonSNMP.AddValue(kStpPortColumns + "5." + m_strPort, SnmpValueNull) == 0 &&
        m_cCommonSNMP.AddValue(kStpPortColumns + "4." + m_strPort, SnmpValueNull) == 0 &&
        m_cCommonSNMP.SendFor(pResponse) == CCommonSNMP::SendResult::Answered && pResponse->getVarBindCount() >= 3) {
        m_strReadPriority = CModuleBase::RangeText(pResponse.get(), 0, 0, 255);
        m_strReadCost = CModuleBase::RangeText(pResponse.get(), 1, 0, kMaxPathCost);
        m_strReadEnable = CModuleBase::EnumText(pResponse.get(), 2, {1, 2});
    }
    m_bPortReading = false;
    m_bPortRead = !m_strReadPriority.empty() && !m_strReadCost.empty() && !m_strReadEnable.empty();
    if (!m_bPortRead)
        m_readReport.Fail(PortWhat());
    // A trunk walk that failed while the port was read is said after it.
    m_trunkGroups.ListWalkEnded(m_readReport);
    m_nPriority = CLegacyText::Number(m_strReadPriority);
    m_nPathCost = CLegacyText::Number(m_strReadCost);
    m_checkEnable.SetCheck(m_strReadEnable == "1" ? BST_CHECKED : BST_UNCHECKED);
    UpdateData(FALSE);
    m_comboPriority.SetWindowText(m_strReadPriority);
    m_editPriority.SetWindowText(m_strReadPriority);
    m_editPathCost.SetWindowText(m_strReadCost);
}

bool CSpanTreePortParam::StartsWithNumber(const std::string& text)
{
    char* pEnd = nullptr;
    std::strtoll(text.c_str(), &pEnd, 10);
    return pEnd != text.c_str();
}

std::string CSpanTreePortParam::PortWhat() const
{
    return "the spanning tree settings of port " + m_strPort;
}

bool CSpanTreePortParam::ApplyPort()
{
    UpdateData(TRUE);
    const std::string strPriority = m_comboPriority.GetWindowText();
    m_nPriority = CLegacyText::Number(strPriority);
    if (m_pSpanTree == nullptr || !CReadReport::Require(m_bPortRead, PortWhat()))
        return false;
    // A cost or priority typed without a number is refused, never sent as 0
    // (a cost of 0 makes the cost automatic).
    if (!StartsWithNumber(m_editPathCost.GetWindowText()) || m_nPathCost < 0 || m_nPathCost > kMaxPathCost) {
        AfxMessageBox("Invalid Path Cost(1-200000000)");
        return false;
    }
    if (!StartsWithNumber(strPriority) || m_nPriority < 0 || m_nPriority > 255) {
        AfxMessageBox("Invalid Port Priority.");
        return false;
    }
    const bool bEnable = m_checkEnable.GetCheck() == BST_CHECKED;
    // Judged against what was read for this port, not the table's texts.
    const bool bPriorityChanged = m_nPriority != CLegacyText::Number(m_strReadPriority);
    const bool bCostChanged = m_nPathCost != CLegacyText::Number(m_strReadCost);
    const bool bEnableChanged = bEnable != (m_strReadEnable == "1");

    std::vector<int> groups;
    if (!m_trunkGroups.AwaitGroups(groups))
        return false;
    const int nPort = CLegacyText::Number(m_strPort);
    if (nPort >= 1 && nPort <= static_cast<int>(groups.size()) && groups[nPort - 1] != 0) {
        if (!bPriorityChanged && !bCostChanged && !bEnableChanged)
            return true;
        AfxMessageBox("Cannot add ports with different STP configurations to an aggregated link.");
        return false;
    }

    m_cCommonSNMPSet.Open(SnmpPduSet);
    m_cCommonSNMPSet.AddValue(kStpPortColumns + "2." + m_strPort, SnmpValueInteger, std::to_string(m_nPriority));
    // The cost shown is the one in use; the switch's own cost column holds
    // what was set (0: automatic), which this dialog never read. It is
    // written only when the user changed the cost, so that an Apply of the
    // priority or the state leaves an automatic cost automatic.
    if (bCostChanged)
        m_cCommonSNMPSet.AddValue(kPathCostColumn + m_strPort, SnmpValueInteger, std::to_string(m_nPathCost));
    m_cCommonSNMPSet.AddValue(kStpPortColumns + "4." + m_strPort, SnmpValueInteger, bEnable ? "1" : "2");
    CWriteReport report;
    report.Send(m_cCommonSNMPSet, PortWhat());
    // A refused or unanswered write is said and keeps the dialog open.
    const bool bFailed = report.Report();
    // Unanswered, the port may or may not hold what was sent: what the next
    // Apply diffs against (and judges unchanged on a trunk member) waits for
    // a read of the port.
    report.ForgetReads(m_bPortRead);
    // Taken, the port holds what was written: the next Apply diffs against
    // it, so a cost set back to an earlier one is written again.
    if (!bFailed) {
        m_strReadPriority = std::to_string(m_nPriority);
        if (bCostChanged)
            m_strReadCost = std::to_string(m_nPathCost);
        m_strReadEnable = bEnable ? "1" : "2";
    }
    return !bFailed;
}

void CSpanTreePortParam::OnApply()
{
    ApplyPort();
}

void CSpanTreePortParam::OnOK()
{
    // A refused Apply keeps the dialog open with what was typed.
    if (ApplyPort())
        CDialog::OnOK();
}

void CSpanTreePortParam::OnCancel()
{
    CDialog::OnCancel();
}
