#include "legacy/CDHCPLocalRelayDlg.h"

#include "legacy/CLegacyText.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy.h"
#include "resources/main.h"

BEGIN_MESSAGE_MAP(CDHCPLocalRelayDlg, CDialog)
    ON_BN_CLICKED(IDC_DHCPLR_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_DHCPLR_APPLY_GLOBAL, OnApplyGlobal)
    ON_BN_CLICKED(IDC_DHCPLR_APPLY_VLAN, OnApplyVlan)
    ON_CBN_SELCHANGE(IDC_DHCPLR_VID, OnVidChange)
    ON_MESSAGE(WM_DHCP_RELAY_NOTIFY, OnRelayNotify)
END_MESSAGE_MAP()

CDHCPLocalRelayDlg::CDHCPLocalRelayDlg(CWnd* pParent) : CDialog(IDD_DHCP_LOCAL_RELAY, pParent) {}

CDHCPLocalRelayDlg::~CDHCPLocalRelayDlg() = default;

BOOL CDHCPLocalRelayDlg::DestroyWindow()
{
    // A closing dialog says nothing of a walk it stopped.
    m_cLogic.m_hOwnerWnd = nullptr;
    m_cLogic.m_cSnmpWalk.Close();
    return CDialog::DestroyWindow();
}

void CDHCPLocalRelayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DHCPLR_LIST, m_listVlans);
    DDX_Control(pDX, IDC_DHCPLR_VLAN_NAME, m_editVlanName);
    DDX_Control(pDX, IDC_DHCPLR_STATE, m_cbState);
    DDX_Control(pDX, IDC_DHCPLR_VID, m_cbVid);
    DDX_Control(pDX, IDC_DHCPLR_ENABLE, m_chkEnable);
}

BOOL CDHCPLocalRelayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    m_listVlans.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listVlans.InsertColumn(0, "VLAN ID", LVCFMT_LEFT, 80);
    m_listVlans.InsertColumn(1, "VLAN name", LVCFMT_LEFT, 120);
    m_listVlans.InsertColumn(2, "State", LVCFMT_LEFT, 80);
    m_cbState.AddString("Enabled");
    m_cbState.AddString("Disabled");
    m_editVlanName.EnableWindow(FALSE);
    m_cLogic.m_hOwnerWnd = GetSafeHwnd();
    OnRefresh();
    return TRUE;
}

void CDHCPLocalRelayDlg::OnRefresh()
{
    m_readReport.Begin();
    EnableWindow(FALSE);
    GetDlgItem(IDC_DHCPLR_REFRESH)->EnableWindow(FALSE);
    m_bListCurrent = false;
    m_walkRows.clear();
    m_walkUnknown.clear();
    // However the read ends (a walk that cannot start included), its end
    // notification brings the window back.
    m_cLogic.ReadLocalRelay();
}

LRESULT CDHCPLocalRelayDlg::OnRelayNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == CDHCPBootpLogic::kNotifyLocalGlobal) {
        // A failed read (no answer, an error status) is said and keeps what
        // the box showed; a state outside its set leaves the box unchecked
        // and is said too. Either way Apply is refused until a read gives
        // the state.
        const char* pszState = reinterpret_cast<const char*>(lParam);
        m_bGlobalFailed = pszState == nullptr;
        m_bGlobalUnknown = pszState != nullptr && *pszState == '\0';
        m_bGlobalKept = m_bGlobalFailed && m_bGlobalRead;
        if (pszState == nullptr) {
            m_bGlobalRead = false;
        } else {
            m_chkEnable.SetCheck(std::string(pszState) == "1" ? BST_CHECKED : BST_UNCHECKED);
            m_bGlobalRead = *pszState != '\0';
        }
    } else if (wParam == CDHCPBootpLogic::kNotifyLocalRow && lParam != 0) {
        const auto& row = *reinterpret_cast<const DHCP_local_relay_info*>(lParam);
        // Active VLANs are listed, and VLANs whose status is unknown: the
        // user sees them, and is told that their status was not read.
        if (row.strRowStatus == "1" || row.strRowStatus.empty())
            m_walkRows.push_back(row);
        if (row.strRowStatus.empty())
            m_walkUnknown.push_back("the status of VLAN " + row.strVlanId);
        else if (row.strRowStatus == "1" && row.strState.empty())
            m_walkUnknown.push_back("the DHCP local relay state of VLAN " + row.strVlanId);
    } else if (wParam == CDHCPBootpLogic::kNotifyLocalEnd) {
        if (lParam != 0)
            ShowRows();
        GetDlgItem(IDC_DHCPLR_REFRESH)->EnableWindow(TRUE);
        EnableWindow(TRUE);
        // One word for the action: the list's failure, else the state's,
        // else the values of the list that could not be read.
        if (lParam == 0)
            m_readReport.Fail("the DHCP local relay list", m_bListRead);
        else if (m_bGlobalFailed || m_bGlobalUnknown)
            m_readReport.Fail("the DHCP local relay state", m_bGlobalKept);
        else if (!m_walkUnknown.empty())
            m_readReport.Fail(CLegacyText::JoinNames(m_walkUnknown));
    }
    return 0;
}

