#include "features/security/CDHCPServerScreenDlg.h"

#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/dhcp_screen.h"
#include "resources/main.h"

#include <algorithm>

namespace {

constexpr int kMaxServers = 5;

} // namespace

BEGIN_MESSAGE_MAP(CDHCPServerScreenDlg, CDialog)
    ON_BN_CLICKED(IDC_DHCP_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_DHCP_PORTS_ADD, OnSetTrustedPorts)
    ON_BN_CLICKED(IDC_DHCP_SERVER_ADD, OnAddServer)
    ON_BN_CLICKED(IDC_DHCP_DELETE, OnDeleteServer)
    ON_BN_CLICKED(IDC_DHCP_CLOSE, OnClose)
    ON_MESSAGE(WM_DHCP_SCREEN_NOTIFY, OnServerNotify)
    ON_MESSAGE(WM_TRUNK_WALK_ABORTED, OnTrunkWalkEnd)
END_MESSAGE_MAP()

CDHCPServerScreenDlg::CDHCPServerScreenDlg(CWnd* pParent) : CDialog(IDD_DHCP_SCREEN, pParent) {}

BOOL CDHCPServerScreenDlg::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_Logic.Stop();
    OutputDebugString("==================m_Logic.Stop===============");
    return CDialog::DestroyWindow();
}

void CDHCPServerScreenDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DHCP_SERVER_ADDRESS, m_editAddress);
    DDX_Control(pDX, IDC_DHCP_SERVER_LIST, m_listServers);
}

BOOL CDHCPServerScreenDlg::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    m_Logic.SetHwnd(GetSafeHwnd());
    m_editAddress.m_bZoneAllowed = 0;
    m_listServers.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listServers.InsertColumn(0, "Index", LVCFMT_LEFT, 150);
    m_listServers.InsertColumn(1, "IP Address", LVCFMT_LEFT, 450);
    OnRefresh();
    return TRUE;
}

void CDHCPServerScreenDlg::EnableServerButtons(BOOL bEnable)
{
    for (int id : {IDC_DHCP_DELETE, IDC_DHCP_REFRESH, IDC_DHCP_SERVER_ADD})
        GetDlgItem(id)->EnableWindow(bEnable);
}

void CDHCPServerScreenDlg::OnRefresh()
{
    // A walk of an earlier read still running (the port Add is offered
    // during it) stops first: its end, heard now, would otherwise bring the
    // buttons back and count its list as this read's while this walk runs.
    m_Logic.StopServerWalk();
    // One new user action: opening, Refresh, the read after a write.
    m_readReport.Begin();
    const int nRead = m_Logic.GetTrustedPorts(m_strTrustedPorts);
    // A failed read leaves the field with the ports last read, said; the
    // port Add writes the whole set, so it waits for a read that succeeds.
    if (nRead != CDHCPServerLogic::kReadOk)
        m_readReport.Fail("the trusted ports", m_bPortsShown);
    m_bPortsShown = m_bPortsShown || nRead == CDHCPServerLogic::kReadOk;
    m_bPortsRead = nRead == CDHCPServerLogic::kReadOk;
    GetDlgItem(IDC_DHCP_TRUSTED_PORTS)->SetWindowText("");
    GetDlgItem(IDC_DHCP_TRUSTED_PORTS)->SetWindowText(m_strTrustedPorts);
    EnableServerButtons(FALSE);
    m_bListRead = false;
    // A switch that did not answer is not walked as well: one time-out.
    if (nRead == CDHCPServerLogic::kReadSilent) {
        m_Logic.EndServerWalkUnread();
        return;
    }
    m_Logic.StartServerWalk();
    m_Logic.StartTrunkWalk();
}

LRESULT CDHCPServerScreenDlg::OnServerNotify(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam != CDHCPServerLogic::kNotifyFinished)
        return 0;
    // The list is replaced whole by a complete walk; a failed one keeps it.
    if (m_Logic.IsServerTableRead()) {
        m_listServers.DeleteAllItems();
        m_listedRows.clear();
        for (const DHCP_server_info& row : m_Logic.GetServerRows()) {
            // Every row is listed, active or not, and one whose status is
            // unknown too: Add takes only an index that no row holds and
            // judges duplicates by every row, so each such row can be seen
            // and deleted.
            m_listedRows.push_back(row);
            const int nRow = m_listServers.GetItemCount();
            m_listServers.SetOrInsertItemText(nRow, 0, row.strIndex.c_str());
            m_listServers.SetOrInsertItemText(nRow, 1, row.strAddress.c_str());
        }
        m_bListShown = true;
        m_bListRead = true;
    } else {
        m_readReport.Fail("the server list", m_bListShown);
    }
    EnableServerButtons(TRUE);
    return 0;
}

