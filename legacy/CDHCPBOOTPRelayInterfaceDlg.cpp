#include "legacy/CDHCPBOOTPRelayInterfaceDlg.h"

#include "legacy/CLegacyText.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy.h"
#include "resources/main.h"

#include <algorithm>

namespace {

constexpr int kMaxRelayServers = 4;

// Posted to itself when a walk that served an earlier read has ended: the
// walk of the last read starts once that walk's end has been handled, never
// inside it (its worker waits for the handler to return).
constexpr UINT WM_DHCPRI_READ_AGAIN = WM_APP + 1112;

} // namespace

BEGIN_MESSAGE_MAP(CDHCPBOOTPRelayInterfaceDlg, CDialog)
    ON_BN_CLICKED(IDC_DHCPRI_APPLY, OnApply)
    ON_BN_CLICKED(IDC_DHCPRI_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_DHCPRI_CLOSE, OnClose)
    ON_BN_CLICKED(IDC_DHCPRI_DELETE, OnDelete)
    ON_MESSAGE(WM_DHCP_RELAY_NOTIFY, OnRelayNotify)
    ON_MESSAGE(WM_DHCPRI_READ_AGAIN, OnReadAgain)
END_MESSAGE_MAP()

CDHCPBOOTPRelayInterfaceDlg::CDHCPBOOTPRelayInterfaceDlg(CWnd* pParent) : CDialog(IDD_DHCP_RELAY_INTERFACE, pParent) {}

CDHCPBOOTPRelayInterfaceDlg::~CDHCPBOOTPRelayInterfaceDlg() = default;

BOOL CDHCPBOOTPRelayInterfaceDlg::DestroyWindow()
{
    // Late rows of a running walk, and its end, are dropped: a closing
    // dialog says nothing of a walk it stopped.
    m_cLogic.m_hOwnerWnd = nullptr;
    m_cLogic.m_cSnmpWalk.Close();
    return CDialog::DestroyWindow();
}

void CDHCPBOOTPRelayInterfaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DHCPRI_INTERFACE, m_editInterface);
    DDX_Control(pDX, IDC_DHCPRI_SERVER, m_ipServer);
    DDX_Control(pDX, IDC_DHCPRI_LIST, m_listServers);
}

BOOL CDHCPBOOTPRelayInterfaceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    m_listServers.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listServers.InsertColumn(0, "Interface", LVCFMT_LEFT, 80);
    m_listServers.InsertColumn(1, "Server", LVCFMT_LEFT, 120);
    m_editInterface.SetWindowText("System");
    m_cLogic.m_hOwnerWnd = GetSafeHwnd();
    OnRefresh();
    return TRUE;
}

void CDHCPBOOTPRelayInterfaceDlg::OnRefresh()
{
    m_readReport.Begin();
    GetDlgItem(IDC_DHCPRI_REFRESH)->EnableWindow(FALSE);
    // The guards wait for this read: what the switch holds now is not the
    // list shown until its walk ends complete.
    m_bListRead = false;
    ++m_nReadAsked;
    // A walk that still runs (a Delete pressed during it) is left to end: it
    // may be handing its rows over right now. What it hands over is dropped,
    // and this read's walk starts after its end.
    if (!m_bWalkRunning)
        StartWalk();
}

void CDHCPBOOTPRelayInterfaceDlg::StartWalk()
{
    m_bWalkRunning = true;
    m_nWalkRead = m_nReadAsked;
    m_arrWalkServers.clear();
    m_arrWalkUnknown.clear();
    m_arrWalkOutOfService.clear();
    // However the walk ends (a walk that cannot start included), its end
    // notification gives Refresh back.
    m_cLogic.StartInterfaceWalk();
}

LRESULT CDHCPBOOTPRelayInterfaceDlg::OnReadAgain(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (!m_bWalkRunning && m_nWalkRead != m_nReadAsked)
        StartWalk();
    return 0;
}