void CDHCPLocalRelayDlg::ShowRows()
{
    m_bListRead = true;
    m_bListCurrent = true;
    m_listVlans.DeleteAllItems();
    m_cbVid.ResetContent();
    m_editVlanName.SetWindowText("");
    m_cbState.SetCurSel(-1);
    for (std::size_t i = 0; i < m_walkRows.size(); ++i) {
        const DHCP_local_relay_info& row = m_walkRows[i];
        const int nRow = static_cast<int>(i);
        m_listVlans.SetOrInsertItemText(nRow, 0, row.strVlanId.c_str());
        m_listVlans.SetOrInsertItemText(nRow, 1, row.strVlanName.c_str());
        m_listVlans.SetOrInsertItemText(nRow, 2, StateWord(row.strState));
        m_cbVid.AddString(row.strVlanId);
    }
    if (!m_walkRows.empty()) {
        m_cbVid.SetCurSel(0);
        OnVidChange();
    }
}

const char* CDHCPLocalRelayDlg::StateWord(const std::string& strState)
{
    // A state outside its set is unknown: shown empty.
    return strState == "1" ? "Enabled" : strState == "2" ? "Disabled" : "";
}

void CDHCPLocalRelayDlg::OnVidChange()
{
    std::string strVid;
    const int nSel = m_cbVid.GetCurSel();
    if (nSel < 0)
        return;
    m_cbVid.GetLBText(nSel, strVid);
    for (int nRow = 0; nRow < m_listVlans.GetItemCount(); ++nRow) {
        if (m_listVlans.GetItemText(nRow, 0) == strVid) {
            const std::string strState = m_listVlans.GetItemText(nRow, 2);
            m_editVlanName.SetWindowText(m_listVlans.GetItemText(nRow, 1));
            m_cbState.SetCurSel(strState == "Enabled" ? 0 : strState == "Disabled" ? 1 : -1);
            break;
        }
    }
}

void CDHCPLocalRelayDlg::OnApplyGlobal()
{
    if (!CReadReport::Require(m_bGlobalRead, "the settings"))
        return;
    CWriteReport report;
    m_cLogic.SetLocalRelayGlobal(m_chkEnable.GetCheck() == BST_CHECKED ? "1" : "2", report);
    if (!report.Report())
        OnRefresh();
}

void CDHCPLocalRelayDlg::OnApplyVlan()
{
    std::string strVid;
    m_cbVid.GetWindowText(strVid);
    if (strVid.empty())
        return;
    // Choosing a VLAN puts its state as listed into the box: after a write
    // the switch may or may not have taken, that is no longer its state.
    if (!CReadReport::Require(m_bListCurrent, "the DHCP local relay list"))
        return;
    if (m_cbState.GetCurSel() < 0) {
        // The VLAN's state was not read as one of its values.
        CReadReport::RefuseUnread("the DHCP local relay state of VLAN " + strVid);
        return;
    }
    CWriteReport report;
    m_cLogic.SetLocalRelayVlan(strVid, m_cbState.GetCurSel() == 0 ? "1" : "2", report);
    const bool bFailed = report.Report();
    report.ForgetReads(m_bListCurrent);
    if (!bFailed)
        OnRefresh();
}