LRESULT CDHCPServerScreenDlg::OnTrunkWalkEnd(WPARAM wParam, LPARAM /*lParam*/)
{
    // Said with the Refresh that started it; the port Add stays refused
    // until a trunk walk has read the whole table.
    if (wParam != 0)
        m_readReport.Fail(CModuleBase::kTrunkGroupsWhat);
    return 0;
}

const char* CDHCPServerScreenDlg::PortsRemedy()
{
    return CReadReport::RefreshRemedy(GetDlgItem(IDC_DHCP_REFRESH)->IsWindowEnabled() != FALSE);
}

void CDHCPServerScreenDlg::OnSetTrustedPorts()
{
    std::string strPorts;
    GetDlgItem(IDC_DHCP_TRUSTED_PORTS)->GetWindowText(strPorts);
    // "Unchanged" is judged against the ports as read only.
    if (!CReadReport::Require(m_bPortsRead, "the trusted ports", PortsRemedy()))
        return;
    if (strPorts == m_strTrustedPorts)
        return;
    if (!m_Logic.RequireTrunks(PortsRemedy()))
        return;
    CWriteReport report;
    if (m_Logic.SetTrustedPorts(strPorts, report))
        OnRefresh();
    report.Report();
    // After a write the switch may or may not have taken, the ports read are
    // no longer its own: a list typed back to them would count as unchanged
    // and write nothing.
    report.ForgetReads(m_bPortsRead);
}

void CDHCPServerScreenDlg::OnAddServer()
{
    // The address is checked as it stands now: it is what would be written.
    m_editAddress.OnKillFocus(nullptr);
    if (m_editAddress.m_nStatus != 1) {
        AfxMessageBox("Invalid server IP address.", MB_OK);
        return;
    }
    // The new index must name no row the switch holds: the rows of a walk
    // that did not complete, or that a write may have outdated, are unknown.
    if (!CReadReport::Require(m_bListRead, "the server table"))
        return;
    const std::vector<DHCP_server_info> rows = m_Logic.GetServerRows();
    int nIndex = 0;
    for (int i = 1; i <= kMaxServers && nIndex == 0; ++i) {
        if (std::none_of(rows.begin(), rows.end(), [i](const auto& row) { return row.strIndex == std::to_string(i); }))
            nIndex = i;
    }
    if (nIndex == 0) {
        AfxMessageBox("The maximum entries is 5.", MB_OK);
        return;
    }
    std::string strAddress;
    m_editAddress.GetWindowText(strAddress);
    if (m_editAddress.m_strAddrType == "2")
        strAddress = CUtils::CompressIPv6(CUtils::ExpandIPv6(m_editAddress.m_strAddress));
    // Judged by the addresses read for the rows: a row whose address is
    // unknown (shown empty) may hold this one.
    const bool bAddressesRead = std::none_of(m_listedRows.begin(), m_listedRows.end(),
                                             [](const DHCP_server_info& row) { return row.strAddress.empty(); });
    if (!CReadReport::Require(bAddressesRead, "the server addresses"))
        return;
    for (const DHCP_server_info& row : m_listedRows) {
        if (row.strAddress == strAddress) {
            AfxMessageBox("Duplicate server IP address.", MB_OK);
            return;
        }
    }
    m_Logic.SetAddressEdit(&m_editAddress);
    CWriteReport report;
    if (m_Logic.SetServerRow(std::to_string(nIndex), strAddress, CDHCPServerLogic::kAddRow, report))
        OnRefresh();
    report.Report();
    // A row the switch may or may not have made holds an index and an
    // address the next Add must not take again.
    report.ForgetReads(m_bListRead);
}

void CDHCPServerScreenDlg::OnDeleteServer()
{
    const int nRow = m_listServers.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0 || static_cast<std::size_t>(nRow) >= m_listedRows.size()) {
        AfxMessageBox("Please select the entry to delete.", MB_OK);
        return;
    }
    // The row is named by its own index as walked.
    CWriteReport report;
    if (m_Logic.SetServerRow(m_listedRows[static_cast<std::size_t>(nRow)].strIndex, "", CDHCPServerLogic::kDeleteRow,
                             report))
        OnRefresh();
    report.Report();
    report.ForgetReads(m_bListRead);
}

void CDHCPServerScreenDlg::OnClose()
{
    EndDialog(IDCANCEL);
}