LRESULT CDHCPBOOTPRelayInterfaceDlg::OnRelayNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != CDHCPBootpLogic::kNotifyServer && wParam != CDHCPBootpLogic::kNotifyServerEnd)
        return 0;
    if (!m_bWalkRunning)
        return 0;
    // The rows and end of a walk that serves an earlier read are no part of
    // the list the last read asks for.
    const bool bEarlierRead = m_nWalkRead != m_nReadAsked;
    if (wParam == CDHCPBootpLogic::kNotifyServerEnd) {
        m_bWalkRunning = false;
        if (bEarlierRead) {
            PostMessage(WM_DHCPRI_READ_AGAIN);
            return 0;
        }
        GetDlgItem(IDC_DHCPRI_REFRESH)->EnableWindow(TRUE);
        if (lParam == 0) {
            // The list keeps the last complete read.
            m_readReport.Fail("the relay server list", m_bListShown);
            return 0;
        }
        m_bListRead = true;
        m_bListShown = true;
        m_arrServers = m_arrWalkServers;
        m_listServers.DeleteAllItems();
        for (std::size_t nRow = 0; nRow < m_arrServers.size(); ++nRow) {
            m_listServers.SetOrInsertItemText(static_cast<int>(nRow), 0, "System");
            m_listServers.SetOrInsertItemText(static_cast<int>(nRow), 1, m_arrServers[nRow].c_str());
        }
        if (!m_arrWalkUnknown.empty())
            m_readReport.Fail(CLegacyText::JoinNames(m_arrWalkUnknown));
        SayOutOfService();
        return 0;
    }
    if (lParam == 0 || bEarlierRead)
        return 0;
    const auto& row = *reinterpret_cast<const DHCP_relay_server_info*>(lParam);
    // Every row, whatever its status (an unknown one included), takes a
    // server's place on the switch: all are listed, so that the guards count
    // what the user sees and any of them can be deleted.
    m_arrWalkServers.push_back(row.strServer);
    if (row.strRowStatus.empty())
        m_arrWalkUnknown.push_back("the status of relay server " + row.strServer);
    else if (row.strRowStatus != "1")
        m_arrWalkOutOfService.push_back(row.strServer);
    return 0;
}

void CDHCPBOOTPRelayInterfaceDlg::SayOutOfService()
{
    // A row out of service is listed as any other server, yet the switch
    // does not relay to it: each such server is said once in the dialog's
    // life, when a complete read first finds it so.
    std::vector<std::string> arrNew;
    for (const std::string& strServer : m_arrWalkOutOfService)
        if (m_setOutOfServiceSaid.insert(strServer).second)
            arrNew.push_back(strServer);
    if (arrNew.empty())
        return;
    std::string strList;
    for (const std::string& strServer : arrNew)
        strList += (strList.empty() ? "" : ", ") + strServer;
    AfxMessageBox(OutOfServiceText(strList), MB_OK);
}

std::string CDHCPBOOTPRelayInterfaceDlg::OutOfServiceText(const std::string& strServers)
{
    return "These relay servers are listed but not in service on the switch: " + strServers + ".";
}

void CDHCPBOOTPRelayInterfaceDlg::OnApply()
{
    BYTE f0 = 0, f1 = 0, f2 = 0, f3 = 0;
    m_ipServer.GetAddress(f0, f1, f2, f3);
    const std::string strAddress =
        std::to_string(f0) + "." + std::to_string(f1) + "." + std::to_string(f2) + "." + std::to_string(f3);
    // The guards judge the switch's whole server table, as last read: the
    // rows listed.
    if (!RequireList())
        return;
    if (static_cast<int>(m_arrServers.size()) >= kMaxRelayServers) {
        AfxMessageBox("Maximum number of servers(4) has been reached.", MB_OK);
        return;
    }
    if (std::find(m_arrServers.begin(), m_arrServers.end(), strAddress) != m_arrServers.end()) {
        AfxMessageBox("Server IP Already Exist. ", MB_OK);
        return;
    }
    CWriteReport report;
    const std::string strWhat = "the relay server " + strAddress;
    if (m_cLogic.SetInterfaceServer(strAddress, "5", report, strWhat)) {
        Sleep(50);
        if (!m_cLogic.SetInterfaceServer(strAddress, "1", report, strWhat))
            report.SetProgress("Its row was created but is not in service.");
    }
    ReadAfterWrite(report);
}

bool CDHCPBOOTPRelayInterfaceDlg::RequireList() const
{
    // While a walk is still to end, the list is being read again by itself:
    // Refresh cannot be pressed then.
    const bool bReading = m_bWalkRunning || m_nWalkRead != m_nReadAsked;
    return CReadReport::Require(m_bListRead, "the relay server list", CReadReport::RefreshRemedy(!bReading));
}

void CDHCPBOOTPRelayInterfaceDlg::ReadAfterWrite(CWriteReport& report)
{
    // After a write the switch may or may not have taken, the rows listed are
    // no longer its server table until a read ends whole.
    const bool bFailed = report.Report();
    report.ForgetReads(m_bListRead);
    if (!bFailed)
        OnRefresh();
}

void CDHCPBOOTPRelayInterfaceDlg::OnDelete()
{
    const int nRow = m_listServers.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0) {
        AfxMessageBox("Please select the server to delete", MB_OK);
        return;
    }
    if (nRow >= static_cast<int>(m_arrServers.size()))
        return;
    // The row is known by the address of its own index, as listed. A row out
    // of service or of unknown status is listed so that the user may delete
    // it: it is deleted only when chosen, never for its status.
    const std::string strAddress = m_arrServers[static_cast<std::size_t>(nRow)];
    CWriteReport report;
    m_cLogic.SetInterfaceServer(strAddress, "6", report, "the deletion of relay server " + strAddress);
    ReadAfterWrite(report);
}

void CDHCPBOOTPRelayInterfaceDlg::OnClose()
{
    EndDialog(IDCANCEL);
}
